#!/usr/bin/env bash
# Whole-process reading of a generated measurement: `lumisond --evaluate` against the bare
# loop (bench/bare_read.cpp: map, split, std::from_chars), run alternately in one session.
# Prints every run, then the medians of wall time and peak memory (max RSS) and their ratio.
#
#   bench/evaluate_vs_bare.sh BUILD_DIR [RUNS] [ROWS]
# Needs /usr/bin/time; the file is generated into BUILD_DIR/bench when missing.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-9}"
rows="${3:-1000000}"
file="${build}/bench/file_${rows}.csv"
generated_measurement "$build" "$file" "$rows"
ls -l "$file"

lumi=(); bare=(); lumimem=(); baremem=()
for i in $(seq 1 "$runs"); do
    read -r t m < <(measure "${build}/lumisond" --evaluate "$file")
    lumi+=("$t"); lumimem+=("$m")
    read -r t m < <(measure "${build}/bench/bare_read" "$file")
    bare+=("$t"); baremem+=("$m")
    echo "run $i: lumisond ${lumi[-1]} s ${lumimem[-1]} KB   bare loop ${bare[-1]} s ${baremem[-1]} KB"
done

ml=$(median "${lumi[@]}"); mb=$(median "${bare[@]}")
echo "median lumisond --evaluate: ${ml} s, peak RSS $(median "${lumimem[@]}") KB"
echo "median bare loop:           ${mb} s, peak RSS $(median "${baremem[@]}") KB"
awk -v a="$ml" -v b="$mb" 'BEGIN { printf "lumisond / bare loop: %.2f (target at most 2.5)\n", a / b }'
