"""What the end-to-end scripts share: the program folder and screenshots from the
command line, real X key events from xdotool, and the window read back through the
accessibility bus (AT-SPI) as a screen reader would. Usage of a script:
SCRIPT.py KELVO_PROGRAM_FOLDER SCREENSHOT_FOLDER
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

HOME, SHOTS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
KELVO = os.path.join(HOME, "kelvo")
os.makedirs(SHOTS, exist_ok=True)


def fail(message):
    print("FAIL:", message)
    shot("failure")
    sys.exit(1)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"e2e-{name}.png")], check=False)


MAIN_WINDOW = None


def find_main_window():
    global MAIN_WINDOW
    MAIN_WINDOW = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "KelvoV3.0"],
                                 capture_output=True, text=True).stdout.split()[0]


def focus_main():
    """Without a window manager, closing a dialog leaves the keyboard focus nowhere."""
    subprocess.run(["xdotool", "windowfocus", "--sync", MAIN_WINDOW], check=False)
    time.sleep(0.2)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)
    time.sleep(0.25)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True)
    time.sleep(0.3)


def exit_status(process, what, timeout=15):
    """The status `process` ends with; fails (killing it) if it runs on past `timeout`."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{what}: still running after {timeout} s")


def wait_for_quietly(predicate, timeout):
    """Whether `predicate` came true within `timeout` seconds."""
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def wait_for(what, predicate, timeout=15.0):
    end = time.time() + timeout
    while time.time() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "Kelvo":
            return a
    return None


def find(root, match, depth=0):
    """The first object under `root` that `match` takes. An object that goes away while it
    is looked at (a dialog closing) is passed over; any other error is the test's."""
    if root is None or depth > 12:
        return None
    try:
        if match(root):
            return root
        for child in root:
            found = find(child, match, depth + 1)
            if found is not None:
                return found
    except (GLib.GError, LookupError):
        return None
    return None


def named(name, role=None):
    def match(o):
        return o.name == name and (role is None or o.getRoleName() == role)
    return find(app(), match)


def text_of(name):
    """The text of the box named `name`; None when there is none."""
    box = named(name, "text")
    if box is None:
        return None
    text = box.queryText()
    return text.getText(0, text.characterCount)


def settled_text(name="输入行"):
    """A box's text once it has stopped changing (a desktop input method answers over
    its bus, a moment after the keys)."""
    last, same = None, 0
    for _ in range(40):
        now = text_of(name)
        same = same + 1 if now == last else 0
        if same >= 3:
            return now
        last = now
        time.sleep(0.1)
    return last


def focused_text():
    """The text of the field that has the keyboard focus; None when no field has it."""
    field = find(app(), lambda o: o.getRoleName() == "text"
                 and o.getState().contains(pyatspi.STATE_FOCUSED))
    if field is None:
        return None
    text = field.queryText()
    return text.getText(0, text.characterCount)


def shown_dialog(title):
    """The dialog of that title while it is shown."""
    return find(app(), lambda o: o.getRoleName() == "dialog" and o.name == title
                and o.getState().contains(pyatspi.STATE_SHOWING))


def described(description):
    return find(app(), lambda o: o.description == description)


def main_frame():
    return find(app(), lambda o: o.getRoleName() == "frame" and o.name.startswith("Kelvo"))


def caption():
    frame = main_frame()
    return frame.name if frame else ""


def keyboard():
    """The keyboard pane's picture, named by its layout ("键盘：五笔字型")."""
    return find(app(), lambda o: o.name.startswith("键盘："))


def status():
    """The clock's figures as a screen reader hears them ("打字时间 0:12，正确字数 5，
    错误字数 0"): time, correct count, wrong count."""
    label = described("时间与字数")
    spoken = re.fullmatch(r"打字时间 (\S+)，正确字数 (\d+)，错误字数 (\d+)", label.name) if label else None
    return list(spoken.groups()) if spoken else []


def stop_exercise():
    """Esc, then 终止 in the stop prompt: the exercise stops and the window has the keys."""
    keys("Escape")
    wait_for("the stop prompt", lambda: named("终止(Q)", "push button"))
    keys("alt+q")
    wait_for("the stop", lambda: caption().endswith(" - 停止"))
    focus_main()


def expect_counts(right, wrong, what, timeout=6.0):
    """The clock shows `right` and `wrong` (it refreshes each second; a busy machine may
    take longer to take the typed keys) within `timeout`, or the test fails."""
    end = time.time() + timeout
    while True:
        counts = status()
        if counts[1:] == [str(right), str(wrong)]:
            return counts
        if time.time() > end:
            fail(f"{what} the counts read {counts}")
        time.sleep(0.2)


def click(accessible, dx=None, dy=None):
    """A click at `dx`, `dy` into it (its middle by default), as the mouse does."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x = e.x + (e.width // 2 if dx is None else dx)
    y = e.y + (e.height // 2 if dy is None else dy)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.3)


def due_items(count):
    """The next `count` items of a practice, the one due first."""
    text = named("示范文本", "text").queryText()
    start, _ = text.getSelection(0)
    return text.getText(start, text.characterCount).split()[:count]


def model_selection():
    text = named("示范文本", "text").queryText()
    start, end = text.getSelection(0)
    return text.getText(start, end)


def ime_index(name):
    """The catalogue index of the method whose definition file ends with name."""
    listing = subprocess.run([os.path.join(HOME, "kelvo-ime"), "--home", HOME, "list"],
                             capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        index, _, path = line.split("\t")
        if path.endswith(name):
            return index
    fail(f"no {name} in the catalogue")


def wait_for_display(timeout=20.0):
    """The virtual display answers: a program started before it would find no screen."""
    end = time.time() + timeout
    while time.time() < end:
        if subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True).returncode == 0:
            return
        time.sleep(0.2)
    fail(f"the display {os.environ.get('DISPLAY')} does not answer")


PUNCTUATION_KEYS = {"，": "comma", "。": "period", "：": "colon", "；": "semicolon",
                    "、": "backslash", "？": "question", "！": "exclam"}


def kelvo_ime(ime, *args):
    return subprocess.run([os.path.join(HOME, "kelvo-ime"), "--home", HOME, "--ime", ime, *args],
                          capture_output=True, text=True, check=True).stdout.splitlines()


def code_keys(character, ime):
    """The X key names that type `character` with the internal input method `ime`: its
    code, the page moves to it, its digit; a Chinese punctuation mark by its ASCII key."""
    if character in PUNCTUATION_KEYS:
        return [PUNCTUATION_KEYS[character]]
    code = kelvo_ime(ime, "lookup", character)[1]
    if not code:
        fail(f"no code for {character!r}")
    pages = kelvo_ime(ime, "candidates", code, *["down"] * 30)
    for moves, page in enumerate(pages):
        line = page.split("\t")[3]
        for digit, text in re.findall(r" (\d):([^\x00-\x7f]+)", line):
            if text == character:
                return list(code) + ["Next"] * moves + [digit]
    fail(f"{character!r} is not among the candidates of {code!r}")


def type_whole_article(ime, shot_at=None, shot_name=None):
    """Types the open article to its end by the codes of the internal input method `ime`,
    waits for the task-finished prompt and checks that nothing was counted wrong; returns
    the article. A screenshot `shot_name` is taken at character `shot_at`."""
    model = named("示范文本", "text").queryText()
    article = model.getText(0, model.characterCount)
    if not article or "，" not in article:
        fail(f"the article reads {article!r}")
    for n, character in enumerate(article):
        if n == shot_at:
            shot(shot_name)
        if named("你已完成本次任务，是否继续打字？"):
            fail(f"the task ended early, at {n} of {len(article)}")
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "15",
                        *code_keys(character, ime)], check=True)
    wait_for("the task-finished prompt", lambda: named("你已完成本次任务，是否继续打字？"))
    expect_counts(len(article), 0, f"after the whole article of {len(article)} characters")
    return article


def type_codes(text, ime):
    for character in text:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "15",
                        *code_keys(character, ime)], check=True)


FCITX5_PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM={method}

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name={method}
Layout=

[GroupOrder]
0=Default
"""


def start_fcitx5(method="pinyin"):
    """The desktop's input method: fcitx5 with a configuration of its own, `method`
    (pinyin, or wbx for 五笔字型) in its group and active in every new input field.
    Programs started afterwards with QT_IM_MODULE=fcitx type through it."""
    wait_for_display()
    config = tempfile.mkdtemp()
    os.makedirs(os.path.join(config, "fcitx5"))
    with open(os.path.join(config, "fcitx5", "profile"), "w") as profile:
        profile.write(FCITX5_PROFILE.format(method=method))
    with open(os.path.join(config, "fcitx5", "config"), "w") as behaviour:
        behaviour.write("[Behavior]\nActiveByDefault=True\nShareInputState=No\n")
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=tempfile.mkdtemp())
    process = subprocess.Popen(["fcitx5", "-r", "--verbose", "default=2"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # It is ready once it owns its name on the session bus.
    wait_for("fcitx5 on the session bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
         "org.freedesktop.DBus.NameHasOwner", "string:org.fcitx.Fcitx5"],
        capture_output=True, text=True).stdout.strip().endswith("true"), timeout=20)
    return process


def start_ibus(engine):
    """The desktop's input method: an IBus daemon of its own (its own address, file and
    home, away from the user's) with `engine` (libpinyin, table:wubi-jidian86 ...) for
    every input field and no panel of its own. Programs started with
    QT_IM_MODULE=ibus and its `address_file` type through it."""
    wait_for_display()
    home = tempfile.mkdtemp()
    address_file = os.path.join(home, "address")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), GSETTINGS_BACKEND="memory",
               IBUS_ADDRESS_FILE=address_file)
    process = subprocess.Popen(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                f"--address=unix:path={os.path.join(home, 'socket')}"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Ready once it answers on its address with the engine set ("ibus engine NAME" says
    # it failed even when it did not).
    def engine_set():
        subprocess.run(["ibus", "engine", engine], env=env, capture_output=True)
        return subprocess.run(["ibus", "engine"], env=env, capture_output=True,
                              text=True).stdout.strip() == engine
    wait_for(f"IBus with {engine}", engine_set, timeout=20)
    process.env = env
    process.address_file = address_file
    return process


class CandidateWindow:
    """The candidates the desktop's input method shows, read by a panel of our own
    (candidate_panel.py) as a learner reads its window, so that a test picks a word by
    its digit. `method`: "ibus" (with the daemon's `env`) or "fcitx5" (started first)."""

    def __init__(self, method, env=None):
        import threading
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "candidate_panel.py"),
             method], stdout=subprocess.PIPE, text=True, env=env or os.environ)
        if self.process.stdout.readline().strip() != "ready":
            fail(f"the {method} candidate panel did not start")
        self.lock = threading.Lock()
        self.page, self.changed = [], time.time()
        # fcitx5's pinyin lets Page Down pass here and pages with "=", which IBus's types.
        self.next_page = "equal" if method == "fcitx5" else "Next"
        # IBus's libpinyin ends the composition at an apostrophe: syllables run together.
        self.syllable_break = "'" if method == "fcitx5" else ""
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        import json
        for line in self.process.stdout:
            with self.lock:
                self.page, self.changed = json.loads(line)["page"], time.time()

    def settled(self, quiet=0.6):
        """The page shown once the method has stopped changing it."""
        end = time.time() + 10
        while time.time() < end:
            with self.lock:
                page, still = list(self.page), time.time() - self.changed
            if page and still >= quiet:
                return page
            time.sleep(0.1)
        return []

    def closed(self, timeout=5):
        """Whether the method has put its candidates away (its composition ended) within
        `timeout` seconds."""
        def empty():
            with self.lock:
                return not self.page
        return wait_for_quietly(empty, timeout)

    def pick(self, text):
        """Presses the digit of `text` among the shown candidates, paging on to it."""
        for _ in range(12):
            page = self.settled()
            if text in page:
                keys(str(page.index(text) + 1))
                return
            with self.lock:
                before = self.changed
            keys(self.next_page)
            end = time.time() + 3
            while time.time() < end and self.changed == before:
                time.sleep(0.05)
            if self.changed == before:
                break  # no page after this one
        fail(f"{text!r} is not among the candidates the method offers (last shown: {page})")

    def kill(self):
        self.process.kill()


def pinyin(word):
    """The word's pinyin as 全拼's table spells it (a phrase's own: 重新 is chongxin)."""
    ime = ime_index("pinyin.ini")
    code = kelvo_ime(ime, "lookup", word)[1]
    return code or "".join(kelvo_ime(ime, "lookup", c)[1] for c in word)


def pick_word(word, candidates):
    """Through the desktop's pinyin: the word's pinyin, then the word by its digit."""
    subprocess.run(["xdotool", "type", "--delay", "60", pinyin(word)], check=True)
    candidates.pick(word)


def parts_plainly(first, second):
    """Whether pinyin `first` + `second` run together part only where they meet: the
    second starts with a consonant that cannot end the first (xian is also xi'an)."""
    return second[0] not in "aeiouvngr"


def expected_counts(typed, model):
    right = sum(1 for a, b in zip(typed, model) if a == b)
    return right, len(typed) - right


def practise_by_digits(menu, what, candidates, tag):
    """The first topic of a practice menu through the desktop's pinyin: two items picked
    one by one, then two composed in one go, each picked by its digit (the method holds
    the first and commits both at once): every item passes. Returns the two."""
    keys(menu)
    keys("Return")
    wait_for(f"the {what}", lambda: caption().endswith("练习"))
    focus_main()
    right = 0  # the counts are of characters
    for _ in range(2):
        item = due_items(1)[0]
        pick_word(item, candidates)
        right += len(item)
    expect_counts(right, 0, f"after two items of the {what} picked one by one,")
    first, second = due_items(2)
    # Without a mark between syllables, a pair is composed in one go only where its pinyin
    # parts one way (not xi+an): the items before such a pair are picked one by one.
    while not candidates.syllable_break and not parts_plainly(pinyin(first), pinyin(second)):
        pick_word(first, candidates)
        right += len(first)
        first, second = due_items(2)
    subprocess.run(["xdotool", "type", "--delay", "60",
                    pinyin(first) + candidates.syllable_break + pinyin(second)], check=True)
    candidates.pick(first)   # a part of the pinyin: held, the rest still composed
    candidates.pick(second)  # the rest: the two committed at once
    right += len(first + second)
    expect_counts(right, 0, f"after {first}{second} committed at once in the {what},")
    shot(f"{tag}-{what.replace(' ', '-')}")
    stop_exercise()
    return first + second


def start_kelvo(settings, **env_extra):
    """Starts the program with a fresh settings file holding `settings` (INI text);
    `env_extra` adds to its environment."""
    wait_for_display()
    config = tempfile.mkdtemp()
    os.makedirs(os.path.join(config, "KelvoType"))
    with open(os.path.join(config, "KelvoType", "KelvoType.ini"), "w") as ini:
        ini.write(settings)
    data = tempfile.mkdtemp()  # the learning history, away from the user's own
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=data,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **env_extra)
    # A display that has just come up may still refuse the first client now and then:
    # a program that exits at once (it found no screen) is started again.
    for _ in range(3):
        process = subprocess.Popen([KELVO, "--home", HOME], env=env)
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            break
        print(f"the program ended at once (status {process.returncode}); starting it again")
        wait_for_display()
    process.settings_file = os.path.join(config, "KelvoType", "KelvoType.ini")
    process.history_file = os.path.join(data, "KelvoType", "history.sqlite")
    return process


def type_into_field(text):
    """Types `text` into the field that has the focus, again while the field does not read
    it (a key lost on a loaded machine, or typed before the field took the focus)."""
    wait_for("a field with the focus", lambda: focused_text() is not None)
    for _ in range(3):
        keys("ctrl+a")
        type_text(text)
        if wait_for_quietly(lambda: focused_text() == text, 2):
            return
    fail(f"the field reads {focused_text()!r}, not {text!r}")


def open_article(name, typer=type_into_field):
    """文章录入(&F) -> 内部对照: the file dialog, an article of Samples/ by its name
    (or any file by its whole path), typed by `typer`."""
    keys("alt+f")
    keys("Return")
    wait_for("the file dialog", lambda: find(app(), lambda o: o.getRoleName() == "dialog"))
    wait_for("the file name field", lambda: focused_text() is not None)
    typer(os.path.join(HOME, "Samples", name))
    keys("Return")
    wait_for("the article", lambda: caption().endswith("内部对照练习"))
    focus_main()


def start_internal_test(user, path, minutes=None, typer=type_into_field, start=True):
    """文章录入 -> 内部测试 under `user` on the article at `path` (typed by `typer`), for
    `minutes` when given, up to the running test (`start`) or to the message that waits
    for Enter before it."""
    keys("alt+f")
    keys("p")
    wait_for("the test dialog", lambda: shown_dialog("速度测试：填写资料..."))
    type_into_field(user)  # replaces the login name
    if minutes is not None:
        keys("Tab", "Tab")
        type_into_field(str(minutes))
    keys("Return")
    wait_for("the file dialog", lambda: find(app(), lambda o: o.getRoleName() == "dialog"
                                             and o.name != "速度测试：填写资料..."))
    wait_for("the file name field", lambda: focused_text() is not None)
    typer(path)
    keys("Return")
    wait_for("the ready message", lambda: named("准备好后按 Enter 开始测试"))
    if not start:
        return
    keys("Return")
    wait_for("the test", lambda: caption().endswith("内部测试"))
    focus_main()
