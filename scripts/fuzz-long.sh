#!/usr/bin/env bash
# Runs every fuzz target at once, one core each and at low priority, for
# SECONDS (600 unless given), and gives each target's inputs run, their rate,
# its peak memory and its findings. New inputs and crashes stay in the folder
# given (a new temporary one unless given), to be merged into the corpus with
# -merge=1: fuzz-long.sh [SECONDS] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-options.sh
seconds="${1:-600}"
out="${2:-$(mktemp -d)}"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZANFIREL_FUZZ=ON -DZANFIREL_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_targets
names=()
pids=()
for corpus in fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    names+=("$name")
    mkdir -p "$out/$name/corpus" "$out/$name/crashes"
    (
        renice -n 10 "$BASHPID" >/dev/null
        fuzz_run "$name" "$seconds" "$out/$name/corpus" -print_final_stats=1 \
            -artifact_prefix="$out/$name/crashes/" >"$out/$name/log" 2>&1
    ) &
    pids+=("$!")
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for name in "${names[@]}"; do
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name/log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/$name/log")"
    rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$out/$name/log")"
    echo "fuzz_$name: ${runs:-?} inputs, ${rate:-?} a second, peak ${rss:-?} MB," \
        "$(find "$out/$name/crashes" -type f | wc -l) findings"
done
echo "in $out"
exit "$status"
