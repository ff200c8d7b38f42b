#!/usr/bin/env python3
"""End to end: the end of the desktop session (SIGTERM, SIGHUP) closes Kelvo as the
learner would: the settings are written and the exercise in progress is kept in the
learning history, whose file alone then holds it.

Runs under Xvfb with an accessibility bus: with-atspi.sh signals.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import signal
import sqlite3

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

for name, number in (("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP)):
    kelvo = start_kelvo("[Set]\nIMEFileIndex=0\n")
    try:
        wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
        find_main_window()
        focus_main()
        keys("F3")  # the progress pane closed: a setting to be written
        keys("alt+f")
        keys("Down")
        keys("Return")  # 自由录入
        wait_for("free typing", lambda: caption().endswith("自由录入练习"))
        focus_main()
        keys("F4")  # the built-in method off: letters are typed as they are
        type_text("abc")
        kelvo.send_signal(number)
        status = kelvo.wait(timeout=15)
        if status != 0:
            fail(f"{name} ended Kelvo with status {status}")
        with open(kelvo.settings_file, encoding="utf-8") as ini:
            settings = ini.read()
        if "WinMnuShow1=False" not in settings:
            fail(f"{name}: the settings were not written: {settings!r}")
        rows = sqlite3.connect(kelvo.history_file).execute(
            "SELECT kind, correct FROM exercise").fetchall()
        if rows != [(4, 3)]:
            fail(f"{name}: the history keeps {rows}")
        print(f"{name}: settings written, the free typing of 3 characters kept")
    finally:
        if kelvo.poll() is None:
            kelvo.kill()
print("PASS: SIGTERM and SIGHUP close Kelvo as the learner would")
