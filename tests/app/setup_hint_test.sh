#!/usr/bin/env bash
# The set-up scripts' advice for missing packages works on the machine at hand: with no sudo
# installed, an unprivileged user is told to use su or to run apt-get as root.
#   setup_hint_test.sh SOURCE_DIR
set -u
source_dir=$1
if [ "$(id -u)" -ne 0 ] || ! command -v runuser >/dev/null 2>&1; then
    echo "needs root and runuser to act as an unprivileged user"
    exit 77
fi
work=$(mktemp -d /tmp/telvana-setup-hint.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The checkout may lie where nobody cannot enter (root's home, a mode-700 home): what nobody
# runs is copied to a folder it can read.
chmod 755 "$work"
mkdir -m 755 "$work/bin" "$work/scripts"
install -m 644 "$source_dir/scripts/setup.sh" "$work/scripts/setup.sh"
# A PATH with what the scripts use, but no sudo.
for tool in bash dpkg-query grep id; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
out=$(cd / && runuser -u nobody -- env -i PATH="$work/bin" bash -c \
    "source '$work/scripts/setup.sh'; telvana_install_missing telvana-no-such-package" 2>&1)
status=$?
echo "$out"
[ "$status" -ne 0 ] || { echo "FAIL: it did not stop"; exit 1; }
printf '%s' "$out" | grep -q "su -c 'apt-get update && apt-get install -y --no-install-recommends .*telvana-no-such-package'" ||
    { echo "FAIL: no su command suggested"; exit 1; }
if printf '%s' "$out" | grep -q sudo; then
    echo "FAIL: suggests sudo, which is not installed"
    exit 1
fi
echo ok
