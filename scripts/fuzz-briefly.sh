#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan and runs each briefly on
# its corpus in the repository: fuzz-briefly.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz-options.sh
seconds="${1:-10}"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZANFIREL_FUZZ=ON -DZANFIREL_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_targets
for corpus in fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    scratch="$(mktemp -d)"
    echo "fuzz_$name: ${seconds}s"
    fuzz_run "$name" "$seconds" "$scratch" -print_final_stats=0 2>&1 | tail -n 2
    rm -rf "$scratch"
done
