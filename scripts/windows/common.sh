# shellcheck shell=bash
# What the steps of scripts/windows.sh share: the options, the paths of the cross build and its
# cache, the Wine prefix and server. Sourced by each step (scripts/windows/STEP.sh), which may
# also be run on its own: scripts/windows/STEP.sh [--jobs N].
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
repo=$PWD
source scripts/setup.sh

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs=$2; shift 2 ;;
        *) echo "usage: $0 [--jobs N]" >&2; exit 2 ;;
    esac
done

mingw=x86_64-w64-mingw32
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${TELVANA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telvana}
# The windows preset's folder (CMakePresets.json).
build=$repo/build-windows

say() { printf '\n== %s\n' "$*"; }
fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }

# Besides the Linux build's packages (setup.sh: cmake, Qt 6.4.2 whose tools moc, rcc and uic
# serve the cross build, googletest's source): MinGW-w64, Wine, NSIS, what unpacks Debian's
# source, and the private X server for the GUI's smoke test.
windows_packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis dpkg-dev xz-utils
                  xvfb openbox xdotool fonts-ipafont-gothic)
[ -n "${TELVANA_QUERY_ONLY:-}" ] || telvana_install_missing "${windows_packages[@]}"

# Qt for Windows is built from the source of the very qt6-base whose tools the build uses.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null || echo 6.4.2)
qt_version=${qt_source_version%%+*}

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

# googletest for MinGW, from Debian's source of it (libgtest-dev), cached beside Qt.
gtest_key=$( { dpkg-query -W -f='${Version}' googletest 2>/dev/null || true; cat "$toolchain";
               $mingw-g++-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-12)
gtest_prefix=$cache/googletest-$gtest_key

require_qt() {
    [ -f "$qt_prefix/.complete" ] || fail "no Qt for Windows in $qt_prefix (scripts/windows.sh qt)"
}
require_build() {
    [ -f "$build/build.ninja" ] || fail "no cross build in $build (scripts/windows.sh build)"
}

version=$(sed -n 's/^project(Telvana VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$repo/CMakeLists.txt")
# The makers and the copyright, as the programs' own version resources carry them.
cmake_name() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$repo/CMakeLists.txt"; }
company=$(cmake_name TELVANA_COMPANY_NAME)
copyright=$(cmake_name TELVANA_COPYRIGHT)
[ -n "$company" ] && [ -n "$copyright" ] || fail "no TELVANA_COMPANY_NAME or TELVANA_COPYRIGHT in CMakeLists.txt"
deploy=$build/deploy
installer=$build/telvana-$version-setup-x86_64.exe
portable=$build/telvana-$version-portable-x86_64.zip

# make_setup FOLDER VERSION OUTFILE [MAKENSIS-OPTION...]: packaging/windows/telvana.nsi with
# makensis over the files of FOLDER (a deploy folder): each file one File and one Delete in the
# macros INSTALL_FILES and UNINSTALL_FILES of OUTFILE.nsh, so that each version's uninstaller
# removes exactly what its setup installed.
make_setup() {
    local folder=$1 setup_version=$2 outfile=$3 dir file
    shift 3
    local files=${outfile%.exe}-files.nsh
    {
        echo '!macro INSTALL_FILES'
        while read -r dir; do
            echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
            find "$folder/$dir" -maxdepth 1 -type f -printf '%f\n' | sort | while read -r file; do
                echo "    File \"$folder/${dir:+$dir/}$file\""
            done
        done < <(cd "$folder" && find . -type d | sed 's|^\./\?||' | sort)
        echo '    SetOutPath "$INSTDIR"'
        echo '!macroend'
        echo '!macro UNINSTALL_FILES'
        (cd "$folder" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
            echo "    Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        (cd "$folder" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
            echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done
        echo '!macroend'
    } >"$files"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$setup_version" -DOUTFILE="$outfile" \
        -DCOMPANY="$company" -DCOPYRIGHT="$copyright" \
        -DICON="$repo/ui/resources/telvana.ico" -DSIZE_KB="$(du -sk "$folder" | cut -f1)" "$@" \
        -X"!include \"$files\"" "$repo/packaging/windows/telvana.nsi"
}

# The folders from which the Windows programs load their DLLs: Qt's and MinGW's runtime.
mingw_runtime_dirs() {
    dirname "$($mingw-g++-posix -print-file-name=libstdc++-6.dll)"
    dirname "$($mingw-g++-posix -print-file-name=libgcc_s_seh-1.dll)"
    echo /usr/$mingw/lib # libwinpthread-1.dll
}

# ---- Wine ------------------------------------------------------------------------------------

# A Unix path as Wine names it on its drive Z:.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

# A Wine prefix of its own at $1, made anew when asked, with the IPA fonts standing in for the
# designed ＭＳ Ｐゴシック (metric-compatible) so that Qt resolves the family exactly.
wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    # No Mono or Gecko installer; no menu entries, icons or file types written into the host's
    # desktop (winemenubuilder turns every Start menu shortcut into a .desktop file in ~/.local).
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    local wine_version folder
    wine_version=$(wine --version)
    if [ "$(cat "$WINEPREFIX/.telvana-ready" 2>/dev/null)" != "$wine_version" ]; then
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
        # Wine links the profile's Desktop, Documents, Music... to the host's home: they become
        # folders of the prefix, and Wine is kept from linking them again when it updates the
        # prefix (the prefix is made anew for another Wine instead).
        for folder in "$WINEPREFIX"/drive_c/users/*/*; do
            if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
        done
        echo disable >"$WINEPREFIX/.update-timestamp"
        local reg=$WINEPREFIX/fonts.reg
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n' |
            iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
        wine regedit /S "$(win_path "$reg")" >/dev/null 2>&1
        wineserver -w
        echo "$wine_version" >"$WINEPREFIX/.telvana-ready"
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

# Whatever way the step ends: no held server, private X server or window manager left running.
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

source scripts/windows/home_check.sh
home_check_start

# The Wine user's profile folder, as a Unix path.
profile_dir() { winepath -u "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')" 2>/dev/null; }
