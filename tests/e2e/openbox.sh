# The openbox window manager for a test of windows under it. Sourced, after
# `fail` is defined: require_openbox skips the test where openbox is missing
# (fails it under CI); start_openbox LOG starts it on the display, its id in
# $wm_pid.
require_openbox() {
    if ! command -v openbox >/dev/null; then
        [ -z "${CI:-}" ] || fail "openbox is not installed (scripts/packages.sh installs it)"
        echo "SKIPPED: openbox is not installed (scripts/packages.sh installs it)"
        exit 77
    fi
}
start_openbox() {
    local attempt
    for attempt in 1 2; do
        openbox --sm-disable >"$1" 2>&1 &
        wm_pid=$!
        openbox_manages && return 0
        echo "openbox did not start (attempt $attempt): $(cat "$1")"
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    done
    fail "openbox did not start"
}
# True once openbox manages the screen, waited for up to 30 s while it runs:
# the root names its check window, which openbox makes and names once it owns
# the window manager selection. The window is looked at too, since the root
# keeps the name of a window manager that has gone.
openbox_manages() {
    local end=$((SECONDS + 30)) check
    while kill -0 "$wm_pid" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
        [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"' &&
            return 0
        sleep 0.1
    done
    return 1
}
# Waits until openbox shows the window: mapped in its frame and standing still
# (the same place and size on two looks in a row), so that what is read of it
# is where the window manager put it, however busy the machine is.
wait_managed() {
    local last="" now
    for _ in $(seq 300); do
        if xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' &&
            xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            now="$(xwininfo -id "$1" | grep -E 'Absolute|Width:|Height:')"
            [ "$now" = "$last" ] && return 0
            last="$now"
        fi
        sleep 0.1
    done
    fail "openbox did not show window $1"
}
# Makes the window the active one, as a user's click does, and waits until it
# is: keys typed after go to it.
activate() {
    for _ in $(seq 150); do
        timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "window $1 did not become the active one"
}
# Opens a menu of the window with its key (alt+t) and picks the item of
# ITEM_KEY once the menu shows, as a user does: a key typed before it shows
# goes to the window instead. A menu that did not show is closed and asked
# for again.
pick_from_menu() {
    local window="$1" menu_key="$2" item_key="$3"
    for _ in 1 2 3; do
        activate "$window"
        xdotool key "$menu_key"
        if menu_shown; then
            xdotool key "$item_key"
            return 0
        fi
        xdotool key Escape
    done
    fail "no menu opened with $menu_key"
}
