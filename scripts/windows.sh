#!/usr/bin/env bash
# Telvana! for 64-bit Windows, made on Debian 12: cross-builds Qt's qtbase from Debian's own
# source once (cached outside the checkout), cross-builds the project with MinGW-w64, runs the
# test suite under Wine, makes the deploy folder and the NSIS installer, and smoke-tests the
# installer in a fresh Wine prefix.
#
# usage: scripts/windows.sh [--jobs N] [STEP...]
#        scripts/windows.sh --qt-cached    exit status 0 when Qt for Windows is built and cached
#        scripts/windows.sh --help         this text
#
# Steps, in this order: qt build test deploy installer smoke (all by default), and screenshot
# (docs/windows-main-window.png, only when asked). Each is scripts/windows/STEP.sh, which also
# runs on its own with the same --jobs (at most 8 by default, the number of processors).
# The build lands in build-windows/ (the windows preset of CMakePresets.json), the setup program
# in build-windows/telvana-VERSION-setup-x86_64.exe, the portable zip beside it in
# build-windows/telvana-VERSION-portable-x86_64.zip.
# Environment: TELVANA_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/telvana) holds Qt.
set -euo pipefail
# The whole script is read before it runs, so that editing it meanwhile changes nothing.
{
here=$(dirname "$0")/windows
usage() { sed -n '/^# usage:/,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }
options=()
steps=()
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs)
            [ $# -ge 2 ] || { echo "$0: --jobs needs a number" >&2; exit 2; }
            options=(--jobs "$2"); shift ;;
        --qt-cached)
            TELVANA_QUERY_ONLY=1 bash -c 'cd "$1" && shift && source common.sh && [ -f "$qt_prefix/.complete" ]' \
                _ "$here"
            exit ;;
        qt | build | test | deploy | installer | smoke | screenshot) steps+=("$1") ;;
        -h | --help) usage; exit 0 ;;
        *) echo "$0: unknown step or option \"$1\"" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
[ ${#steps[@]} -eq 0 ] && steps=(qt build test deploy installer smoke)

declare -A titles=([qt]="Qt for Windows" [build]="Cross-building Telvana! for Windows"
        [test]="The test suite under Wine" [deploy]="The deploy folder"
        [installer]="The setup program" [smoke]="The setup program in a fresh Wine prefix"
        [screenshot]="The main window under Wine")
for step in qt build test deploy installer smoke screenshot; do
    for wanted in "${steps[@]}"; do
        if [ "$wanted" = "$step" ]; then
            printf '\n== %s\n' "${titles[$step]}"
            "$here/$step.sh" "${options[@]}"
            break
        fi
    done
done
exit 0 # every step asked for has passed (set -e ends the script at the first failure)
}
