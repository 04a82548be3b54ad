#!/usr/bin/env bash
# The program's windows under a window manager, openbox on Xvfb, as a desktop
# user meets them: the main window keeps its own place and size; the
# explanation window's view fills its client area from its first show, as it
# does after a resize; the lookup window opens on the screen beside the main
# window or over it, and comes back at the place the user gave it in the run
# before. Keeps screenshots of each.
#   windows.sh PROGRAM MAKE_DB EXPLANATION_RTF SCREENSHOT_DIR
set -euo pipefail
program="$1"
make_db="$2"
rtf="$3"
shots="$4"
fail() { echo "FAIL: $*"; exit 1; }
# A command that fails stops the script: say which.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?"' ERR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/openbox.sh"
require_openbox
mkdir -p "$shots"
work="$(mktemp -d)"
source "$here/xvfb.sh"
cleanup() {
    kill "${app_pid:-}" "${wm_pid:-}" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config" "$work/home"
start_openbox "$work/openbox.log"

"$make_db" "$work/Zanfirel.mdb"
cp "$rtf" "$work/Zanfirel.rtf"
start() {
    (cd "$work" && exec env XDG_CONFIG_HOME="$work/config" HOME="$work/home" "$program") &
    app_pid=$!
    main=$(find_window '^郵便番号検索 \(Zanfirel Ver 1\.023\)$' 30)
    [ -n "$main" ] || fail "no main window"
    wait_managed "$main"
}
stop() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
}
# The inner area of a window as the X server has it: X Y WIDTH HEIGHT.
inner() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# Keys typed into the window, made the active one first, as a user does.
press() {
    activate "$1"
    shift
    xdotool key "$@"
}
# The lookup window opened from the main window with Ctrl+F, in $lookup.
open_lookup() {
    press "$main" ctrl+f
    lookup=$(find_window '^検索$')
    [ -n "$lookup" ] || fail "$1"
    wait_managed "$lookup"
}

start
read -r x y width height < <(inner "$main")
menu=$((height - 7035 * 96 / 1440))
echo "main window: $width x $height at $x,$y"
[ "$x" -eq $((975 * 96 / 1440)) ] || fail "main window left $x"
[ $((y + menu)) -eq $((1860 * 96 / 1440)) ] || fail "main window top $y with a menu bar of $menu"
[ "$width" -eq $((9495 * 96 / 1440)) ] || fail "main window width $width"
import -window root "$shots/openbox-main.png"

# The window background, where the main window has no control.
background=$(/usr/bin/convert "$shots/openbox-main.png" -crop "1x1+$((x + 2))+$((y + menu + 2))" \
    -format '%[hex:p{0,0}]' info:)
# The rows at the bottom of the explanation window's client area that the view
# leaves free: those of the window background, counted up from the bottom in
# the view's left margin. awk reads to the end, so that tac is not cut off
# with a broken pipe.
free_below_view() {
    local id="$1" shot="$2" w h
    import -window "$id" "$shot"
    read -r w h < <(identify -format '%w %h' "$shot")
    /usr/bin/convert "$shot" -crop "1x$h+3+0" +repage txt:- | tail -n +2 | tac |
        awk -v bg="#$background" 'done {next} $3 != bg {done = 1; next} {n++} END {print n + 0}'
}
pick_from_menu "$main" alt+h Return
explanation=$(find_window '^説  明$')
[ -n "$explanation" ] || fail "no explanation window from その他(H) → 説明"
wait_managed "$explanation"
# The view may paint a moment after the window maps: looked at until it fills
# the area or a while has passed.
view_fills() {
    local free
    for _ in $(seq 50); do
        free=$(free_below_view "$explanation" "$1")
        [ "$free" -le 6 ] && break
        sleep 0.2
    done
    echo "$free"
}
first=$(view_fills "$shots/openbox-explanation.png")
read -r _ _ ew eh < <(inner "$explanation")
xdotool windowsize "$explanation" $((ew + 40)) $((eh + 30))
for _ in $(seq 100); do
    read -r _ _ rw rh < <(inner "$explanation")
    [ "$rw $rh" = "$((ew + 40)) $((eh + 30))" ] && break
    sleep 0.1
done
wait_managed "$explanation"
resized=$(view_fills "$shots/openbox-explanation-resized.png")
echo "explanation window: $ew x $eh; free below the view $first px at first show, $resized after a resize"
[ "$first" -le 6 ] || fail "a strip of $first px under the view at first show"
[ "$first" -eq "$resized" ] || fail "$first px free at first show, $resized after a resize"
press "$explanation" Escape
wait_unmapped "$explanation" || fail "the explanation window stayed after Escape"

open_lookup "no lookup window"
read -r lx ly lw lh < <(inner "$lookup")
echo "lookup window: $lw x $lh at $lx,$ly"
[ "$lx" -ge 0 ] && [ "$ly" -ge 0 ] && [ $((lx + lw)) -le 1280 ] && [ $((ly + lh)) -le 1024 ] ||
    fail "the lookup window is off the screen"
[ "$lx" -gt 10 ] || [ "$ly" -gt 40 ] || fail "the lookup window is at the top left"
import -window root "$shots/openbox-lookup.png"
xdotool windowmove "$lookup" 300 200
xdotool windowsize "$lookup" 700 400
for _ in $(seq 50); do
    read -r mx my mw mh < <(inner "$lookup")
    [ "$mw $mh" = "700 400" ] && break
    sleep 0.1
done
press "$lookup" Escape
settings="$work/config/Zanfirel/Zanfirel.conf"
for _ in $(seq 100); do
    grep -qs "geometry=@Rect($mx $my $mw $mh)" "$settings" && break
    sleep 0.1
done
grep -qs geometry "$settings" || fail "closing the lookup window kept nothing in $settings"
stop

start
open_lookup "no lookup window after the restart"
read -r lx ly lw lh < <(inner "$lookup")
echo "lookup window after a restart: $lw x $lh at $lx,$ly (left at $mw x $mh at $mx,$my)"
[ "$lx $ly $lw $lh" = "$mx $my $mw $mh" ] || fail "the lookup window did not come back where it was"
import -window root "$shots/openbox-lookup-again.png"
echo "screenshots: $shots/openbox-*.png"
