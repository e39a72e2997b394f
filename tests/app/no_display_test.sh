#!/usr/bin/env bash
# Without a graphical display the program says so in one line and fails; it does not abort.
#   no_display_test.sh TELVANA
set -u
program=$1
failures=0

check() { # name, then the environment changes for env
    local name=$1
    shift
    local err status
    err=$(env "$@" "$program" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
        ! printf '%s' "$err" | grep -q 'no graphical display is available.*telvana-calc'; then
        echo "FAIL $name: status $status, stderr: $err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "nothing set" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "xcb chosen" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
check "wayland chosen" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
exit $((failures > 0))
