#!/usr/bin/env python3
"""End to end: an internal speed test with a one-minute limit, typed by pinyin codes
with one wrong character and run until the time is up; then 测试成绩 lists it, shows
the result lines and the wrong character in red, exports it as text, and Delete
removes the report's file.

Runs under Xvfb with an accessibility bus: with-atspi.sh speed_test.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import glob
import os
import tempfile
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")
USER = f"e2e{os.getpid()}"
RESULT = os.path.join(HOME, "Result")
work = tempfile.mkdtemp()
article = os.path.join(work, "short.txt")
with open(article, "w", encoding="gbk") as f:
    f.write("我们学习中文打字")


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def red_at(accessible, offset):
    """Whether the character at `offset` is drawn red, by its text attributes."""
    attributes, _, _ = accessible.queryText().getAttributeRun(offset, False)
    if isinstance(attributes, str):  # older bindings give "name:value; name:value"
        attributes = attributes.split(";")
    pairs = dict(a.strip().split(":", 1) for a in attributes if ":" in a)
    colour = pairs.get("fg-color", "").replace(" ", "")
    if not colour:
        fail(f"no foreground colour among the text attributes {attributes}")
    return colour in ("255,0,0", "rgb(255,0,0)")


def reports():
    return sorted(glob.glob(os.path.join(RESULT, USER + "*.Rep")))


# The test build's clock runs six times faster: the minute passes in ten seconds.
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\n", KELVO_TEST_CLOCK_SPEED="6")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()

    start_internal_test(USER, article, minutes=1)

    # 我们学 right, then 中 where 习 is due, then 习 right again is not typed: one wrong.
    type_codes("我们学", PINYIN)
    type_codes("中", PINYIN)
    shot("speed-test-typing")
    wait_for("the time to run out", lambda: caption().endswith(" - 停止"), timeout=60)
    written = reports()
    if len(written) != 1:
        fail(f"the test left {written} in Result/")

    focus_main()
    keys("alt+s")
    keys("r")
    wait_for("the result browser", lambda: shown_dialog("测试成绩"))
    names = find(app(), lambda o: o.getRoleName() == "list" and o.name == "姓名")
    entries = [names.getChildAtIndex(i).name for i in range(names.childCount)]
    if USER not in entries:
        fail(f"the browser lists {entries}, not {USER}")
    for _ in range(entries.index(USER)):
        keys("Down")
    view = named("详细成绩", "text")
    wait_for("the report", lambda: text_of(view).startswith(USER + " 的测试成绩"))
    shown = text_of(view)
    for line in ("时间限制: 1 分钟", "正确字数: 3字", "错误字数: 1字", "测试类型:内部测试",
                 "对照文章:" + article):
        if line not in shown:
            fail(f"the report lacks {line!r}: {shown!r}")
    if not shown.endswith("所录入文章:(正确:黑色;错误:红色)\n我们学中"):
        fail(f"the report ends {shown[-30:]!r}")
    if not red_at(view, 0):
        fail("the result lines are not red")
    if red_at(view, len(shown) - 2) or not red_at(view, len(shown) - 1):
        fail("the typed text is not black where right and red where wrong")
    shot("speed-test-report")

    exported = os.path.join(work, "result.TXT")
    keys("alt+o")
    wait_for("the save dialog", lambda: shown_dialog("输出成绩..."))
    time.sleep(0.5)
    type_text(exported)
    keys("Return")
    wait_for("the export", lambda: os.path.exists(exported))
    time.sleep(0.3)
    with open(exported, encoding="gbk") as f:
        text = f.read()
    if not text.startswith(USER + " 的测试成绩\n\n") or "错误字数: 1字" not in text:
        fail(f"the exported text reads {text[:80]!r}")

    names.queryComponent().grabFocus()
    keys("Delete")
    wait_for("the report's file to go", lambda: not reports())
    keys("Escape")
    wait_for("the browser to close", lambda: not shown_dialog("测试成绩"))
    print("PASS: a timed internal test with one wrong character was reported, listed, shown in "
          "red and black, exported as text and deleted")
finally:
    kelvo.kill()
    for leftover in reports():
        os.remove(leftover)
