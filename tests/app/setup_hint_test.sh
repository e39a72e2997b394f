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
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# A PATH with what the scripts use, but no sudo.
for tool in bash dpkg-query grep id; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
chmod 755 "$bin"
out=$(runuser -u nobody -- env -i PATH="$bin" bash -c \
    "source '$source_dir/scripts/setup.sh'; telvana_install_missing telvana-no-such-package" 2>&1)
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
