#!/usr/bin/env python3
"""End to end: one Kelvo per settings file. A second start on the same settings hands
over to the first (which keeps running, its settings its own) and ends at once; after
the first was killed, the socket it left does not stop the next start.

Runs under Xvfb with an accessibility bus: with-atspi.sh single_instance.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import subprocess

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus


def start_again(first):
    """Kelvo started once more with the settings and history of `first`."""
    config = os.path.dirname(os.path.dirname(first.settings_file))
    data = os.path.dirname(os.path.dirname(first.history_file))
    return subprocess.Popen([KELVO, "--home", HOME],
                            env=dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data,
                                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))


first = start_kelvo("[Set]\nIMEFileIndex=0\n")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    keys("F3")  # the progress pane closed: a change of the first one's
    second = start_again(first)
    status = exit_status(second, "a second Kelvo on the same settings", timeout=20)
    if status != 0:
        fail(f"the second Kelvo ended with status {status}")
    if first.poll() is not None:
        fail("the first Kelvo ended when the second started")
    print("a second start handed over to the first and ended")
    first.terminate()
    first.wait(timeout=15)
    with open(first.settings_file, encoding="utf-8") as ini:
        if "WinMnuShow1=False" not in ini.read():
            fail("the first Kelvo's change was not kept")

    # Killed: its socket stays behind, and must not turn the next start away.
    wait_for("the first one gone", lambda: app() is None, timeout=20)
    again = start_again(first)
    wait_for("the main window again", lambda: "全拼" in (caption() or ""), timeout=60)
    again.kill()
    again.wait(timeout=15)
    wait_for("the killed one gone", lambda: app() is None, timeout=20)
    third = start_again(first)
    wait_for("the next main window", lambda: third.poll() is not None or "全拼" in caption(),
             timeout=60)
    if third.poll() is not None:
        fail(f"after a killed Kelvo the next one ended at once (status {third.returncode})")
    third.terminate()
    third.wait(timeout=15)
    print("after a killed Kelvo, the next one starts")
finally:
    if first.poll() is None:
        first.kill()
print("PASS: one Kelvo per settings file")
