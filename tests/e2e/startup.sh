#!/usr/bin/env bash
# End to end: the real program in a real window on the display this runs on (the
# test runs it under Xvfb). An empty program folder and a fresh settings folder:
# the window must come up with the caption "Kelvo", close through its exit command,
# and leave the settings file with every key the program writes.
# Usage: startup.sh KELVO_BINARY [SCREENSHOT_FOLDER]
set -euo pipefail
kelvo=$1
shots=${2:-.}
work=$(mktemp -d)
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config"

XDG_CONFIG_HOME="$work/config" "$kelvo" --home "$work/home" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvo$' | head -n 1)
[[ -n "$window" ]] || { echo "FAIL: no window named Kelvo appeared"; exit 1; }
caption=$(xdotool getwindowname "$window")
[[ "$caption" == "Kelvo" ]] || { echo "FAIL: caption is '$caption'"; exit 1; }
mkdir -p "$shots"
import -window root "$shots/e2e-startup.png" || true

# 功能(&S) -> 退出(&E), with the keyboard as a learner would.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+s
sleep 0.5
xdotool key e
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end after 退出"
    exit 1
fi
wait "$pid" || { echo "FAIL: the program ended with status $?"; exit 1; }
pid=

ini="$work/config/KelvoType/KelvoType.ini"
[[ -f "$ini" ]] || { echo "FAIL: no settings file at $ini"; exit 1; }
grep -q '^\[Set\]' "$ini" || { echo "FAIL: no [Set] group"; cat "$ini"; exit 1; }
for key in WinHeight WinWidth WinWindowState WinMnuShow1 WinMnuShow2 ShpHelpBColor LblHelpNFColor \
           BackColor0 BackColor1 BackColor2 BackColor3 ABold AItalic AName ASize AColor \
           BBold BColor BItalic BName BSize BStrike BUnder CBold CColor CItalic CName CSize \
           CStrike CUnder CodeNum WordNum ErrBeep ErrHelp ErrDelete ErrEsay NoEye IMEFileIndex; do
    grep -q "^$key=" "$ini" || { echo "FAIL: key $key missing"; cat "$ini"; exit 1; }
done
grep -q '^WinMnuShow1=True' "$ini" || { echo "FAIL: WinMnuShow1 is not True"; exit 1; }
grep -q '^BackColor0=-2147483633' "$ini" || { echo "FAIL: BackColor0 is not the button face"; exit 1; }
if grep -q '^WinMnuShow0=' "$ini"; then echo "FAIL: WinMnuShow0 was written"; exit 1; fi
echo "PASS: window 'Kelvo' came up, closed through 退出, settings written"
