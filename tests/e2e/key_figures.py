#!/usr/bin/env python3
"""End to end: an article typed with Kelvo's 五笔, the B key always after a long wait;
学习记录's 按键 page then colours B worst by mean time, as a screen reader reads it,
and lists it first among the weakest keys. With 手指分区 on, the keyboard names the
finger of the next key.

Runs under Xvfb with an accessibility bus: with-atspi.sh key_figures.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import re
import tempfile
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

WUBI = ime_index("wubi86.ini")
FINISHED = "你已完成本次任务，是否继续打字？"
work = tempfile.mkdtemp()
article = os.path.join(work, "工了.txt")
with open(article, "w", encoding="gbk") as f:
    f.write("工了" * 6)

kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\nFingerZones=True\n")
try:
    wait_for("the main window", lambda: "五笔" in caption(), timeout=60)
    find_main_window()
    focus_main()
    legend = wait_for("the finger legend", lambda: find(app(), lambda o: o.name.startswith("手指分区：")))
    open_article(article)
    # 工 is a and Space at once; 了 is b and Space, b only after a long wait.
    for _ in range(6):
        keys("a")
        keys("space")
        time.sleep(1.2)
        keys("b")
        keys("space")
    wait_for("the task-finished prompt", lambda: named(FINISHED))
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()

    keys("alt+s")
    keys("l")
    wait_for("the history window", lambda: shown_dialog("学习记录"))
    tab = wait_for("the keys tab", lambda: named("按键", "page tab"))
    tab.queryAction().doAction(0)
    time.sleep(0.5)
    keys("alt+m")  # 着色: the error rate, then the mean time
    keys("Down")
    time.sleep(0.5)

    def key_says(name):
        found = find(app(), lambda o: o.getRoleName() == "label" and o.name.startswith(name + "："))
        return found.name if found else ""
    said = {k: wait_for(f"key {k}", lambda k=k: key_says(k)) for k in ("A", "B", "空格")}
    times = {k: int(re.search(r"平均 (\d+) 毫秒", s).group(1)) for k, s in said.items()}
    if not said["B"].startswith("B：按 6 次，错 0 次"):
        fail(f"B says {said['B']!r}")
    if times["B"] < 1000 or times["B"] < 2 * times["A"]:
        fail(f"the keys' times are {times}")
    weakest = wait_for("the weakest keys", lambda: named("最弱的键", "list"))
    first = weakest.getChildAtIndex(0).name
    if not first.startswith("B："):
        fail(f"the weakest key listed first is {first!r}")
    shot("key-figures")
    print(f"PASS: {said['B']!r}, {said['A']!r}; the weakest first: {first!r}; legend {legend.name!r}")
finally:
    kelvo.kill()
