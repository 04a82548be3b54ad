#!/usr/bin/env bash
# Starts the program where it finds no database while its data directory
# cannot be made, as when a file stands in its place: the program says so in
# a box over its window, and keeps a screenshot.
set -euo pipefail
program="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$shots"
work="$(mktemp -d)"
source "$here/xvfb.sh"
cleanup() { kill "${app_pid:-}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT

mkdir "$work/started"
echo "a file where the data directory would go" > "$work/data"
(cd "$work/started" && HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" exec "$program") &
app_pid=$!
[ -n "$(find_window '^郵便番号検索 \(Zanfirel Ver 1\.023\)$' 30)" ] || { echo "no main window"; exit 1; }
# The box bears the application title.
box=$(find_window '^Zanfirel$')
[ -n "$box" ] || { echo "no box says that the data directory cannot be used"; exit 1; }
sleep 1
import -window root "$shots/unusable data directory.png"
kill -0 "$app_pid" || { echo "the program ended"; exit 1; }
echo "screenshot: $shots/unusable data directory.png"
