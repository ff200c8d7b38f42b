/*
 * Builds the main window's menu bar in two steps. The constructor makes the window's own menus and
 * items, each with an object name, a caption with its access key and, where given, a shortcut,
 * check state or tooltip. Only the Show and Look items go into their submenus at this point. place
 * then copies the pointers that the ime, exercise and keyboard parts made, fills the Function and
 * Help menus with both kinds and adds everything to the bar. The parts' fields stay null until
 * place has run.
 */
#include "MainMenu.h"

#include "exercise/Exercises.h"
#include "ime/ImeMenus.h"
#include "keyboard/KeyboardPane.h"
#include "platform/MenuBuilding.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <string>

namespace kelvo::shell {

using platform::newItem;
using platform::newMenu;

// Items made with newItem have `owner` as their parent but sit in no menu until place adds them.
MainMenu::MainMenu(QWidget* owner) {
    MnuFunction = newMenu(owner, "MnuFunction", "功能(&S)");
    MnuSet = newItem(owner, "MnuSet", "基本设置(&S)...");
    mnuTestResult = newItem(owner, "mnuTestResult", "测试成绩(&R)...");
    MnuHistory = newItem(owner, "MnuHistory", "学习记录(&L)...");
    MnuCodeMarks = newItem(owner, "MnuCodeMarks", "编码提示(&B)");
    MnuCodeMarks->setCheckable(true);
    MnuCodeMarks->setToolTip(
        QStringLiteral("在文章中标出最省键的打法：一个编码能打出的词组加下划线，底色越深编码越长，"
                       "要选重的字词右上角标出候选序号"));
    MnuItemNotes = newItem(owner, "MnuItemNotes", "音节提示(&Y)");
    MnuItemNotes->setCheckable(true);
    MnuItemNotes->setToolTip(
        QStringLiteral("双拼键位练习（声母、韵母等）时，大字栏在字后写出它的拼音；关掉就只看字打"));
    MnuFingerZones = newItem(owner, "MnuFingerZones", "手指分区(&Z)");
    MnuFingerZones->setCheckable(true);
    MnuFingerZones->setToolTip(QStringLiteral("键盘上的键按手指着色，并写出下一键用哪个手指"));

    MnuShowHelp = newMenu(owner, "MnuShowHelp", "显示(&D)");
    // Unlike the items above, the three Show items go straight into their submenu, with F2, F3 and
    // F8 as shortcuts.
    MnuShow[0] =
        platform::addItem(MnuShowHelp, "MnuShow(0)", "键盘窗口(&K)", QKeySequence(Qt::Key_F2));
    MnuShow[1] =
        platform::addItem(MnuShowHelp, "MnuShow(1)", "进度栏(&S)", QKeySequence(Qt::Key_F3));
    MnuShow[2] =
        platform::addItem(MnuShowHelp, "MnuShow(2)", "总在最前面(&G)", QKeySequence(Qt::Key_F8));
    for (QAction* show : MnuShow)
        show->setCheckable(true);
    // The keyboard item starts hidden and unticked, and the progress item starts ticked.
    MnuShow[0]->setVisible(false);
    MnuShow[1]->setChecked(true);

    MnuLook = newMenu(owner, "MnuLook", "外观(&A)");
    // The group is a child of the Look menu. A QActionGroup is exclusive by default, so ticking
    // one look unticks the one before.
    auto* looks = new QActionGroup(MnuLook);
    const char* lookCaptions[] = {"跟随系统(&F)", "浅色(&L)", "深色(&D)", "高对比度(&H)"};
    // There are four captions for the four slots, named "MnuLookItem(0)" to "MnuLookItem(3)".
    for (std::size_t i = 0; i < MnuLookItem.size(); ++i) {
        const std::string name = "MnuLookItem(" + std::to_string(i) + ")";
        MnuLookItem[i] = platform::addItem(MnuLook, name.c_str(), lookCaptions[i]);
        MnuLookItem[i]->setCheckable(true);
        looks->addAction(MnuLookItem[i]);
    }
    MnuLookItem[0]->setChecked(true);

    MnuArea = newItem(owner, "MnuArea", "区位码查询(&Q)...", QKeySequence(Qt::Key_F6));
    MnuExit = newItem(owner, "MnuExit", "退出(&E)");

    MnuHelp = newMenu(owner, "MnuHelp", "帮助(&H)");
    MnuMainHelp =
        newItem(owner, "MnuMainHelp", "帮助主题(&H)", QKeySequence(Qt::CTRL | Qt::Key_F1));
    mnuabout = newItem(owner, "mnuabout", "关于(&A)...");
}

// From left to right the bar gets the character menu, the phrase menu, the article menu, Function
// and Help, and last Stop and Timer as entries of the bar itself.
void MainMenu::place(QMenuBar* bar, const imeui::ImeMenuItems& ime,
                     const exercise::ExerciseMenuItems& exercises,
                     const keyboard::KeyboardMenuItems& keyboard) {
    MnuWord1 = ime.MnuWord1;
    MnuCode = ime.MnuCode;
    MnuFingeringDrill = ime.MnuFingeringDrill;
    MnuWord2 = ime.MnuWord2;
    MnuMulCode = ime.MnuMulCode;
    MnuIme = ime.MnuIme;
    MnuIMESet = ime.MnuIMESet;
    MnuImeName = ime.MnuImeName;
    mnufile = exercises.mnufile;
    MnuIO3 = exercises.MnuIO3;
    MnuIO4 = exercises.MnuIO4;
    mnuSpeedTest12 = exercises.mnuSpeedTest12;
    MnuCurrHelp = exercises.MnuCurrHelp;
    MnuStop = exercises.MnuStop;
    MnuTimer = exercises.MnuTimer;
    MnuKey = keyboard.MnuKey;
    MnuKeyName = keyboard.MnuKeyName;

    bar->addMenu(MnuWord1);
    bar->addMenu(MnuWord2);
    bar->addMenu(mnufile);

    // MnuIme and the submenus added below come from the parts, so they must be copied above before
    // they are placed here.
    MnuFunction->addActions(
        {MnuSet, mnuTestResult, MnuHistory, MnuCodeMarks, MnuItemNotes, MnuFingerZones, MnuIme});
    MnuFunction->addMenu(MnuShowHelp);
    MnuFunction->addMenu(MnuLook);
    MnuFunction->addMenu(MnuKey);
    MnuFunction->addMenu(MnuIMESet);
    MnuFunction->addAction(MnuArea);
    platform::addSeparator(MnuFunction, "line4");
    MnuFunction->addAction(MnuExit);
    bar->addMenu(MnuFunction);

    MnuHelp->addActions({MnuCurrHelp, MnuMainHelp});
    platform::addSeparator(MnuHelp, "MnuLineA");
    MnuHelp->addAction(mnuabout);
    bar->addMenu(MnuHelp);

    bar->addAction(MnuStop);
    bar->addAction(MnuTimer);
}

} // namespace kelvo::shell
