import os, sys, tempfile, time
from driver import *
PINYIN = ime_index("pinyin.ini")
WUBI = ime_index("wubi86.ini")
look = os.environ["LOOK"]
work = tempfile.mkdtemp()
article = os.path.join(work, "short.txt")
with open(article, "w", encoding="gbk") as f:
    f.write("我们学习中文打字")
kelvo = start_kelvo(f"[Set]\nIMEFileIndex={PINYIN}\nLook={look}\n", KELVO_TEST_CLOCK_SPEED="6")
try:
    wait_for("main", lambda: "全拼" in caption(), timeout=60)
    find_main_window(); focus_main()
    start_internal_test(f"look{look}", article, minutes=1)
    type_codes("我们学", PINYIN)
    type_codes("中", PINYIN)
    wait_for("time up", lambda: caption().endswith(" - 停止"), timeout=60)
    focus_main()
    keys("alt+s"); keys("r")
    wait_for("results", lambda: shown_dialog("测试成绩"))
    keys("Down"); time.sleep(0.5)
    shot(f"look{look}-results")
    keys("Escape"); focus_main()
    keys("alt+s"); keys("l")
    wait_for("history", lambda: shown_dialog("学习记录")); time.sleep(1)
    shot(f"look{look}-history")
    keys("Escape"); focus_main()
    keys("alt+h"); keys("a"); time.sleep(1)
    shot(f"look{look}-about")
    keys("Escape"); focus_main()
    print("done")
finally:
    kelvo.kill()
