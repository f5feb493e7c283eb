#!/usr/bin/env bash
# Whole-process reading of a generated 1,000,000-row measurement: `lumisond --evaluate`
# against pandas read_csv plus max/mean/min of the irradiance column, run alternately.
# Prints every run, then the medians, their ratio and the peak memory (max RSS).
#
#   bench/file_evaluate_vs_pandas.sh BUILD_DIR [RUNS]
# Needs /usr/bin/time and Debian's python3-pandas for /usr/bin/python3.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="${1:?build folder}"
runs="${2:-7}"
file="${build}/bench/file_1m.csv"
generated_measurement "$build" "$file" 1000000
ls -l "$file"

pandas_script='
import sys, pandas as pd
# 12 header lines, SOM:, one memo line, EOM, an empty line: the header row is line 17.
df = pd.read_csv(sys.argv[1], sep=";", decimal=",", skiprows=16, encoding="latin-1",
                 usecols=[0, 1])
s = df.iloc[:, 1]
print(s.max(), s.mean(), s.min())
'

lumi=(); pand=(); lumimem=(); pandmem=()
for i in $(seq 1 "$runs"); do
    read -r t m < <(measure "${build}/lumisond" --evaluate "$file")
    lumi+=("$t"); lumimem+=("$m")
    read -r t m < <(measure /usr/bin/python3 -c "$pandas_script" "$file")
    pand+=("$t"); pandmem+=("$m")
    echo "run $i: lumisond ${lumi[-1]} s ${lumimem[-1]} KB   pandas ${pand[-1]} s ${pandmem[-1]} KB"
done

ml=$(median "${lumi[@]}"); mp=$(median "${pand[@]}")
echo "median lumisond --evaluate: ${ml} s, peak RSS $(median "${lumimem[@]}") KB (max $(printf '%s\n' "${lumimem[@]}" | sort -g | tail -1) KB)"
echo "median pandas:              ${mp} s, peak RSS $(median "${pandmem[@]}") KB"
awk -v a="$ml" -v b="$mp" 'BEGIN { printf "pandas / lumisond: %.2f\n", b / a }'
