#!/usr/bin/env bash
# The setup program in a fresh Wine prefix, as a user's new Windows account: a silent install;
# telvana-calc.exe against the Linux build of the same source (the CTest tests labelled wine,
# their cases in tests/windows/cli_cases.txt); telvana.exe under Xvfb reading and storing its
# place in the registry; a silent uninstall that leaves nothing behind.
{
source "$(dirname "$0")/common.sh"
[ -f "$installer" ] || fail "no setup program $installer (scripts/windows.sh installer)"
source scripts/x_display.sh

settings_key='HKCU\Software\Telvana\Telvana!\Settings'
stored() { wine reg query "$settings_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v k="$1" '$1 == k { print $3 }'; }

work=$build/smoke
rm -rf "$work" && mkdir -p "$work"
# Without the build's search path.
unset WINEPATH WINEQT_QPA_FONTDIR
wine_prefix "$work/wine"
user_dir=$(profile_dir)
instdir="$user_dir/AppData/Local/Programs/Telvana!"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Telvana!.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvana!'

wine "$installer" /S
wineserver -w
[ -f "$instdir/telvana.exe" ] && [ -f "$instdir/telvana-calc.exe" ] &&
    [ -f "$instdir/uninstall.exe" ] || fail "the programs are not in $instdir"
[ -f "$shortcut" ] || fail "no Start menu entry"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "the uninstaller is not registered"
echo "installed silently in $instdir, with a Start menu entry and the uninstaller"

# telvana-calc: every case byte for byte as the Linux build prints it. The Linux build is made
# from the same source with the Windows build's type, only telvana-calc built; its CTest tests
# labelled wine run the installed program.
reference=$build/linux-reference
cmake --preset default -B "$reference" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$reference" -j "$jobs" --target telvana-calc >/dev/null
wine_server_hold
start=$SECONDS
TELVANA_WINDOWS_CALC=$instdir/telvana-calc.exe \
    ctest --test-dir "$reference" -L '^wine$' -j "$jobs" --output-on-failure --no-tests=error |
    grep -vE '^ +Start +[0-9]+: |Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
wine_server_release
echo "telvana-calc.exe: every case's standard output, standard error and exit status equal the Linux build's ($((SECONDS - start)) s)"

# The GUI: it opens where the registry says and stores where it was when closed; at 96 dpi
# (15 twips a pixel).
x_display_start "$work" 1024x768x24 -dpi 96
wine reg add "$settings_key" /v MainLeft /d 3000 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainTop /d 1500 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainWidth /d 4500 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainHeight /d 5250 /f >/dev/null 2>&1
wine "$instdir/telvana.exe" >"$work/telvana.log" 2>&1 &
main=$(x_find_window 'Telvana!') || fail "telvana.exe did not start"
sleep 1
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wineserver -w
left=$(stored MainLeft) top=$(stored MainTop)
[ "$left" = 3000 ] && [ "$top" = 1500 ] ||
    fail "opened at the stored place and closed, it stored MainLeft=$left MainTop=$top"
echo "telvana.exe started, read its place from $settings_key and stored it back"

wine "$instdir/telvana.exe" >"$work/telvana.log" 2>&1 &
main=$(x_find_window 'Telvana!') || fail "telvana.exe did not start again"
sleep 1
xdotool windowmove --sync "$main" 400 260
sleep 1
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wineserver -w
left=$(stored MainLeft) top=$(stored MainTop)
[ -n "$left" ] && [ "$left" != 3000 ] && [ "$top" != 1500 ] ||
    fail "moved and closed, it stored MainLeft=$left MainTop=$top"
echo "moved to 400,260 px and closed: stored MainLeft=$left MainTop=$top twips"

wine "$instdir/uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[ ! -e "$instdir" ] || fail "left behind: $(cd "$instdir" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left behind"
! wine reg query 'HKCU\Software\Telvana' >/dev/null 2>&1 || fail "the settings are left behind"
echo "uninstalled silently: no file, shortcut or registry key left"
exit 0
}
