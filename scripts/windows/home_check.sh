# shellcheck shell=bash
# Whether Wine wrote into the host's desktop in the user's home during a step: what the desktop
# shows of it (menus, desktop entries, icons, file types, the desktop folder), one line per file
# or folder with its size and time. Nothing else of the home is looked at: other programs may
# make and remove files there meanwhile. Sourced by common.sh; home_check_start takes the
# snapshot that require_home_unchanged compares with. Wine must change none of it (wine_prefix in
# common.sh keeps winemenubuilder off and the profile's folders out of the home).

# The desktop folder as the desktop names it (xdg-user-dirs' XDG_DESKTOP_DIR), or nothing.
home_desktop_dir() {
    local dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs line
    [ -f "$dirs" ] || return 0
    line=$(grep -E '^XDG_DESKTOP_DIR=' "$dirs" | tail -n 1) || return 0
    line=${line#XDG_DESKTOP_DIR=}
    line=${line#\"}
    line=${line%\"}
    line=${line/#\$HOME/$HOME}
    # The home itself is looked at as the desktop below, for what Wine would put there.
    [ "${line%/}" = "${HOME%/}" ] || printf '%s\n' "$line"
}

home_snapshot() {
    local data=${XDG_DATA_HOME:-$HOME/.local/share} config=${XDG_CONFIG_HOME:-$HOME/.config}
    local desktop
    desktop=$(home_desktop_dir)
    {
        # What winemenubuilder makes of the Start menu, file types and icons.
        find "$data"/applications "$data"/icons "$data"/mime "$data"/desktop-directories \
            "$config"/menus "$config"/mimeapps.list "$HOME"/.local/share/applications \
            "$HOME"/Desktop ${desktop:+"$desktop"} -printf '%p %s %T@\n' 2>/dev/null || true
        # Where no desktop folder exists, Wine links the profile's Desktop to the home itself:
        # the shortcuts it would put there.
        find "$HOME" -mindepth 1 -maxdepth 1 \( -name '*.desktop' -o -name '*.lnk' \) \
            -printf '%p %s %T@\n' 2>/dev/null || true
    } | LC_ALL=C sort -u
}

home_check_start() { home_before=$(home_snapshot); }

# Fails, naming what changed, if what Wine could write differs from when the step began. An
# empty snapshot is no line at all, before as after.
require_home_unchanged() {
    local after changes
    after=$(home_snapshot)
    [ "$after" != "$home_before" ] || return 0
    changes=$(diff <([ -z "$home_before" ] || printf '%s\n' "$home_before") \
        <([ -z "$after" ] || printf '%s\n' "$after") | grep '^[<>]') || true
    fail "the host's home changed during the step:"$'\n'"$changes"
}
