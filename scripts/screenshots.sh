#!/usr/bin/env bash
# Takes the README's screenshots from the real program on a private X server: the plan options
# dialog with だんぜん昼割 chosen, then the main window after a 3-minute call over 30～60km.
#   scripts/screenshots.sh [PATH-TO-telvana]    (default build/app/telvana)
# Writes docs/options.png and docs/main-window.png. Needs Xvfb, openbox, xdotool and ImageMagick
# (Debian packages xvfb, openbox, xdotool, imagemagick) and fonts-ipafont-gothic.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/app/telvana}")
[ -x "$program" ] || { echo "no program at $program; build it first (./run.sh or ./test.sh)" >&2; exit 1; }
for tool in Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# 96 dpi: 15 twips a pixel, the designed sizes.
source scripts/x_display.sh
x_display_start "$work" 800x600x24 -dpi 96

# A settings folder of its own, so that the window opens at its default place and size.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A PNG of the window with its frame and title bar, without time stamps, so that the file
# changes only when the picture does.
grab() {
    sleep 0.5
    import -window "$1" -frame -define png:exclude-chunks=date,time "png:$2"
    echo "wrote $2"
}

# Clicks a point given in twips within a window's client area.
click_twips() {
    xdotool mousemove --window "$1" $(($2 / 15)) $(($3 / 15)) click 1
    sleep 0.2
}

"$program" >"$work/program.log" 2>&1 &
app=$!
main=$(x_find_window 'Telvana!')
xdotool windowactivate --sync "$main"
sleep 0.5

# 設定 is the fourth stop after the distance list, which has the focus at start.
xdotool key --delay 100 Tab Tab Tab Tab space
options=$(x_find_window 'ｵﾌﾟｼｮﾝ')
xdotool windowactivate --sync "$options"
# だんぜん昼割, in the 0077 frame (frame at 240,3960; button at 240,720 within it).
click_twips "$options" $((240 + 240 + 120)) $((3960 + 720 + 120))
mkdir -p docs
grab "$options" docs/options.png
# 戻る
click_twips "$options" $((1080 + 600)) $((6840 + 180))

# Back on 設定: up to the distance list, 30～60km, then 3 minutes and Enter.
xdotool windowactivate --sync "$main"
xdotool key --delay 100 shift+Tab shift+Tab shift+Tab shift+Tab Down Down Down \
    Tab Tab Tab ctrl+a 3 Return
grab "$main" docs/main-window.png
