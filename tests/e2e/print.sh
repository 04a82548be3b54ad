#!/usr/bin/env bash
# Opens ﾂｰﾙ → 宛名印刷 in the built program with the keyboard, types an address
# book's path into the file dialog, and keeps a screenshot of the print
# window with the card in its preview, on the delivered database.
set -euo pipefail
program="$1"
delivered_db="$2"
shots="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$shots"
work="$(mktemp -d)"
source "$here/xvfb.sh"
cleanup() { kill "${app_pid:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT

cp "$delivered_db" "$work/Zanfirel.mdb"
printf '氏名,郵便番号,住所,連名\n山田 太郎,604-0934,京都府京都市中京区麩屋町通二条下る尾張町２２５,花子\n' \
    >"$work/book.csv"
export HOME="$work" XDG_CONFIG_HOME="$work/config"
(cd "$work" && exec "$program") &
app_pid=$!
main=$(find_window '^郵便番号検索 \(Zanfirel' 30)
[ -n "$main" ] || { echo "no main window"; exit 1; }
# Without a window manager the keyboard goes where it is set: to the main
# window for its menu, then to the dialog as it shows.
opened=
for _ in 1 2 3; do
    xdotool windowfocus --sync "$main" key alt+t
    if menu_shown; then
        xdotool key p
        opened=yes
        break
    fi
    xdotool key Escape
done
[ -n "$opened" ] || { echo "no menu opened with alt+t"; exit 1; }
dialog=$(find_window '^住所録を開く$')
[ -n "$dialog" ] || { echo "no file dialog"; exit 1; }
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/book.csv"
xdotool key Return
window=$(find_window '^宛名印刷 - book\.csv$' 30)
[ -n "$window" ] || { echo "no print window"; exit 1; }
# The preview on the right half shows the card: black ink on the white paper,
# looked at until it is painted or a while has passed.
eval "$(xdotool getwindowgeometry --shell "$window")"
for _ in $(seq 50); do
    import -window "$window" "$shots/print-window.png"
    ink=$(/usr/bin/convert "$shots/print-window.png" -crop "$((WIDTH / 2))x$((HEIGHT - 80))+$((WIDTH / 2))+0" \
        -colorspace gray -threshold 30% -format '%[fx:int(w*h*(1-mean))]' info:)
    [ "$ink" -le 2000 ] || break
    sleep 0.2
done
[ "$ink" -gt 2000 ] || { echo "the preview shows no card ($ink dark pixels)"; exit 1; }
kill -0 "$app_pid" || { echo "the program ended"; exit 1; }
echo "screenshot: $shots/print-window.png"
