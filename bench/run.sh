#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Extra arguments go to the
# benchmark binary (for example --benchmark_filter=Keystroke).
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for p in cmake ninja-build qt6-base-dev libbenchmark-dev rime-data-wubi; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target kelvo_ime_bench kelvo_exercise_bench
# The load is measured alone first, so its peak memory is not that of the other runs.
build-bench/bench/kelvo_ime_bench --benchmark_filter=BM_LoadIME "$@"
build-bench/bench/kelvo_ime_bench --benchmark_filter=-BM_LoadIME "$@"
build-bench/bench/kelvo_exercise_bench "$@"
