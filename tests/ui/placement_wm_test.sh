#!/usr/bin/env bash
# The main window under a real X server and window manager: its outer frame comes back exactly
# where and as large as it was, run after run, and the stored values do not drift; a stored
# frame that the screen can show is applied as stored, one that it cannot comes back within
# reach; a maximised window stores the frame it really has.
# Usage: placement_wm_test.sh PATH-TO-telvana. Exits 77 (skipped) without Xvfb, openbox, xdotool.
set -euo pipefail
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
cleanup() {
    kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/x_display.sh"
x_display_start "$work" 1024x768x24

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
store="$XDG_CONFIG_HOME/Telvana/Telvana!.conf"
failures=0

start() {
    "$program" >>"$work/program.log" 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 50); do
        win=$(xdotool search --onlyvisible --name '^Telvana!$' 2>/dev/null | tail -1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "FAIL: the main window did not appear"; exit 1; }
    sleep 0.7
}

# The client area's width and height, in pixels.
client_size() {
    xwininfo -id "$win" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w, h}'
}

# The outer frame as left top width height, in pixels.
outer() {
    local x y w h l r t b
    x=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $NF}')
    y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $NF}')
    w=$(xwininfo -id "$win" | awk '/Width:/ {print $NF}')
    h=$(xwininfo -id "$win" | awk '/Height:/ {print $NF}')
    read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Alt+F4 through the window manager, as a user closes the window; tried again if the key got
# lost on a busy machine.
close_window() {
    local attempt status
    for attempt in 1 2 3; do
        timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
        xdotool key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null || break
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the window did not close"
        kill "$pid"
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the program exited with status $status"
        cat "$work/program.log"
        exit 1
    fi
}

stored() {
    local key
    for key in MainLeft MainTop MainWidth MainHeight; do
        sed -n "s/^$key=//p" "$store"
    done | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: got '$2', expected '$3'"
        failures=$((failures + 1))
    else
        echo "ok: $1: $2"
    fi
}

# First run: the defaults, 1000 1000 4305 4905 twips at 96 dpi.
start
expect "first run outer frame" "$(outer)" "67 67 287 327"
xdotool windowmove "$win" 201 152
xdotool windowsize "$win" 400 420
sleep 0.5
moved=$(outer)
close_window
read -r ml mt mw mh <<<"$moved"
expect "stored after moving" "$(stored)" "$((ml * 15)) $((mt * 15)) $((mw * 15)) $((mh * 15))"
saved=$(stored)

for run in 1 2 3 4 5; do
    start
    expect "run $run outer frame" "$(outer)" "$moved"
    close_window
    expect "run $run stored" "$(stored)" "$saved"
done

# A position past the screen's edges is applied as stored.
printf '[Settings]\nMainLeft=-300\nMainTop=-150\nMainWidth=4305\nMainHeight=4905\n' >"$store"
start
expect "off-screen outer frame" "$(outer)" "-20 -10 287 327"
close_window
expect "off-screen stored" "$(stored)" "-300 -150 4305 4905"

# Stored frames: one that the screen can show is applied as stored (100 pixels wide); a size
# larger than the screen takes the work area's (the whole 1024 x 768 screen here), and a window
# whose title bar no screen shows is moved onto the screen. What a close stores is the frame
# the window had.
while read -r left top width height expected; do
    printf '[Settings]\nMainLeft=%s\nMainTop=%s\nMainWidth=%s\nMainHeight=%s\n' \
        "$left" "$top" "$width" "$height" >"$store"
    start
    expect "stored $left $top $width $height: outer frame" "$(outer)" "$expected"
    close_window
    read -r el et ew eh <<<"$expected"
    expect "stored $left $top $width $height: stored" "$(stored)" \
        "$((el * 15)) $((et * 15)) $((ew * 15)) $((eh * 15))"
done <<'CASES'
1000 1000 1500 4905 67 67 100 327
1000 1000 1e38 1e38 67 67 1024 768
1000 1000 1e7 1e7 67 67 1024 768
30000 20000 4305 4905 737 441 287 327
1e8 -1e8 4305 4905 737 0 287 327
-1e8 1e8 4305 4905 0 441 287 327
CASES

# A size below what the window system allows (nothing, or less than the frame itself): the
# window gets the least client area, 40 pixels wide (enough to grab it) and as tall as the menu
# bar, in its frame; it is mapped, stored as it is, and opens again the same.
for size in "0 0" "-4305 30"; do
    read -r width height <<<"$size"
    printf '[Settings]\nMainLeft=1000\nMainTop=1000\nMainWidth=%s\nMainHeight=%s\n' \
        "$width" "$height" >"$store"
    start
    least=$(outer)
    read -r cw ch < <(client_size)
    expect "stored size $size: client width" "$cw" 40
    [ "$ch" -gt 1 ] || expect "stored size $size: client height" "$ch" "more than 1"
    close_window
    read -r ll lt lw lh <<<"$least"
    expect "stored size $size: stored" "$(stored)" \
        "$((ll * 15)) $((lt * 15)) $((lw * 15)) $((lh * 15))"
    start
    expect "stored size $size: reopened" "$(outer)" "$least"
    close_window
done

# A window opened with the work area's frame (as a maximised window stores it), maximised by
# its maximise button and closed at once: the window manager takes its borders away without
# moving the client area, and the frame stored is the work area, not one with the old borders.
# The timing varies, so this is tried several times.
for attempt in 1 2 3 4 5; do
    printf '[Settings]\nMainLeft=0\nMainTop=0\nMainWidth=15360\nMainHeight=11520\n' >"$store"
    start
    read -r fl ft fw _ < <(outer)
    # Openbox's maximise button: second from the right end of the title bar.
    xdotool mousemove $((fl + fw - 26)) $((ft + 10)) click 1
    xdotool key --clearmodifiers alt+F4
    close_window
    expect "maximised by its button, attempt $attempt: stored" "$(stored)" "0 0 15360 11520"
done

# The screen at scales 2 and 1.5 (512 x 384 and 683 x 512 in the window's pixels): ten runs store
# the same values. A place left at 470, 340 pixels at scale 1 shows only a corner of the window at
# scale 2, though its title bar could still be grabbed: it is moved in the least needed, keeping
# its size; at scale 1.5 more than a quarter of the window shows, and it stays where it was.
while read -r scale left top width height expected; do
    printf '[Settings]\nMainLeft=%s\nMainTop=%s\nMainWidth=%s\nMainHeight=%s\n' \
        "$left" "$top" "$width" "$height" >"$store"
    for run in 1 2 3 4 5 6 7 8 9 10; do
        QT_SCREEN_SCALE_FACTORS=$scale start
        [ "$run" -eq 1 ] && first=$(outer)
        [ "$run" -eq 1 ] || expect "at scale $scale, run $run: outer frame" "$(outer)" "$first"
        close_window
        expect "at scale $scale, run $run: stored" "$(stored)" "$expected"
    done
done <<'CASES'
2 7050 5100 4305 4905 3375 855 4305 4905
1.5 7050 5100 4305 4905 7050 5100 4305 4905
2 1591 1213 4411 5003 1590 1215 4410 5010
CASES

# A Wayland session whose compositor does not answer, with no platform chosen: the program takes
# the X server that answers, and its window opens where it was stored.
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=telvana-no-compositor
printf '[Settings]\nMainLeft=1500\nMainTop=1500\nMainWidth=4500\nMainHeight=5250\n' >"$store"
start
expect "Wayland session without a compositor: outer frame" "$(outer)" "100 100 300 350"
close_window
export QT_QPA_PLATFORM=xcb
unset XDG_SESSION_TYPE WAYLAND_DISPLAY

# A panel along the bottom of the screen (openbox's margin of 30 pixels, which leaves a work area
# of 1024 x 738): a frame as large as the screen still fits it and is applied as stored; only a
# frame taller than the screen takes the work area's height.
sed 's|<bottom>0</bottom>|<bottom>30</bottom>|' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
grep -q '<bottom>30</bottom>' "$work/rc.xml" || { echo "FAIL: no margin in openbox's rc.xml"; exit 1; }
kill "$wm"
wait "$wm" 2>/dev/null || true
openbox --sm-disable --config-file "$work/rc.xml" >>"$work/wm.log" 2>&1 &
wm=$!
sleep 1
while read -r left top width height expected; do
    printf '[Settings]\nMainLeft=%s\nMainTop=%s\nMainWidth=%s\nMainHeight=%s\n' \
        "$left" "$top" "$width" "$height" >"$store"
    start
    expect "with a panel, stored $left $top $width $height: outer frame" "$(outer)" "$expected"
    close_window
    read -r el et ew eh <<<"$expected"
    expect "with a panel, stored $left $top $width $height: stored" "$(stored)" \
        "$((el * 15)) $((et * 15)) $((ew * 15)) $((eh * 15))"
done <<'CASES'
0 0 15360 11520 0 0 1024 768
1000 1000 4305 11535 67 67 287 738
CASES

[ "$failures" -eq 0 ] || exit 1
