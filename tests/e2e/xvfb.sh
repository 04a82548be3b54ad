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
