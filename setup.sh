#!/usr/bin/env bash
# Kelvo's one-stop set-up for a Debian machine:
#   ./setup.sh run    install what is missing, build, and start Kelvo
#   ./setup.sh test   install what is missing, build with sanitizers, and run every test
# Run as root, or as a user who may use sudo; packages are installed only when missing.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-}"
if [[ "$mode" != run && "$mode" != test ]]; then
    echo "usage: ./setup.sh run|test" >&2
    exit 2
fi

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev qt6-translations-l10n libgif-dev
    qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libfontconfig-dev
    rime-data-wubi rime-data-pinyin-simp rime-data-stroke rime-data-cangjie5 rime-data-double-pinyin rime-data-quick5 rime-essay
    fonts-noto-cjk fonts-arphic-ukai
    xvfb xauth
)
if [[ "$mode" == test ]]; then
    packages+=(googletest libgtest-dev xdotool xclip imagemagick x11-utils dbus-x11 at-spi2-core python3-pyatspi
               fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin gir1.2-ibus-1.0)
fi

tools/install-packages.sh "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
if [[ "$mode" == run ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF >/dev/null
    cmake --build build -j "$jobs"
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
        echo "No display here: starting Kelvo on a virtual display (Xvfb). It runs until closed;"
        echo "see it with a VNC viewer or a screenshot (import -window root shot.png)."
        exec xvfb-run -a -s "-screen 0 1280x900x24" build/kelvo/kelvo "${@:2}"
    fi
    exec build/kelvo/kelvo "${@:2}"
fi

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON -DKELVO_BUILD_TESTS=ON \
    -DKELVO_WERROR="${KELVO_WERROR:-OFF}" -DKELVO_REQUIRE_E2E="${KELVO_REQUIRE_E2E:-OFF}" >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs"
