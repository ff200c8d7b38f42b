#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Extra arguments go to the
# benchmark binary (for example --benchmark_filter=Keystroke).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh dbus-daemon cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libfontconfig-dev libbenchmark-dev rime-data-wubi rime-data-pinyin-simp rime-data-stroke rime-data-cangjie5 fonts-noto-cjk fonts-arphic-ukai
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target kelvo_ime_bench kelvo_exercise_bench kelvo_results_bench kelvo_history_bench kelvo_desktop_bench
# The load is measured alone first, so its peak memory is not that of the other runs.
build-bench/bench/kelvo_ime_bench --benchmark_filter=BM_LoadIME "$@"
build-bench/bench/kelvo_ime_bench --benchmark_filter=-BM_LoadIME "$@"
build-bench/bench/kelvo_exercise_bench "$@"
build-bench/bench/kelvo_results_bench "$@"
build-bench/bench/kelvo_history_bench "$@"
build-bench/bench/kelvo_desktop_bench "$@"
