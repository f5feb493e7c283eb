#!/usr/bin/env bash
# A generated measurement opened in the window (offscreen) several times, one process each:
# prints every run of bench/window_open, then the medians of the time until the file is shown
# and of the peak memory, and the peak memory over the file's size.
#
#   bench/window_open.sh BUILD_DIR [RUNS] [ROWS]     (10,000,000 rows when not given)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-5}"
rows="${3:-10000000}"
file="${build}/bench/file_${rows}.csv"
generated_measurement "$build" "$file" "$rows"
size=$(stat -L -c %s "$file")
echo "file: $file, $size bytes"
shown=(); peak=()
for i in $(seq 1 "$runs"); do
    line=$("${build}/bench/window_open" "$file")
    echo "run $i: $line"
    shown+=("$(sed -E 's/.*shown ([0-9.]+) ms.*/\1/' <<<"$line")")
    peak+=("$(sed -E 's/.*peak ([0-9.]+) MB.*/\1/' <<<"$line")")
done
ms=$(median "${shown[@]}"); mp=$(median "${peak[@]}")
echo "median shown: ${ms} ms (target under 1000)"
awk -v p="$mp" -v s="$size" 'BEGIN { printf "median peak: %s MB = %.2f times the file (target at most 1.5)\n", p, p * 1048576 / s }'
