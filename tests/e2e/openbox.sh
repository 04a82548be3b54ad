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
