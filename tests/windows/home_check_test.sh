#!/usr/bin/env bash
# scripts/windows/home_check.sh, which the Windows steps use to fail when Wine wrote into the
# host's desktop: each case runs in a home of its own, takes the snapshot, changes the home and
# must pass or fail as the table says. An empty home (a new user, a fresh CI runner) once failed
# with "the host's home changed during the step: <", and so did any new file in the home.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../scripts/windows/home_check.sh

# NAME | passes or fails | what is there before | what happens during the step (shell code run
# in the home, no | in it; $HOME is it).
cases=(
    "EmptyHome|passes||"
    "EmptyHomeGetsOtherFiles|passes||echo x >notes.txt; mkdir -p .cache/x work; touch .bash_history"
    "OtherFilesComeAndGo|passes|echo a >old.txt; mkdir -p Documents .config|rm old.txt; echo b >new.txt; echo c >Documents/report.odt; echo d >.config/tool.conf"
    "DesktopFolderUntouched|passes|mkdir Desktop; echo x >Desktop/mine.txt|touch -r Desktop/mine.txt Desktop/mine.txt"
    "MenuEntry|fails||mkdir -p .local/share/applications/wine/Programs; echo x >'.local/share/applications/wine/Programs/Telvana!.desktop'"
    "MenuEntryBesideOthers|fails|mkdir -p .local/share/applications; echo x >.local/share/applications/editor.desktop|echo y >.local/share/applications/wine-extension-txt.desktop"
    "Icon|fails||mkdir -p .local/share/icons/hicolor/32x32/apps; echo x >.local/share/icons/hicolor/32x32/apps/1A2B_telvana.0.png"
    "FileType|fails||mkdir -p .local/share/mime/packages; echo x >.local/share/mime/packages/x-wine-extension-csv.xml"
    "MenuFolder|fails||mkdir -p .local/share/desktop-directories; echo x >.local/share/desktop-directories/wine-Programs.directory"
    "Menu|fails||mkdir -p .config/menus/applications-merged; echo x >.config/menus/applications-merged/wine-Programs-Telvana!.menu"
    "Associations|fails|mkdir -p .config; echo a >.config/mimeapps.list|echo b >>.config/mimeapps.list"
    "DesktopFolder|fails|mkdir Desktop|echo x >'Desktop/Telvana!.desktop'"
    "DesktopNamedByUserDirs|fails|mkdir -p .config Schreibtisch; echo 'XDG_DESKTOP_DIR=\"\$HOME/Schreibtisch\"' >.config/user-dirs.dirs|echo x >'Schreibtisch/Telvana!.lnk'"
    "HomeAsDesktopEntry|fails||echo x >'Telvana!.desktop'"
    "HomeAsDesktopShortcut|fails|mkdir -p .config; echo 'XDG_DESKTOP_DIR=\"\$HOME/\"' >.config/user-dirs.dirs|echo x >'Telvana!.lnk'"
    "HomeAsDesktopOtherFiles|passes|mkdir -p .config; echo 'XDG_DESKTOP_DIR=\"\$HOME/\"' >.config/user-dirs.dirs|echo x >notes.txt; mkdir work"
    "OwnDataHome|fails|mkdir -p data/applications|echo x >data/applications/wine-Programs.desktop"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name expected before during <<<"$row"
    home=$(mktemp -d)
    outcome=$(
        export HOME=$home
        unset XDG_CONFIG_HOME XDG_DATA_HOME
        [ "$name" != OwnDataHome ] || export XDG_DATA_HOME=$home/data
        cd "$home"
        # shellcheck disable=SC2317 # called by require_home_unchanged
        fail() { echo "FAILED: $*"; exit 1; }
        eval "$before"
        # shellcheck source=../../scripts/windows/home_check.sh
        source "$check"
        home_check_start
        eval "$during"
        require_home_unchanged
        echo passed
    ) || true
    rm -rf "$home"
    case "$expected:$outcome" in
        passes:passed | fails:FAILED*) echo "ok: $name ($expected)" ;;
        *)
            echo "FAIL: $name $expected, but: ${outcome:-(nothing)}" >&2
            failures=$((failures + 1))
            ;;
    esac
done
[ "$failures" -eq 0 ]
