#!/usr/bin/env bash
# The setup program in a fresh Wine prefix, as a user's new Windows account: a made-up older
# version (the same .nsi with version 1.3.0 and one more file) installed silently, the setup
# refusing to change it while telvana-calc.exe or telvana.exe of it runs, then this version over
# it and over itself, each leaving exactly its own files, the user's file and settings, and the
# PATH choice; telvana-calc.exe against the Linux build of the same source (the CTest tests
# labelled wine, their cases in tests/windows/cli_cases.txt), also from the portable zip;
# telvana.exe under Xvfb reading and storing its place in the registry; a silent uninstall that
# leaves nothing behind, in the folder, Temp, PATH or the registry; and the host's home unchanged.
{
source "$(dirname "$0")/common.sh"
[ -f "$installer" ] || fail "no setup program $installer (scripts/windows.sh installer)"
[ -f "$portable" ] || fail "no portable zip $portable (scripts/windows.sh installer)"
source scripts/x_display.sh
step_start=$SECONDS

help=$("$repo/scripts/windows.sh" --help) || fail "scripts/windows.sh --help failed"
[ "${help%%:*}" = usage ] || fail "scripts/windows.sh --help printed no usage: ${help:0:200}"

settings_key='HKCU\Software\Telvana\Telvana!\Settings'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvana!'
# reg_value KEY NAME: "TYPE VALUE" as reg query prints it (nothing when there is no such value).
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^    $2    \\(REG_[A-Z_]*\\)    \\(.*\\)\$/\\1 \\2/p"
}
stored() { reg_value "$settings_key" "$1" | cut -d' ' -f2; }
# install SETUP OPTION...: runs a setup program silently; its exit status.
install() {
    local status=0
    wine "$@" /S || status=$?
    wineserver -w
    return "$status"
}
# require_files EXPECTED WHAT: the program folder holds exactly the files and folders listed in
# the file EXPECTED.
require_files() {
    diff "$1" <(cd "$instdir" && find . -mindepth 1 | LC_ALL=C sort) >"$work/files.diff" ||
        fail "$2: the program folder is not as expected (< missing, > not expected):"$'\n'"$(
            grep '^[<>]' "$work/files.diff")"
}

work=$build/smoke
rm -rf "$work" && mkdir -p "$work"
# Without the build's search path.
unset WINEPATH WINEQT_QPA_FONTDIR
wine_prefix "$work/wine"
user_dir=$(profile_dir)
instdir="$user_dir/AppData/Local/Programs/Telvana!"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Telvana!.lnk"
temp_dir=$(winepath -u "$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')" 2>/dev/null)
temp_list() { ls -A "$temp_dir" 2>/dev/null || true; }
temp_before=$(temp_list)
x_display_start "$work" 1024x768x24 -dpi 96

# The made-up older version: this deploy folder and old-helper.dll, stored uncompressed (quick).
older=$work/older-deploy
cp -al "$deploy" "$older"
echo 'a file only the older version installs' >"$older/old-helper.dll"
older_setup=$work/telvana-1.3.0-setup-x86_64.exe
start=$SECONDS
make_setup "$older" 1.3.0 "$older_setup" -DUNCOMPRESSED >/dev/null
echo "made a setup program of version 1.3.0 with old-helper.dll ($((SECONDS - start)) s)"

# A user's PATH with a variable in it (REG_EXPAND_SZ), which must come back exactly.
user_path='%USERPROFILE%\bin;C:\Tools'
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null 2>&1
instdir_win="C:\\users\\$(basename "$user_dir")\\AppData\\Local\\Programs\\Telvana!"
path_with="REG_EXPAND_SZ $user_path;$instdir_win"

install "$older_setup" /PATH=yes || fail "the setup of version 1.3.0 failed"
[ -f "$instdir/old-helper.dll" ] || fail "version 1.3.0 did not install old-helper.dll"
[ "$(reg_value 'HKCU\Environment' Path)" = "$path_with" ] ||
    fail "version 1.3.0 with /PATH=yes: PATH is $(reg_value 'HKCU\Environment' Path)"
# The user's own file in the program folder and the user's settings, both to be kept.
echo 'my own notes' >"$instdir/my-notes.txt"
wine reg add "$settings_key" /v MainLeft /d 3000 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainTop /d 1500 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainWidth /d 4500 /f >/dev/null 2>&1
wine reg add "$settings_key" /v MainHeight /d 5250 /f >/dev/null 2>&1
echo "version 1.3.0 installed with PATH, a file of the user's in its folder and settings stored"

# While a program of the installed version runs, the setup changes nothing and ends with 2.
require_unchanged_while() {
    local status=0
    # Not waiting for the prefix's programs to end: the one running goes on.
    wine "$installer" /S || status=$?
    [ "$status" = 2 ] || fail "with $1 running the setup ended with status $status, not 2"
    [ -f "$instdir/old-helper.dll" ] &&
        [ "$(reg_value "$uninstall_key" DisplayVersion)" = "REG_SZ 1.3.0" ] ||
        fail "with $1 running the setup changed the installed version"
}
mkfifo "$work/calc-input"
wine "$instdir/telvana-calc.exe" --batch <"$work/calc-input" >"$work/calc-output" 2>&1 &
calc=$!
exec 4>"$work/calc-input"
# Started once Wine has mapped its Qt (the process's maps name the DLL), waiting for input.
for _ in $(seq 300); do grep -qi 'qt6core\.dll' "/proc/$calc/maps" 2>/dev/null && break; sleep 0.1; done
grep -qi 'qt6core\.dll' "/proc/$calc/maps" 2>/dev/null || fail "telvana-calc.exe --batch did not start"
require_unchanged_while telvana-calc.exe
exec 4>&-
# Wine now and then misses the end of a FIFO's input, and the program waits on: what is tried
# here is only the setup beside a running program, so such a wait is ended after 30 s.
for _ in $(seq 300); do kill -0 "$calc" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$calc" 2>/dev/null; then
    echo "telvana-calc.exe --batch under Wine saw no end of its input in 30 s; ended"
    kill "$calc"
    wait "$calc" || true
else
    wait "$calc" || fail "telvana-calc.exe --batch failed: $(cat "$work/calc-output")"
fi
wine "$instdir/telvana.exe" >"$work/telvana.log" 2>&1 &
main=$(x_find_window 'Telvana!') || fail "telvana.exe of version 1.3.0 did not start"
require_unchanged_while telvana.exe
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wineserver -w
echo "with telvana-calc.exe or telvana.exe running, the setup changed nothing and ended with 2"

# This version over the older one, then over itself: exactly its files, the user's file and
# settings kept, the PATH choice kept and PATH holding the folder once.
expected=$work/expected-files
{ (cd "$deploy" && find . -mindepth 1); echo ./uninstall.exe; echo ./my-notes.txt; } |
    LC_ALL=C sort >"$expected"
for over in 1.3.0 "$version"; do
    install "$installer" || fail "the setup over version $over failed"
    require_files "$expected" "over version $over"
    [ "$(reg_value "$uninstall_key" DisplayVersion)" = "REG_SZ $version" ] ||
        fail "over version $over the uninstall entry says $(reg_value "$uninstall_key" DisplayVersion)"
    [ "$(reg_value 'HKCU\Environment' Path)" = "$path_with" ] ||
        fail "over version $over PATH is $(reg_value 'HKCU\Environment' Path)"
    [ "$(stored MainLeft)" = 3000 ] || fail "over version $over the settings are lost"
    echo "over version $over: exactly its files and the user's, settings and PATH entry kept"
done
[ -f "$instdir/telvana.exe" ] && [ -f "$shortcut" ] || fail "no Start menu entry"

# telvana-calc: every case byte for byte as the Linux build prints it. The Linux build is made
# from the same source with the Windows build's type, only telvana-calc built; its CTest tests
# labelled wine run the installed program, and one case the portable zip's.
reference=$build/linux-reference
cmake --preset default -B "$reference" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$reference" -j "$jobs" --target telvana-calc >/dev/null
mkdir "$work/portable"
(cd "$work/portable" && cmake -E tar xf "$portable")
portable_calc=$work/portable/$(basename "$portable" .zip)/telvana-calc.exe
[ -f "$portable_calc" ] || fail "the portable zip has no $(basename "$portable" .zip)/telvana-calc.exe"
wine_server_hold
start=$SECONDS
TELVANA_WINDOWS_CALC=$instdir/telvana-calc.exe \
    ctest --test-dir "$reference" -L '^wine$' -j "$jobs" --output-on-failure --no-tests=error |
    grep -vE '^ +Start +[0-9]+: |Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
echo "telvana-calc.exe: every case's standard output, standard error and exit status equal the Linux build's ($((SECONDS - start)) s)"
TELVANA_WINDOWS_CALC=$portable_calc \
    ctest --test-dir "$reference" -R '^wine_cli\.one-call-bands-plan\.ja_JP$' --output-on-failure \
    --no-tests=error >"$work/portable.log" || { cat "$work/portable.log"; fail "the portable zip's telvana-calc.exe failed"; }
wine_server_release
echo "the portable zip's telvana-calc.exe, unpacked, prints what the Linux build prints"

# The GUI: it opens where the registry says (set before the upgrades) and stores where it was
# when closed; at 96 dpi (15 twips a pixel).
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

# As Settings → Apps runs it: the uninstaller copies itself into Temp, starts the copy and ends
# at once; the copy's end is waited for (no Wine program left in the prefix).
wine "$instdir/uninstall.exe" /S
wineserver -w
echo ./my-notes.txt >"$expected"
require_files "$expected" "uninstalled"
rm "$instdir/my-notes.txt" && rmdir "$instdir"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is left behind"
! wine reg query 'HKCU\Software\Telvana' >/dev/null 2>&1 || fail "the settings are left behind"
[ "$(reg_value 'HKCU\Environment' Path)" = "REG_EXPAND_SZ $user_path" ] ||
    fail "uninstalled, PATH is $(reg_value 'HKCU\Environment' Path)"
[ "$(temp_list)" = "$temp_before" ] ||
    fail "left behind in Temp: $(diff <(echo "$temp_before") <(temp_list) | grep '^>' | tr '\n' ' ')"
echo "uninstalled silently: only the user's file left; no shortcut, registry key, PATH entry or Temp folder"

require_home_unchanged
echo "the host's home is as it was (no menu entry, icon, file type or desktop file)"
echo "The smoke test took $((SECONDS - step_start)) s"
exit 0
}
