#!/usr/bin/env bash
# Telvana! for 64-bit Windows, made on Debian 12: cross-builds Qt's qtbase from Debian's own
# source once (cached outside the checkout), cross-builds the project with MinGW-w64, runs the
# test suite under Wine, makes the deploy folder and the NSIS installer, and smoke-tests the
# installer in a fresh Wine prefix.
#
#   scripts/windows.sh [--jobs N] [STEP...]
#
# Steps, all by default, in this order: qt build test deploy installer smoke.
# The build lands in build-windows/, the installer in build-windows/telvana-VERSION-setup-x86_64.exe.
# Environment: TELVANA_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/telvana) holds Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/setup.sh

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
steps=()
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs=$2; shift ;;
        qt | build | test | deploy | installer | smoke) steps+=("$1") ;;
        *) echo "usage: $0 [--jobs N] [qt|build|test|deploy|installer|smoke]..." >&2; exit 2 ;;
    esac
    shift
done
[ ${#steps[@]} -eq 0 ] && steps=(qt build test deploy installer smoke)
wants() { local s; for s in "${steps[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }

mingw=x86_64-w64-mingw32
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
cache=${TELVANA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/telvana}
build=$repo/build-windows
qt_version=6.4.2

say() { printf '\n== %s\n' "$*"; }

# The build machine's Qt tools (moc, rcc, uic) stand in for Qt's own host build: the same 6.4.2.
telvana_install_missing g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis dpkg-dev \
    xvfb openbox xdotool x11-utils fonts-ipafont-gothic xz-utils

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
qt_key=$( { echo "$qt_version"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain";
            $mingw-g++-posix --version | head -1; } | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-$qt_key

build_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix (cached)"
        return 0
    fi
    local src_dir=$cache/src
    mkdir -p "$src_dir"
    if ! ls "$src_dir"/qt6-base_$qt_version*.dsc >/dev/null 2>&1; then
        telvana_add_deb_src
        (cd "$src_dir" && apt-get source --download-only "qt6-base=$qt_version*" ||
            apt-get source --download-only qt6-base)
    fi
    local dsc
    dsc=$(ls "$src_dir"/qt6-base_$qt_version*.dsc | head -1)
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
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" >/dev/null
    fi
    cmake --build "$build" -j "$jobs"
    echo "The project cross-built in $((SECONDS - start)) s"
}

wants qt && { say "Qt $qt_version for Windows"; build_qt; }
wants build && { say "Cross-building Telvana! for Windows"; build_project; }
