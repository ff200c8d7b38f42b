#!/usr/bin/env python3
"""End to end: with 全拼, a learner types the article 短文-清晨 by its pinyin codes,
punctuation included, and finishes it without a wrong character.

Each character is typed as its code (found with kelvo-ime), paged to and chosen with
its digit; each Chinese punctuation mark by its ASCII key. Runs under Xvfb with an
accessibility bus: with-atspi.sh pinyin_article.py KELVO_PROGRAM_FOLDER SCREENSHOTS.
"""

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")


kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\n")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    open_article("短文-清晨.txt")
    article = type_whole_article(PINYIN, shot_at=30, shot_name="pinyin-article")
    shot("pinyin-article-finished")
    keys("Escape")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    print(f"PASS: {len(article)} characters of 短文-清晨 typed by pinyin, punctuation included, none wrong")
finally:
    kelvo.kill()
