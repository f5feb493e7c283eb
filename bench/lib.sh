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

# Runs a command once, its output thrown away; prints "seconds max_rss_kb": the wall time
# and the peak memory (max RSS) as /usr/bin/time -v reports it.
measure() {
    local log start end
    log=$(mktemp)
    start=$(date +%s.%N)
    /usr/bin/time -v "$@" >/dev/null 2>"$log"
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -F': ' '/Maximum resident set size/ { m = $2 }
        END { printf "%.3f %d\n", e - s, m }' "$log"
    rm -f "$log"
}
