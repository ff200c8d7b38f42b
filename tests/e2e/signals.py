#!/usr/bin/env python3
"""End to end: the end of the desktop session (SIGTERM, SIGHUP) closes Kelvo as the
learner would: the settings are written and the exercise in progress is kept in the
learning history, whose file alone then holds it; a speed test leaves its report as
终止 does, a message waiting for Enter does not keep Kelvo running, and a signal in
the first moments is handled once the window is up.

Runs under Xvfb with an accessibility bus: with-atspi.sh signals.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import glob
import os
import signal
import sqlite3
import subprocess
import tempfile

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
# A speed test running, and then one whose "press Enter" message waits.
ARTICLE = os.path.join(HOME, "Samples", "周末的菜市场.txt")
for waiting in (False, True):
    user = f"9{os.getpid()}{int(waiting)}"
    kelvo = start_kelvo("[Set]\nIMEFileIndex=0\n")
    try:
        wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
        find_main_window()
        focus_main()
        start_internal_test(user, ARTICLE, start=not waiting)
        if not waiting:
            keys("F4")
            type_text("abc")
        kelvo.send_signal(signal.SIGTERM)
        status = exit_status(kelvo, "SIGTERM " + ("with the message open" if waiting
                                                  else "in a test"))
        if status != 0:
            fail(f"SIGTERM ended Kelvo with status {status}")
        reports = glob.glob(os.path.join(HOME, "Result", user + "*.Rep"))
        for report in reports:
            os.remove(report)
        if not waiting and len(reports) != 1:
            fail(f"SIGTERM in a test left the reports {reports}, not one")
        if not waiting:
            rows = sqlite3.connect(kelvo.history_file).execute(
                "SELECT test, correct + wrong FROM exercise").fetchall()
            if rows != [(1, 3)]:
                fail(f"SIGTERM in a test: the history keeps {rows}")
        print("SIGTERM " + ("with the message open: ended at once" if waiting
                            else "in a test: its report and its row kept"))
    finally:
        if kelvo.poll() is None:
            kelvo.kill()

# SIGTERM in the first moments, before the window is up.
wait_for_display()
config = tempfile.mkdtemp()
os.makedirs(os.path.join(config, "KelvoType"))
settings_file = os.path.join(config, "KelvoType", "KelvoType.ini")
with open(settings_file, "w") as ini:
    ini.write("[Set]\nIMEFileIndex=0\n")
# The signal goes as soon as Kelvo's own code runs (its first start-up trace line): a
# fixed delay would land in the loading of libraries on a slow machine.
early = subprocess.Popen([KELVO, "--home", HOME], stderr=subprocess.PIPE, text=True,
                         env=dict(os.environ, XDG_CONFIG_HOME=config,
                                  XDG_DATA_HOME=tempfile.mkdtemp(),
                                  KELVO_TRACE_STARTUP="1"))
first_line = early.stderr.readline()
if "main" not in first_line:
    fail(f"SIGTERM at start: Kelvo's first words were {first_line!r}, not its start")
early.send_signal(signal.SIGTERM)
status = exit_status(early, "SIGTERM at start", timeout=60)
early.stderr.read()  # the pipe stays open until the end: a closed one would be SIGPIPE
if status != 0:
    fail(f"SIGTERM at start ended Kelvo with status {status}")
with open(settings_file, encoding="utf-8") as ini:
    if "WinMnuShow1" not in ini.read():
        fail("SIGTERM at start: the settings were not written")
print("SIGTERM at start: closed as the learner would")
print("PASS: SIGTERM and SIGHUP close Kelvo as the learner would")
