#!/usr/bin/env bash
# Whole-process `lumisond --report` of a generated 1,000,000-row measurement (no display):
# every run's wall time and peak memory (max RSS), then the medians.
#
#   bench/report_1m.sh BUILD_DIR [RUNS]
# Needs /usr/bin/time.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-5}"
file="${build}/bench/file_1m.csv"
generated_measurement "$build" "$file" 1000000
ls -l "$file"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

times=()
memories=()
for ((i = 1; i <= runs; ++i)); do
    log=$(mktemp)
    start=$(date +%s.%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/time -v \
        "${build}/lumisond" --report "$file" --output-dir "$out" >/dev/null 2>"$log"
    end=$(date +%s.%N)
    seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
    memory=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
    rm -f "$log"
    echo "run $i: ${seconds} s, max RSS ${memory} kB, $(stat -c %s "$out/file_1m.pdf") bytes of PDF"
    times+=("$seconds")
    memories+=("$memory")
done
echo "median: $(median "${times[@]}") s, max RSS $(median "${memories[@]}") kB"
