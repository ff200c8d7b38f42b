import sys, time
sys.argv = [sys.argv[0]] + sys.argv[1:]
from driver import *
kelvo = start_kelvo("[Set]\nIMEFileIndex=1\n")
try:
    wait_for("the main window", lambda: "五笔" in caption(), timeout=60)
    find_main_window()
    focus_main()
    open_article("周末的菜市场.txt")
    for k in ["m","w","g","s"," ","r"," ","a","w"]:
        keys(k if k != " " else "space")
    time.sleep(1.5)
    shot("look")
finally:
    kelvo.terminate()
