# Starts Xvfb on a free display for this shell, with a D-Bus session bus of
# its own as a desktop session has, and stops both on exit. Sourced;
# XVFB_SCREEN gives the screen's size (1280x1024x24 unless set), and
# start_xvfb SIZE starts another after stop_xvfb.
#
# The server runs with -noreset: a server that resets when its last client
# leaves drops a client that connects at that moment ("unable to open
# display"), and a test's short-lived clients (xprop, xdotool) come and go
# while the program or openbox connect. Without a session bus, Qt's
# accessibility bridge has D-Bus fork a search for dbus-launch out of the
# starting program, whose child can hang in a sanitized build.
start_xvfb() {
    local attempt
    for attempt in 1 2; do
        xvfb_log="$(mktemp)"
        exec 9< <(exec Xvfb -displayfd 1 -screen 0 "$1" -dpi 96 -noreset -nolisten tcp 2>"$xvfb_log")
        xvfb_pid=$!
        xvfb_display=
        if read -r -t 30 xvfb_display <&9 && [ -n "$xvfb_display" ] &&
            x_answers ":$xvfb_display" && start_session_bus; then
            export DISPLAY=":$xvfb_display"
            return 0
        fi
        echo "Xvfb on $1 did not answer (attempt $attempt): $(cat "$xvfb_log")"
        stop_xvfb
    done
    echo "FAIL: Xvfb did not start"
    exit 1
}
# True once the X server of DISPLAY_NAME takes a client, waited for up to 20 s.
x_answers() {
    local end=$((SECONDS + 20))
    until xdpyinfo -display "$1" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] && kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
}
# The session bus, its address in DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    exec 8< <(exec dbus-daemon --session --nofork --print-address=1 2>>"$xvfb_log")
    bus_pid=$!
    local address
    read -r -t 30 address <&8 && [ -n "$address" ] || return 1
    export DBUS_SESSION_BUS_ADDRESS="$address"
}
# Stops the server and its bus and waits until they have gone, so that the
# next ones start on a machine where these hold nothing.
stop_xvfb() {
    local pid
    for pid in ${bus_pid:-} ${xvfb_pid:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "${xvfb_log:-}" ] || rm -f "$xvfb_log"
    bus_pid=
    xvfb_pid=
}
start_xvfb "${XVFB_SCREEN:-1280x1024x24}"

# The first shown window whose name matches PATTERN, waited for up to SECONDS
# (20 unless given), or nothing. A search fails whole when a window goes while
# it is read (X's BadWindow), as windows come and go at a start: it is made again.
find_window() {
    local pattern="$1" end=$((SECONDS + ${2:-20})) found=""
    while [ -z "$found" ] && [ "$SECONDS" -lt "$end" ]; do
        found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] || sleep 0.2
    done
    echo "$found"
}
# Waits up to SECONDS (20 unless given) until the window is no longer shown.
wait_unmapped() {
    local end=$((SECONDS + ${2:-20}))
    while xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
# True once a menu of the program shows, waited for up to 10 s.
menu_shown() {
    local end=$((SECONDS + 10)) id
    while [ "$SECONDS" -lt "$end" ]; do
        for id in $(xdotool search --onlyvisible --class '^zanfirel$' 2>/dev/null || true); do
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_[A-Z]*_MENU' &&
                return 0
        done
        sleep 0.1
    done
    return 1
}
