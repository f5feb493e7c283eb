#!/usr/bin/env bash
# Whole-process cost of the folder summary: `lumisond --summary DIR --output FILE` over a
# folder of generated measurements (default 1,000 files of 100,000 rows, one start a day
# apart in shuffled name order), run several times after a first run that brings the files
# into the page cache. Prints every run and the medians: wall time, files per second and the
# cores used (CPU time of the process over its wall time).
#
#   bench/folder_summary.sh BUILD_DIR [FILES] [ROWS] [RUNS]
#
# The folder lies in a temporary folder (TMPDIR) and is removed at the end; 1,000 files of
# 100,000 rows need about 1.7 GB.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
files="${2:-1000}"
rows="${3:-100000}"
runs="${4:-5}"
program="${build}/lumisond"
generate="${build}/bench/file_generate"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
echo "generating $files files of $rows rows in $work/folder ..."
for i in $(seq 0 $((files - 1))); do
    start=$(date -u -d "2020-01-01 +$i days" +%Y%m%d)101500
    # Named against the order of the starts, so the sort has work to do.
    echo "$work/folder/$(printf '%04d' $(((i * 7919) % files))).csv $rows $start"
done | xargs -P "$(nproc)" -n 3 "$generate"
du -sh "$work/folder" | cut -f1 | sed 's/^/folder size: /'

# One run to bring the files into the page cache and to check the output.
"$program" --summary "$work/folder" --output "$work/summary.csv"
echo "lines written: $(($(wc -l <"$work/summary.csv") - 1)) (of $files files)"

walls=(); cores=(); rates=()
for i in $(seq 1 "$runs"); do
    /usr/bin/time -f '%e %U %S' -o "$work/time" \
        "$program" --summary "$work/folder" --output "$work/summary.csv"
    read -r wall user system <"$work/time"
    walls+=("$wall")
    cores+=("$(awk -v w="$wall" -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", (u + s) / w }')")
    rates+=("$(awk -v w="$wall" -v n="$files" 'BEGIN { printf "%.0f", n / w }')")
    echo "run $i: ${wall} s wall, ${user} s user, ${system} s system: ${rates[-1]} files/s, ${cores[-1]} cores"
done

echo "median wall time: $(median "${walls[@]}") s for $files files of $rows rows (target: under 10 s)"
echo "median files per second: $(median "${rates[@]}")"
echo "median cores used: $(median "${cores[@]}") of $(nproc)"
