#!/usr/bin/env bash
# What `cmake --install` and `cpack -G DEB` deliver, and whether the desktop's own tools accept
# the desktop entry, the AppStream metainfo and the manual page.
#   check_packaging.sh install CMAKE BUILD_DIR EXPECTED_LIST
#   check_packaging.sh deb CPACK BUILD_DIR EXPECTED_LIST VERSION
#   check_packaging.sh desktop DESKTOP_FILE
#   check_packaging.sh metainfo METAINFO_FILE
#   check_packaging.sh manual MANUAL_PAGE.gz TELVANA_CALC
#   check_packaging.sh manual-ja JAPANESE_PAGE.gz JAPANESE_SOURCE ENGLISH_SOURCE
#   check_packaging.sh options MANUAL_PAGE.gz TELVANA_CALC
#   check_packaging.sh manual-telvana PAGE.gz JAPANESE_PAGE.gz SOURCE JAPANESE_SOURCE
#   check_packaging.sh lintian CPACK BUILD_DIR VERSION CHANGELOG
# EXPECTED_LIST holds the installed files, relative to the prefix. A missing tool is a failure,
# not a skip: ./test.sh installs every one of them.
set -euo pipefail
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || fail "$1 is not installed (Debian package $2)"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files and links below a folder, as paths relative to it, sorted.
files_under() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
}

# The expected list with a prefix before each entry, sorted.
expected_with_prefix() {
    grep -v -e '^#' -e '^$' "$1" | sed "s|^|$2|" | sort
}

# Fails unless the tree below root holds exactly the expected files under prefix.
compare_tree() {
    local root=$1 expected=$2 prefix=$3
    expected_with_prefix "$expected" "$prefix" >"$work/expected"
    files_under "$root" >"$work/actual"
    diff -u --label expected --label delivered "$work/expected" "$work/actual" ||
        fail "the files delivered differ from $expected (- missing, + unexpected)"
}

# The program in the tree answers, linked against the libraries of this system.
check_calc_runs() {
    local calc=$1 output
    output=$("$calc" 3) || fail "$calc 3 failed"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 6 ] || fail "$calc 3 gave: $output"
    [[ "$(printf '%s\n' "$output" | head -1)" =~ ^NTT\ +10$ ]] || fail "$calc 3 gave: $output"
}

# The desktop entry, the icon theme, the metainfo and bin/ name the same things.
check_names_agree() {
    local top=$1 desktop id exec icon
    desktop=$(find "$top/share/applications" -name '*.desktop')
    id=$(basename "$desktop" .desktop)
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$top/bin/$exec" ] || fail "Exec=$exec is not an installed program"
    [ "$icon" = "$id" ] || fail "Icon=$icon is not the application id $id"
    for size in 16 32 48 256; do
        [ -f "$top/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
            fail "no ${size}x${size} icon named $icon"
    done
    local metainfo=$top/share/metainfo/$id.metainfo.xml
    [ -f "$metainfo" ] || fail "no metainfo named after $id"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
}

check_install() {
    local cmake=$1 build=$2 expected=$3
    local prefix=/opt/telvana-check
    DESTDIR="$work/root" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install failed"; }
    compare_tree "$work/root" "$expected" "${prefix#/}/"
    check_names_agree "$work/root$prefix"
    check_calc_runs "$work/root$prefix/bin/telvana-calc"
}

# Makes the package with cpack into $work/out and prints its path.
make_deb() {
    local cpack=$1 build=$2
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
    local debs=("$work"/out/telvana_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "cpack made no single telvana_*.deb"
    fi
    echo "${debs[0]}"
}

check_deb() {
    local cpack=$1 build=$2 expected=$3 version=$4
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    local deb arch
    deb=$(make_deb "$cpack" "$build")
    arch=$(dpkg --print-architecture)
    [ "$(basename "$deb")" = "telvana_${version}_${arch}.deb" ] ||
        fail "the package is named $(basename "$deb")"

    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = telvana ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
    [ "$(field Section)" = utils ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field Description)" ] || fail "no Description"
    local depends
    depends=$(field Depends)
    # Each entry lists the names a release gives the package: Debian 13 renamed some libraries
    # for the 64-bit time_t transition (libqt6core6 became libqt6core6t64).
    local names dep found
    for names in fonts-ipafont-gothic libqt6widgets6 libqt6gui6 libqt6core6,libqt6core6t64 \
        libc6 libstdc++6; do
        found=no
        for dep in ${names//,/ }; do
            if [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]]; then
                found=yes
            fi
        done
        [ "$found" = yes ] || fail "Depends lacks ${names//,/ or }: $depends"
    done

    dpkg-deb -x "$deb" "$work/x"
    compare_tree "$work/x" "$expected" usr/
    for program in telvana telvana-calc; do
        if readelf -d "$work/x/usr/bin/$program" | grep -q -e RUNPATH -e RPATH; then
            fail "usr/bin/$program carries a run path"
        fi
        # Qt Svg cannot be had on Windows: the charts write their SVG themselves.
        if readelf -d "$work/x/usr/bin/$program" | grep -q 'libQt6Svg'; then
            fail "usr/bin/$program needs Qt Svg"
        fi
    done
    [[ ", $depends," != *"libqt6svg"* ]] || fail "Depends names Qt Svg: $depends"
    check_names_agree "$work/x/usr"
    check_calc_runs "$work/x/usr/bin/telvana-calc"
    # man finds the page of the user's language among the package's pages (through MANPATH: with
    # -M it looks in no language's folder).
    MANPATH="$work/x/usr/share/man" MANWIDTH=80 man -L ja -P cat telvana-calc 2>&1 |
        grep -q '^名前$' || fail "man -L ja telvana-calc does not show the Japanese page"
    MANPATH="$work/x/usr/share/man" MANWIDTH=80 man -L C -P cat telvana-calc 2>&1 |
        grep -q '^NAME$' || fail "man -L C telvana-calc does not show the English page"
}

check_desktop() {
    local file=$1
    need desktop-file-validate desktop-file-utils
    local report
    report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate: $report"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    local line key
    for line in 'Type=Application' 'Name=Telvana!' 'Exec=telvana' 'Categories=Utility;Calculator;'; do
        grep -qxF "$line" "$file" || fail "no line $line in $file"
    done
    for key in 'Comment' 'Comment\[ja\]' 'GenericName' 'Icon'; do
        grep -q "^$key=." "$file" || fail "no $key in $file"
    done
}

check_metainfo() {
    local file=$1
    need appstreamcli appstream
    grep -q '<developer id="[^"]' "$file" || fail "no <developer> with an id in $file"
    # AppStream before 1.0 (Debian 12) does not know <developer>, which 1.0 requires, and reports
    # it as an unknown tag: those versions validate the file without it.
    local version checked=$file
    version=$(appstreamcli --version | sed -n 's/.*version: *\([0-9][0-9.]*\).*/\1/p')
    if [ "${version%%.*}" = 0 ]; then
        checked=$work/without-developer.metainfo.xml
        sed '/<developer[ >]/,/<\/developer>/d' "$file" >"$checked"
    fi
    appstreamcli validate --no-net --strict "$checked" ||
        fail "appstreamcli $version rejects $file"
    grep -q '<screenshot' "$file" || fail "no screenshot in $file"
}

# Renders the page as man shows it at 80 columns into $work/page.txt, failing on any warning of
# groff or man, on a line wider than 80 columns (wide characters counting two), on an option or
# telvana-calc split at a line's end (check_no_word_split) and on a footer without a date.
render_manual() {
    local page=$1
    need man man-db
    need groff groff-base
    gzip -dc "$page" >"$work/page.1"
    local warnings
    warnings=$(groff -k -t -man -Tutf8 -ww -z "$work/page.1" 2>&1) || fail "groff: $warnings"
    [ -z "$warnings" ] || fail "groff warns: $warnings"
    MANWIDTH=80 man --warnings -E UTF-8 -l -P cat "$page" >"$work/page.txt" 2>"$work/man.err" ||
        { cat "$work/man.err"; fail "man -l failed"; }
    [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l warns"; }
    local widest
    widest=$(LC_ALL=C.UTF-8 wc -L <"$work/page.txt")
    [ "$widest" -le 80 ] || fail "the page has lines of $widest columns at MANWIDTH=80"
    check_no_word_split "$page"
    tail -n 1 "$work/page.txt" | grep -q -E '[0-9]{4}-[0-9]{2}-[0-9]{2}' ||
        fail "the page has no date (.TH)"
}

# Fails where man, at any width from 45 to 120 columns (60 and 80 among them), ends a line
# inside an option (--every-length as "--ev‐" and "ery-length", or "--every-" and "length"), the
# name telvana-calc or at a break point that is no letter ("“‐" before a quoted message).
check_no_word_split() {
    local page=$1 width split
    for width in $(seq 45 5 120); do
        split=$(MANWIDTH=$width man -E UTF-8 -l -P cat "$page" 2>/dev/null | awk -v width="$width" '
            {
                word = $NF
                sub(/^[[(“"'\''（]+/, "", word)
                hyphenated = word ~ /‐$/
                stem = word
                sub(/‐$/, "", stem)
                if ((hyphenated && (stem ~ /^-/ || stem !~ /[A-Za-z]/)) ||
                    (word ~ /^--?[a-z][a-z-]*-$/) ||
                    (hyphenated && stem ~ /^tel(v|va|van|vana)?$/))
                    printf "at %d columns, line %d: %s\n", width, NR, $0
            }')
        [ -z "$split" ] || fail "the page splits a word it must keep whole:"$'\n'"$split"
    done
}

check_manual() {
    local page=$1 calc=$2
    render_manual "$page"
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS'; do
        grep -q "^$heading\$" "$work/page.txt" || fail "the page has no $heading section"
    done
    grep -q '^ *telvana-calc - ' "$work/page.txt" || fail "the NAME line is not of telvana-calc"
    # Every option of --help's list is described.
    local option
    for option in $(help_options "$calc" | grep -o -e '--[a-z][a-z-]*' | sort -u); do
        grep -q -E "^ *(-[a-zA-Z], )?$option( |\$)" "$work/page.txt" ||
            fail "the page does not describe $option"
    done
}

# What a translation of the page must keep of the English one, from the page's source: the
# synopsis, the items of the lists (options and exit statuses) in their order, the count of
# sections, and every block shown as it is (.nf to .fi: the examples, a log file, the carriers).
manual_skeleton() {
    awk '
        /^\.SH/ { sections++; synopsis = (sections == 2); next }
        synopsis { print "synopsis: " $0; next }
        item { print "item: " $0; item = 0 }
        /^\.TP/ { item = 1 }
        /^\.fi/ { shown = 0 }
        shown { print "shown: " $0 }
        /^\.nf/ { shown = 1 }
        END { print "sections: " sections }' "$1"
}

check_manual_ja() {
    local page=$1 source=$2 english=$3
    render_manual "$page"
    for heading in 名前 書式 説明 オプション 終了ステータス 例; do
        grep -q "^$heading\$" "$work/page.txt" || fail "the Japanese page has no $heading section"
    done
    grep -q '^ *telvana-calc - ' "$work/page.txt" || fail "the NAME line is not of telvana-calc"
    manual_skeleton "$english" >"$work/english"
    manual_skeleton "$source" >"$work/japanese"
    diff -u --label "$english" --label "$source" "$work/english" "$work/japanese" ||
        fail "the Japanese page is not in step with the English one (- English, + Japanese)"
}

# The options of --help's option list and of the manual page's OPTIONS section, one a line as
# the option with its argument form ("--distance BAND", "-h, --help"): the page is the full
# reference and --help its summary, so both name the same options the same way.
help_options() {
    "$1" --help | sed -n -E 's/^  ((-[a-zA-Z], )?--[a-z][a-z-]*( [^ ]+)?)(  .*)?$/\1/p' | sort
}

manual_options() {
    MANWIDTH=200 man -E UTF-8 -l -P cat "$1" 2>/dev/null |
        sed -n '/^OPTIONS$/,/^[A-Z]/p' |
        sed -n -E 's/^       ((-[a-zA-Z], )?--[a-z][a-z-]*( [^ ]+)?)(  .*)?$/\1/p' | sort
}

check_options() {
    local page=$1 calc=$2
    need man man-db
    help_options "$calc" >"$work/help"
    manual_options "$page" >"$work/manual"
    [ -s "$work/help" ] || fail "no options found in $calc --help"
    [ -s "$work/manual" ] || fail "no options found in the OPTIONS of the manual page"
    diff -u --label 'telvana-calc --help' --label 'the manual page' "$work/help" "$work/manual" ||
        fail "the manual page and --help differ in their options (- only in --help, + only in the page)"
}

# Both manual pages of telvana: their sections, their NAME lines, the Japanese one in step with
# the English one.
check_manual_telvana() {
    local page=$1 page_ja=$2 source=$3 source_ja=$4 heading
    render_manual "$page"
    for heading in NAME SYNOPSIS DESCRIPTION FILES 'SEE ALSO'; do
        grep -q "^$heading\$" "$work/page.txt" || fail "the page has no $heading section"
    done
    grep -q '^ *telvana - ' "$work/page.txt" || fail "the NAME line is not of telvana"
    render_manual "$page_ja"
    for heading in 名前 書式 説明 ファイル 関連項目; do
        grep -q "^$heading\$" "$work/page.txt" || fail "the Japanese page has no $heading section"
    done
    grep -q '^ *telvana - ' "$work/page.txt" || fail "the Japanese NAME line is not of telvana"
    manual_skeleton "$source" >"$work/english"
    manual_skeleton "$source_ja" >"$work/japanese"
    diff -u --label "$source" --label "$source_ja" "$work/english" "$work/japanese" ||
        fail "the Japanese page is not in step with the English one (- English, + Japanese)"
}

# lintian at its default level has nothing to say of the package, and the changelog's latest
# entry is of the package's version.
check_lintian() {
    local cpack=$1 build=$2 version=$3 changelog=$4
    if ! command -v lintian >/dev/null; then
        echo "lintian is not installed (Debian package lintian): skipped"
        exit 77
    fi
    local first
    first=$(head -n 1 "$changelog")
    [[ "$first" == "telvana ($version) "* ]] ||
        fail "the changelog's latest entry is not of version $version: $first"
    local deb report
    deb=$(make_deb "$cpack" "$build")
    # As root, lintian says on standard error that it should not be; its findings go to standard
    # output.
    report=$(lintian "$deb" 2>"$work/lintian.err") ||
        { cat "$work/lintian.err"; fail "lintian failed: $report"; }
    [ -z "$report" ] || fail "lintian reports:"$'\n'"$report"
    echo "lintian $(lintian --version | grep -o '[0-9][0-9.]*' | head -n 1): nothing to report"
}

mode=${1:-}
shift || true
case "$mode" in
install) check_install "$@" ;;
deb) check_deb "$@" ;;
desktop) check_desktop "$@" ;;
metainfo) check_metainfo "$@" ;;
manual) check_manual "$@" ;;
manual-ja) check_manual_ja "$@" ;;
options) check_options "$@" ;;
manual-telvana) check_manual_telvana "$@" ;;
lintian) check_lintian "$@" ;;
*) fail "usage: $0 install|deb|desktop|metainfo|manual|manual-ja|options|manual-telvana|lintian ARGS..." ;;
esac
