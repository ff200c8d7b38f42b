#!/usr/bin/env python3
"""End to end, as a learner without a mouse and with a screen reader: every window is
opened by keys and closed with Esc; the whole accessibility tree of each is walked and
any control a learner can reach without a name fails the test; the keyboard pane's keys
(hinted in order, held), the progress pane's figures and a chart's words are read back
over the accessibility bus (AT-SPI).

Runs under Xvfb with an accessibility bus: with-atspi.sh accessibility.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import re
import subprocess
import time

import pyatspi

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

# What a learner operates. Scroll bars are left out: the keys scroll a box, and no
# toolkit names them; table cells are the table's content, read through the table.
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
                 "text", "entry", "password text", "spin button", "list", "table", "tree table",
                 "page tab", "page tab list", "slider", "menu item", "check menu item",
                 "radio menu item", "link"}


def reachable(node, state):
    """Enabled, and shown or a menu's item (shown once its menu opens)."""
    if not state.contains(pyatspi.STATE_ENABLED):
        return False
    if state.contains(pyatspi.STATE_SHOWING):
        return True
    return node.getRoleName().endswith("menu item") and state.contains(pyatspi.STATE_VISIBLE)


def unnamed_controls(node, path="", found=None):
    """The paths of the reachable controls under `node` without a name."""
    found = [] if found is None else found
    role = node.getRoleName()
    state = node.getState()
    here = f"{path}/{role}:{node.name}"
    if role in CONTROL_ROLES and reachable(node, state) and not node.name.strip():
        found.append(here)
    if role in ("table", "tree table"):
        return found
    for child in node:
        if child is not None:
            unnamed_controls(child, here, found)
    return found


def walked(window, what):
    """Walks `window`'s tree; fails on an unnamed reachable control."""
    missing = unnamed_controls(window)
    if missing:
        fail(f"{what}: controls without a name:\n  " + "\n  ".join(missing))
    print(f"walked {what}: every reachable control is named")


def dialog_by_keys(title, *presses):
    """Opens a dialog with `presses` and waits until it is shown."""
    keys(*presses)
    return wait_for(f"the dialog {title}", lambda: shown_dialog(title))


def focus_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True).stdout.split()
    if not found:
        fail(f"no window {title} to focus")
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
    time.sleep(0.2)


def closed_by_esc(title):
    keys("Escape")
    wait_for(f"Esc to close {title}", lambda: not shown_dialog(title))
    focus_main()


def page_tab_lists(node, found=None):
    found = [] if found is None else found
    if node.getRoleName() == "page tab list":
        found.append(node)
    for child in node:
        if child is not None:
            page_tab_lists(child, found)
    return found


def key_states(board):
    """Each key of the keyboard as (name, description, selected, pressed)."""
    out = []
    for key in board:
        state = key.getState()
        out.append((key.name, key.description, state.contains(pyatspi.STATE_SELECTED),
                    state.contains(pyatspi.STATE_PRESSED)))
    return out


WUBI = ime_index("wubi86.ini")
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\nCodeNum=5\nFingerZones=True\n")
try:
    wait_for("the main window", lambda: "五笔字型86版" in caption(), timeout=60)
    find_main_window()
    focus_main()
    walked(main_frame(), "the main window")

    # Every dialog from its menu letters or its function key, closed with Esc.
    # 基本设置, and the font chooser from its 修改 button (focused as a screen reader
    # moves to it, pressed with Space).
    settings = dialog_by_keys("设置:单字与词组选项", "alt+s", "s")
    walked(settings, "设置:单字与词组选项")
    find(settings, lambda o: o.name == "修改字体").queryComponent().grabFocus()
    time.sleep(0.3)
    walked(dialog_by_keys("字体", "space"), "字体")
    keys("Escape")
    wait_for("Esc to close 字体", lambda: not shown_dialog("字体"))
    focus_window("设置:单字与词组选项")  # no window manager hands the focus back
    closed_by_esc("设置:单字与词组选项")

    for title, presses in [("测试成绩", ("alt+s", "r")),
                           ("Kelvo--汉字区位码查询", ("F6",)),
                           ("关于 Kelvo", ("alt+h", "a")),
                           ("速度测试：填写资料...", ("alt+f", "p"))]:
        walked(dialog_by_keys(title, *presses), title)
        closed_by_esc(title)

    # A practice: a wrong character hints its code on the keys, in order.
    keys("alt+o")
    keys("Return")
    wait_for("the practice", lambda: caption().endswith("一级简码练习"))
    focus_main()
    walked(main_frame(), "the main window during a practice")
    type_text("错")
    board = wait_for("the hint on the keyboard",
                     lambda: keyboard().description.startswith("提示") and keyboard())
    due, code = described("当前字").name.split(":")  # "上:h"
    wanted = "提示：" + "，".join(letter.upper() for letter in code)
    if board.description != wanted:
        fail(f"the keyboard says {board.description!r} for {due}:{code}, not {wanted!r}")
    hinted = [(name, words) for name, words, selected, _ in key_states(board) if selected]
    for place, letter in enumerate(code.upper(), 1):
        match = [words for name, words in hinted if name == letter]
        if not match or str(place) not in re.findall(r"\d+", match[0]):
            fail(f"key {letter} is not hinted as the code's key {place}: {hinted}")
    if any(not words.startswith("提示第") for _, words in hinted):
        fail(f"a hinted key does not say its place: {hinted}")
    finger = [words for name, words, _, _ in key_states(board) if name == "F"]
    if not finger or "左手食指" not in finger[0]:
        fail(f"with the finger zones shown, F does not name its finger: {finger}")

    # A held key is pressed while it is down.
    subprocess.run(["xdotool", "keydown", "Shift_L"], check=True)
    held = wait_for("Shift held", lambda: [n for n, _, _, p in key_states(keyboard()) if p])
    shifted = keyboard().description
    subprocess.run(["xdotool", "keyup", "Shift_L"], check=True)
    if held != ["Shift"] or not shifted.endswith("按下：Shift"):
        fail(f"holding Shift reads pressed {held} and {shifted!r}")
    wait_for("Shift released", lambda: not [n for n, _, _, p in key_states(keyboard()) if p])
    shot("accessibility-hint")

    # The progress pane's figures, each with its caption.
    keys("BackSpace")
    type_codes(due, WUBI)
    # The counters are read with their captions; they count the right character within
    # a tick or two.
    wait_for("the counters to read a right character", lambda: re.fullmatch(
        r"打字时间 \d+:\d+，正确字数 [1-9]\d*，错误字数 \d+", described("时间与字数").name))
    bars = find(app(), lambda o: o.getRoleName() == "frame" and o.name.startswith("速度 "))
    speed = bars.name if bars else ""
    if not re.fullmatch(r"速度 *\d+字/分钟，有效速度 *\d+字/分钟，正确比例 *\d+%，定位比例 *\d+%", speed):
        fail(f"the speed bars read {speed!r}")

    # The stop prompt, then the practice stops and is kept in the history.
    keys("Escape")
    prompt = wait_for("the stop prompt", lambda: find(app(), lambda o: o.getRoleName() == "dialog"
                                                      and o.name.startswith("KelvoV3.0 全能版-终止")))
    walked(prompt, "the stop prompt")
    keys("alt+q")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()

    # 学习记录: every page walked; the speed chart says what it draws.
    history = dialog_by_keys("学习记录", "alt+s", "l")
    for tabs in page_tab_lists(history):
        # Into the tab bar, then from page to page with the arrow keys.
        tabs.queryComponent().grabFocus()
        time.sleep(0.3)
        pages = sum(1 for tab in tabs if tab is not None and tab.getRoleName() == "page tab")
        for page in range(pages):
            if page > 0:
                keys("Right")
            walked(history, f"学习记录, page {tabs.name}")  # the list is named by its page
        keys("Home")
    chart = wait_for("the speed chart", lambda: named("速度"))
    words = chart.description
    if not words or "没有练习记录" in words:
        fail(f"the speed chart says {words!r} after a practice")
    print(f"the speed chart says: {words}")
    closed_by_esc("学习记录")
    print("PASS: every window opened by keys and closed with Esc, every reachable control named, "
          "the keys, the counters and the chart read over the accessibility bus")
finally:
    kelvo.kill()
