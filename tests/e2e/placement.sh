#!/usr/bin/env bash
# Where the lookup window opens under openbox on screens of two sizes, as a
# desktop user meets them: on a large screen beside the main window, on a
# small one where it hides the least of it; and each size of screen keeps the
# place the user gave the window there. Keeps screenshots of each.
#   placement.sh PROGRAM MAKE_DB SCREENSHOT_DIR
set -euo pipefail
program="$1"
make_db="$2"
shots="$3"
fail() { echo "FAIL: $*"; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?"' ERR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/openbox.sh"
require_openbox
mkdir -p "$shots"
work="$(mktemp -d)"
XVFB_SCREEN=1600x1000x24 source "$here/xvfb.sh"
cleanup() {
    kill "${app_pid:-}" "${wm_pid:-}" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/home"
"$make_db" "$work/Zanfirel.mdb"

# The screen of that size with openbox on it, the program started and its
# lookup window opened with Ctrl+F: $main and $lookup.
open_on() {
    kill "${app_pid:-}" "${wm_pid:-}" 2>/dev/null || true
    wait "${app_pid:-}" 2>/dev/null || true
    stop_xvfb
    start_xvfb "$1x24"
    start_openbox "$work/openbox.log"
    (cd "$work" && exec env XDG_CONFIG_HOME="$work/config" HOME="$work/home" "$program") &
    app_pid=$!
    main=$(find_window '^郵便番号検索 ' 30)
    [ -n "$main" ] || fail "no main window on $1"
    wait_managed "$main"
    activate "$main"
    xdotool key ctrl+f
    lookup=$(find_window '^検索$')
    [ -n "$lookup" ] || fail "no lookup window on $1"
    wait_managed "$lookup"
}
# The outer frame of a window as openbox draws it: X Y WIDTH HEIGHT.
frame() {
    xwininfo -id "$(xwininfo -id "$1" -children | awk '/Parent window id/ {print $4}')" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
inner() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# How many pixels of the main window's frame the lookup window's covers.
hidden() {
    read -r ax ay aw ah < <(frame "$main")
    read -r bx by bw bh < <(frame "$lookup")
    local w=$(($(( ax + aw < bx + bw ? ax + aw : bx + bw )) - $(( ax > bx ? ax : bx ))))
    local h=$(($(( ay + ah < by + bh ? ay + ah : by + bh )) - $(( ay > by ? ay : by ))))
    [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && echo $((w * h)) || echo 0
}

source "$here/placement_checks.sh"
check_placement lookup "lookup window" lookup 300
