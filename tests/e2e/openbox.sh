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
    openbox --sm-disable >"$1" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { cat "$1"; fail "openbox did not start"; }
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
