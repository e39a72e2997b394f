#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the whole test suite headless.
#   ./test.sh            the normal build
#   ./test.sh --sanitize the same suite built with AddressSanitizer and UBSan, in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# The configure, build and test presets of CMakePresets.json.
preset=default
for arg in "$@"; do
    case "$arg" in
        --sanitize) preset=sanitize ;;
        *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
    esac
done

# file: what cpack -G DEB reads the shared-library dependencies with; lintian checks the package;
# locales: see below; rsvg-convert (librsvg2-bin) renders the charts' SVG in the tests, as a
# viewer would; emscripten builds the web page; its tests run in chromium, firefox-esr and
# WebKitGTK's MiniBrowser (webkit2gtk-driver brings WebKitWebDriver and, through libwebkit2gtk,
# MiniBrowser), the last in an Xvfb display; npm installs their packages. npm comes with Node.js
# from some sources and as Debian's own package otherwise; asked for in the same list, so that one
# command installs everything.
web_packages=(emscripten chromium firefox-esr webkit2gtk-driver)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
telvana_install_missing xvfb openbox xdotool x11-utils desktop-file-utils appstream man-db groff-base \
    dpkg-dev lintian file locales librsvg2-bin "${web_packages[@]}"

# The locales the suite runs telvana-calc in, each as /etc/locale.gen names it: NAME CHARSET.
# Qt takes the number format from the locale's name in the environment, so those tests pass
# without the C library's data for it too (a locale that is not installed); with it they also run
# as on a machine set up for that language. The EUC-JP and Latin-1 ones are terminals whose
# encoding is not UTF-8; their tests are skipped where they are not installed. WebKitGTK takes the
# browser's language from the C library's locale, so the page's reading tests in WebKit need the
# locales they type in (fr, es, hi, sv) installed too.
telvana_generate_locales() {
    local missing=() entry name charset installed
    installed=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
    for entry in "$@"; do
        name=${entry% *} charset=${entry#* }
        # locale -a writes the charset in lower case without dashes: ja_JP.eucjp, de_DE.iso88591.
        charset=${charset//-/}
        name="${name%%.*}.${charset}"
        grep -qx "${name,,}" <<<"$installed" || missing+=("$entry")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! telvana_can_be_root; then
        echo "Not generated, so tested without the C library's data: ${missing[*]}" >&2
        echo "(as root: add them to /etc/locale.gen and run locale-gen)" >&2
        return 0
    fi
    for entry in "${missing[@]}"; do
        if ! grep -qx "$entry" /etc/locale.gen 2>/dev/null; then
            echo "$entry" | "${telvana_sudo[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    echo "Generating locales: ${missing[*]}"
    "${telvana_sudo[@]}" locale-gen >/dev/null
}
telvana_generate_locales "de_DE.UTF-8 UTF-8" "ja_JP.UTF-8 UTF-8" "ja_JP.EUC-JP EUC-JP" \
    "de_DE ISO-8859-1" "fr_FR.UTF-8 UTF-8" "es_ES.UTF-8 UTF-8" "hi_IN UTF-8" "sv_SE.UTF-8 UTF-8"

telvana_build "$preset"

# The web page (build-web/site) and the browser tests' packages, as locked.
[ -f build-web/build.ninja ] || cmake --preset web >/dev/null
cmake --build --preset web
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    # puppeteer-core fetches no browser of its own; the variable says so to any script of it.
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

ctest --preset "$preset" -j "$(nproc)"
