#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan in build-fuzz/, runs
# each for a bounded time on several cores, and prints per target the inputs run and findings.
#
#   fuzz/run.sh [--time SECONDS] [--runs N] [--workers N] [TARGET...]
#
# --time     wall-clock seconds per target (default 60)
# --runs     inputs per worker, at most (default: no bound but the time)
# --workers  processes per target, sharing one corpus (default: every core)
# TARGET     a target of fuzz/CMakeLists.txt (default: every one it builds)
#
# The corpora grow in build-fuzz/corpus/TARGET, from the seeds in fuzz/corpus/TARGET; what
# crashed or broke a property is kept in build-fuzz/findings/TARGET. Exit status 1 on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

seconds=60
runs=-1
workers=$(nproc)
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --time) seconds=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --workers) workers=$2; shift 2 ;;
        -*) echo "usage: $0 [--time SECONDS] [--runs N] [--workers N] [TARGET...]" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
# libFuzzer and the sanitizers' runtime come with the package of the installed clang's major
# version (14 on Debian 12, 19 on Debian 13).
telvana_install_missing clang
clang_major=$(clang -dumpversion | cut -d. -f1)
telvana_install_missing "libclang-rt-$clang_major-dev"
# The fuzz preset of CMakePresets.json builds into build-fuzz/.
dir=build-fuzz
if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset fuzz >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
else
    # Building reconfigures first when fuzz/CMakeLists.txt changed, so the list is this build's.
    cmake --build --preset fuzz -j "$(nproc)" --target fuzz_all
    mapfile -t targets <"$dir/fuzz/targets.txt"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

status=0
summary=()
for target in "${targets[@]}"; do
    corpus=$dir/corpus/$target
    findings=$dir/findings/$target
    logs=$dir/logs/$target
    mkdir -p "$corpus" "$findings" "$logs"
    rm -f "$logs"/*.log
    before=$(find "$corpus" -type f | wc -l)
    echo "== $target: $workers workers, ${seconds}s"
    pids=()
    for ((w = 0; w < workers; w++)); do
        "$dir/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" -max_len=4096 \
            -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 \
            -artifact_prefix="$findings/" >"$logs/worker-$w.log" 2>&1 &
        pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=$((failed + 1))
    done
    # Each worker ends with "stat::number_of_executed_units: N", also after a finding.
    total=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
        awk '{ s += $1 } END { print s + 0 }')
    after=$(find "$corpus" -type f | wc -l)
    found=$(find "$findings" -type f | wc -l)
    line="$target: $total inputs by $workers workers in ${seconds}s, corpus $before -> $after,"
    line+=" findings $found, workers failed $failed"
    echo "$line"
    summary+=("$line")
    if [ "$found" -gt 0 ] || [ "$failed" -gt 0 ]; then
        status=1
        find "$findings" -type f | sed 's/^/  /'
        grep -h -m1 -A3 -E 'property violated|ERROR: |runtime error' "$logs"/*.log | head -20 || true
    fi
done
echo
printf '%s\n' "${summary[@]}"
exit $status
