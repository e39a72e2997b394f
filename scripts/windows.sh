#!/usr/bin/env bash
# Telvana! for 64-bit Windows, made on Debian 12: cross-builds Qt's qtbase from Debian's own
# source once (cached outside the checkout), cross-builds the project with MinGW-w64, runs the
# test suite under Wine, makes the deploy folder and the NSIS installer, and smoke-tests the
# installer in a fresh Wine prefix.
#
#   scripts/windows.sh [--jobs N] [STEP...]
#   scripts/windows.sh --qt-cached     exit status 0 when Qt for Windows is built and cached
#
# Steps, in this order: qt build test deploy installer smoke (all by default), and screenshot
# (docs/windows-main-window.png, only when asked).
# The build lands in build-windows/, the installer in build-windows/telvana-VERSION-setup-x86_64.exe.
# Environment: TELVANA_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/telvana) holds Qt.
set -euo pipefail
# The whole script is read before it runs, so that editing it meanwhile changes nothing.
{
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/setup.sh

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
steps=()
query=
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs=$2; shift ;;
        --qt-cached) query=1 ;;
        qt | build | test | deploy | installer | smoke | screenshot) steps+=("$1") ;;
        *) echo "usage: $0 [--jobs N] [qt|build|test|deploy|installer|smoke|screenshot]..." >&2
           exit 2 ;;
    esac
    shift
done
[ ${#steps[@]} -eq 0 ] && steps=(qt build test deploy installer smoke)
wants() { local s; for s in "${steps[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }

mingw=x86_64-w64-mingw32
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${TELVANA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telvana}
build=$repo/build-windows

say() { printf '\n== %s\n' "$*"; }

# Besides the Linux build's packages (setup.sh: cmake, Qt 6.4.2 whose tools moc, rcc and uic
# serve the cross build, googletest's source): MinGW-w64, Wine, NSIS, what unpacks Debian's
# source, and the private X server for the GUI's smoke test.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis dpkg-dev xz-utils
                  xvfb openbox xdotool fonts-ipafont-gothic)
wants screenshot && windows_packages+=(imagemagick)
[ -n "$query" ] || telvana_install_missing "${windows_packages[@]}"

# Qt for Windows is built from the source of the very qt6-base whose tools the build uses.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || echo 6.4.2)
qt_version=${qt_source_version%%+*}

# The source of Debian's qt6-base needs a deb-src line for the mirror and suites that apt already
# uses; it goes into a sources file of its own.
telvana_add_deb_src() {
    local list=/etc/apt/sources.list.d/telvana-deb-src.sources
    if apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        return 0
    fi
    local content=
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # Every deb822 stanza that has deb, as the same stanza with deb-src.
        content=$(awk '
            /^[[:space:]]*$/ { if (block != "" && isdeb) print block "\n"; block = ""; isdeb = 0; next }
            /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) isdeb = 1; block = block "Types: deb-src\n"; next }
            /^#/ { next }
            { block = block $0 "\n" }
            END { if (block != "" && isdeb) print block }' /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$content" ] && [ -f /etc/apt/sources.list ]; then
        content=$(sed -n 's/^[[:space:]]*deb[[:space:]]\+\(.*\)$/deb-src \1/p' /etc/apt/sources.list)
        list=/etc/apt/sources.list.d/telvana-deb-src.list
    fi
    if [ -z "$content" ]; then
        echo "No apt source to take a deb-src line from; add one for qt6-base's source." >&2
        exit 1
    fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Adding the source packages of apt's mirror in $list"
    printf '%s\n' "$content" | "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# The qtbase build is keyed on the Qt version, its configure options, the toolchain file and the
# compiler's version, so that a change of any of them builds anew.
qt_options=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
    # With only opengl off, dynamicgl stays on and the windows plugin does not compile.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    # Without direct2d the DirectWrite font database is missing and the plugin does not link.
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    # Debian's source has no wintab.h.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_pkg_config=OFF
)
qt_key=$( { echo "$qt_source_version"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain";
            $mingw-g++-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-$qt_key
if [ -n "$query" ]; then
    [ -f "$qt_prefix/.complete" ]
    exit
fi

build_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    local src_dir=$cache/src
    mkdir -p "$src_dir"
    local dsc=$src_dir/qt6-base_${qt_source_version#*:}.dsc
    if [ ! -f "$dsc" ]; then
        telvana_add_deb_src
        (cd "$src_dir" && apt-get source --download-only "qt6-base=$qt_source_version")
    fi
    local tree=$src_dir/qtbase-$qt_version
    if [ ! -f "$tree/.extracted" ]; then
        rm -rf "$tree"
        dpkg-source --no-check -x "$dsc" "$tree" >/dev/null
        touch "$tree/.extracted"
    fi
    local qt_build=$cache/build-qt-$qt_version-$qt_key
    local start=$SECONDS
    local log=$cache/build-qt-$qt_version-$qt_key.log
    echo "Building qtbase with $jobs jobs (about 4 minutes at 10 cores, 30 at 2); log: $log"
    if ! { cmake -S "$tree" -B "$qt_build" -G Ninja \
               -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
               -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
               -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" &&
           echo "configured in $((SECONDS - start)) s" &&
           cmake --build "$qt_build" -j "$jobs"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "The qtbase build failed; the whole log is $log" >&2
        exit 1
    fi
    echo "Qt built in $((SECONDS - start)) s"
    rm -rf "$qt_prefix"
    cmake --install "$qt_build" >/dev/null
    touch "$qt_prefix/.complete"
    rm -rf "$qt_build"
    echo "Qt $qt_version for Windows installed in $qt_prefix ($((SECONDS - start)) s)"
}

# googletest for MinGW, from Debian's source of it (libgtest-dev), cached beside Qt.
gtest_key=$( { dpkg-query -W -f='${Version}' googletest 2>/dev/null || true; cat "$toolchain";
               $mingw-g++-posix --version | head -1; } | sha256sum | cut -c1-12)
gtest_prefix=$cache/googletest-$gtest_key

build_googletest() {
    [ -f "$gtest_prefix/.complete" ] && return 0
    local gtest_build=$cache/build-googletest-$gtest_key
    cmake -S /usr/src/googletest -B "$gtest_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
        -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$gtest_build" -j "$jobs" >/dev/null
    cmake --install "$gtest_build" >/dev/null
    rm -rf "$gtest_build"
    touch "$gtest_prefix/.complete"
}

# The folders from which the Windows programs load their DLLs: Qt's and MinGW's runtime.
mingw_runtime_dirs() {
    dirname "$($mingw-g++-posix -print-file-name=libstdc++-6.dll)"
    dirname "$($mingw-g++-posix -print-file-name=libgcc_s_seh-1.dll)"
    echo /usr/$mingw/lib # libwinpthread-1.dll
}

build_project() {
    build_googletest
    local start=$SECONDS
    local emulator=$repo/cmake/wine-run.sh
    if [ ! -f "$build/build.ninja" ] ||
        [ "$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")" != \
            "$emulator" ]; then
        cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
    fi
    cmake --build "$build" -j "$jobs"
    echo "The project cross-built in $((SECONDS - start)) s"
}

# ---- Wine ------------------------------------------------------------------------------------

# A Unix path as Wine names it on its drive Z:.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# A Wine prefix of its own at $1, made anew when asked, with the IPA fonts standing in for the
# designed ＭＳ Ｐゴシック (metric-compatible) so that Qt resolves the family exactly.
wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installer
    if [ ! -f "$WINEPREFIX/.telvana-ready" ]; then
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        local reg=$WINEPREFIX/fonts.reg
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n' |
            iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
        wine regedit /S "$(win_path "$reg")" >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.telvana-ready"
    fi
}

# One Wine server and its system services, up until wine_server_release, started apart from any
# program: a program started while an idle server shuts down fails at once with nothing but
# "wine client error:0: recvmsg: Connection reset by peer" (about one start in 200 with three at
# a time on two cores), and services started by a program keep its output pipe open until they
# exit.
wine_server_hold() {
    held_prefix=$WINEPREFIX
    # A running server cannot be made persistent; this prefix is the script's own, so one left
    # running (by a run that was killed, say) is ended, which writes out its registry.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    wine wineboot </dev/null >/dev/null 2>&1
}

# Ends the server and its programs; it writes the registry out first.
wine_server_release() {
    wineserver -k
    wineserver -w
    held_prefix=
}

# Whatever way the script ends: no held server, private X server or window manager left running.
cleanup() {
    kill ${xvfb:-} ${wm:-} 2>/dev/null || true
    if [ -n "${held_prefix:-}" ]; then WINEPREFIX=$held_prefix wineserver -k 2>/dev/null || true; fi
}
trap cleanup EXIT

# Wine hands no QT_* variable to Windows programs; WINEQT_* arrive there as QT_*.
wine_test_environment() {
    local dirs=("$qt_prefix/bin") dir path=
    mapfile -t -O 1 dirs < <(mingw_runtime_dirs)
    for dir in "${dirs[@]}"; do path+="$(win_path "$dir");"; done
    export WINEPATH=$path
    export WINEQT_FORCE_STDERR_LOGGING=1 # else Qt Test prints nothing under Wine
    # The offscreen platform's font folder: it looks nowhere else on Windows.
    WINEQT_QPA_FONTDIR=$(win_path /usr/share/fonts/opentype/ipafont-gothic)
    export WINEQT_QPA_FONTDIR
}

# ---- the test suite under Wine ----------------------------------------------------------------

run_tests() {
    wine_prefix "$build/wine"
    wine_test_environment
    wine_server_hold
    local start=$SECONDS
    # CMAKE_CROSSCOMPILING_EMULATOR runs each test, and GoogleTest's listing, through wine
    # (cmake/wine-run.sh).
    # Every test's outcome but the passes; the skipped ones are listed at the end with ctest's
    # summary.
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900 |
        grep -vE '^ +Start +[0-9]+: |Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
    wine_server_release
    echo "The test suite ran under Wine in $((SECONDS - start)) s"
    # The tests keep their settings in places of their own, never the user's store.
    if grep -q '^\[Software\\\\Telvana\\\\' "$WINEPREFIX/user.reg"; then
        echo "The tests wrote to HKEY_CURRENT_USER\\Software\\Telvana:" >&2
        grep -A3 '^\[Software\\\\Telvana\\\\' "$WINEPREFIX/user.reg" >&2
        exit 1
    fi
}

# ---- the deploy folder and the setup program --------------------------------------------------

version=$(sed -n 's/^project(Telvana VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$repo/CMakeLists.txt")
deploy=$build/deploy
installer=$build/telvana-$version-setup-x86_64.exe

# The DLLs a Windows program or library imports, by name, as objdump lists them.
imports() { $mingw-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: \(.*\)$/\1/p'; }

# Copies into the deploy folder every DLL that the files given import, directly or through
# another, from Qt and MinGW's runtime; the rest are Windows' own.
copy_imports() {
    local search=("$qt_prefix/bin")
    mapfile -t -O 1 search < <(mingw_runtime_dirs)
    local queue=("$@") file name dir found
    declare -A seen=()
    while [ ${#queue[@]} -gt 0 ]; do
        file=${queue[0]}
        queue=("${queue[@]:1}")
        while read -r name; do
            [ -n "${seen[${name,,}]:-}" ] && continue
            seen[${name,,}]=1
            found=
            for dir in "${search[@]}"; do
                found=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)
                [ -n "$found" ] && break
            done
            [ -z "$found" ] && continue
            cp "$found" "$deploy/"
            $mingw-strip --strip-unneeded "$deploy/$(basename "$found")"
            queue+=("$deploy/$(basename "$found")")
        done < <(imports "$file")
    done
}

make_deploy() {
    rm -rf "$deploy"
    # The programs only; a cross build has no windeployqt, so the libraries are found here.
    cmake --install "$build" --prefix "$deploy" --strip >/dev/null
    mv "$deploy"/bin/* "$deploy"/ && rmdir "$deploy/bin"
    # The windows platform for the windows, the minimal one for charts, the native style.
    local plugin
    for plugin in platforms/qwindows.dll platforms/qminimal.dll styles/qwindowsvistastyle.dll; do
        mkdir -p "$deploy/$(dirname "$plugin")"
        cp "$qt_prefix/plugins/$plugin" "$deploy/$plugin"
        $mingw-strip --strip-unneeded "$deploy/$plugin"
    done
    copy_imports "$deploy"/*.exe "$deploy"/platforms/*.dll "$deploy"/styles/*.dll
    echo "Deploy folder $deploy:"
    (cd "$deploy" && find . -type f | sort | sed 's|^\./|  |')
    du -sh "$deploy" | cut -f1 | sed 's/^/  total /'
}

make_installer() {
    local files=$build/installer-files.nsh dir file
    {
        echo '!macro INSTALL_FILES'
        while read -r dir; do
            echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
            find "$deploy/$dir" -maxdepth 1 -type f -printf '%f\n' | sort | while read -r file; do
                echo "    File \"$(win_path "$deploy/${dir:+$dir/}$file" | sed 's|^Z:||; s|\\|/|g')\""
            done
        done < <(cd "$deploy" && find . -type d | sed 's|^\./\?||' | sort)
        echo '    SetOutPath "$INSTDIR"'
        echo '!macroend'
        echo '!macro UNINSTALL_FILES'
        (cd "$deploy" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
            echo "    Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        (cd "$deploy" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
            echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done
        echo '!macroend'
    } >"$files"
    local start=$SECONDS
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$installer" \
        -DICON="$repo/ui/resources/telvana.ico" -DSIZE_KB="$(du -sk "$deploy" | cut -f1)" \
        -X"!include \"$files\"" "$repo/packaging/windows/telvana.nsi"
    echo "Setup program $installer ($(du -h "$installer" | cut -f1), $((SECONDS - start)) s)"
}

# ---- the smoke test of the setup program --------------------------------------------------------

# telvana-calc as Linux builds it from the same source and options, to compare with.
linux_reference() {
    local ref=$build/linux-reference
    if [ ! -f "$ref/build.ninja" ]; then
        cmake -S "$repo" -B "$ref" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$ref" -j "$jobs" --target telvana-calc >/dev/null
    echo "$ref/cli/telvana-calc"
}

# Runs every case with the program given ("wine PATH" or a Linux path) in the folder given, where
# the input files lie: standard output, standard error and the exit status per case.
run_cli_cases() {
    local out=$1 inputs=$2
    shift 2
    mkdir -p "$out"
    local name args stdin
    while IFS='|' read -r name stdin args; do
        [ -z "$name" ] && continue
        # @ is the locale's decimal separator.
        eval "set -- ${args//@/$cli_decimal}"
        # The numbers follow LANG, the program's messages LC_MESSAGES (Wine makes it the Windows
        # user-interface language); the system's own words in messages (strerror) are English on
        # Windows, and LANGUAGE=en keeps the C library's English too.
        (cd "$inputs" && env -u LC_ALL LANG="$cli_locale" LC_MESSAGES="$cli_locale" LANGUAGE=en \
            XDG_RUNTIME_DIR="$work/runtime" "${program[@]}" "$@" \
            <"${stdin:-/dev/null}" >"$out/$name.out" 2>"$out/$name.err"
         echo $? >"$out/$name.status") || true
    done <<'CASES'
one-call||3
one-call-bands-plan||3@5 --distance 30～60km --time 深夜 --plan だんぜん昼割
one-call-full-width||１２．５ --distance 2
batch-50000|batch.txt|--batch
batch-bad-line|batch-bad.txt|--batch
range-csv-bom||--range 0:10:0@5 --csv --bom --distance 隣接～20km
range-table||--range 0:3:0@25 --time 2 --plan 1=1
log-csv|calls.csv|--log - --csv
log-file||--log calls.csv --plan テレチョイス15・テレワイズ15
help||--help
version||--version
unknown-option||--no-such-option
bad-minutes||abc
bad-band||3 --distance 9
missing-log||--log no-such-file.csv
chart-svg||--chart calls.svg --range 0:10:1
CASES
}

smoke_inputs() {
    local dir=$1
    mkdir -p "$dir"
    # 50,000 cases, the same each time: minutes of many kinds, every band, plan codes.
    awk 'BEGIN {
        srand(20000411)
        for (i = 0; i < 50000; i++) {
            r = rand()
            if (r < 0.4) m = int(rand() * 6000) / 100
            else if (r < 0.6) m = int(rand() * 120) / 2
            else if (r < 0.8) m = rand() * 1000
            else if (r < 0.9) m = -rand() * 10
            else m = rand() * 1e6
            printf "%.17g %d %d", m, int(rand() * 7), int(rand() * 3)
            for (p = 0; p < 8; p++) printf " %d", rand() < 0.7 ? 0 : int(rand() * 6)
            printf "\n"
        }
    }' >"$dir/batch.txt"
    printf '3 0 0 0 0 0 0 0 0 0 0\n1 2 3\n' >"$dir/batch-bad.txt"
    printf '\xef\xbb\xbfminutes,distance,time\r\n3,市内,平日昼間\r\n1.6,隣接～20km,平日昼間,2000-04-11\r\n12.5,5,深夜\r\n' \
        >"$dir/calls.csv"
}

source scripts/x_display.sh

# An X server and a window manager for the GUI's part, at 96 dpi (15 twips a pixel).
start_display() { x_display_start "$work" 1024x768x24 -dpi 96; }

settings_key='HKCU\Software\Telvana\Telvana!\Settings'
stored() { wine reg query "$settings_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v k="$1" '$1 == k { print $3 }'; }

fail() { echo "smoke test: $*" >&2; exit 1; }

# The Wine user's profile folder, as a Unix path.
profile_dir() { winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')" 2>/dev/null; }

smoke() {
    work=$build/smoke
    rm -rf "$work" && mkdir -p "$work"
    # A fresh prefix, as a user's new Windows account, without the build's search path.
    unset WINEPATH WINEQT_QPA_FONTDIR
    wine_prefix "$work/wine"
    local user_dir
    user_dir=$(profile_dir)
    local instdir="$user_dir/AppData/Local/Programs/Telvana!"
    local shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Telvana!.lnk"
    local uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Telvana!'

    wine "$installer" /S
    wineserver -w
    [ -f "$instdir/telvana.exe" ] && [ -f "$instdir/telvana-calc.exe" ] &&
        [ -f "$instdir/uninstall.exe" ] || fail "the programs are not in $instdir"
    [ -f "$shortcut" ] || fail "no Start menu entry"
    wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
        fail "the uninstaller is not registered"
    echo "installed silently in $instdir, with a Start menu entry and the uninstaller"

    # telvana-calc: every case byte for byte as the Linux build prints it, in two locales.
    local reference
    reference=$(linux_reference)
    smoke_inputs "$work/inputs"
    mkdir -m 700 "$work/runtime" # for Qt on Linux (the chart case)
    local cases=0 differ=0 file
    wine_server_hold
    for cli_locale in ja_JP.UTF-8 de_DE.UTF-8; do
        cli_decimal=.
        [ "$cli_locale" = de_DE.UTF-8 ] && cli_decimal=,
        program=("$reference")
        run_cli_cases "$work/linux-$cli_locale" "$work/inputs"
        program=(wine "$instdir/telvana-calc.exe")
        run_cli_cases "$work/windows-$cli_locale" "$work/inputs"
        for file in "$work/linux-$cli_locale"/*; do
            cases=$((cases + 1))
            if ! cmp -s "$file" "$work/windows-$cli_locale/$(basename "$file")"; then
                differ=$((differ + 1))
                echo "differs from the Linux build: $cli_locale $(basename "$file")" >&2
                diff <(od -c "$file" | head -20) \
                    <(od -c "$work/windows-$cli_locale/$(basename "$file")" | head -20) >&2 || true
            fi
        done
    done
    wine_server_release
    [ "$differ" -eq 0 ] || fail "$differ of $cases outputs differ"
    echo "telvana-calc.exe: all $cases outputs (standard output, standard error, exit status) equal the Linux build's"

    # The GUI: it opens where the registry says and stores where it was when closed.
    start_display
    wine reg add "$settings_key" /v MainLeft /d 3000 /f >/dev/null 2>&1
    wine reg add "$settings_key" /v MainTop /d 1500 /f >/dev/null 2>&1
    wine reg add "$settings_key" /v MainWidth /d 4500 /f >/dev/null 2>&1
    wine reg add "$settings_key" /v MainHeight /d 5250 /f >/dev/null 2>&1
    wine "$instdir/telvana.exe" >"$work/telvana.log" 2>&1 &
    local main
    main=$(x_find_window 'Telvana!') || fail "telvana.exe did not start"
    sleep 1
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
    wineserver -w
    local left top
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
}

# docs/windows-main-window.png: the main window under Wine after a 3-minute call over 30～60km,
# installed by the setup program.
screenshot() {
    work=$build/screenshot
    rm -rf "$work" && mkdir -p "$work"
    unset WINEPATH WINEQT_QPA_FONTDIR
    wine_prefix "$work/wine"
    wine "$installer" /S
    wineserver -w
    start_display
    wine "$(profile_dir)/AppData/Local/Programs/Telvana!/telvana.exe" \
        >"$work/telvana.log" 2>&1 &
    local main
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
}

wants qt && { say "Qt $qt_version for Windows"; build_qt; }
wants build && { say "Cross-building Telvana! for Windows"; build_project; }
wants test && { say "The test suite under Wine"; run_tests; }
wants deploy && { say "The deploy folder"; make_deploy; }
wants installer && { say "The setup program"; make_installer; }
wants smoke && { say "The setup program in a fresh Wine prefix"; smoke; }
wants screenshot && { say "The main window under Wine"; screenshot; }
exit 0 # every step asked for has passed (set -e ends the script at the first failure)
}
