#!/usr/bin/env python3
"""End to end: an article typed the long way with Kelvo's 五笔 (的 by its full code and
Space, 我 and 们 apart); the figures line then says where keys were spent, as a screen
reader reads it, and 学习记录's 编码建议 lists the short ways; 简码练习 starts from it.

Runs under Xvfb with an accessibility bus: with-atspi.sh coaching.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import subprocess
import tempfile
import time

import driver
from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

WUBI = ime_index("wubi86.ini")
FINISHED = "你已完成本次任务，是否继续打字？"
work = tempfile.mkdtemp()
article = os.path.join(work, "三字.txt")
with open(article, "w", encoding="gbk") as f:
    f.write("的我们")

kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\n")
try:
    wait_for("the main window", lambda: "五笔" in caption(), timeout=60)
    find_main_window()
    focus_main()
    open_article(article)
    # 的 rqyy+Space (r+Space would do), 我 trn+Space and 们 wu+Space (trwu types both).
    for code in ("rqyy", "trn", "wu"):
        type_text(code)
        keys("space")
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()

    line = wait_for("the figures line", lambda: named("打字码效"))
    said = line.description
    for expected in ("上次：", "码长 4.00/", "可省 6键", "的：rqyy_ → r_（一级简码），省 3 键",
                     "我们：trn_+wu_ → trwu（词组），省 3 键"):
        if expected not in said:
            fail(f"the figures line says {said!r}, without {expected!r}")
    shot("coaching-line")
    # At the window's narrowest the line keeps to the room the menus leave: fewer figures.
    def width():
        if not line.getState().contains(pyatspi.STATE_SHOWING):
            return 0
        return line.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width
    wide = width()
    keys("F2")  # without the keyboard the window may be as narrow as its menus
    subprocess.run(["xdotool", "windowsize", driver.MAIN_WINDOW, "300", "560"], check=True)
    wait_for_quietly(lambda: width() < wide, 5)
    narrow = width()
    if not 0 < wide or narrow >= wide:
        fail(f"the line is {wide} pixels wide, and {narrow} at the window's narrowest")
    shot("coaching-narrow")
    keys("F2")
    time.sleep(0.5)

    keys("alt+s")
    keys("l")
    wait_for("the history window", lambda: shown_dialog("学习记录"))
    advice = wait_for("the advice table", lambda: named("编码建议", "table"))
    table = advice.queryTable()
    rows = sorted((table.getAccessibleAt(r, 0).name, table.getAccessibleAt(r, 2).name,
                   table.getAccessibleAt(r, 6).name) for r in range(table.nRows))
    if rows != [("我们", "trwu", "3"), ("的", "r_", "3")]:
        fail(f"编码建议 lists {rows}")
    tab = named("编码建议(2)", "page tab")
    if tab:
        tab.queryAction().doAction(0)
        time.sleep(0.5)
    shot("coaching-history")
    keys("alt+j")  # 简码练习
    wait_for("the practice", lambda: caption().endswith("简码练习"))
    print(f"PASS: the long way read back as {said!r}; 编码建议 lists {rows}; 简码练习 started")
finally:
    kelvo.kill()
