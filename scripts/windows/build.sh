#!/usr/bin/env bash
# The project cross-built with MinGW-w64 by the windows preset (CMakePresets.json), with
# googletest for MinGW built once from Debian's /usr/src/googletest into the cache.
{
source "$(dirname "$0")/common.sh"
require_qt

if [ ! -f "$gtest_prefix/.complete" ]; then
    gtest_build=$cache/build-googletest-$gtest_key
    cmake -S /usr/src/googletest -B "$gtest_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
        -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$gtest_build" -j "$jobs" >/dev/null
    cmake --install "$gtest_build" >/dev/null
    rm -rf "$gtest_build"
    touch "$gtest_prefix/.complete"
fi

start=$SECONDS
# Qt and googletest, as the windows preset leaves them to be given.
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" >/dev/null
cmake --build --preset windows -j "$jobs"
echo "The project cross-built in $((SECONDS - start)) s"
exit 0
}
