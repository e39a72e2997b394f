#!/usr/bin/env bash
# The test suite under Wine: the windows test preset in build-windows/, in a Wine prefix of its
# own; CMAKE_CROSSCOMPILING_EMULATOR runs each test, and GoogleTest's listing, through wine
# (cmake/wine-run.sh).
{
source "$(dirname "$0")/common.sh"
require_qt
require_build

wine_prefix "$build/wine"
wine_test_environment
wine_server_hold
start=$SECONDS
# Every test's outcome but the passes; the skipped ones are listed at the end with ctest's
# summary.
ctest --preset windows -j "$jobs" |
    grep -vE '^ +Start +[0-9]+: |Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
wine_server_release
echo "The test suite ran under Wine in $((SECONDS - start)) s"
# The tests keep their settings in places of their own, never the user's store.
if grep -q '^\[Software\\\\Telvana\\\\' "$WINEPREFIX/user.reg"; then
    echo "The tests wrote to HKEY_CURRENT_USER\\Software\\Telvana:" >&2
    grep -A3 '^\[Software\\\\Telvana\\\\' "$WINEPREFIX/user.reg" >&2
    exit 1
fi
require_home_unchanged
exit 0
}
