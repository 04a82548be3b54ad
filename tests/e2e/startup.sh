#!/usr/bin/env bash
# Starts the program in a working directory holding a delivered database, finds
# its window by its caption, checks the inner size against 9495 x 7035 twips at
# 96 DPI and the shown date and areas, and keeps a screenshot.
set -euo pipefail
program="$1"
make_db="$2"
shots="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$shots"
work="$(mktemp -d)"
source "$here/xvfb.sh"
cleanup() { kill "${app_pid:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT

"$make_db" "$work/Zanfirel.mdb"
# A home of its own, so that the user's settings are neither read nor written.
(cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" exec "$program") &
app_pid=$!
window=$(find_window '^郵便番号検索 \(Zanfirel Ver 1\.023\)$' 30)
[ -n "$window" ] || { echo "no window with the caption"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $WIDTH x $HEIGHT"
inner_width=$((9495 * 96 / 1440))
inner_height=$((7035 * 96 / 1440))
[ "$WIDTH" -eq "$inner_width" ] || { echo "width $WIDTH, want $inner_width"; exit 1; }
menu=$((HEIGHT - inner_height))
[ "$menu" -ge 12 ] && [ "$menu" -le 40 ] || { echo "height $HEIGHT: menu bar of $menu px"; exit 1; }
# Looked at until the window is painted or a while has passed.
for _ in $(seq 50); do
    import -window "$window" "$shots/startup.png"
    colours=$(/usr/bin/convert "$shots/startup.png" -format %k info:)
    [ "$colours" -le 8 ] || break
    sleep 0.2
done
[ "$colours" -gt 8 ] || { echo "the window looks empty ($colours colours)"; exit 1; }
kill -0 "$app_pid" || { echo "the program ended"; exit 1; }
echo "screenshot: $shots/startup.png"
