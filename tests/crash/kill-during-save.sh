#!/usr/bin/env bash
# Kills the settings writer with SIGKILL at random moments of its saves, ROUNDS times
# (100 by default), and checks after each kill that the settings file is one whole
# save: every key present and all of one generation. Arguments: WRITER [ROUNDS].
set -euo pipefail
writer=$1
rounds=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/KelvoType.ini
for ((round = 1; round <= rounds; round++)); do
    "$writer" "$file" &
    pid=$!
    # Between 5 and 120 ms: at the start, in the middle of a save, between saves.
    sleep "0.$(printf '%03d' $((RANDOM % 115 + 5)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -e $file ]] || continue # killed before the first save
    python3 - "$file" <<'PY' || { echo "round $round: the settings file is damaged" >&2; cat "$file" >&2; exit 1; }
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
values = dict(re.findall(r"^(\w+)=(.*)$", text, re.M))
need = ["WinWindowState", "BackColor0", "AName", "CSize", "CodeNum", "WordNum", "NoEye", "IMEFileIndex"]
missing = [k for k in need if k not in values]
assert not missing and text.startswith("[Set]"), f"missing keys {missing}"
g = values["CodeNum"]
assert values["WordNum"] == g and values["IMEFileIndex"] == g, "keys of two saves"
name = values["AName"]
assert name.startswith("n" + g) and name == ("n" + g) * (len(name) // len("n" + g)), "a cut value"
PY
done
echo "$rounds rounds: the file was always one whole save"
