#!/usr/bin/env bash
# Start-up time to the first shown window: the program in a working directory
# with the delivered database, against a bare QMainWindow started the same way,
# under Xvfb, medians of RUNS runs taken in turns; and the peak resident memory
# of each when its window shows. A third window, the bare one with one label
# of text, shows in the same turns what showing any text costs before a window
# maps.  startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-15}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../tests/e2e/xvfb.sh"
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
"$here/../scripts/make-delivered-db.sh" "$build" "$work/Zanfirel.mdb" >/dev/null
cd "$work"
wait="$build/bench/wait_for_window"
# The main window's title holds the project's version.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
program_ms=() program_kib=() bare_ms=() bare_kib=() label_ms=()
for _ in $(seq "$runs"); do
    read -r ms kib < <("$wait" 'Zanfirel Ver '"$version" "$build/src/gui/app/zanfirel")
    program_ms+=("$ms") program_kib+=("$kib")
    read -r ms kib < <("$wait" 'Bare window' "$build/bench/bare_window")
    bare_ms+=("$ms") bare_kib+=("$kib")
    read -r ms kib < <("$wait" 'Label window' "$build/bench/label_window")
    label_ms+=("$ms")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# One row of the table of bench/run: see bench/Row.h.
row() { awk -v n="$1" -v v="$2" -v u="$3" -v r="$4" -v g="$5" \
    'BEGIN {printf "ROW\t%s\t%.1f\t%s\t%.1f\t%.2f\t%s\n", n, v, u, r, v / r, g}'; }
row "start-up to the first shown window (vs a bare QMainWindow)" \
    "$(median "${program_ms[@]}")" ms "$(median "${bare_ms[@]}")" '<=1.3x'
mib() { awk -v k="$1" 'BEGIN {print k / 1024}'; }
row "start-up, a bare window with one label of text (vs the bare window)" \
    "$(median "${label_ms[@]}")" ms "$(median "${bare_ms[@]}")" -
row "start-up, peak memory at the first shown window (vs the bare window)" \
    "$(mib "$(median "${program_kib[@]}")")" MiB "$(mib "$(median "${bare_kib[@]}")")" -
