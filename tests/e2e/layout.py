#!/usr/bin/env python3
"""End to end: the window is laid out for the size it really has, on a real X server
where a resize is answered later: a newcomer's first article (fresh settings, and a
small stored height) shows its model and input lines whole after the window grows;
a character practice asked to shrink to 400 x 300 keeps its rows for the size the
window keeps.

Runs under Xvfb with an accessibility bus: with-atspi.sh layout.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import subprocess
import time

import driver
from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

LINE = 20  # pixels: one line of 12-point text and the box's frame, at least


def extents(name, role=None):
    found = named(name, role)
    if found is None:
        fail(f"no {name!r} in the window")
    e = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def frame_extents():
    e = main_frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def check_article(what):
    time.sleep(1.0)  # the window grows; its new size comes back from the X server
    fx, fy, fw, fh = frame_extents()
    mx, my, mw, mh = extents("示范文本", "text")
    ix, iy, iw, ih = extents("输入行", "text")
    bottom = extents("输入法状态栏")[1]  # the bottom panes start with the code bar
    if mh < LINE or ih < LINE:
        fail(f"{what}: the model line is {mh} px, the input line {ih} px high")
    if iy != my + mh or abs(iy + ih - bottom) > 2:
        fail(f"{what}: model {my}+{mh}, input {iy}+{ih}, the code bar at {bottom}")
    if mw != fw or iw != fw:
        fail(f"{what}: lines {mw} and {iw} px wide in a window of {fw}")


import pyatspi  # noqa: E402 (after driver, which checks the bus)

for settings, name in [("", "fresh"), ("[Set]\nWinHeight=6750\n", "low")]:
    kelvo = start_kelvo(settings)
    try:
        wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
        find_main_window()
        focus_main()
        open_article("短文-清晨.txt")
        check_article(f"the first article ({name} settings)")
        shot(f"layout-first-article-{name}")
    finally:
        kelvo.kill()

kelvo = start_kelvo("")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    keys("alt+o")
    keys("Return")
    wait_for("the practice", lambda: caption().endswith("练习"))
    time.sleep(0.5)
    before = frame_extents()
    subprocess.run(["xdotool", "windowsize", driver.MAIN_WINDOW, "400", "300"], check=True)
    time.sleep(1.5)
    fx, fy, fw, fh = frame_extents()
    mx, my, mw, mh = extents("示范文本", "text")
    ix, iy, iw, ih = extents("输入行", "text")
    bx, by, bw, bh = extents("当前字")
    px, py, pw, ph = extents("进度栏")
    if mw != fw or mh < LINE:
        fail(f"the model line is {mw} x {mh} in a window {fw} wide (before {before})")
    if not (by <= iy and iy + ih <= py and ix + iw <= fx + fw + 1):
        fail(f"the input line {ix},{iy} {iw}x{ih} is not in the big row {by}..{py} of {fw}")
    if pw != fw:
        fail(f"the progress pane is {pw} px wide in a window of {fw}")
    shot("layout-narrow")
    print(f"PASS: first articles laid out for the grown window; a 400 x 300 request keeps "
          f"the rows of a {fw} x {fh} window")
finally:
    kelvo.kill()
