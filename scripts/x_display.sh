# shellcheck shell=bash
# A private X server with a window manager, for the scripts and tests that drive the real
# windows. Sourced; needs Xvfb, openbox and xdotool.

# x_display_start FOLDER SIZE [XVFB-OPTION...]: Xvfb with one screen of SIZE (such as
# 1024x768x24) on a display number it picks itself (-displayfd: a number taken by a server whose
# /tmp is not seen here would otherwise be chosen again), then openbox. Sets DISPLAY and the pids
# xvfb and wm; the logs go to FOLDER.
x_display_start() {
    local folder=$1 size=$2 _
    shift 2
    exec 3>"$folder/display"
    Xvfb -displayfd 3 -screen 0 "$size" "$@" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
    [ -s "$folder/display" ] || { cat "$folder/xvfb.log" >&2; return 1; }
    DISPLAY=":$(cat "$folder/display")"
    export DISPLAY
    openbox --sm-disable >"$folder/wm.log" 2>&1 &
    wm=$!
    sleep 1
}

# x_find_window TITLE: the id of the visible window whose title is exactly TITLE, waiting up to
# 30 s for it to appear.
x_find_window() {
    local id= _
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "the window $1 did not appear" >&2; return 1; }
    echo "$id"
}
