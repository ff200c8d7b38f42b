#!/usr/bin/env python3
"""End to end: two short article practices with known mistakes typed by pinyin codes;
then 学习记录 lists both, draws the charts, puts the most missed character first, and
练习易错字 starts a character practice made of the missed characters.

Runs under Xvfb with an accessibility bus: with-atspi.sh history.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import re
import tempfile
import shutil
import sqlite3
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")
FINISHED = "你已完成本次任务，是否继续打字？"
work = tempfile.mkdtemp()
article = os.path.join(work, "四字.txt")
with open(article, "w", encoding="gbk") as f:
    f.write("我们学习")


def practise(typed):
    """The article typed as `typed` (中 where a character is missed), to its end."""
    keys("alt+f")
    keys("Return")
    wait_for("the file dialog", lambda: find(app(), lambda o: o.getRoleName() == "dialog"))
    time.sleep(0.5)
    type_text(article)
    keys("Return")
    wait_for("the article", lambda: caption().endswith("内部对照练习"))
    focus_main()
    type_codes(typed, PINYIN)
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    keys("Escape")  # 取消: the practice stops
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()


def cell(table, row, column):
    return table.queryTable().getAccessibleAt(row, column).name


kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\n")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    practise("我们中习")  # 学 missed
    practise("中们中习")  # 我 and 学 missed
    if not os.path.exists(kelvo.history_file):
        fail(f"no history at {kelvo.history_file}")

    keys("alt+s")
    keys("l")
    wait_for("the history window", lambda: shown_dialog("学习记录"))
    exercises = named("练习记录", "table")
    rows = exercises.queryTable().nRows
    if rows != 2:
        fail(f"the history lists {rows} exercises, not 2")
    if cell(exercises, 0, 5) != "2" or cell(exercises, 1, 5) != "3":
        fail(f"the right counts read {cell(exercises, 0, 5)}, {cell(exercises, 1, 5)} (newest first)")
    missed = named("易错字", "table")
    first, second = cell(missed, 0, 0), cell(missed, 1, 0)
    if (first, cell(missed, 0, 2), second) != ("学", "2", "我"):
        fail(f"the missed characters begin {first} ({cell(missed, 0, 2)} times), {second}")
    if not named("速度"):
        fail("no speed chart")
    # Typed with Kelvo's method: every key was seen, so the typing figures are there.
    headers = [exercises.queryTable().getColumnHeader(c).name
               for c in range(exercises.queryTable().nColumns)]
    for name in ("击键", "码长", "理论码长"):
        if name not in headers:
            fail(f"no column {name} in {headers}")
        value = cell(exercises, 0, headers.index(name))
        if not re.fullmatch(r"\d+\.\d\d", value):
            fail(f"{name} of the newest exercise reads {value!r}")
    shot("history-window")
    tab = named("码长", "page tab")
    if not tab:
        fail("no 码长 chart")
    tab.queryAction().doAction(0)
    time.sleep(0.5)
    shot("history-code-length")

    keys("alt+p")  # 练习易错字
    wait_for("the practice", lambda: caption().endswith("易错字练习"))
    model = named("示范文本", "text").queryText()
    items = model.getText(0, model.characterCount).split()
    if not items or set(items) - {"学", "我"}:
        fail(f"the practice list is {items[:10]}")
    shot("history-practice")

    # An ordinary exit (the practice stopped, then 功能 → 退出): the file alone, copied
    # without its write-ahead log, holds every record, read by Python's own sqlite3.
    stop_exercise()
    keys("alt+s")
    keys("e")
    kelvo.wait(timeout=15)
    alone = os.path.join(tempfile.mkdtemp(), "history.sqlite")
    shutil.copyfile(kelvo.history_file, alone)
    kept = sqlite3.connect(alone).execute("SELECT count(*) FROM exercise").fetchone()[0]
    if kept < 2:
        fail(f"the history file alone holds {kept} exercises after the exit")
    keyed = sqlite3.connect(alone).execute(
        "SELECT count(*) FROM exercise WHERE keys > 0 AND ideal_code_length > 0").fetchone()[0]
    if keyed != kept:
        fail(f"only {keyed} of {kept} exercises keep their keys and theoretical code length")
    print(f"PASS: two practices kept, 学 missed most, a practice of {len(items)} missed "
          f"characters, and {kept} exercises in the file alone after the exit")
finally:
    kelvo.kill()
