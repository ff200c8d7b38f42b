#!/usr/bin/env bash
# Builds the fuzzers with clang and runs the code-table fuzzer for a while
# (seconds as the first argument, 60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_FUZZ=ON -DKELVO_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target kelvo_fuzz_code_table
mkdir -p build-fuzz/corpus
build-fuzz/fuzz/kelvo_fuzz_code_table -max_total_time="${1:-60}" -max_len=4096 build-fuzz/corpus
