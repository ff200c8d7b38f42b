#!/usr/bin/env python3
"""End to end: a learner types through IBus with libpinyin, a real daemon of its own,
Kelvo's own method switched off with F4; candidates are picked by their digits as the
learner reads them (candidate_panel.py).

- a character practice and a phrase practice: items picked one by one, then two due
  items composed in one go and committed at once, each passing;
- an article: words picked by digit; a click on the model text while composing leaves
  the model as it was and types no letters; the stop command while composing is reached
  with Esc, and 继续 gives back what IBus made of the composition; the counts are what
  comparing the typed text with the model gives, the history keeps them under 系统输入法.

Runs under Xvfb with an accessibility bus: with-atspi.sh ibus_ime.py
KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER (see driver.py).
"""
import os
import sqlite3
import subprocess
import tempfile
import time

from driver import *  # noqa: F401,F403 the window, keys and the accessibility bus

PINYIN = ime_index("pinyin.ini")
ARTICLE = "周六下午三点，我和同学去图书馆借书。"
work = tempfile.mkdtemp()
article = os.path.join(work, "library.txt")
with open(article, "w", encoding="utf-8") as f:
    f.write(ARTICLE)


ibus = start_ibus("libpinyin")
candidates = CandidateWindow("ibus", ibus.env)
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\n", QT_IM_MODULE="ibus",
                    IBUS_ADDRESS_FILE=ibus.address_file)
try:
    wait_for("the main window", lambda: "全拼" in caption(), timeout=60)
    find_main_window()
    focus_main()
    keys("F4")  # Kelvo's own method off: IBus takes the letters
    in_characters = practise_by_digits("alt+o", "character practice", candidates, "ibus")
    in_phrases = practise_by_digits("alt+m", "phrase practice", candidates, "ibus")

    # The article, its name typed with IBus's English keyboard, as a learner switches.
    def type_plainly(path):
        subprocess.run(["ibus", "engine", "xkb:us::eng"], env=ibus.env, capture_output=True)
        type_text(path)
        subprocess.run(["ibus", "engine", "libpinyin"], env=ibus.env, capture_output=True)
    open_article(article, typer=type_plainly)
    if text_of("示范文本") != ARTICLE:
        fail(f"the model reads {text_of('示范文本')!r}")
    for word in ["周六"]:
        pick_word(word, candidates)
    # A click on the model text while 下午 is composed: the model takes nothing; IBus
    # commits what it showed to the line it leaves, never letters.
    subprocess.run(["xdotool", "type", "--delay", "60", "xiawu"], check=True)
    candidates.settled()
    click(named("示范文本", "text"), dx=40)
    candidates.closed()  # IBus has acted on the focus leaving: whatever it does is done
    if settled_text("示范文本") != ARTICLE:
        fail(f"a click during a composition let the model become {text_of('示范文本')!r}")
    typed = settled_text()
    if any("a" <= c <= "z" for c in typed):
        fail(f"the composition's letters were typed: {typed!r}")
    click(named("输入行", "text"))
    right, wrong = expected_counts(typed, ARTICLE)
    expect_counts(right, wrong, f"after {typed!r} and a click on the model,")

    # While IBus composes it keeps every key, Alt+E too: Esc ends the composition, then
    # Esc reaches the stop prompt; 继续 gives back what IBus made of its composition.
    position = len(typed)
    next_word = ARTICLE[position:position + 2]
    subprocess.run(["xdotool", "type", "--delay", "60", pinyin(next_word)], check=True)
    candidates.settled()
    with candidates.lock:
        before = candidates.changed
    keys("alt+e")
    # A key IBus takes after it: once its page has changed, Alt+E has been dealt with too
    # (had it reached the window, the prompt would hold the focus and the page stand still).
    keys("BackSpace")
    wait_for_quietly(lambda: candidates.changed != before, 3)
    if named("终止(Q)", "push button"):
        fail("Alt+E reached the window while IBus composed")
    # IBus kept Alt's release too: the keyboard draws no key held that is not.
    def held():
        return [k.name for k in keyboard() if k.getState().contains(pyatspi.STATE_PRESSED)]
    wait_for("no key drawn held", lambda: not held(), timeout=3)
    shot("ibus-alt-e-while-composing")
    keys("Escape")  # IBus: the composition goes
    if settled_text() != typed:
        fail(f"Esc typed {settled_text()!r}")
    keys("Escape")
    wait_for("the stop prompt", lambda: named("继续(C)", "push button"))
    keys("alt+c")
    focus_main()
    # Through the menu while composing: the prompt takes the focus, IBus commits what it
    # showed, and going on types it.
    subprocess.run(["xdotool", "type", "--delay", "60", pinyin(next_word)], check=True)
    page = candidates.settled()
    menu_stop = find(app(), lambda o: o.getRoleName() in ("menu", "menu item")
                     and o.name.startswith("终止"))
    if menu_stop is None:
        fail("no 终止 in the menu bar")
    click(menu_stop)
    wait_for("the stop prompt", lambda: named("继续(C)", "push button"))
    candidates.closed()  # IBus has acted on the focus leaving: whatever it does is done
    shot("ibus-stop-prompt-while-composing")
    keys("alt+c")
    focus_main()
    after = settled_text()
    if not after.startswith(typed) or after == typed:
        fail(f"继续 after {page[:1]} composed left {after!r} (before {typed!r})")
    if any("a" <= c <= "z" for c in after):
        fail(f"the composition's letters were typed: {after!r}")
    right, wrong = expected_counts(after, ARTICLE)
    expect_counts(right, wrong, f"after {after!r} given back on 继续,")
    shot("ibus-article")
    stop_exercise()
    rows = sqlite3.connect(kelvo.history_file).execute(
        "SELECT ime, correct, wrong FROM exercise ORDER BY id").fetchall()
    if [r[0] for r in rows] != ["系统输入法"] * 3 or tuple(rows[-1][1:]) != (right, wrong):
        fail(f"the history keeps {rows}; the article was {right}/{wrong}")
    print(f"PASS: through IBus libpinyin, {in_characters} and {in_phrases} committed at once "
          f"passed both items; the article {after!r} ({right}/{wrong}), the model untouched "
          f"by a click while composing, no key drawn held after Alt+E")
finally:
    kelvo.kill()
    candidates.kill()
    ibus.kill()
