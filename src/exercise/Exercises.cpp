#include "Exercises.h"

#include "core/exercise/ExerciseState.h"
#include "core/ime/IMEDriver.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "shell/MainMenu.h"
#include "shell/MainPanes.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace kelvo::exercise {

Exercises::Exercises(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
                     ExerciseState& state, ime::IMEDriver& engine, std::function<void()> relayout)
    : window_(window), menu_(menu), panes_(panes), state_(state), engine_(engine),
      relayout_(std::move(relayout)) {}

void Exercises::InitWrite(int /*kind*/, int /*mode*/, int /*topic*/) {}

void Exercises::StopInPut() {
    engine_.PrCurrentCode(u"");
    panes_.LblDisIME->clear();
    panes_.CmdIME->setText(QString());
    state_.TaskTitle = u"停止";
    state_.WriteMode = NoExercise;
    state_.TestMode = 0;
    state_.ElapsedSecs = 0;
    menu_.MnuCurrHelp->setVisible(false);
    panes_.TextDisp->hide();
    panes_.TextDisp->clear();
    panes_.TextInput->hide();
    panes_.TextInput->setMaxLength(0);
    panes_.TextInput->clear();
    panes_.bigDispHeight = 0;
    showCaption();
    menu_.MnuStop->setVisible(false);
    relayout_();
}

void Exercises::showCaption() {
    window_.setWindowTitle(QStringLiteral("KelvoV3.0 全能版 - ") + platform::toQString(engine_.IMEName()) +
                           QStringLiteral(" - ") + platform::toQString(state_.TaskTitle));
}

} // namespace kelvo::exercise
