# Starts Xvfb on a free display for this shell and stops it on exit. Sourced;
# XVFB_SCREEN gives the screen's size (1280x1024x24 unless set), and
# start_xvfb SIZE starts another after stop_xvfb.
start_xvfb() {
    exec 9< <(exec Xvfb -displayfd 1 -screen 0 "$1" -dpi 96 -nolisten tcp 2>/dev/null)
    xvfb_pid=$!
    read -r -t 20 xvfb_display <&9
    export DISPLAY=":$xvfb_display"
}
stop_xvfb() { kill "$xvfb_pid" 2>/dev/null || true; }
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
