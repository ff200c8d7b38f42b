#!/usr/bin/env python3
"""The includes between the source folders, and the house rules they must keep.

Prints one line per folder with the folders it includes from (and how many
includes), then checks: the core includes nothing outside the core; the platform
layer includes no window part and no shell; window parts (ime, exercise, keyboard,
settings, results, lookup, history) include neither the shell nor one another; and
no folders include each other in a circle. Exits 1 when a rule is broken.

    tools/folder-includes.py [SRC_DIR]
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
WINDOW_PARTS = {"ime", "exercise", "keyboard", "settings", "results", "lookup", "history"}


def folder_of(relative: Path) -> str:
    parts = relative.parts
    if parts[0] == "core" and len(parts) > 2:
        return "core/" + parts[1]
    return parts[0]


def main() -> int:
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
    edges: dict[str, dict[str, int]] = defaultdict(lambda: defaultdict(int))
    folders = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        here = folder_of(path.relative_to(src))
        folders.add(here)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            target_path = Path(target)
            if not (src / target_path).exists():
                continue  # same-folder includes and generated headers
            there = folder_of(target_path)
            if there != here:
                edges[here][there] += 1

    for folder in sorted(folders):
        used = ", ".join(f"{t} ({n})" for t, n in sorted(edges[folder].items()))
        print(f"{folder:16} -> {used or '-'}")

    broken = []
    for here, targets in edges.items():
        for there in targets:
            top_here, top_there = here.split("/")[0], there.split("/")[0]
            if top_here == "core" and top_there != "core":
                broken.append(f"{here} includes {there}: the core stands on nothing but itself")
            if top_here == "platform" and (top_there in WINDOW_PARTS or top_there == "shell"):
                broken.append(f"{here} includes {there}: the platform layer is below the windows")
            if top_here in WINDOW_PARTS and top_there == "shell":
                broken.append(f"{here} includes {there}: window parts never reach up into the shell")
            if top_here in WINDOW_PARTS and top_there in WINDOW_PARTS:
                broken.append(f"{here} includes {there}: window parts meet through core interfaces")

    # Circles: a depth-first walk that finds a folder on its own path.
    state: dict[str, int] = {}

    def walk(folder: str, path: list[str]) -> None:
        state[folder] = 1
        for there in edges.get(folder, {}):
            if state.get(there) == 1:
                circle = path[path.index(there):] + [there]
                broken.append("circle: " + " -> ".join(circle))
            elif there not in state:
                walk(there, path + [there])
        state[folder] = 2

    for folder in sorted(folders):
        if folder not in state:
            walk(folder, [folder])

    for line in broken:
        print("BROKEN: " + line, file=sys.stderr)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
