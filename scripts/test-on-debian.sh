#!/usr/bin/env bash
# Runs ./test.sh on a fresh minimal Debian of the given release, as a new user would: a
# debootstrap --variant=minbase system with nothing but git, the checkout's HEAD commit cloned
# into root's home (mode 700). First an unprivileged user runs ./test.sh from a clone in its own
# mode-700 home, which must stop and print the command that installs what is missing; root runs
# that command, the user runs ./test.sh again, and then root runs ./test.sh from /root.
#   scripts/test-on-debian.sh [--root-only] [--keep] [--refresh] [--orca] SUITE
# SUITE      bookworm (Debian 12) or trixie (Debian 13)
# --root-only  only root's run (no unprivileged user)
# --keep       leave the system in place afterwards (its folder is printed)
# --refresh    make the cached base system anew
# --orca       afterwards run scripts/orca_check.sh in root's clone (it installs Orca and the
#              desktop stack it needs into the system; a few more minutes)
# Needs root and debootstrap. The base system (about 150 MB) is cached as a tarball in
# ${XDG_CACHE_HOME:-$HOME/.cache}/telvana/; each run unpacks it into a new folder under /var/tmp
# and removes it at the end. Mounts live in a private mount namespace and are undone on exit.
# Exit status: that of the first failing step, 0 when every run passed, 2 on bad use.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
mirror=${TELVANA_DEBIAN_MIRROR:-http://deb.debian.org/debian}

usage() {
    echo "usage: $0 [--root-only] [--keep] [--refresh] [--orca] bookworm|trixie" >&2
    exit 2
}

# --inner ROOT SUITE USER_RUN ORCA: the part that runs in the private mount namespace.
if [ "${1:-}" = --inner ]; then
    root=$2
    suite=$3
    user_run=$4
    orca=$5
    mounted=()
    unmount_all() {
        local i
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount -l "${mounted[$i]}" 2>/dev/null || true
        done
    }
    trap unmount_all EXIT
    mount -t proc proc "$root/proc" && mounted+=("$root/proc")
    mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
    mount --bind /dev "$root/dev" && mounted+=("$root/dev")
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts" &&
        mounted+=("$root/dev/pts")
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted+=("$root/dev/shm")
    # /tmp as on a booted system: empty, and not shared with the machine running this.
    mount -t tmpfs -o mode=1777 tmp "$root/tmp" && mounted+=("$root/tmp")

    # A login's environment: nothing from the caller's, no locale set (as on a fresh install).
    in_root() {
        chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    }
    as_user() {
        chroot "$root" /usr/sbin/runuser -u tester -- /usr/bin/env -i HOME=/home/tester \
            TERM=dumb PATH=/usr/local/bin:/usr/bin:/bin "$@"
    }
    step() { printf '\n=== %s: %s\n' "$suite" "$*"; }
    # The build is kept free of compiler warnings on every release.
    no_warnings() {
        if grep -q ': warning: ' "$1"; then
            echo "FAIL: the build on $suite gave warnings:" >&2
            grep ': warning: ' "$1" >&2
            exit 1
        fi
    }

    if [ "$user_run" = yes ]; then
        step "./test.sh as an unprivileged user, before the packages are installed"
        set +e
        hint=$(as_user bash -c 'cd ~/telvana && ./test.sh' 2>&1)
        status=$?
        set -e
        printf '%s\n' "$hint" | tail -n 8
        [ "$status" -ne 0 ] || { echo "FAIL: ./test.sh passed with nothing installed" >&2; exit 1; }
        # The line after "or, as root:" is the command for root (no sudo on a minimal system).
        command=$(printf '%s\n' "$hint" | sed -n '/^or, as root:$/{n;s/^ *//;p;q}')
        [[ "$command" == "apt-get update && apt-get install "* ]] ||
            { echo "FAIL: ./test.sh printed no command for root" >&2; exit 1; }
        step "root runs what it printed: $command"
        if ! in_root env DEBIAN_FRONTEND=noninteractive bash -c "$command" \
            >"$root/var/tmp/install.log" 2>&1; then
            tail -n 30 "$root/var/tmp/install.log" >&2
            echo "FAIL: the command printed did not install the packages" >&2
            exit 1
        fi
        step "./test.sh as the unprivileged user"
        start=$SECONDS
        as_user bash -c 'cd ~/telvana && ./test.sh' 2>&1 | tee "$root/var/tmp/user-run.log"
        echo "the user's run took $((SECONDS - start)) s"
        no_warnings "$root/var/tmp/user-run.log"
    fi
    step "./test.sh as root in /root/telvana"
    start=$SECONDS
    in_root bash -c 'cd /root/telvana && ./test.sh' 2>&1 | tee "$root/var/tmp/root-run.log"
    echo "root's run took $((SECONDS - start)) s"
    no_warnings "$root/var/tmp/root-run.log"
    if [ "$orca" = yes ]; then
        step "scripts/orca_check.sh as root in /root/telvana (the program of root's build)"
        start=$SECONDS
        in_root bash -c 'cd /root/telvana && scripts/orca_check.sh' 2>&1 |
            tee "$root/var/tmp/orca-run.log"
        echo "the Orca check took $((SECONDS - start)) s"
    fi
    exit 0
fi

user_run=yes
keep=no
refresh=no
orca=no
suite=
for arg in "$@"; do
    case "$arg" in
        --root-only) user_run=no ;;
        --keep) keep=yes ;;
        --refresh) refresh=yes ;;
        --orca) orca=yes ;;
        bookworm | trixie) [ -z "$suite" ] || usage; suite=$arg ;;
        *) usage ;;
    esac
done
[ -n "$suite" ] || usage
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
command -v debootstrap >/dev/null ||
    { echo "$0 needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/telvana
base=$cache/debian-$suite-minbase.tar.gz
mkdir -p "$cache"
if [ "$refresh" = yes ] || [ ! -s "$base" ]; then
    echo "Making the base system for $suite in $base"
    fresh=$(mktemp -d /var/tmp/telvana-debootstrap.XXXXXX)
    if ! debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$fresh" "$mirror" \
        >"$fresh.log" 2>&1; then
        tail -n 20 "$fresh.log" >&2
        echo "debootstrap failed (log in $fresh.log)" >&2
        rm -rf --one-file-system "$fresh"
        exit 1
    fi
    tar -C "$fresh" --numeric-owner -czf "$base.part" . && mv "$base.part" "$base"
    rm -rf --one-file-system "$fresh" "$fresh.log"
fi

root=$(mktemp -d /var/tmp/telvana-$suite.XXXXXX)
remove_root() {
    if [ "$keep" = yes ]; then
        echo "The system is kept in $root"
        return
    fi
    # Never remove a tree with something still mounted below it (the machine's /dev, say).
    if grep -q " $root/" /proc/self/mounts; then
        echo "Something is still mounted below $root: left in place" >&2
        return
    fi
    rm -rf --one-file-system "$root"
}
trap remove_root EXIT
tar -C "$root" --numeric-owner -xzf "$base"
chmod 755 "$root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities added on this machine (those of a network that inspects TLS, say),
# so that the fresh system reaches the npm registry as this one does.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    # Its output (a harmless warning about the bundle among them) shown only when it fails.
    if ! out=$(chroot "$root" /usr/sbin/update-ca-certificates 2>&1); then
        printf '%s\n' "$out" >&2
        echo "update-ca-certificates failed in the fresh system" >&2
        exit 1
    fi
fi

# The checkout's HEAD commit (what is committed, not the working tree), cloned as a user would.
commit=$(git rev-parse HEAD)
clone_into() {
    local target=$1
    git init -q "$target"
    git -C "$target" fetch -q "$checkout" "$commit"
    git -C "$target" checkout -q -b "test-$suite" "$commit"
}
clone_into "$root/root/telvana"
chmod 700 "$root/root"
if [ "$user_run" = yes ]; then
    chroot "$root" /usr/sbin/useradd --create-home --shell /bin/bash tester
    chmod 700 "$root/home/tester"
    clone_into "$root/home/tester/telvana"
    chroot "$root" /bin/chown -R tester: /home/tester/telvana
fi
echo "Debian $(cat "$root/etc/debian_version") in $root, commit $(git rev-parse --short HEAD)"

start=$SECONDS
status=0
unshare --mount --propagation private "$checkout/scripts/test-on-debian.sh" --inner "$root" "$suite" "$user_run" "$orca" ||
    status=$?
echo "$suite: exit status $status after $((SECONDS - start)) s"
exit "$status"
