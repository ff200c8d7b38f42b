#include "MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <string>

namespace kelvo::shell {

using platform::setMenuShown;

namespace {

QMenu* submenu(QWidget* parent, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

QAction* item(QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(key);
    return action;
}

void separator(QMenu* menu, const char* name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(QString::fromUtf8(name));
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) {
    MnuWord1 = submenu(bar, "MnuWord(1)", "单字练习(&O)");
    // Offered by a method whose items are typed as their keys (指法练习).
    MnuFingeringDrill = item(MnuWord1, "MnuFingeringDrill", "智能指法(&Z)");
    MnuFingeringDrill->setToolTip(
        QStringLiteral("从基准键 F J D K 练起，每个键都又快又准了才加下一个键"));
    MnuFingeringDrill->setVisible(false);
    separator(MnuWord1, "MnuLine");
    MnuCode = new platform::MenuItemArray(MnuWord1, QStringLiteral("MnuCode"), MnuWord1);
    bar->addMenu(MnuWord1);
    setMenuShown(MnuWord1, false);

    MnuWord2 = submenu(bar, "MnuWord(2)", "词组练习(&M)");
    separator(MnuWord2, "MnuLine1");
    MnuMulCode = new platform::MenuItemArray(MnuWord2, QStringLiteral("MnuMulCode"), MnuWord2);
    bar->addMenu(MnuWord2);
    setMenuShown(MnuWord2, false);

    mnufile = submenu(bar, "mnufile", "文章录入(&F)");
    MnuIO3 = item(mnufile, "MnuIO(3)", "内部对照");
    MnuIO4 = item(mnufile, "MnuIO(4)", "自由录入");
    separator(mnufile, "line(0)");
    mnuSpeedTest12 = item(mnufile, "mnuSpeedTest(12)", "速度测试(&P)");
    bar->addMenu(mnufile);

    MnuFunction = submenu(bar, "MnuFunction", "功能(&S)");
    MnuSet = item(MnuFunction, "MnuSet", "基本设置(&S)...");
    mnuTestResult = item(MnuFunction, "mnuTestResult", "测试成绩(&R)...");
    MnuHistory = item(MnuFunction, "MnuHistory", "学习记录(&L)...");
    MnuCodeMarks = item(MnuFunction, "MnuCodeMarks", "编码提示(&B)");
    MnuCodeMarks->setCheckable(true);
    MnuCodeMarks->setToolTip(
        QStringLiteral("在文章中标出最省键的打法：一个编码能打出的词组加下划线，底色越深编码越长，"
                       "要选重的字词右上角标出候选序号"));
    MnuFingerZones = item(MnuFunction, "MnuFingerZones", "手指分区(&Z)");
    MnuFingerZones->setCheckable(true);
    MnuFingerZones->setToolTip(QStringLiteral("键盘上的键按手指着色，并写出下一键用哪个手指"));
    MnuIme = item(MnuFunction, "MnuIme", "内部输入法", QKeySequence(Qt::Key_F4));
    MnuIme->setCheckable(true);
    MnuIme->setChecked(true);
    MnuIme->setVisible(false);

    MnuShowHelp = submenu(MnuFunction, "MnuShowHelp", "显示(&D)");
    MnuShow[0] = item(MnuShowHelp, "MnuShow(0)", "键盘窗口(&K)", QKeySequence(Qt::Key_F2));
    MnuShow[1] = item(MnuShowHelp, "MnuShow(1)", "进度栏(&S)", QKeySequence(Qt::Key_F3));
    MnuShow[2] = item(MnuShowHelp, "MnuShow(2)", "总在最前面(&G)", QKeySequence(Qt::Key_F8));
    for (QAction* show : MnuShow)
        show->setCheckable(true);
    MnuShow[0]->setVisible(false);
    MnuShow[1]->setChecked(true);
    MnuFunction->addMenu(MnuShowHelp);

    MnuLook = submenu(MnuFunction, "MnuLook", "外观(&A)");
    auto* looks = new QActionGroup(MnuLook);
    const char* lookCaptions[] = {"跟随系统(&F)", "浅色(&L)", "深色(&D)", "高对比度(&H)"};
    for (std::size_t i = 0; i < MnuLookItem.size(); ++i) {
        const std::string name = "MnuLookItem(" + std::to_string(i) + ")";
        MnuLookItem[i] = item(MnuLook, name.c_str(), lookCaptions[i]);
        MnuLookItem[i]->setCheckable(true);
        looks->addAction(MnuLookItem[i]);
    }
    MnuLookItem[0]->setChecked(true);
    MnuFunction->addMenu(MnuLook);

    MnuKey = submenu(MnuFunction, "MnuKey", "选择键盘(&K)");
    separator(MnuKey, "keyline");
    MnuKeyName = new platform::MenuItemArray(MnuKey, QStringLiteral("MnuKeyName"), MnuKey);
    MnuFunction->addMenu(MnuKey);
    setMenuShown(MnuKey, false);

    MnuIMESet = submenu(MnuFunction, "MnuIMESet", "练习主题(&I)");
    separator(MnuIMESet, "lin");
    MnuImeName = new platform::MenuItemArray(MnuIMESet, QStringLiteral("MnuImeName"), MnuIMESet);
    MnuFunction->addMenu(MnuIMESet);
    setMenuShown(MnuIMESet, false);

    MnuArea = item(MnuFunction, "MnuArea", "区位码查询(&Q)...", QKeySequence(Qt::Key_F6));
    separator(MnuFunction, "line4");
    MnuExit = item(MnuFunction, "MnuExit", "退出(&E)");
    bar->addMenu(MnuFunction);

    MnuHelp = submenu(bar, "MnuHelp", "帮助(&H)");
    MnuCurrHelp = item(MnuHelp, "MnuCurrHelp", "实时帮助", QKeySequence(Qt::Key_F1));
    MnuCurrHelp->setVisible(false);
    MnuMainHelp = item(MnuHelp, "MnuMainHelp", "帮助主题(&H)", QKeySequence(Qt::CTRL | Qt::Key_F1));
    separator(MnuHelp, "MnuLineA");
    mnuabout = item(MnuHelp, "mnuabout", "关于(&A)...");
    bar->addMenu(MnuHelp);

    MnuStop = bar->addAction(QString());
    MnuStop->setObjectName(QStringLiteral("MnuStop"));
    MnuStop->setVisible(false);
    MnuTimer = bar->addAction(QString());
    MnuTimer->setObjectName(QStringLiteral("MnuTimer"));
    MnuTimer->setVisible(false);
}

} // namespace kelvo::shell
