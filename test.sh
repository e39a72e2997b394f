#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test suite headless.
#   ./test.sh            the normal build
#   ./test.sh --sanitize the same suite built with AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

dir=build
options=()
for arg in "$@"; do
    case "$arg" in
        --sanitize) dir=build-asan; options=(-DTELVANA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
        *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
    esac
done

# rsvg-convert (librsvg2-bin) renders the charts' SVG in the tests, as a viewer would.
telvana_install_missing xvfb openbox xdotool x11-utils desktop-file-utils appstream man-db groff-base dpkg-dev \
    librsvg2-bin
telvana_build "$dir" "${options[@]}"

if [ "$dir" = build-asan ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
fi
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
