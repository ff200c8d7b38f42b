#!/usr/bin/env python3
"""End to end: the keyboard pane with 五笔字型86版: F2 closes and opens it, a wrong item's
code is hinted on its keys (read back through the accessibility bus), a held key is
outlined, and switching to 全拼 keeps the layout.

Runs under Xvfb with an accessibility bus: with-atspi.sh keyboard.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import subprocess
import time

import pyatspi

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus


def pixel(png, x, y):
    """The colour at x, y of a screenshot, as (red, green, blue)."""
    out = subprocess.run(["convert", png, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:"],
                         capture_output=True, text=True, check=True).stdout
    values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def pane_height():
    pane = named("键盘窗口")
    return pane.queryComponent().getSize()[1] if pane else 0


WUBI = ime_index("wubi86.ini")
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\nCodeNum=5\n")
try:
    wait_for("the main window", lambda: "五笔字型86版" in caption(), timeout=60)
    find_main_window()
    focus_main()
    board = wait_for("the keyboard", keyboard)
    if board.name != "键盘：五笔字型":
        fail(f"五笔字型86版 starts with the keyboard {board.name!r}")
    open_height = pane_height()
    if open_height < 100:
        fail(f"the keyboard pane is {open_height} pixels high")
    keys("F2")
    wait_for("the pane to close", lambda: pane_height() == 0)
    keys("F2")
    wait_for("the pane to open again", lambda: pane_height() == open_height)

    # A wrong item: its code's keys are hinted, numbered in typing order.
    keys("alt+o")
    keys("Return")
    wait_for("the practice", lambda: caption().endswith("一级简码练习"))
    focus_main()
    type_text("错")
    hints = wait_for("the hint labels", lambda: keyboard().description)
    due = described("当前字").name  # "上:h"
    code = due.split(":")[-1]
    expected = "提示：" + "，".join(letter.upper() for letter in code)
    if hints != expected:
        fail(f"the hint for {due!r} reads {hints!r}, not {expected!r}")
    shot("keyboard-hint")

    # A held key is outlined in green: the left Shift, on its left edge.
    x, y = keyboard().queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    edge = (x + 6 + 1, y + 6 + 180 + 20)  # its box: 6 + 4.5 keys of 40 pixels down
    subprocess.run(["xdotool", "keydown", "Shift_L"], check=True)
    time.sleep(0.4)
    shot("keyboard-held")
    held = pixel(os.path.join(SHOTS, "e2e-keyboard-held.png"), *edge)
    subprocess.run(["xdotool", "keyup", "Shift_L"], check=True)
    time.sleep(0.4)
    shot("keyboard-released")
    released = pixel(os.path.join(SHOTS, "e2e-keyboard-released.png"), *edge)
    if not (held[1] > 150 and held[0] < 100 and held[2] < 100):
        fail(f"the held Shift key is not outlined in green: {held}")
    if released == held:
        fail("the outline stayed after the key came up")

    # 全拼 names no layout: the one built stays.
    stop_exercise()
    keys("alt+s")
    keys("i")
    keys("Return")
    wait_for("全拼", lambda: "全拼" in caption())
    if keyboard().name != "键盘：五笔字型":
        fail(f"after switching to 全拼 the keyboard is {keyboard().name!r}")
    shot("keyboard-pinyin")
    print("PASS: the keyboard pane opened, closed, hinted a code, outlined a held key, stayed on switching")
finally:
    kelvo.kill()
