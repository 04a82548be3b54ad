#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan and runs each briefly on
# its corpus in the repository: fuzz-briefly.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZANFIREL_FUZZ=ON -DZANFIREL_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_targets
for corpus in bench/fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    scratch="$(mktemp -d)"
    echo "fuzz_$name: ${seconds}s"
    ASAN_OPTIONS=detect_leaks=0 "build/fuzz/bench/fuzz/fuzz_$name" -max_total_time="$seconds" \
        -max_len=4096 -timeout=10 -print_final_stats=0 "$scratch" "$corpus" 2>&1 | tail -n 2
    rm -rf "$scratch"
done
