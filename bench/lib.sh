# Shared by the benchmark scripts: source it after `set -euo pipefail`.

# The median of the numbers given (the mean of the middle two for an even count).
median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# Makes FILE, a generated measurement of ROWS rows, unless it is there already.
generated_measurement() { # BUILD_DIR FILE ROWS
    [ -f "$2" ] || "$1/bench/file_generate" "$2" "$3"
}
