#!/usr/bin/env bash
# docs/windows-main-window.png: the main window under Wine after a 3-minute call over 30～60km,
# installed by the setup program.
{
source "$(dirname "$0")/common.sh"
[ -f "$installer" ] || fail "no setup program $installer (scripts/windows.sh installer)"
telvana_install_missing imagemagick
source scripts/x_display.sh

work=$build/screenshot
rm -rf "$work" && mkdir -p "$work"
unset WINEPATH WINEQT_QPA_FONTDIR
wine_prefix "$work/wine"
wine "$installer" /S
wineserver -w
x_display_start "$work" 1024x768x24 -dpi 96
wine "$(profile_dir)/AppData/Local/Programs/Telvana!/telvana.exe" >"$work/telvana.log" 2>&1 &
main=$(x_find_window 'Telvana!') || fail "telvana.exe did not start"
xdotool windowactivate --sync "$main"
sleep 1
# The distance list has the focus at start: 30～60km, then the minutes box, 3 and Enter.
xdotool key --delay 150 Down Down Down Tab Tab Tab ctrl+a 3 Return
sleep 1
mkdir -p "$repo/docs"
import -window "$main" -frame -define png:exclude-chunks=date,time \
    "png:$repo/docs/windows-main-window.png"
echo "wrote docs/windows-main-window.png"
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wineserver -w
require_home_unchanged
exit 0
}
