#!/usr/bin/env bash
# One case of cli_cases.txt: telvana-calc.exe under Wine against the Linux telvana-calc.
#   cli_case.sh LINUX-CALC INPUTS WORK NAME LOCALE STDIN ARGUMENTS
# STDIN is a file of INPUTS or none.
# The Windows program is $TELVANA_WINDOWS_CALC (scripts/windows/smoke.sh sets it to the installed
# one, with WINEPREFIX); without it the test is skipped (status 77).
set -euo pipefail
linux=$1 inputs=$2 work=$3 name=$4 locale=$5 stdin=$6 args=$7
if [ -z "${TELVANA_WINDOWS_CALC:-}" ]; then
    echo "SKIP: no Windows program to compare (TELVANA_WINDOWS_CALC; scripts/windows.sh smoke sets it)"
    exit 77
fi
command -v wine >/dev/null || { echo "wine is not installed" >&2; exit 1; }
[ -f "$TELVANA_WINDOWS_CALC" ] || { echo "no $TELVANA_WINDOWS_CALC" >&2; exit 1; }

[ "$stdin" = none ] && stdin=/dev/null
decimal=.
[ "$locale" = de_DE.UTF-8 ] && decimal=,
eval "set -- ${args//@/$decimal}"

run=$work/$name.$locale
rm -rf "$run"
mkdir -p "$run/linux" "$run/windows"
mkdir -m 700 "$run/runtime" # for Qt on Linux (the chart case)
# Each program runs in a folder of its own, where the inputs lie, so that what it writes (a
# chart) does not meet the other's.
for side in linux windows; do
    for file in "$inputs"/*; do ln -s "$file" "$run/$side/"; done
done
# The numbers follow LANG, the program's messages LC_MESSAGES (Wine makes it the Windows
# user-interface language); the system's own words in messages (strerror) are English on Windows,
# and LANGUAGE=en keeps the C library's English too.
run_side() {
    local side=$1
    shift
    (cd "$run/$side" && env -u LC_ALL LANG="$locale" LC_MESSAGES="$locale" LANGUAGE=en \
        XDG_RUNTIME_DIR="$run/runtime" "$@" <"$stdin" >../$side.out 2>../$side.err
     echo $? >../$side.status) || true
}
run_side linux "$linux" "$@"
run_side windows wine "$TELVANA_WINDOWS_CALC" "$@"

status=0
for part in out err status; do
    if ! cmp -s "$run/linux.$part" "$run/windows.$part"; then
        status=1
        echo "differs from the Linux build: $part (od -c of Linux, then Windows)"
        diff <(od -c "$run/linux.$part" | head -20) <(od -c "$run/windows.$part" | head -20) || true
    fi
done
[ "$status" -eq 0 ] && echo "$name in $locale: standard output, standard error and exit status equal"
exit "$status"
