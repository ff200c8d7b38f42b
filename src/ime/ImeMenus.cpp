#include "ImeMenus.h"

#include "core/exercise/ExerciseState.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "exercise/Exercises.h"
#include "keyboard/KeyboardPane.h"
#include "platform/QtText.h"
#include "shell/MainMenu.h"
#include "shell/MainPanes.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

namespace kelvo::imeui {

using platform::toQString;

ImeMenus::ImeMenus(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
                   ime::IMEDriver& engine, exercise::ExerciseState& state,
                   exercise::Exercises& exercises, keyboard::KeyboardPane& keyboard,
                   ime::InternalInput& input, Wiring wiring)
    : window_(window), menu_(menu), panes_(panes), engine_(engine), state_(state),
      exercises_(exercises), keyboard_(keyboard), input_(input), wiring_(std::move(wiring)) {
    QObject::connect(menu_.MnuCode, &platform::MenuItemArray::triggered, &window_,
                     [this](int i) { startCharacters(i); });
    QObject::connect(menu_.MnuMulCode, &platform::MenuItemArray::triggered, &window_,
                     [this](int i) { startPhrases(i); });
    QObject::connect(menu_.MnuImeName, &platform::MenuItemArray::triggered, &window_,
                     [this](int i) {
                         // The menu flips a check mark by itself; the ticks are the command's to
                         // move.
                         if (QAction* item = menu_.MnuImeName->item(i))
                             item->setChecked(!item->isChecked());
                         switchTo(i);
                     });
}

void ImeMenus::fillTopics(bool characters) {
    platform::MenuItemArray& items = characters ? *menu_.MnuCode : *menu_.MnuMulCode;
    const int total = characters ? engine_.CodesMsgTotal() : engine_.WordMsgTotal();
    // Item i is always topic i, hidden topics included.
    for (int i = 0; i <= total; ++i) {
        QAction* item = items.item(i);
        platform::setCaption(
            item, toQString(characters ? engine_.CodesCaption(i) : engine_.WordCaption(i)));
        item->setVisible(characters ? engine_.CodesVisible(i) : engine_.WordVisible(i));
        items.create(i + 1);
    }
    if (total >= 0) items.remove(total + 1);
}

void ImeMenus::LoadIMEMenu() {
    shell::setMenuShown(menu_.MnuWord1, false);
    shell::setMenuShown(menu_.MnuWord2, false);
    menu_.MnuCode->item(0)->setVisible(false);
    for (platform::MenuItemArray* items : {menu_.MnuCode, menu_.MnuMulCode})
        for (int i = items->highestIndex(); i > 0; --i)
            items->remove(i);
    fillTopics(true);
    fillTopics(false);
    shell::setMenuShown(menu_.MnuWord1, engine_.CodesMsgTotal() >= 0);
    shell::setMenuShown(menu_.MnuWord2, engine_.WordMsgTotal() >= 0);

    const bool offered = engine_.MaxCode() != 0 && engine_.OpenIME();
    menu_.MnuIme->setChecked(offered);
    input_.InternalIMEOn = offered;
    panes_.imeHeight = offered ? 399 : 0;
    menu_.MnuIme->setVisible(offered);
    panes_.Label4->setVisible(offered);
    menu_.MnuSet->setVisible(engine_.MaxCode() != 0);

    keyboard_.selectLayoutFor(toQString(engine_.IMEName()));
    exercises_.StopInPut();
    exercises_.showCaption();
}

void ImeMenus::switchTo(int index) {
    if (index == engine_.IMEFileIndex) return;
    if (state_.WriteMode == exercise::Characters || state_.WriteMode == exercise::Phrases) {
        wiring_.sendEscape();
        if (state_.WriteMode != exercise::NoExercise) return; // the learner chose to go on
    }
    if (QAction* old = menu_.MnuImeName->item(engine_.IMEFileIndex)) old->setChecked(false);
    if (QAction* chosen = menu_.MnuImeName->item(index)) chosen->setChecked(true);
    engine_.IMEFileIndex = index;
    engine_.LoadIME();
    LoadIMEMenu();
    window_.activateWindow();
    window_.setFocus();
}

bool ImeMenus::internalIMEOn() const {
    return input_.InternalIMEOn;
}

void ImeMenus::toggle() {
    menu_.MnuIme->setChecked(!menu_.MnuIme->isChecked());
    input_.InternalIMEOn = menu_.MnuIme->isChecked();
    // A pending code stays pending for when the method is switched on again.
    panes_.imeHeight = input_.InternalIMEOn ? 390 : 0;
    wiring_.relayout();
}

void ImeMenus::startCharacters(int topic) {
    state_.TaskTitle = platform::toU16(menu_.MnuCode->item(topic)->text()) + u"练习";
    exercises_.InitWrite(exercise::Characters, engine_.CodesIndex(topic), topic);
}

void ImeMenus::startPhrases(int topic) {
    state_.TaskTitle = platform::toU16(menu_.MnuMulCode->item(topic)->text()) + u"练习";
    exercises_.InitWrite(exercise::Phrases, engine_.WordIndex(topic), topic);
}

} // namespace kelvo::imeui
