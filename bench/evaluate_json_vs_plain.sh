#!/usr/bin/env bash
# Whole-process cost of the JSON output: `lumisond --evaluate FILE --json` (passes at a level
# the flicker crosses about a hundred times, merged by gap, a target dose reached half-way and
# a verdict) against the plain `--evaluate FILE`, on a generated 1,000,000-row measurement,
# run alternately. Prints every run, then the medians and how much more the JSON output takes.
#
#   bench/evaluate_json_vs_plain.sh BUILD_DIR [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-9}"
file="${build}/bench/file_1m.csv"
generated_measurement "$build" "$file" 1000000
program="${build}/lumisond"
json_options=(--json --level 200 --min-gap 0.5 --min-duration 1 --target-dose 1e7
              --limits min_dose=1e6,max_peak=250,min_passes=1)

seconds() { # wall time of one run, output thrown away
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

# One of each first, so that both find the file in the page cache.
"$program" --evaluate "$file" >/dev/null
out=$("$program" --evaluate "$file" "${json_options[@]}")
echo "${out:0:300} ... (${#out} characters)"

plain=(); json=()
for i in $(seq 1 "$runs"); do
    plain+=("$(seconds "$program" --evaluate "$file")")
    json+=("$(seconds "$program" --evaluate "$file" "${json_options[@]}")")
    echo "run $i: --evaluate ${plain[-1]} s   --evaluate --json ${json[-1]} s"
done

mp=$(median "${plain[@]}"); mj=$(median "${json[@]}")
echo "median --evaluate:        ${mp} s"
echo "median --evaluate --json: ${mj} s"
awk -v p="$mp" -v j="$mj" 'BEGIN { printf "JSON output takes %+.1f %% (target: under +10 %%)\n", (j / p - 1) * 100 }'
