/*
 * Builds the input method's menus once and keeps them in step with the engine. It fills the
 * character and phrase topic lists from the engine's captions and visibility, lists the
 * catalogue's methods with the current one ticked, and turns the internal method on or off. The
 * constructor routes the item arrays' triggers and the F4 item to the start, switch and toggle
 * commands. Switching sets the engine's file index, reloads the method, rebuilds the menus through
 * LoadIMEMenu and reports that load's problems. The on/off state lives in the status bar's input
 * as InternalIMEOn, and the F4 tick and the bar's height follow it.
 */
#include "ImeMenus.h"

#include "ImeStatusBar.h"
#include "core/exercise/ExerciseControl.h"
#include "core/ime/IMEDriver.h"
#include "platform/Desktop.h"
#include "platform/MenuBuilding.h"
#include "platform/MenuItemArray.h"
#include "platform/QtText.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>

// reportProblems logs each problem in a method file under this category, with the file's name.
Q_LOGGING_CATEGORY(lcIme, "kelvo.ime")

namespace kelvo::imeui {

using platform::toQString;

namespace {

// Every menu and the F4 item start hidden. LoadIMEMenu and listMethods show them once a method is
// loaded.
ImeMenuItems makeMenus(QWidget& owner) {
    using platform::MenuItemArray;
    ImeMenuItems m{};
    m.MnuWord1 = platform::newMenu(&owner, "MnuWord(1)", "单字练习(&O)");
    // Offered by a method whose items are typed as their keys (指法练习).
    m.MnuFingeringDrill = platform::addItem(m.MnuWord1, "MnuFingeringDrill", "智能指法(&Z)");
    m.MnuFingeringDrill->setToolTip(
        QStringLiteral("从基准键 F J D K 练起，每个键都又快又准了才加下一个键"));
    m.MnuFingeringDrill->setVisible(false);
    platform::addSeparator(m.MnuWord1, "MnuLine");
    m.MnuCode = new MenuItemArray(m.MnuWord1, QStringLiteral("MnuCode"), m.MnuWord1);
    platform::setMenuShown(m.MnuWord1, false);

    m.MnuWord2 = platform::newMenu(&owner, "MnuWord(2)", "词组练习(&M)");
    platform::addSeparator(m.MnuWord2, "MnuLine1");
    m.MnuMulCode = new MenuItemArray(m.MnuWord2, QStringLiteral("MnuMulCode"), m.MnuWord2);
    platform::setMenuShown(m.MnuWord2, false);

    m.MnuIme = platform::newItem(&owner, "MnuIme", "内部输入法", QKeySequence(Qt::Key_F4));
    m.MnuIme->setCheckable(true);
    // The tick is provisional: LoadIMEMenu sets it from the loaded method.
    m.MnuIme->setChecked(true);
    m.MnuIme->setVisible(false);

    m.MnuIMESet = platform::newMenu(&owner, "MnuIMESet", "练习主题(&I)");
    platform::addSeparator(m.MnuIMESet, "lin");
    m.MnuImeName = new MenuItemArray(m.MnuIMESet, QStringLiteral("MnuImeName"), m.MnuIMESet);
    platform::setMenuShown(m.MnuIMESet, false);
    return m;
}

} // namespace

ImeMenus::ImeMenus(QWidget& menuOwner, QAction& settingsItem, ime::IMEDriver& engine,
                   const exercise::ExerciseState& state, exercise::ExerciseControl& exercises,
                   ImeStatusBar& bar, Wiring wiring)
    : items_(makeMenus(menuOwner)), settingsItem_(settingsItem), engine_(engine), state_(state),
      exercises_(exercises), bar_(bar), wiring_(std::move(wiring)) {
    // The index an item array reports is used directly as the topic number, because fillTopics
    // keeps item i as topic i.
    connect(items_.MnuCode, &platform::MenuItemArray::triggered, this,
            [this](int i) { startCharacters(i); });
    connect(items_.MnuMulCode, &platform::MenuItemArray::triggered, this,
            [this](int i) { startPhrases(i); });
    connect(items_.MnuImeName, &platform::MenuItemArray::triggered, this, [this](int i) {
        // The menu flips a check mark by itself; the ticks are the command's to move.
        if (QAction* item = items_.MnuImeName->item(i)) item->setChecked(!item->isChecked());
        switchTo(i);
    });
    connect(items_.MnuIme, &QAction::triggered, this, [this] {
        // Qt has already flipped the tick of a checkable action before triggered fires. Flipping
        // it back here lets toggle's own flip make the single net change.
        items_.MnuIme->setChecked(!items_.MnuIme->isChecked());
        toggle();
    });
}

// Walks topics 0 through the engine's total inclusive, so a total of -1 means no topics. Each pass
// captions item i and creates item i+1 for the next pass. For a total of 2, items 0 to 2 are
// filled and the spare item 3 is then removed.
void ImeMenus::fillTopics(bool characters) {
    platform::MenuItemArray& items = characters ? *items_.MnuCode : *items_.MnuMulCode;
    const int total = characters ? engine_.CodesMsgTotal() : engine_.WordMsgTotal();
    // Item i is always topic i, hidden topics included.
    for (int i = 0; i <= total; ++i) {
        QAction* item = items.item(i);
        platform::setCaption(
            item, toQString(characters ? engine_.CodesCaption(i) : engine_.WordCaption(i)));
        item->setVisible(characters ? engine_.CodesVisible(i) : engine_.WordVisible(i));
        items.create(i + 1);
    }
    // With a total of -1 nothing is removed and item 0 stays as it was. LoadIMEMenu keeps the menu
    // hidden in that case.
    if (total >= 0) items.remove(total + 1);
}

// Order matters. The menus are hidden and every item above 0 is dropped before refilling, so no
// topic of the previous method lingers. Each menu is then shown only if its total is at least 0.
void ImeMenus::LoadIMEMenu() {
    platform::setMenuShown(items_.MnuWord1, false);
    platform::setMenuShown(items_.MnuWord2, false);
    // Hidden so that a method without character topics leaves no stale item 0. fillTopics sets its
    // visibility again when topics exist.
    items_.MnuCode->item(0)->setVisible(false);
    // Removal runs from the highest index down to 1. Item 0 is kept and reused by fillTopics.
    for (platform::MenuItemArray* items : {items_.MnuCode, items_.MnuMulCode})
        for (int i = items->highestIndex(); i > 0; --i)
            items->remove(i);
    fillTopics(true);
    fillTopics(false);
    platform::setMenuShown(items_.MnuWord1, engine_.CodesMsgTotal() >= 0);
    platform::setMenuShown(items_.MnuWord2, engine_.WordMsgTotal() >= 0);
    // The drill types keys: a method whose items are typed as their codes.
    items_.MnuFingeringDrill->setVisible(engine_.MaxCode() != 0 && !engine_.OpenIME() &&
                                         engine_.CodesMsgTotal() >= 0);

    // The internal method is offered only for a method with codes (MaxCode non-zero) that opens
    // it. This one value drives the F4 tick, InternalIMEOn, the bar's height, the F4 item's
    // visibility and the switch label together.
    const bool offered = engine_.MaxCode() != 0 && engine_.OpenIME();
    items_.MnuIme->setChecked(offered);
    bar_.input().InternalIMEOn = offered;
    bar_.setOpen(offered ? kBarHeightLoaded : 0);
    items_.MnuIme->setVisible(offered);
    if (wiring_.showSwitchLabel) wiring_.showSwitchLabel(offered);
    settingsItem_.setVisible(engine_.MaxCode() != 0);

    if (wiring_.selectKeyboardFor) wiring_.selectKeyboardFor(engine_.IMEName());
    // Stopping also names the method and the task in the window caption.
    exercises_.StopInPut();
}

// Uses the same grow-then-trim walk as fillTopics, over methods 0 through IMECount inclusive. It
// then ticks the item at the engine's IMEFileIndex and shows the F4 item and the methods' menu.
void ImeMenus::listMethods() {
    platform::MenuItemArray& names = *items_.MnuImeName;
    for (int i = 0; i <= engine_.IMECount(); ++i) {
        QAction* item = names.item(i);
        platform::setCaption(item, platform::toQString(engine_.PrIMEName(i)));
        item->setCheckable(true);
        item->setVisible(true);
        names.create(i + 1);
    }
    names.remove(engine_.IMECount() + 1);
    names.item(engine_.IMEFileIndex)->setChecked(true);
    items_.MnuIme->setVisible(true);
    platform::setMenuShown(items_.MnuIMESet, true);
}

// Choosing the method already in use does nothing. If requestStop returns false the switch is
// abandoned, and no tick or index changes.
void ImeMenus::switchTo(int index) {
    if (index == engine_.IMEFileIndex) return;
    // A character or phrase practice is asked about; the learner may go on with it.
    if (state_.isItemPractice() && !exercises_.requestStop()) return;
    // The old tick is found through the engine's current index, so it must be cleared before that
    // index is overwritten.
    if (QAction* old = items_.MnuImeName->item(engine_.IMEFileIndex)) old->setChecked(false);
    if (QAction* chosen = items_.MnuImeName->item(index)) chosen->setChecked(true);
    // The new index is set before LoadIME is called, and LoadIMEMenu runs only after it, so the
    // menus are rebuilt from what was just loaded.
    engine_.IMEFileIndex = index;
    if (wiring_.methodChosen) wiring_.methodChosen(index);
    engine_.LoadIME();
    LoadIMEMenu();
    // Only this load's problems are reported here; catalogue problems are left out.
    reportProblems(false);
    if (wiring_.focusWindow) wiring_.focusWindow();
}

// Collects the description of each problem into one message and logs each with its file. Nothing
// is shown when there are no problems or when tellLearner is not wired.
void ImeMenus::reportProblems(bool withCatalogue) {
    engine_.loadTable(); // its problems are known once it is read
    QStringList lines;
    auto add = [&lines](const std::vector<ime::MethodProblem>& problems) {
        for (const ime::MethodProblem& p : problems) {
            const QString line = toQString(ime::describe(p));
            qCWarning(lcIme).noquote() << QString::fromStdString(p.file) << line;
            lines << line;
        }
    };
    // When asked for, catalogue problems come before the load's problems.
    if (withCatalogue) add(engine_.CatalogueProblems());
    add(engine_.LoadProblems());
    if (lines.isEmpty() || !wiring_.tellLearner) return;
    wiring_.tellLearner(QStringLiteral("输入法文件有问题：\n\n") + lines.join(QLatin1Char('\n')));
}

bool ImeMenus::internalIMEOn() const {
    return bar_.input().InternalIMEOn;
}

// Flips the F4 tick and makes InternalIMEOn follow it. The bar opens at kBarHeightToggled when on
// and closes to 0 when off.
void ImeMenus::toggle() {
    items_.MnuIme->setChecked(!items_.MnuIme->isChecked());
    bar_.input().InternalIMEOn = items_.MnuIme->isChecked();
    // A pending code stays pending for when the method is switched on again; the notice
    // that two methods compose at once has no cause once Kelvo's is off.
    if (!bar_.input().InternalIMEOn) bar_.clearSystemImeNotice();
    bar_.setOpen(bar_.input().InternalIMEOn ? kBarHeightToggled : 0);
    // Switching Kelvo's method off is meant for the desktop's: said once, after the key,
    // when that one cannot reach the window.
    if (!bar_.input().InternalIMEOn && !unreachableTold_ && wiring_.tellLearner &&
        platform::desktopMethodUnreachable()) {
        // Set before the message is queued, so later toggles in this ImeMenus never queue it
        // again.
        unreachableTold_ = true;
        // A zero-delay single shot runs the message from the event loop once the current event
        // returns, instead of inside the key or click handler.
        QTimer::singleShot(0, this, [this] {
            wiring_.tellLearner(QStringLiteral(
                "Kelvo 运行在 Wayland 下，但没有设置输入法模块：系统输入法（fcitx5、IBus）可能"
                "打不进 Kelvo。请这样启动 Kelvo：\n\nQT_IM_MODULE=fcitx kelvo\n\n（用 IBus 的把 "
                "fcitx 换成 ibus。）按 F4 可以换回 Kelvo 自带的输入法。"));
        });
    }
}

// The topic number is the item's index. The exercise gets the engine's codes index for that topic
// and a title made from its caption plus 练习.
void ImeMenus::startCharacters(int topic) {
    exercises_.InitWrite(exercise::Kind::Characters, engine_.CodesIndex(topic), topic,
                         engine_.CodesCaption(topic) + u"练习");
}

// Same as startCharacters, but with the engine's phrase index and caption for the topic.
void ImeMenus::startPhrases(int topic) {
    exercises_.InitWrite(exercise::Kind::Phrases, engine_.WordIndex(topic), topic,
                         engine_.WordCaption(topic) + u"练习");
}

} // namespace kelvo::imeui
