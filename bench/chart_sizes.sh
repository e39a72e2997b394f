#!/usr/bin/env bash
# The size of telvana-calc's charts over a long range at sizes from 640x400 to 4096x4096, SVG and
# PNG: steps finer than a pixel must not make a file large.
#   bench/chart_sizes.sh [TELVANA_CALC [RANGE [DISTANCE]]]   (build/cli/telvana-calc, 0:10000:1, 1)
set -euo pipefail
calc=${1:-$(dirname "$0")/../build/cli/telvana-calc}
range=${2:-0:10000:1}
distance=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-10s %10s %10s   (--range %s --distance %s)\n' size 'SVG bytes' 'PNG bytes' "$range" "$distance"
for size in 640x400 960x600 1280x800 1920x1200 2560x1600 4096x2160 4096x4096; do
    for format in svg png; do
        "$calc" --chart "$work/chart.$format" --range "$range" --distance "$distance" --size "$size"
    done
    printf '%-10s %10s %10s\n' "$size" "$(stat -c %s "$work/chart.svg")" "$(stat -c %s "$work/chart.png")"
done
