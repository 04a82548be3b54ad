#!/usr/bin/env bash
# Start-up time to the first shown window: the program in a working directory
# with the delivered database, against a bare QMainWindow started the same way,
# under Xvfb, medians of RUNS runs taken in turns.  startup.sh BUILD_DIR [RUNS]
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
program=() bare=()
for _ in $(seq "$runs"); do
    program+=("$("$wait" 'Zanfirel Ver 1.023' "$build/src/app/zanfirel")")
    bare+=("$("$wait" 'Bare window' "$build/bench/bare_window")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "Zanfirel to its first shown window: median $(median "${program[@]}") ms of $runs"
echo "bare QMainWindow:                   median $(median "${bare[@]}") ms of $runs"
