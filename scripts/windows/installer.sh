#!/usr/bin/env bash
# The setup program, build-windows/telvana-VERSION-setup-x86_64.exe: packaging/windows/telvana.nsi
# with makensis, over the file list of the deploy folder.
{
source "$(dirname "$0")/common.sh"
[ -d "$deploy" ] || fail "no deploy folder $deploy (scripts/windows.sh deploy)"

files=$build/installer-files.nsh
{
    echo '!macro INSTALL_FILES'
    while read -r dir; do
        echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
        find "$deploy/$dir" -maxdepth 1 -type f -printf '%f\n' | sort | while read -r file; do
            echo "    File \"$(win_path "$deploy/${dir:+$dir/}$file" | sed 's|^Z:||; s|\\|/|g')\""
        done
    done < <(cd "$deploy" && find . -type d | sed 's|^\./\?||' | sort)
    echo '    SetOutPath "$INSTDIR"'
    echo '!macroend'
    echo '!macro UNINSTALL_FILES'
    (cd "$deploy" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
        echo "    Delete \"\$INSTDIR\\${file//\//\\}\""
    done
    (cd "$deploy" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
        echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!macroend'
} >"$files"
start=$SECONDS
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$installer" \
    -DICON="$repo/ui/resources/telvana.ico" -DSIZE_KB="$(du -sk "$deploy" | cut -f1)" \
    -X"!include \"$files\"" "$repo/packaging/windows/telvana.nsi"
echo "Setup program $installer ($(du -h "$installer" | cut -f1), $((SECONDS - start)) s)"
exit 0
}
