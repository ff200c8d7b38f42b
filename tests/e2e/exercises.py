#!/usr/bin/env python3
"""End to end: a learner's exercises in the real window.

Runs under Xvfb with an accessibility bus: with-atspi.sh exercises.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import subprocess
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus


def shortest_code(text):
    """The first code the engine finds for a text, through kelvo-ime."""
    out = subprocess.run([os.path.join(HOME, "kelvo-ime"), "--home", HOME, "--ime", WUBI, "lookup", text],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    return out[1]


def type_code(code, screenshot=None):
    """Types a code letter by letter on the internal input method, then Space."""
    for letter in code:
        keys(letter)
    candidates = described("候选字").name
    if not candidates.startswith(" 1:"):
        fail(f"no candidate line after typing {code!r}: {candidates!r}")
    if screenshot:
        shot(screenshot)
    keys("space")


WUBI = ime_index('wubi86.ini')
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\nCodeNum=5\n")
try:
    wait_for("the main window", lambda: "五笔字型86版" in caption(), timeout=60)
    find_main_window()
    focus_main()

    # Character practice: 单字练习(&O) -> its first topic, 一级简码.
    keys("alt+o")
    keys("Return")
    wait_for("the practice to start", lambda: caption().endswith("一级简码练习"))
    shot("characters-started")
    # The items are typed by their codes on the internal input method.
    for n in range(3):
        item = model_selection()
        if len(item) != 1:
            fail(f"the marker selects {item!r}")
        type_code(shortest_code(item), "candidates" if n == 1 else None)
    expect_counts(3, 0, "after three right items")
    type_text("错")  # a wrong item: hinted, not passed
    hint = described("当前字").name
    if ":" not in hint:
        fail(f"no hint after a wrong item: {hint!r}")
    shot("characters-hint")
    for n in range(2):
        type_code(shortest_code(model_selection()))
    prompt = wait_for("the task-finished prompt",
                      lambda: named("你已完成本次任务，是否继续打字？"))
    shot("characters-finished")
    keys("Escape")  # Cancel: stopped
    wait_for("the stop", lambda: caption().endswith(" - 停止"))

    # Article against a model text, from the Samples folder.
    focus_main()
    open_article("短文-清晨.txt")
    article = named("示范文本", "text").queryText().getText(0, 12)
    type_text(article[:4] + "错")
    expect_counts(4, 1, "after four right and one wrong character")
    shot("article")
    keys("Escape")
    wait_for("the stop prompt", lambda: named("继续(C)", "push button"))
    shot("stop-prompt")
    keys("alt+q")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))

    # Free input.
    focus_main()
    keys("alt+f")
    keys("Down")
    keys("Return")
    wait_for("free input", lambda: caption().endswith("自由录入练习"))
    type_text("一二三四五六七八九十")
    expect_counts(10, 0, "after ten characters of free input")
    stop_exercise()

    # And the same practice again.
    keys("alt+o")
    keys("Return")
    wait_for("the practice to start again", lambda: caption().endswith("一级简码练习"))
    focus_main()
    type_text(model_selection())
    expect_counts(1, 0, "in the new practice")
    print("PASS: characters, article and free input started, typed, hinted, finished and stopped")
finally:
    kelvo.kill()
