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

telvana_install_missing xvfb openbox xdotool x11-utils
telvana_build "$dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
