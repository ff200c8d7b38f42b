#pragma once
// The practice-topic menus built from the loaded input method, the internal input
// method's on/off state, and switching to another input method.

#include <functional>

namespace kelvo::exercise {
class Exercises;
struct ExerciseState;
} // namespace kelvo::exercise
namespace kelvo::ime {
class IMEDriver;
class InternalInput;
} // namespace kelvo::ime
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::shell {
struct MainMenu;
struct MainPanes;
} // namespace kelvo::shell
class QMainWindow;

namespace kelvo::imeui {

class ImeMenus {
public:
    struct Wiring {
        std::function<void()> relayout;
        std::function<void()> sendEscape; // sends Esc to the window and waits
    };
    ImeMenus(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
             ime::IMEDriver& engine, exercise::ExerciseState& state, exercise::Exercises& exercises,
             keyboard::KeyboardPane& keyboard, ime::InternalInput& input, Wiring wiring);

    // Rebuilds the topic menus after every load of an input method.
    void LoadIMEMenu();
    // The command of MnuImeName(i).
    void switchTo(int index);
    // MnuIme, F4 and a click on Label4: the internal input method on or off.
    void toggle();
    // The commands of the topic items.
    void startCharacters(int topic);
    void startPhrases(int topic);

    bool internalIMEOn() const;

private:
    void fillTopics(bool characters);

    QMainWindow& window_;
    shell::MainMenu& menu_;
    shell::MainPanes& panes_;
    ime::IMEDriver& engine_;
    exercise::ExerciseState& state_;
    exercise::Exercises& exercises_;
    keyboard::KeyboardPane& keyboard_;
    ime::InternalInput& input_;
    Wiring wiring_;
};

} // namespace kelvo::imeui
