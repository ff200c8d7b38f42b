#!/usr/bin/env python3
"""End to end: the typing figures of scripted key sequences typed with Kelvo's 五笔 into
the real window, each worked out by hand, read back from the figures line as a screen
reader reads it:
- keys that remove nothing are no 回改 (Backspace on an empty line, Delete at the end);
- a word deleted with Ctrl+Backspace is as many 回改 as characters it took;
- while the task-finished prompt waits, the clock's time stands still;
- a phrase typed, deleted and typed again counts once in 打词;
- a mark typed after a code goes in after its first candidate.

Runs under Xvfb with an accessibility bus: with-atspi.sh figures.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import tempfile
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

WUBI = ime_index("wubi86.ini")
FINISHED = "你已完成本次任务，是否继续打字？"
work = tempfile.mkdtemp()


def article(name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="gbk") as f:
        f.write(text)
    return path


WORK = article("我们的工作.txt", "我们的工作")
MARK = article("工逗的.txt", "工，的")


def figures():
    line = named("打字码效")
    return line.description if line else ""


def expect_in_line(what, *parts, timeout=6.0):
    """The figures line says each of `parts` within `timeout` (it follows the clock)."""
    end = time.time() + timeout
    while True:
        said = figures()
        if all(p in said for p in parts):
            return said
        if time.time() > end:
            fail(f"{what}: the figures line says {said!r}, without all of {parts}")
        time.sleep(0.2)


KEY_NAMES = {"space", "comma", "BackSpace", "Delete", "Escape"}


def typed(*strokes):
    """Types each stroke: an X key name as that key, anything else (a code) as its letters."""
    for stroke in strokes:
        if stroke in KEY_NAMES:
            keys(stroke)
        else:
            type_text(stroke)


def finish_and_cancel():
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    keys("Escape")  # 取消
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()


kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\n")
try:
    wait_for("the main window", lambda: "五笔" in caption(), timeout=60)
    find_main_window()
    focus_main()

    # Backspace twice on the empty line, trwu (我们 goes in by itself), Delete at the end,
    # r Space (的), aawt (工作): 10 keys, no 回改, none wasted.
    open_article(WORK)
    typed("BackSpace", "BackSpace", "trwu", "Delete", "r", "space", "aawt")
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    # The clock goes on firing while the prompt waits; the exercise's time does not.
    first = status()
    time.sleep(3)
    later = status()
    if not first or first != later:
        fail(f"while the prompt waited the clock went from {first} to {later}")
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()
    said = expect_in_line("keys that remove nothing", "上次：", "回改 0", "键准 100%", "打词 80%")
    print(f"removing nothing: {said!r}")

    # 我们的, then Ctrl+Backspace: every character it took is a 回改.
    open_article(WORK)
    typed("trwu", "r", "space")
    expect_counts(3, 0, "after 我们的")
    keys("ctrl+BackSpace")
    counts = expect_counts(0, 0, "after Ctrl+Backspace")
    said = expect_in_line("a word deleted", "回改 3")
    if "键准 100%" in said:
        fail(f"three characters taken back and no key wasted: {said!r}")
    stop_exercise()
    print(f"a word deleted: {said!r}")

    # trwu r␣ aaw Esc, four Backspaces (three take 我们的 back), trwu r␣ aawt: 我们的工作
    # stands with 我们 and 工作 as phrases, 4 of 5 characters; the first 我们 counts nowhere.
    open_article(WORK)
    typed("trwu", "r", "space", "aaw", "Escape")  # Esc drops the code only
    typed("BackSpace", "BackSpace", "BackSpace", "BackSpace")
    expect_counts(0, 0, "after taking 我们的 back")
    typed("trwu", "r", "space", "aawt")
    finish_and_cancel()
    said = expect_in_line("commits taken back", "打词 80%", "回改 3", "选重 0")
    print(f"commits taken back: {said!r}")

    # a , r Space: 工 goes in, then the comma after it, then 的.
    open_article(MARK)
    typed("a", "comma", "r", "space")
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    counts = status()
    if counts[1:] != ["3", "0"]:
        fail(f"工，的 typed a , r Space reads {counts}")
    shot("figures")
    keys("Escape")
    print(f"PASS: a mark after a code: {counts}")
finally:
    kelvo.kill()
