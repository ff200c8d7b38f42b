#!/usr/bin/env bash
# Start-up of the real program under Xvfb: process start to the first mapped window,
# with the full wubi86 table selected; median of 5 runs after a warm-up, for a first
# launch (no settings file) and for a launch with settings; then the resident memory
# after 3 s idle; then against a bare Qt window with and without a session bus and a slow
# portal. Builds Release first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libfontconfig-dev libxcb1-dev xvfb xauth dbus python3-gi rime-data-wubi rime-data-pinyin-simp rime-data-stroke rime-data-cangjie5
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target kelvo kelvo-ime kelvo-map-timer kelvo-bare-window kelvo_keyboards >/dev/null

if [[ -z "${KELVO_BENCH_IN_XVFB:-}" ]]; then
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    KELVO_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

timer=build-bench/bench/kelvo-map-timer
kelvo=build-bench/kelvo/kelvo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wubi=$(build-bench/kelvo/kelvo-ime list | awk -F'\t' '$3 ~ /wubi86.ini$/ {print $1}')

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
run() { # run SETTINGS_KIND: "first" (no file) or "stored" (wubi selected)
    rm -rf "$work/config"; mkdir -p "$work/config/KelvoType"
    if [[ $1 == stored ]]; then
        printf '[Set]\nIMEFileIndex=%s\n' "$wubi" > "$work/config/KelvoType/KelvoType.ini"
    fi
    XDG_CONFIG_HOME="$work/config" "$timer" -- "$kelvo" | awk '/mapped_ms/ {print $2}'
}

run stored >/dev/null # warm-up
stored=$(for _ in 1 2 3 4 5; do run stored; done | median)
first=$(for _ in 1 2 3 4 5; do run first; done | median)
rm -rf "$work/config"; mkdir -p "$work/config/KelvoType"
printf '[Set]\nIMEFileIndex=%s\n' "$wubi" > "$work/config/KelvoType/KelvoType.ini"
memory=$(XDG_CONFIG_HOME="$work/config" "$timer" --rss-after 3 -- "$kelvo")
rss=$(awk '/^rss_mib/ {print $2}' <<<"$memory")
anon=$(awk '/^rss_anon_mib/ {print $2}' <<<"$memory")
file=$(awk '/^rss_file_mib/ {print $2}' <<<"$memory")
# Against the floor: a bare Qt window and Kelvo in interleaved pairs, since the
# machine's speed drifts; the median of the pairs' ratios. On the desktop shapes a learner
# starts Kelvo in: no session bus (a window manager started by hand, a terminal, xvfb-run),
# a session bus without a portal, and one whose portal answers only after 2 s. Without a
# bus the bare window gets the address that connects nowhere too, so that neither pays for
# a bus libdbus would start.
bare=build-bench/bench/kelvo-bare-window
compare() { # compare LABEL [BARE_ENV...]: prints the pairs' figures
    local label=$1; shift
    local pairs
    pairs=$(for _ in $(seq 1 "${PAIRS:-21}"); do
        b=$(env "$@" "$timer" -- "$bare" | awk '/mapped_ms/ {print $2}')
        rm -rf "$work/config"; mkdir -p "$work/config/KelvoType"
        printf '[Set]\nIMEFileIndex=%s\n' "$wubi" > "$work/config/KelvoType/KelvoType.ini"
        k=$(XDG_CONFIG_HOME="$work/config" "$timer" -- "$kelvo" | awk '/mapped_ms/ {print $2}')
        echo "$b $k"
    done)
    echo "$label, ${PAIRS:-21} interleaved pairs: Kelvo $(awk '{print $2}' <<<"$pairs" | median) ms," \
         "bare $(awk '{print $1}' <<<"$pairs" | median) ms," \
         "median ratio $(awk '{print $2 / $1}' <<<"$pairs" | median)"
}
bare_memory=$(DBUS_SESSION_BUS_ADDRESS=disabled: "$timer" --rss-after 3 -- "$bare" | awk '/^rss_mib/ {print $2}')

echo "start to first mapped window, wubi86 selected: median ${stored} ms (5 runs after a warm-up)"
echo "first launch, no settings file (全拼 selected): median ${first} ms"
echo "resident memory after 3 s idle: ${rss} MiB (${anon} MiB anonymous, ${file} MiB shared files); bare window's ${bare_memory} MiB"

unset DBUS_SESSION_BUS_ADDRESS
compare "no session bus" DBUS_SESSION_BUS_ADDRESS=disabled:
left=$(pgrep -u "$(id -u)" -f 'dbus-launch --autolaunch' || true)
[[ -z $left ]] || echo "a bus was started and outlives Kelvo: $left"

bus_output=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_output")
bus_pid=$(sed -n 2p <<<"$bus_output")
trap 'kill "$bus_pid" 2>/dev/null; rm -rf "$work"' EXIT
compare "session bus, no portal"
coproc portal { exec bench/startup/slow_portal.py 2; }
read -r _ <&"${portal[0]}" # "ready": the portal owns its name
compare "session bus, a portal answering after 2 s"
kill "$portal_PID"
