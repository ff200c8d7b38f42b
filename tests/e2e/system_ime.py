#!/usr/bin/env python3
"""End to end: a learner types through the desktop's own input method, a real fcitx5
with pinyin, Kelvo's own method switched off with F4.

- a character practice and a phrase practice: items picked by their digits as fcitx5
  shows them (candidate_panel.py), two due items composed in one go and committed at
  once, each passing;
- an article of our own: phrases committed at once, a blank line typed with Return
  Return, a composition cancelled with Esc, a click on the model text while composing
  (the model takes nothing, the letters are not typed); the counts must be what
  comparing the committed text with the model gives, whatever candidates fcitx5 offers;
- an internal speed test stopped while a syllable is still being composed: the
  report and the learning history hold what was committed, never the letters;
- then fcitx5's 五笔字型 (wbx): an article typed by its codes, four-letter codes
  committed by the method itself, ends with no wrong character.

Runs under Xvfb with an accessibility bus: with-atspi.sh system_ime.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import glob
import os
import sqlite3
import subprocess
import tempfile
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")
USER = f"9{os.getpid()}"  # digits: fcitx5 passes them through as they are
RESULT = os.path.join(HOME, "Result")
work = tempfile.mkdtemp()
ARTICLE = "周末我们去菜市场。\n\n早上很热闹，大家都很忙。"
article = os.path.join(work, "weekend.txt")  # its path is typed into the file dialog
with open(article, "w", encoding="utf-8") as f:
    f.write(ARTICLE)
# What a learner types for the article: pinyin and a space for the first candidate,
# punctuation keys, and Return for a line break.
STROKES = [("type", "zhoumo"), ("key", "space"), ("type", "women"), ("key", "space"),
           ("type", "qu"), ("key", "space"), ("type", "caishichang"), ("key", "space"),
           ("key", "period"), ("key", "Return"), ("key", "Return"),
           ("type", "zaoshang"), ("key", "space")]


def press(kind, what):
    if kind == "type":
        subprocess.run(["xdotool", "type", "--delay", "60", what], check=True)
    else:
        subprocess.run(["xdotool", "key", what], check=True)
    time.sleep(0.3)


def type_plainly(text):
    """Types into a field of a dialog with fcitx5 switched off there (Ctrl+Space, its
    trigger key; each field keeps its own state), as a learner types a file's name; a
    letter fcitx5 took while it was still switching is typed again."""
    for _ in range(3):
        keys("ctrl+space")
        keys("ctrl+a")
        type_text(text)
        keys("ctrl+space")
        if wait_for_quietly(lambda: focused_text() == text, 2):
            return
    fail(f"the field reads {focused_text()!r}, not {text!r}")


candidates = CandidateWindow("fcitx5")  # fcitx5 shows it its candidates
fcitx = start_fcitx5()
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\nErrBeep=True\n", QT_IM_MODULE="fcitx")
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    keys("F4")  # Kelvo's own method off: fcitx5 takes the letters

    # The practices: items picked by their digits, two of them committed at once.
    at_once = [practise_by_digits("alt+o", "character practice", candidates, "fcitx5"),
               practise_by_digits("alt+m", "phrase practice", candidates, "fcitx5")]

    # The article: whatever fcitx5 commits is counted by what it is.
    open_article(article, typer=type_plainly)
    model = named("示范文本", "text").queryText()
    if model.getText(0, model.characterCount) != ARTICLE:
        fail(f"the model reads {model.getText(0, model.characterCount)!r}")
    for kind, what in STROKES:
        press(kind, what)
    # A syllable composed, then cancelled with Esc: fcitx5 keeps the Esc.
    press("type", "hen")
    shot("system-ime-composing")
    press("key", "Escape")
    if named("终止(Q)", "push button"):
        fail("the Esc that cancelled a composition reached the window")
    typed = settled_text()
    if "\n\n" not in typed or "h" in typed:
        fail(f"the input line holds {typed!r}")
    # A click on the model text while composing: the model takes nothing, and the letters
    # fcitx5 flushes as the focus leaves are no typing.
    press("type", "hen")
    click(named("示范文本", "text"), dx=40)
    candidates.closed()  # fcitx5 has acted on the focus leaving: whatever it does is done
    model = named("示范文本", "text").queryText()
    if model.getText(0, model.characterCount) != ARTICLE:
        fail(f"a click while composing made the model {model.getText(0, model.characterCount)!r}")
    if settled_text() != typed:
        fail(f"a click while composing made the input line {settled_text()!r} from {typed!r}")
    click(named("输入行", "text"))
    right, wrong = expected_counts(typed, ARTICLE)
    expect_counts(right, wrong, f"after committing {typed!r},")
    if wrong > 1:
        fail(f"{wrong} of {typed!r} differ from the model: fcitx5 offered other words")
    shot("system-ime-article")
    print(f"article: {typed!r} gives {right} right, {wrong} wrong")
    stop_exercise()

    # An internal test stopped through its menu while "wo" is still being composed.
    start_internal_test(USER, article, typer=type_plainly)
    for kind, what in STROKES[:4]:
        press(kind, what)
    committed = settled_text()
    press("type", "wo")
    keys("alt+e")  # 终止内部测试
    wait_for("the stop prompt", lambda: named("终止(Q)", "push button"))
    keys("alt+q")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    written = sorted(glob.glob(os.path.join(RESULT, USER + "*.Rep")))
    if len(written) != 1:
        fail(f"the test left {written} in Result/")
    report = subprocess.run([os.path.join(HOME, "kelvo-ime"), "report", written[0]],
                            capture_output=True, text=True, check=True).stdout
    right, wrong = expected_counts(committed, ARTICLE)
    typed_part = report.rstrip().rsplit("\n", 1)[-1]  # after the line naming the colours
    if typed_part != committed:
        fail(f"the report of {committed!r} reads {report!r}")
    if f"正确字数: {right}字" not in report or f"错误字数: {wrong}字" not in report:
        fail(f"the report of {committed!r} ({right} right, {wrong} wrong) reads {report!r}")
    os.remove(written[0])
    rows = sqlite3.connect(kelvo.history_file).execute(
        "SELECT ime, kind, correct, wrong FROM exercise ORDER BY id").fetchall()
    if [r[0] for r in rows] != ["系统输入法"] * 4:
        fail(f"the history keeps {rows}")
    if tuple(rows[-1][2:]) != (right, wrong):
        fail(f"the history keeps the test as {rows[-1]}, the report {right}/{wrong}")
    in_pinyin = (f"through fcitx5 pinyin: {' and '.join(at_once)} committed at once passed "
                 f"both items, the article {typed!r} (a click on the model while composing "
                 f"changed nothing), the test {committed!r} ({right}/{wrong}) as committed")
finally:
    kelvo.kill()
    fcitx.kill()
    candidates.kill()

# 五笔字型: codes of four letters commit themselves; shorter ones take a space.
WUBI = ime_index("wubi86.ini")
fcitx = start_fcitx5("wbx")
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={WUBI}\n", QT_IM_MODULE="fcitx")
try:
    wait_for("the main window", lambda: "五笔" in caption(), timeout=60)
    find_main_window()
    focus_main()
    keys("F4")
    open_article("周末的菜市场.txt", typer=type_plainly)
    model = named("示范文本", "text").queryText()
    wanted = model.getText(0, 6)  # 周末的菜市场
    for word in ["周末", "的", "菜", "市场"]:
        code = kelvo_ime(WUBI, "lookup", word)[1]
        press("type", code)
        if len(code) < 4:
            press("key", "space")
    typed = settled_text()
    if typed != wanted:
        fail(f"fcitx5 五笔 committed {typed!r} for {wanted!r}")
    expect_counts(len(wanted), 0, f"after {typed!r} through fcitx5 五笔,")
    shot("system-ime-wubi")
    print(f"PASS: {in_pinyin}; through fcitx5 五笔 {typed!r} with no wrong character")
finally:
    kelvo.kill()
    fcitx.kill()
