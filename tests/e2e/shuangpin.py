#!/usr/bin/env python3
"""End to end: with 小鹤双拼, a learner practises the 声母 drill, each item shown with its
syllable, and then the article 短文-清晨, typing every character by its two keys (found
with kelvo-ime), and finishes both without a wrong character.

Runs under Xvfb with an accessibility bus: with-atspi.sh shuangpin.py KELVO_PROGRAM_FOLDER
SCREENSHOTS.
"""
import subprocess

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

FLYPY = ime_index("shuangpin-flypy.ini")
ITEMS = 12

kelvo = start_kelvo(f"[Set]\nIMEFileIndex={FLYPY}\nCodeNum={ITEMS}\n")
try:
    wait_for("the main window", lambda: "小鹤双拼" in caption(), timeout=60)
    find_main_window()
    focus_main()

    # 单字练习 -> after the four tiers of common characters, the 声母 drill.
    keys("alt+o")
    keys("Down", "Down", "Down", "Down", "Return")
    wait_for("the drill to start", lambda: caption().endswith("声母练习"))
    items = due_items(ITEMS)
    if len(items) != ITEMS or any(len(i) != 1 for i in items):
        fail(f"the drill lists {items!r}")
    # zh, ch and sh come first, each item with its syllable in the big display.
    first = kelvo_ime(FLYPY, "lookup", items[0])[1]
    if not first.startswith("v"):
        fail(f"the drill starts with {items[0]} ({first}), not a zh syllable")
    big = wait_for("the item with its syllable", lambda: described("当前字"))
    wait_for("the syllable", lambda: big.name.startswith(items[0] + " zh"))
    shot("shuangpin-drill")
    for n, character in enumerate(items):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "15",
                        *code_keys(character, FLYPY)], check=True)
    wait_for("the task-finished prompt", lambda: named("你已完成本次任务，是否继续打字？"))
    expect_counts(ITEMS, 0, f"after the {ITEMS} items of the drill")
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))

    # An article, typed by its 小鹤 codes through Kelvo's method.
    focus_main()
    open_article("短文-清晨.txt")
    article = type_whole_article(FLYPY)
    shot("shuangpin-article-finished")
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    print(f"PASS: {ITEMS} 声母 items and {len(article)} characters of 短文-清晨 typed by "
          "小鹤双拼, none wrong")
finally:
    kelvo.kill()
