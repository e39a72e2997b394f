#!/usr/bin/env bash
# Without a graphical display, or with one that does not answer, the program says so in one line
# and fails; it does not abort. The line is in the user's language: English here, Japanese in
# the last cases.
#   no_display_test.sh TELVANA
set -u
program=$1
failures=0
export LC_ALL=C.UTF-8
said='no graphical display is available.*telvana-calc'

check() { # name, then the environment changes for env
    local name=$1
    shift
    local err status
    err=$(env "$@" "$program" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
        ! printf '%s' "$err" | grep -q "^telvana: $said"; then
        echo "FAIL $name: status $status, stderr: $err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "nothing set" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "xcb chosen" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
check "wayland chosen" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland

# A display number that no X server holds (one holds a lock file in /tmp), and a runtime folder
# without a compositor's socket.
number=90
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
gone="-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE"
# shellcheck disable=SC2086 # $gone is a list of options
{
    check "X server not running" $gone DISPLAY=:$number
    check "X server not running, screen given" $gone DISPLAY=:$number.0
    check "X forwarding of a closed ssh session" $gone DISPLAY=localhost:$number.0
    check "X server not running, xcb chosen" $gone DISPLAY=:$number QT_QPA_PLATFORM=xcb
    check "no compositor's socket" -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-0
    check "no compositor's socket, wayland chosen" -u DISPLAY XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland
    : >"$runtime/wayland-1"
    check "a plain file where the socket should be" -u DISPLAY -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1
    check "no socket at an absolute path" -u DISPLAY -u QT_QPA_PLATFORM \
        WAYLAND_DISPLAY="$runtime/wayland-0"
    check "a list of platforms, none answering" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-0 DISPLAY=:$number "QT_QPA_PLATFORM=wayland;xcb:nograb"
    check "no runtime folder for the socket's name" -u DISPLAY -u QT_QPA_PLATFORM \
        -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0
    check "Wayland session, neither answering" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland \
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-0 DISPLAY=:$number
}

said='.*ディスプレイがありません。ディスプレイなしで計算するには telvana-calc'
check "Japanese user" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL= LANG=ja_JP.UTF-8
check "Japanese messages" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL= LANG=C \
    LC_MESSAGES=ja_JP.UTF-8
exit $((failures > 0))
