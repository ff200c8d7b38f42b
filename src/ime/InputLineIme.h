#pragma once
// The internal input method on the main window's input line: its keys, the code
// button and the candidate line, and the pop-up of the input-method menu when the
// status bar is clicked.

#include "core/ime/InternalInput.h"

#include <QObject>
#include <functional>

namespace kelvo::exercise {
struct ExerciseState;
}
namespace kelvo::shell {
struct MainMenu;
struct MainPanes;
} // namespace kelvo::shell

namespace kelvo::imeui {

class InputLineIme : public QObject, public ime::InputSurface {
    Q_OBJECT
public:
    InputLineIme(shell::MainPanes& panes, shell::MainMenu& menu, ime::IMEDriver& engine,
                 const exercise::ExerciseState& state);

    ime::InternalInput& input() { return input_; }

    std::u16string code() const override;
    void setCode(const std::u16string& code) override;
    void setCandidates(const std::u16string& line) override;
    void insert(std::u16string_view text) override;
    void beep() override;
    bool articleRunning() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void useCodeFont();

    shell::MainPanes& panes_;
    shell::MainMenu& menu_;
    const exercise::ExerciseState& state_;
    ime::InternalInput input_;
    bool codeFontSet_ = false;
};

} // namespace kelvo::imeui
