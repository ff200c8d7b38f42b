#!/usr/bin/env bash
# Builds the fuzzers with clang (every library instrumented for coverage) and runs each
# for SECONDS (60 by default), from a seed corpus made of the project's own data; the
# corpora grow in build-fuzz/corpus/. A finding stops the run with the crashing input
# saved beside it. Run as: fuzz/run.sh [SECONDS] [FUZZER ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
tools/install-packages.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libfontconfig-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_FUZZ=ON -DKELVO_SANITIZE=ON >/dev/null
cmake --build build-fuzz --target kelvo_fuzzers kelvo_ime_tables kelvo_samples kelvo_keyboards

fuzzers=("$@")
((${#fuzzers[@]})) || fuzzers=(code_table profile method internal_input checks shortest_way settings settings_qt text_files importer keyboard_layout typed_fields rtf report history data_folders speller_algebra drill_file)
seeds() { # the seed files of one fuzzer
    case $1 in
    profile | method) ls build-fuzz/kelvo/IME/*.ini ;;
    code_table | text_files) ls build-fuzz/kelvo/IME/*.ini data/Samples/*.txt build-fuzz/kelvo/Samples/*.txt data/IME/punctuation.txt ;;
    importer) ls data/IME/zhifa.txt ;;
    keyboard_layout) ls build-fuzz/kelvo/KeyBoard/*.ini ;;
    typed_fields) ls data/Samples/*.txt ;;
    rtf | report) ls tests/fixtures/rtf/* tests/fixtures/reports/* ;;
    history) ls tests/fixtures/history/* ;;
    data_folders) ls tests/fixtures/folders/* ;;
    speller_algebra) ls /usr/share/rime-data/double_pinyin*.schema.yaml ;;
    drill_file) ls build-fuzz/kelvo/IME/*.drills ;;
    *) ;;
    esac
}
for name in "${fuzzers[@]}"; do
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    for seed in $(seeds "$name"); do
        # Seeds are cut to what the fuzzer reads at most.
        head -c 4096 "$seed" > "$corpus/seed-$(basename "$seed")"
    done
    echo "== $name: ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/kelvo_fuzz_$name -max_total_time="$seconds" \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" "$corpus" 2>&1 \
        | grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY|Test unit written|==[0-9]+==" || true
    if compgen -G "build-fuzz/$name-*" >/dev/null; then
        echo "finding in $name (see build-fuzz/$name-*)" >&2
        exit 1
    fi
done
