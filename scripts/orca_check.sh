#!/usr/bin/env bash
# Runs the main window under the Orca screen reader on a private X server and prints, per focus
# stop, what Orca would have said and whether the control's name and the whole figure were in it.
#   scripts/orca_check.sh [--calc CALC] [--no-install] [PROGRAM] [MINUTES]
# PROGRAM defaults to build/app/telvana, MINUTES (typed into the minutes box) to 12. The expected
# figures come from CALC, by default build/cli/telvana-calc. What Orca needs is installed when
# missing; with --no-install (the CTest test orca_screen_reader) the check is skipped instead,
# with exit status 77. Orca writes every phrase it speaks into its debug log
# (lines "SPEECH OUTPUT:"), so no audio device is needed. Exit status: 0 every stop as expected,
# 1 some stop not, 2 Orca or the program could not be brought up. Every wait is bounded.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# One focus stop: the key that leads there, what the stop is, the name that must be heard and
# the value (a list's entry, a box's figure) that must be heard whole; empty for none.
# A fifth field marks a known limit outside the program: it is reported, not counted.
stop_keys=()
stop_what=()
stop_name=()
stop_value=()
stop_known=()
add_stop() {
    stop_keys+=("$1")
    stop_what+=("$2")
    stop_name+=("$3")
    stop_value+=("$4")
    stop_known+=("${5:-}")
}

carriers=("NTT" "0088 日本テレコム" "0077 DDI" "0070 テレウェイ" "0081 東京電話" "001　KDD")

# What 計算 announces must hold the cheapest carrier first and every other carrier's figure.
# Orca 43 says it after "notification", Orca 48 on its own; either is heard.
result_heard() {
    local IFS=';'
    echo "$cheapest;${others[*]}"
}

plan_stops() {
    local minutes=$1
    shift
    local figures=("$@") comp result
    result=$(result_heard)
    add_stop "" "Usefar (window opens)" "距離区分" "市内"
    add_stop Down "Usefar, Down" "" "隣接～20km"
    add_stop Up "Usefar, Up" "" "市内"
    add_stop Tab "UseTzone" "時間帯" "平日昼間"
    add_stop Down "UseTzone, Down" "" "土日夜間"
    add_stop Up "UseTzone, Up" "" "平日昼間"
    add_stop Tab "go_calc" "計算" ""
    add_stop Tab "u_time" "利用時間" "3"
    add_stop Tab "opt" "設定" ""
    for comp in 0 1 2 3 4 5; do
        add_stop Tab "Text$((comp + 1)) (empty)" "${carriers[$comp]}" ""
    done
    add_stop Tab "Usefar (again)" "距離区分" "市内"
    add_stop Tab "UseTzone (again)" "時間帯" "平日昼間"
    add_stop Tab "go_calc (again)" "計算" ""
    add_stop Tab "u_time (again)" "利用時間" "3"
    add_stop "type:$minutes" "typing $minutes, Enter" "$result" ""
    add_stop shift+Tab "go_calc (Shift+Tab)" "計算" ""
    add_stop space "計算 pressed (Space)" "$result" ""
    add_stop Tab "u_time = $minutes" "利用時間" "$minutes"
    add_stop Tab "opt (again)" "設定" ""
    for comp in 0 1 2 3 4 5; do
        add_stop Tab "Text$((comp + 1)) = ${figures[$comp]}" "${carriers[$comp]}" "${figures[$comp]}"
    done
    add_stop hold:alt+f "ファイル menu (Alt+F)" "ファイル メニュー;設定" ""
    add_stop Escape "menu closed" "" ""
}

# --- inside the private desktop session (run as the unprivileged user, under dbus-run-session)
inner() {
    local work=$1 program=$2 minutes=$3
    shift 3
    local cheapest=$1
    shift
    local others=()
    while [ "$1" != -- ]; do
        others+=("$1")
        shift
    done
    shift
    local figures=("$@")
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run
    export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
    mkdir -p "$XDG_DATA_HOME/orca" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # Line-buffered log, so each phrase is on disk as soon as Orca says it; no speech server.
    cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'EOF'
import orca.debug
import orca.settings
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.speechServerFactory = 'none'
orca.settings.speechFactoryModules = []
EOF

    # Every process started here, also written down for the outer script should this one be
    # stopped before its own clean-up runs.
    pids=()
    started() {
        pids+=("$1")
        echo "$1" >>"$work/pids"
    }
    cleanup_inner() {
        local pid
        for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
            pid=${pids[$i]}
            kill "$pid" 2>/dev/null || true
        done
        sleep 0.5
        for pid in "${pids[@]}"; do
            kill -9 "$pid" 2>/dev/null || true
        done
    }
    trap cleanup_inner EXIT

    # Xvfb picks a free display itself: one free of lock files here may still be taken by a
    # server whose /tmp this one does not see (in a chroot, or outside it), and xdotool would
    # then drive that server.
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    started $!
    exec 3>&-
    wait_for 10 "X server" test -s "$work/display" || return 2
    export DISPLAY=":$(cat "$work/display")"
    wait_for 10 "X server" xdotool getmouselocation || return 2
    openbox >"$work/openbox.log" 2>&1 &
    started $!
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
    started $!
    wait_for 10 "accessibility bus" \
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
    /usr/libexec/at-spi2-registryd >>"$work/atspi.log" 2>&1 &
    started $!

    local log=$work/orca.log
    orca --debug-file="$log" >"$work/orca.out" 2>&1 &
    started $!
    wait_for 30 "Orca" grep -q 'ORCA: User Settings Loaded\|SPEECH: Initialized' "$log" || return 2
    sleep 2

    local from
    from=$(wc -l <"$log")
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
        "$program" >"$work/program.log" 2>&1 &
    started $!
    local window
    window=$(timeout 20 xdotool search --sync --name '^Telvana!$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] || { echo "the main window did not appear"; return 2; }
    xdotool windowactivate --sync "$window" 2>/dev/null || true

    plan_stops "$minutes" "${figures[@]}"
    local failures=0 i said key
    for i in "${!stop_keys[@]}"; do
        # The first stop is the window's opening: what Orca said since the program started.
        [ "$i" -eq 0 ] || from=$(wc -l <"$log")
        key=${stop_keys[$i]}
        case "$key" in
            "") ;;
            type:*)
                xdotool key --clearmodifiers ctrl+a
                xdotool type --delay 50 "${key#type:}"
                xdotool key Return
                ;;
            hold:*)
                # The modifier held down a while: Qt passes each key to Orca before handling it,
                # and a chord sent at once can reach the program with its keys out of order.
                key=${key#hold:}
                xdotool keydown "${key%%+*}"
                sleep 0.5
                xdotool key "${key#*+}"
                sleep 0.5
                xdotool keyup "${key%%+*}"
                ;;
            *) xdotool key --clearmodifiers "$key" ;;
        esac
        settle "$log"
        said=$(tail -n +"$((from + 1))" "$log" | sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *\[\?{'established.*/\1/p" |
            sed 's/[[:space:]]*$//' | paste -sd'|' -)
        if ! judge "${stop_what[$i]}" "${stop_name[$i]}" "${stop_value[$i]}" "$said"; then
            if [ -n "${stop_known[$i]}" ]; then
                printf '%s    (known: %s)\n' "$(pad "")" "${stop_known[$i]}"
            else
                failures=$((failures + 1))
            fi
        fi
    done
    echo
    if [ "$failures" -ne 0 ]; then
        echo "$failures focus stop(s) not as expected (Orca's log: $log)"
        return 1
    fi
    echo "every focus stop as expected"
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, at most SECONDS.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "$what did not come up within ${seconds}s"
            return 1
        fi
        sleep 0.2
    done
}

# Waits until Orca's log has been quiet for a moment (at most 4 s).
settle() {
    local log=$1 last size quiet=0 tries=0
    last=$(wc -c <"$log")
    while [ "$quiet" -lt 4 ] && [ "$tries" -lt 20 ]; do
        sleep 0.2
        size=$(wc -c <"$log")
        if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$size
        tries=$((tries + 1))
    done
}

# The text padded to 28 characters (not bytes).
pad() {
    local n=$((28 - ${#1}))
    printf '%s%*s' "$1" "$((n > 0 ? n : 0))" ''
}

# judge WHAT NAMES VALUE SAID: prints the stop and whether each name (NAMES holds them
# separated by ';') and the whole value were heard; a value counts only when it is heard as a
# word of its own, never cut short, and once.
judge() {
    local what=$1 names=$2 value=$3 said=$4 ok=0 verdict=() name
    local IFS=';'
    for name in $names; do
        if [[ "$said" == *"$name"* ]]; then verdict+=("'$name' ok"); else
            verdict+=("'$name' MISSING")
            ok=1
        fi
    done
    unset IFS
    if [ -n "$value" ]; then
        local words cut=${value%?}
        words=" $(printf '%s' "$said" | tr '|' ' ' | sed 's/[.,]\( \|$\)/ /g') "
        if [[ "$words" == *" $value "* ]]; then verdict+=("value whole"); else
            verdict+=("$value NOT HEARD WHOLE")
            ok=1
        fi
        # Once per stop: a figure read as its selection and again with the focus is noise.
        local rest=$words heard=0
        while [[ "$rest" == *" $value "* ]]; do
            heard=$((heard + 1))
            rest=" ${rest#*" $value "}"
        done
        if [ "$heard" -gt 1 ]; then
            verdict+=("HEARD $heard TIMES")
            ok=1
        fi
        if [ -n "$cut" ] && [[ "$words" == *" $cut "* ]]; then
            verdict+=("CUT TO $cut")
            ok=1
        fi
    fi
    [ -n "$said" ] || { [ -z "$names" ] || { verdict+=("SILENT"); ok=1; }; }
    printf '%s %s\n' "$(pad "$what")" "«${said//|/» «}»"
    [ ${#verdict[@]} -eq 0 ] || printf '%s -> %s\n' "$(pad "")" "$(IFS=,; echo "${verdict[*]}")"
    return $ok
}

if [ "${1:-}" = --inner ]; then
    shift
    inner "$@"
    exit
fi

calc=$root/build/cli/telvana-calc
install=1
while [ $# -gt 0 ]; do
    case "$1" in
        --calc) calc=$(realpath "$2"); shift 2 ;;
        --no-install) install=; shift ;;
        *) break ;;
    esac
done
program=$(realpath "${1:-build/app/telvana}")
minutes=${2:-12}
[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 2; }
[ -x "$calc" ] || { echo "no $calc (build first)" >&2; exit 2; }

source scripts/setup.sh
telvana_packages=()
orca_packages=(orca at-spi2-core dbus-x11 xvfb openbox xdotool)
if [ -n "$install" ]; then
    telvana_install_missing "${orca_packages[@]}"
else
    for pkg in "${orca_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            echo "SKIP: $pkg is not installed (scripts/orca_check.sh installs what Orca needs)"
            exit 77
        fi
    done
fi

# The figure is the last number on each carrier's line (the cheapest carrier's line ends in 最安).
mapfile -t figures < <(LC_ALL=C.UTF-8 "$calc" "$minutes" |
    awk '{ for (i = NF; i > 0; --i) if ($i ~ /^-?[0-9.]+(E[-+][0-9]+)?$/) { print $i; break } }')
[ ${#figures[@]} -eq 6 ] || { echo "telvana-calc gave no six figures for $minutes" >&2; exit 2; }
# The announcement after 計算: "最安 NAME FIGURE円" (ties joined by " / "), then "NAME FIGURE円"
# for every other carrier.
names=()
for comp in 0 1 2 3 4 5; do
    names+=("$(LC_ALL=C.UTF-8 "$calc" "$minutes" | sed -n "$((comp + 1))p" |
        awk '{ n = NF; if ($n == "最安") n--; s = $1; for (i = 2; i < n; ++i) s = s " " $i; print s }')")
done
lowest=$(LC_ALL=C.UTF-8 "$calc" "$minutes" | awk '$NF == "最安" { print $(NF - 1); exit }')
cheapest_names=()
others=()
for comp in 0 1 2 3 4 5; do
    if [ "${figures[$comp]}" = "$lowest" ]; then
        cheapest_names+=("${names[$comp]}")
    else
        others+=("${names[$comp]} ${figures[$comp]}円")
    fi
done
cheapest="最安 $(IFS=/; echo "${cheapest_names[*]}" | sed 's|/| / |g') ${lowest}円"

work=$(mktemp -d /tmp/telvana-orca.XXXXXX)
chmod 755 "$work"
mkdir -p "$work/home"
self=$(realpath "$0")
run=()
if [ "$(id -u)" -eq 0 ]; then
    # Orca and parts of the desktop refuse to run as root: an unprivileged user runs the session.
    # That user may not enter the checkout (a clone in /root or a mode-700 home): the script and
    # the program are copied to where it reads them.
    install -m 755 "$self" "$work/orca_check.sh"
    install -m 755 "$program" "$work/telvana"
    self=$work/orca_check.sh
    program=$work/telvana
    chown -R nobody "$work"
    run=(runuser -u nobody --)
fi
# "43.1" (Orca 43), "Orca version 48.1, AT-SPI2 version: 2.56.2" (Orca 48).
orca_version=$(orca --version 2>/dev/null | sed -n '1{s/^Orca version //;s/,.*//;s/^.* //;p}')
echo "Orca $orca_version, $program, minutes $minutes"
echo "(logs in $work)"
status=0
timeout -k 5 240 "${run[@]}" env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" \
    dbus-run-session -- bash "$self" --inner "$work" "$program" "$minutes" "$cheapest" \
    "${others[@]}" -- "${figures[@]}" \
    2>"$work/session.log" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "the run took longer than 240 s and was stopped" >&2
    # Stopped before its own clean-up: end what it had started (still running, so still its own).
    if [ -f "$work/pids" ]; then
        while read -r pid; do
            kill -9 "$pid" 2>/dev/null || true
        done <"$work/pids"
    fi
    status=2
fi
exit "$status"
