#!/usr/bin/env bash
# The input files of the wine_cli tests, into the folder given: the same each time.
set -euo pipefail
dir=$1
mkdir -p "$dir"
# 50,000 cases: minutes of many kinds, every band, plan codes.
awk 'BEGIN {
    srand(20000411)
    for (i = 0; i < 50000; i++) {
        r = rand()
        if (r < 0.4) m = int(rand() * 6000) / 100
        else if (r < 0.6) m = int(rand() * 120) / 2
        else if (r < 0.8) m = rand() * 1000
        else if (r < 0.9) m = -rand() * 10
        else m = rand() * 1e6
        printf "%.17g %d %d", m, int(rand() * 7), int(rand() * 3)
        for (p = 0; p < 8; p++) printf " %d", rand() < 0.7 ? 0 : int(rand() * 6)
        printf "\n"
    }
}' >"$dir/batch.txt"
printf '3 0 0 0 0 0 0 0 0 0 0\n1 2 3\n' >"$dir/batch-bad.txt"
printf '\xef\xbb\xbfminutes,distance,time\r\n3,市内,平日昼間\r\n1.6,隣接～20km,平日昼間,2000-04-11\r\n12.5,5,深夜\r\n' \
    >"$dir/calls.csv"
