#pragma once
// The main window's menu bar: the window's own items with their captions, shortcuts
// and state at start, and where the parts' menus go among them. The parts make and
// write their own; the fields below only say where each was placed.

#include "platform/MenuItemArray.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kelvo::exercise {
struct ExerciseMenuItems;
}
namespace kelvo::imeui {
struct ImeMenuItems;
}
namespace kelvo::keyboard {
struct KeyboardMenuItems;
}

namespace kelvo::shell {

struct MainMenu {
    // Makes the window's own items, placed nowhere yet.
    explicit MainMenu(QWidget* owner);
    // Fills the bar: the parts' menus among the window's items, in the bar's order.
    void place(QMenuBar* bar, const imeui::ImeMenuItems& ime,
               const exercise::ExerciseMenuItems& exercises,
               const keyboard::KeyboardMenuItems& keyboard);

    // The parts' (set by `place`).
    QMenu* MnuWord1 = nullptr; // "单字练习(&O)"
    platform::MenuItemArray* MnuCode = nullptr;
    QAction* MnuFingeringDrill = nullptr; // "智能指法(&Z)", for code-typing methods
    QMenu* MnuWord2 = nullptr;            // "词组练习(&M)"
    platform::MenuItemArray* MnuMulCode = nullptr;
    QMenu* mnufile = nullptr; // "文章录入(&F)"
    QAction* MnuIO3 = nullptr;
    QAction* MnuIO4 = nullptr;
    QAction* mnuSpeedTest12 = nullptr;
    QAction* MnuIme = nullptr;
    QMenu* MnuKey = nullptr;
    platform::MenuItemArray* MnuKeyName = nullptr;
    QMenu* MnuIMESet = nullptr;
    platform::MenuItemArray* MnuImeName = nullptr;
    QAction* MnuCurrHelp = nullptr;
    QAction* MnuStop = nullptr;  // top-level, caption set at run time
    QAction* MnuTimer = nullptr; // top-level, caption set at run time

    // The window's own.
    QMenu* MnuFunction; // "功能(&S)"
    QAction* MnuSet;
    QAction* mnuTestResult;
    QAction* MnuHistory;     // 学习记录
    QAction* MnuCodeMarks;   // 编码提示, checked when on
    QAction* MnuItemNotes;   // 音节提示: a drill's item with its syllable, checked when on
    QAction* MnuFingerZones; // "手指分区(&Z)": the keyboard tinted by finger
    QMenu* MnuShowHelp;
    std::array<QAction*, 3> MnuShow;
    QMenu* MnuLook; // "外观(&A)": 跟随系统, 浅色, 深色, 高对比度, one ticked
    std::array<QAction*, 4> MnuLookItem;
    QAction* MnuArea;
    QAction* MnuExit;
    QMenu* MnuHelp; // "帮助(&H)"
    QAction* MnuMainHelp;
    QAction* mnuabout;
};

} // namespace kelvo::shell
