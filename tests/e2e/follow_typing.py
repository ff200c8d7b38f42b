#!/usr/bin/env python3
"""End to end: 跟打. A 1,200-character text put on the clipboard by xclip is loaded with
载文 and typed by its 全拼 codes in three sections of 500; 乱序 and 重打 change the first
section as they say, and a pause holds its clock. After each section the 成绩 line is read
back from the clipboard (复制成绩) and its figures checked against the figures line and,
at the end, against the history file read by Python's sqlite3.

Runs under Xvfb with an accessibility bus: with-atspi.sh follow_typing.py
KELVO_PROGRAM_FOLDER SCREENSHOTS.
"""

import functools
import sqlite3

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")
FINISHED = "你已完成本次任务，是否继续打字？"
LENGTH = 1200
SECTION = 500


def passage():
    """短文-清晨 without its line breaks and with only what 全拼 and the punctuation keys
    type, repeated to 1,200 characters."""
    with open(os.path.join(HOME, "Samples", "短文-清晨.txt"), encoding="gbk") as f:
        text = "".join(c for c in f.read() if "\u4e00" <= c <= "\u9fff" or c in "，。")
    return (text * (LENGTH // len(text) + 1))[:LENGTH]


@functools.lru_cache(maxsize=None)
def keys_of(character):
    return tuple(code_keys(character, PINYIN))


def type_characters(text):
    for character in text:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "15", *keys_of(character)],
                       check=True)


def model_text():
    model = named("示范文本", "text").queryText()
    return model.getText(0, model.characterCount)


def clipboard():
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                          text=True, check=True).stdout


def figure(line, name):
    """A figure of a 成绩 line ("击键4.12") or of the figures line ("击键 4.12")."""
    found = re.search(re.escape(name) + r" ?([0-9.:%—]+)", line)
    if not found:
        fail(f"no {name} in {line!r}")
    return found.group(1)


def answer_finished(yes):
    wait_for("the task-finished prompt", lambda: named(FINISHED), timeout=30)
    if yes:
        button = wait_for("its Yes", lambda: find(app(), lambda o: o.getRoleName() == "push button"
                                                   and o.name.startswith("是")))
        button.queryAction().doAction(0)
    else:
        keys("Escape")


text = passage()
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\n")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    subprocess.run(["xclip", "-selection", "clipboard"], input=text, text=True, check=True)
    keys("ctrl+shift+v")
    wait_for("the first section", lambda: caption().endswith("第1段（共3段）"))
    first = model_text()
    if first != text[:SECTION]:
        fail(f"the first section reads {first[:20]!r}… ({len(first)} characters)")

    # 乱序 by characters: the same characters in another order; 重打: as written again.
    keys("ctrl+shift+l")
    wait_for("the shuffled section", lambda: model_text() != first)
    if sorted(model_text()) != sorted(first):
        fail("乱序 changed the section's characters")
    keys("ctrl+shift+r")
    wait_for("the section as written", lambda: model_text() == first)

    # A pause holds the clock until the next key.
    type_characters(first[:10])
    expect_counts(10, 0, "after ten characters")
    keys("ctrl+shift+p")
    wait_for("the pause", lambda: caption().endswith("（暂停）"))
    held = status()[0]
    # A running clock moves every second: in three it would have moved at least twice.
    if wait_for_quietly(lambda: status()[0] != held, 3):
        fail(f"the clock went on during the pause: {held} then {status()[0]}")
    shot("follow-typing-paused")
    type_characters(first[10])  # the next key goes on
    wait_for("the clock going on", lambda: status()[0] != held)

    results = []
    for number, start in ((1, 11), (2, 0), (3, 0)):
        due = model_text()
        type_characters(due[start:])
        answer_finished(yes=number < 3)
        if number < 3:
            wait_for(f"section {number + 1}",
                     lambda: caption().endswith(f"第{number + 1}段（共3段）"))
        else:
            wait_for("the stop", lambda: caption().endswith(" - 停止"))
        focus_main()
        keys("ctrl+shift+c")
        line = wait_for("the 成绩 line", lambda: clipboard().startswith(f"第{number}段 ") and clipboard())
        expected = f"字数{len(due)} 错字0 "
        if expected not in line or " 输入法全拼 Kelvo" not in line or not re.search(r" 校验\w{6}$", line):
            fail(f"section {number}'s line reads {line!r}")
        said = named("打字码效").description
        for name in ("击键", "码长", "退格", "回改", "选重"):
            if figure(line, name) != figure(said, name):
                fail(f"{name}: the line says {line!r}, the figures line {said!r}")
        results.append(line)
        if number == 1:
            shot("follow-typing-second-section")

    # The history keeps each section under the source's title and its number, with the
    # time and counts the lines were made of.
    kept = sqlite3.connect(kelvo.history_file).execute(
        "SELECT topic, correct, wrong, seconds FROM exercise ORDER BY id").fetchall()
    if [row[0][-3:] for row in kept] != ["第1段", "第2段", "第3段"] or \
            [row[1:3] for row in kept] != [(500, 0), (500, 0), (200, 0)]:
        fail(f"the history keeps {kept}")
    for line, (_, correct, _, seconds) in zip(results, kept):
        speed = f"{correct * 60 / seconds:.1f}"
        clock = f"{seconds // 60}:{seconds % 60:02d}"
        if figure(line, "速度") != speed or figure(line, "用时") != clock:
            fail(f"{line!r} against {correct} characters in {seconds} s")
    print(f"PASS: {LENGTH} characters typed in three sections; 乱序 and 重打 as they say; "
          f"the pause held the clock at {held}; lines: {results}")
finally:
    kelvo.kill()
