# Shared by run.sh and test.sh: installs what is missing from Debian's packages, then configures
# and builds into the given folder. Sourced, not run.

telvana_packages=(
    cmake ninja-build g++ pkgconf
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the accessibility tests switch Qt's accessibility on through its platform interface
    qt6-base-private-dev
    # lupdate and lrelease with their CMake package: the message catalogues (translations/)
    qt6-tools-dev qt6-l10n-tools
    # Qt's own texts in Japanese (qtbase_ja.qm: the standard context menus and dialogs)
    qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic
    # the Windows build's check of the programs' version resources
    python3
)

# Whether commands can run as root here: as root itself, or through sudo without a password.
# Sets telvana_sudo to the prefix that does it (empty as root).
telvana_sudo=()
telvana_can_be_root() {
    telvana_sudo=()
    [ "$(id -u)" -eq 0 ] && return 0
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        telvana_sudo=(sudo)
        return 0
    fi
    return 1
}

telvana_install_missing() {
    local missing=() pkg
    for pkg in "${telvana_packages[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    # Another apt run (of another checkout, say) may hold the lock: wait for it.
    local wait=(-o DPkg::Lock::Timeout=900)
    if ! telvana_can_be_root; then
        echo "These packages are missing: ${missing[*]}" >&2
        echo "Install them with:" >&2
        if command -v sudo >/dev/null 2>&1; then
            echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
        else
            # No sudo on this machine: root's password through su, or the commands as root.
            echo "  su -c 'apt-get update && ${cmd[*]}'" >&2
            echo "or, as root:" >&2
            echo "  apt-get update && ${cmd[*]}" >&2
        fi
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    "${telvana_sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -qq
    "${telvana_sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${cmd[0]}" "${wait[@]}" "${cmd[@]:1}" -qq
}

# telvana_build PRESET [cmake options...]: configures with that preset of CMakePresets.json and
# builds it. A folder configured before is configured again, so that the preset's settings hold
# there too; CMake's output is shown only when it fails.
telvana_build() {
    local preset=$1 log
    shift
    log=$(mktemp)
    if ! cmake --preset "$preset" "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    cmake --build --preset "$preset" -j "$(nproc)"
}
