#pragma once
// The practice-topic menus built from the loaded input method, the internal input
// method's on/off state, and switching to another input method.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace kelvo::exercise {
class ExerciseControl;
struct ExerciseState;
} // namespace kelvo::exercise
namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::platform {
class MenuItemArray;
}

namespace kelvo::imeui {

class ImeStatusBar;

// The menus and items of the input method; these commands make them and are their
// only writer, the window places them.
struct ImeMenuItems {
    QMenu* MnuWord1;                  // "单字练习(&O)"
    platform::MenuItemArray* MnuCode; //   its topics
    QAction* MnuFingeringDrill;       //   智能指法, for a code-typing method
    QMenu* MnuWord2;                  // "词组练习(&M)"
    platform::MenuItemArray* MnuMulCode;
    QAction* MnuIme; // "内部输入法", F4
    platform::MenuItemArray* MnuImeName;
    QMenu* MnuIMESet; // "练习主题(&I)": the methods' menu
};

class ImeMenus : public QObject {
    Q_OBJECT
public:
    struct Wiring {
        // Picks the keyboard layout that suits the input method of that name.
        std::function<void(const std::u16string& imeName)> selectKeyboardFor;
        std::function<void(bool shown)> showSwitchLabel; // "中英文切换:F4"
        std::function<void()> focusWindow;
        // Tells the learner something in a message box of the window.
        std::function<void(const QString&)> tellLearner;
        // The learner chose the method of this catalogue index (the settings keep it).
        std::function<void(int index)> methodChosen;
    };
    // `menuOwner`: the window the menus belong to; `settingsItem`: "基本设置(&S)...",
    // offered for a method with codes.
    ImeMenus(QWidget& menuOwner, QAction& settingsItem, ime::IMEDriver& engine,
             const exercise::ExerciseState& state, exercise::ExerciseControl& exercises,
             ImeStatusBar& bar, Wiring wiring);

    const ImeMenuItems& menuItems() const { return items_; }

    // Rebuilds the topic menus after every load of an input method.
    void LoadIMEMenu();
    // Start-up: the catalogue's methods listed in their menu, the chosen one ticked.
    void listMethods();
    // The command of MnuImeName(i).
    void switchTo(int index);
    // MnuIme, F4 and a click on Label4: the internal input method on or off.
    void toggle();
    // The commands of the topic items.
    void startCharacters(int topic);
    void startPhrases(int topic);

    bool internalIMEOn() const;

    // Tells the learner, once, what is wrong with the method files: the ones left out
    // of the catalogue (at start) and the last load's. Each also goes to the "kelvo.ime"
    // log.
    void reportProblems(bool withCatalogue);

private:
    void fillTopics(bool characters);

    ImeMenuItems items_;
    QAction& settingsItem_;
    ime::IMEDriver& engine_;
    const exercise::ExerciseState& state_;
    exercise::ExerciseControl& exercises_;
    ImeStatusBar& bar_;
    Wiring wiring_;
    bool unreachableTold_ = false; // the desktop's method cannot reach the window (said)
};

} // namespace kelvo::imeui
