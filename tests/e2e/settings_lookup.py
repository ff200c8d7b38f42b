#!/usr/bin/env python3
"""End to end: 基本设置 opened with Alt+S S, the 单字 count changed by keys and the
field left, the dialog closed; the next character practice holds that many items; F6
during the practice looks up the item due next; the count is in the settings file
after the program ends.

Runs under Xvfb with an accessibility bus: with-atspi.sh settings_lookup.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import time

import pyatspi

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus


def dialog(title):
    """The dialog while it shows (the lookup window is only hidden when closed)."""
    return find(app(), lambda o: o.getRoleName() == "dialog" and o.name == title
                and o.getState().contains(pyatspi.STATE_SHOWING))


def area_code(character):
    high, low = character.encode("gb2312")
    return (high - 160) * 100 + (low - 160)


kelvo = start_kelvo("[Set]\nCodeNum=1000\n")
try:
    wait_for("the main window", lambda: caption().startswith("Kelvo"), timeout=60)
    find_main_window()
    focus_main()

    keys("alt+s")
    keys("s")
    wait_for("the settings dialog", lambda: dialog("设置:单字与词组选项"))
    time.sleep(0.3)
    if text_of("单字") != "1000":
        fail(f"the 单字 field opens with {text_of('单字')!r}")
    keys("ctrl+a")
    type_text("25")
    keys("Tab")
    wait_for("the field to be applied", lambda: text_of("单字") == "25")
    shot("settings")
    keys("Escape")
    wait_for("the dialog to close", lambda: not dialog("设置:单字与词组选项"))

    focus_main()
    keys("alt+o")
    keys("Return")
    wait_for("the practice", lambda: caption().endswith("练习"))
    model = named("示范文本", "text").queryText()
    items = (model.characterCount + 2) // 3  # each item and two spaces, none after the last
    if items != 25:
        fail(f"the practice holds {items} items, not 25")

    due = model_selection().strip()
    focus_main()
    keys("F6")
    wait_for("the lookup window", lambda: dialog("Kelvo--汉字区位码查询"))
    expected = f"{due}{area_code(due)} "
    wait_for("the due item's code", lambda: text_of("查询结果") == expected)
    shot("area-lookup")
    keys("Escape")
    wait_for("the lookup window to close", lambda: not dialog("Kelvo--汉字区位码查询"))

    focus_main()
    stop_exercise()
    keys("alt+s")
    keys("e")
    kelvo.wait(timeout=30)
    with open(kelvo.settings_file, encoding="utf-8") as ini:
        saved = ini.read()
    if "CodeNum=25" not in saved:
        fail("the count is not in the settings file after the program ended")
    print("PASS: the count set in 基本设置 made a 25-item practice, F6 showed the due item's code, "
          "the count was saved")
finally:
    if kelvo.poll() is None:
        kelvo.kill()
