#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest and GoogleTest's listing: the emulator of the
# cross build. Now and then, with many tests starting at once, Wine ends a program before it ran
# with a failing status and no output at all (0.01 s, also with one persistent server); every
# test program prints something, so such a start is made again, at most twice, and said on
# standard error. Standard output and standard error stay apart, the status is the program's.
set -u
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
    wine "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" -eq 3 ]; then
        break
    fi
    echo "wine-run: Wine ended $1 with status $status and no output; started again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
