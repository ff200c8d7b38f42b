#pragma once
// The main window's menu bar: every item with its caption, shortcut and state at
// start. Items carry their names as object names, so tests and screen readers can
// find them.

#include "platform/MenuItemArray.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace kelvo::shell {

struct MainMenu {
    explicit MainMenu(QMenuBar* bar);

    QMenu* MnuWord1; // "单字练习(&O)"
    platform::MenuItemArray* MnuCode;
    QAction* MnuFingeringDrill; // "智能指法(&Z)", for code-typing methods
    QMenu* MnuWord2;            // "词组练习(&M)"
    platform::MenuItemArray* MnuMulCode;
    QMenu* mnufile; // "文章录入(&F)"
    QAction* MnuIO3;
    QAction* MnuIO4;
    QAction* mnuSpeedTest12;
    QMenu* MnuFunction; // "功能(&S)"
    QAction* MnuSet;
    QAction* mnuTestResult;
    QAction* MnuHistory;     // 学习记录
    QAction* MnuCodeMarks;   // 编码提示, checked when on
    QAction* MnuFingerZones; // "手指分区(&Z)": the keyboard tinted by finger
    QAction* MnuIme;
    QMenu* MnuShowHelp;
    std::array<QAction*, 3> MnuShow;
    QMenu* MnuLook; // "外观(&A)": 跟随系统, 浅色, 深色, 高对比度, one ticked
    std::array<QAction*, 4> MnuLookItem;
    QMenu* MnuKey;
    platform::MenuItemArray* MnuKeyName;
    QMenu* MnuIMESet;
    platform::MenuItemArray* MnuImeName;
    QAction* MnuArea;
    QAction* MnuExit;
    QMenu* MnuHelp; // "帮助(&H)"
    QAction* MnuCurrHelp;
    QAction* MnuMainHelp;
    QAction* mnuabout;
    QAction* MnuStop;  // top-level, caption set at run time
    QAction* MnuTimer; // top-level, caption set at run time
};

} // namespace kelvo::shell
