#!/usr/bin/env bash
# The setup program, build-windows/telvana-VERSION-setup-x86_64.exe: packaging/windows/telvana.nsi
# with makensis over the file list of the deploy folder; beside it the portable zip,
# build-windows/telvana-VERSION-portable-x86_64.zip: the deploy folder as one folder of that name.
{
source "$(dirname "$0")/common.sh"
[ -d "$deploy" ] || fail "no deploy folder $deploy (scripts/windows.sh deploy)"

# The defines that the .nsi tests but make_setup does not pass are named in its header.
nsi=$repo/packaging/windows/telvana.nsi
for define in $(sed -n 's/^ *!ifn\{0,1\}def \([A-Za-z][A-Za-z0-9_]*\).*/\1/p' "$nsi" | sort -u); do
    sed '/^;/!q' "$nsi" | grep -qw -- "$define" || fail "$nsi: the header does not name the define $define"
done

start=$SECONDS
make_setup "$deploy" "$version" "$installer"
echo "Setup program $installer ($(du -h "$installer" | cut -f1), $((SECONDS - start)) s)"

# The zip holds one folder, as Explorer's "Extract all" expects, with the deploy folder's files
# dated by the last commit so that the same source makes the same zip.
name=$(basename "$portable" .zip)
staging=$build/portable-staging
rm -rf "$staging" "$portable" && mkdir -p "$staging"
cp -al "$deploy" "$staging/$name"
stamp=$(TZ=UTC0 git -C "$repo" log -1 --date=format-local:"%Y-%m-%d %H:%M:%S" --format=%cd 2>/dev/null ||
        date -u "+%Y-%m-%d %H:%M:%S")
(cd "$staging" && find "$name" -type f | LC_ALL=C sort >files.txt &&
    cmake -E tar cf "$portable" --format=zip --mtime="$stamp" --files-from=files.txt)
rm -rf "$staging"
echo "Portable zip $portable ($(du -h "$portable" | cut -f1))"
exit 0
}
