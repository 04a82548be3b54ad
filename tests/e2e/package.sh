#!/usr/bin/env bash
# Builds the Debian package of the build tree, checks it with lintian, unpacks
# it into a temporary root without installing it, and starts the unpacked
# program as the menu entry does, with a home and XDG directories of its own,
# under Xvfb: the program must seed its data directory from the package and
# show the Kinki region's data.
#   package.sh BUILD_DIR SCREENSHOT_DIR
set -euo pipefail
build="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
project="$(cd "$here/../.." && pwd)"
mkdir -p "$shots"
tmp="$(mktemp -d)"
source "$here/xvfb.sh"
cleanup() { kill "${app_pid:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
deb=$(ls "$tmp"/package/zanfirel_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-ipafont-gothic' || fail "the fonts are no dependency"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependencies found by dpkg-shlibdeps"
lintian --fail-on error "$deb" | sed 's/^/lintian: /'

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
entry="$root/usr/share/applications/org.zanfirel.Zanfirel.desktop"
[ -f "$entry" ] || fail "no desktop entry"
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUik]//g')
touch "$tmp/before-start"

home="$tmp/home"
data_home="$tmp/xdg-data"
mkdir -p "$home" "$data_home" "$tmp/xdg-config" "$tmp/xdg-cache" "$tmp/xdg-runtime"
chmod 700 "$tmp/xdg-runtime"
# A launcher starts the program in the home directory of a session with a UTF-8
# locale, finding it on the PATH.
(cd "$home" && exec env -i DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" HOME="$home" LANG=C.UTF-8 PATH="$root/usr/bin:/usr/bin:/bin" \
    XDG_DATA_HOME="$data_home" XDG_CONFIG_HOME="$tmp/xdg-config" \
    XDG_CACHE_HOME="$tmp/xdg-cache" XDG_RUNTIME_DIR="$tmp/xdg-runtime" \
    XDG_DATA_DIRS="$root/usr/share:/usr/share" ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    sh -c "exec $command") &
app_pid=$!
window=$(find_window '^郵便番号検索 \(Zanfirel Ver 1\.023\)$' 30)
[ -n "$window" ] || fail "no window with the caption"
sleep 1

data="$data_home/Zanfirel"
for file in Zanfirel.mdb Zanfirel.rtf; do
    cmp -s "$data/$file" "$root/usr/share/zanfirel/$file" || fail "$data/$file is not the delivered one"
done
[ -z "$(find "$root" -newer "$tmp/before-start" -print -quit)" ] || fail "something was written under the package"

# The lists' places in the window at 96 DPI, below the menu bar: the prefecture,
# city and town lists.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 7035 * 96 / 1440))
region() { echo "$(($3 * 96 / 1440))x$(($4 * 96 / 1440))+$(($1 * 96 / 1440))+$(($2 * 96 / 1440 + menu))"; }
prefectures=$(region 1920 900 1755 1815)
cities=$(region 3750 900 5565 1815)
towns=$(region 150 3150 9165 3180)
ink() { convert "$shots/package.png" -crop "$1" -colorspace gray -format '%[fx:1-mean]' info:; }

# With the keyboard alone: the area list has the focus; its first row, the rows
# down to 近畿, then a prefecture, then a city.
kinki=$(awk -F'\t' '!seen[$1]++ { n++ } $1 == "近畿" { print n - 1; exit }' "$project/data/areas.tsv")
# Xvfb without a window manager has no focused window to report, which
# xdotool says on every key.
keys() { xdotool key --window "$window" "$@" 2>/dev/null; }
keys Home
for _ in $(seq "$kinki"); do keys Down; done
keys Tab Down Tab Down
sleep 1
import -window "$window" "$shots/package.png"
kill -0 "$app_pid" || fail "the program ended"
for list in "$prefectures" "$cities" "$towns"; do
    awk -v ink="$(ink "$list")" 'BEGIN { exit !(ink > 0.02) }' || fail "the list at $list is empty"
done

# The command of the package, started as from a terminal of the same session:
# it answers from the database the program seeded, and writes nothing.
[ -f "$root/usr/share/man/man1/zanfirel-lookup.1.gz" ] || fail "no manual page of zanfirel-lookup"
touch "$tmp/before-lookup"
answer=$(cd "$home" && env -i HOME="$home" LANG=C.UTF-8 PATH="$root/usr/bin:/usr/bin:/bin" \
    XDG_DATA_HOME="$data_home" ASAN_OPTIONS="${ASAN_OPTIONS:-}" zanfirel-lookup 6040983) ||
    fail "zanfirel-lookup ended with $?"
[ "$(printf '%s' "$answer" | cut -f2-5)" = "$(printf '604-0983\t京都府\t京都市中京区\t笹屋町')" ] ||
    fail "zanfirel-lookup answered: $answer"
[ -z "$(find "$root" "$data_home" -newer "$tmp/before-lookup" -print -quit)" ] ||
    fail "zanfirel-lookup wrote a file"
echo "data directory: seeded; zanfirel-lookup answers; screenshot: $shots/package.png"
