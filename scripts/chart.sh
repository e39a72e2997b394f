#!/usr/bin/env bash
# Makes the README's chart with telvana-calc: calls of 0 to 10 minutes over 隣接～20km on weekdays
# by day, no plan, at the default size.
#   scripts/chart.sh [PATH-TO-telvana-calc [OUTPUT]]   (default build/cli/telvana-calc, docs/chart.png)
# Needs no display; the Japanese texts want fonts-ipafont-gothic, which ./test.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
calc=$(realpath "${1:-build/cli/telvana-calc}")
output=${2:-docs/chart.png}
[ -x "$calc" ] || { echo "no program at $calc; build it first (./run.sh or ./test.sh)" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
"$calc" --chart "$output" --range 0:10:0.05 --distance 隣接～20km --time 平日昼間
echo "wrote $output"
