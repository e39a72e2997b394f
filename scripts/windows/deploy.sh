#!/usr/bin/env bash
# The deploy folder, build-windows/deploy/: what `cmake --install` of the cross build puts there
# (the programs, the Qt plugins they load and every DLL of Qt and MinGW's runtime that those
# import; packaging/CMakeLists.txt), with the programs' folder as its top.
{
source "$(dirname "$0")/common.sh"
require_build

rm -rf "$deploy"
cmake --install "$build" --prefix "$deploy" --strip >/dev/null
mv "$deploy"/bin/* "$deploy"/ && rmdir "$deploy/bin"
echo "Deploy folder $deploy:"
(cd "$deploy" && find . -type f | sort | sed 's|^\./|  |')
du -sh "$deploy" | cut -f1 | sed 's/^/  total /'
exit 0
}
