#!/usr/bin/env bash
# Qt for Windows: qtbase cross-built once from Debian's source of the installed qt6-base, into
# the cache ($qt_prefix, keyed on the version, the options, the toolchain and the compiler).
# The whole script is read before it runs, so that editing it meanwhile changes nothing.
{
source "$(dirname "$0")/common.sh"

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

if [ -f "$qt_prefix/.complete" ]; then
    echo "Qt $qt_version for Windows: $qt_prefix (cached)"
    exit 0
fi
src_dir=$cache/src
mkdir -p "$src_dir"
dsc=$src_dir/qt6-base_${qt_source_version#*:}.dsc
if [ ! -f "$dsc" ]; then
    telvana_add_deb_src
    (cd "$src_dir" && apt-get source --download-only "qt6-base=$qt_source_version")
fi
tree=$src_dir/qtbase-$qt_version
if [ ! -f "$tree/.extracted" ]; then
    rm -rf "$tree"
    dpkg-source --no-check -x "$dsc" "$tree" >/dev/null
    touch "$tree/.extracted"
fi
qt_build=$cache/build-qt-$qt_version-$qt_key
start=$SECONDS
log=$cache/build-qt-$qt_version-$qt_key.log
echo "Building qtbase with $jobs jobs (about 8 minutes at 6 jobs, 22 at 2); log: $log"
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
exit 0
}
