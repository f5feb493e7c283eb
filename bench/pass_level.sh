#!/usr/bin/env bash
# A pass level applied in the window over a signal that flickers across it: 1,000,000 rows at
# 10 samples a second alternating two samples at 200 and two at 10, so a level of 100 finds
# 250,000 passes. Runs bench/pass_level several times and prints the medians.
#
#   bench/pass_level.sh BUILD_DIR [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-5}"
file="${build}/bench/flicker_1m.csv"
if [ ! -f "$file" ]; then
    generated_measurement "$build" "${build}/bench/file_1m.csv" 1000000
    # The header of a generated file, then the flickering rows.
    sed -n '1,/^Time;/p' "${build}/bench/file_1m.csv" >"$file"
    awk 'BEGIN { for (i = 0; i < 1000000; i++)
                     printf "%d,%d;%s;\r\n", i / 10, i % 10, (i % 4 < 2) ? "200,0" : "10,0" }' >>"$file"
fi

times=(); peaks=()
for i in $(seq 1 "$runs"); do
    line=$("${build}/bench/pass_level" "$file" 100 2>/dev/null)
    echo "run $i: $line"
    times+=("$(sed -n 's/.*level applied in \([0-9]*\) ms.*/\1/p' <<<"$line")")
    peaks+=("$(sed -n 's/.*peak \([0-9]*\) MB.*/\1/p' <<<"$line")")
done
echo "median: level applied in $(median "${times[@]}") ms, peak $(median "${peaks[@]}") MB"
