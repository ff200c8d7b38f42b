#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: lintian (no errors), the desktop
# entry and the AppStream metadata, then the package unpacked into a scratch root
# (dpkg -x) answers `kelvo-ime --ime 0 lookup 中` and its program opens its window
# under Xvfb from there. The package is left in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh build-essential cmake ninja-build pkg-config \
    qt6-base-dev libgl-dev qt6-translations-l10n libgif-dev \
    qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libfontconfig-dev \
    rime-data-wubi rime-data-pinyin-simp rime-data-stroke rime-data-cangjie5 rime-data-double-pinyin rime-data-quick5 rime-essay \
    fonts-noto-cjk fonts-arphic-ukai xvfb xauth xdotool \
    dpkg-dev file lintian appstream desktop-file-utils

cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF >/dev/null
cmake --build build-deb -j "$(nproc)"
(cd build-deb && cpack >/dev/null)
deb=$(ls build-deb/kelvo_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Depends

echo "== lintian"
# Errors fail the build; warnings are shown.
lintian --tag-display-limit 0 "$deb" | tee build-deb/lintian.log || true
if grep -q '^E:' build-deb/lintian.log; then
    echo "lintian found errors" >&2
    exit 1
fi

echo "== desktop entry and AppStream metadata"
desktop-file-validate packaging/net.kelvo.Kelvo.desktop
appstreamcli validate --no-net packaging/net.kelvo.Kelvo.metainfo.xml

echo "== the unpacked package"
root=$(mktemp -d)
user=$(mktemp -d)
trap 'rm -rf "$root" "$user"' EXIT
dpkg -x "$deb" "$root"
# An installed program loads nothing from the folder it was built in.
if grep -rl --binary-files=binary "$PWD/build-deb" "$root/usr/bin" "$root/usr/lib"; then
    echo "the package names the build folder" >&2
    exit 1
fi
looked=$(XDG_DATA_HOME="$user" "$root/usr/bin/kelvo-ime" --ime 0 lookup 中)
echo "$looked"
grep -q 'zhong' <<<"$looked" || { echo "kelvo-ime did not find 中 from the package" >&2; exit 1; }
cat > "$user/window.sh" <<'SCRIPT'
"$1" & pid=$!
if window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1); then
    echo "the packaged program opened its window: $(xdotool getwindowname "$window")"
    kill "$pid"
else
    echo "no window from the packaged program" >&2
    kill "$pid" 2>/dev/null
    exit 1
fi
SCRIPT
XDG_DATA_HOME="$user" XDG_CONFIG_HOME="$user" \
    xvfb-run -a -s "-screen 0 1280x900x24" bash "$user/window.sh" "$root/usr/bin/kelvo"
