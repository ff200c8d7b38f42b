/*
 * Builds the 学习记录 dialog and keeps its views in step with the two filter boxes. Each change of
 * kind or period goes through applyChoice: it filters the exercise table first, then reads the
 * current method's key figures and advice for those same exercises, then draws the charts from the
 * table's exercises. The missed-items list is filled once, in the constructor, and the syllable
 * page only when setSyllables is given codes. After every read of the store, noteRead shows a
 * failure note that nothing in this class hides again. The practice buttons accept the dialog
 * before emitting their signal.
 */
#include "FrmHistory.h"

#include "HistoryKeeper.h"
#include "HistoryLists.h"
#include "SheetExport.h"
#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "platform/QtText.h"
#include "platform/UserPrompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo::historyui {

using platform::toQString;

namespace {

// Days in the 最近 7 天 period, today included; chosenFilter counts back kWeekDays - 1 days from
// today.
constexpr int kWeekDays = 7;
// Days in the 最近 30 天 period, today included, counted back the same way.
constexpr int kMonthDays = 30;

} // namespace

FrmHistory::FrmHistory(QWidget* owner, history::HistoryStore& store, std::u16string currentIme,
                       platform::UserPrompts& prompts, std::int64_t now)
    : QDialog(owner), store_(store), ime_(std::move(currentIme)), prompts_(prompts),
      today_(history::localDay(now)) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("学习记录"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (owner) setWindowIcon(owner->windowIcon());
    resize(920, 680);

    auto* layout = new QVBoxLayout(this);
    readFailure_ = new QLabel(this);
    readFailure_->setObjectName(QStringLiteral("lblReadFailure"));
    readFailure_->setWordWrap(true);
    readFailure_->setForegroundRole(QPalette::Highlight);
    readFailure_->hide();
    layout->addWidget(readFailure_);
    auto* filters = new QHBoxLayout;
    layout->addLayout(filters);
    auto* kindLabel = new QLabel(QStringLiteral("练习类型(&T):"), this);
    kindChoice_ = new QComboBox(this);
    kindChoice_->setObjectName(QStringLiteral("cmbKind"));
    kindChoice_->addItems({QStringLiteral("全部"), QStringLiteral("单字练习"),
                           QStringLiteral("词组练习"), QStringLiteral("文章录入"),
                           QStringLiteral("自由录入")});
    kindLabel->setBuddy(kindChoice_);
    auto* periodLabel = new QLabel(QStringLiteral("时间范围(&D):"), this);
    periodChoice_ = new QComboBox(this);
    periodChoice_->setObjectName(QStringLiteral("cmbPeriod"));
    periodChoice_->addItems(
        {QStringLiteral("最近 7 天"), QStringLiteral("最近 30 天"), QStringLiteral("全部")});
    // The combo items are in the order of the Period enum, so an index is a period. This is set
    // before the signals are connected at the end of the constructor, so it starts no applyChoice.
    periodChoice_->setCurrentIndex(LastMonth);
    periodLabel->setBuddy(periodChoice_);
    filters->addWidget(kindLabel);
    filters->addWidget(kindChoice_);
    filters->addSpacing(16);
    filters->addWidget(periodLabel);
    filters->addWidget(periodChoice_);
    filters->addStretch();

    charts_ = new ProgressCharts(this);
    layout->addWidget(charts_, 3);

    auto* tables = new QTabWidget(this);
    tables->setObjectName(QStringLiteral("tabTables"));
    table_ = new ExerciseTable(store_.exercises(), this);
    // The ExerciseTable has just read the store's exercises. The result is kept so that
    // exportExercises can refuse, and the charts can be told, when this first read fell short.
    exercisesRead_ = noteRead();
    exerciseView_ = new QTableView(tables);
    exerciseView_->setObjectName(QStringLiteral("tblExercises"));
    exerciseView_->setAccessibleName(QStringLiteral("练习记录"));
    exerciseView_->setModel(table_);
    exerciseView_->setSortingEnabled(true);
    // The newest exercises come first.
    exerciseView_->sortByColumn(ExerciseTable::When, Qt::DescendingOrder);
    exerciseView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    exerciseView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    exerciseView_->verticalHeader()->hide();
    // Fixed widths: measuring the contents of ten thousand rows would keep the window waiting.
    exerciseView_->horizontalHeader()->setSectionResizeMode(ExerciseTable::Topic,
                                                            QHeaderView::Stretch);
    // Only columns with a positive width get one; the others keep the header's default.
    for (int column = 0; column < ExerciseTable::columns(); ++column)
        if (const int width = ExerciseTable::widthOf(column); width > 0)
            exerciseView_->setColumnWidth(column, width);
    // Stored before any page is filled, because setSyllables and fillCurrentMethodPages find their
    // tabs through tables_.
    tables_ = tables;
    // The tab text stays empty here; applyChoice sets it with the row count.
    tables->addTab(exerciseView_, QString());

    missedPage_ = new ListPage(
        tables, QStringLiteral("易错字"), QStringLiteral("tblMissed"),
        QStringLiteral("当前输入法（%1）和系统输入法最常打错的字词：").arg(toQString(ime_)),
        missedHeaders());
    tables->addTab(missedPage_, QStringLiteral("易错字"));
    advicePage_ = new ListPage(
        tables, QStringLiteral("编码建议"), QStringLiteral("tblAdvice"),
        QStringLiteral("当前输入法（%1）多花了键的字词，按可省的键排列：").arg(toQString(ime_)),
        adviceHeaders());
    advicePage_->table().setToolTip(
        QStringLiteral("打法中 _ 是空格，> 是向后翻页，+ 分开两次上屏"));
    tables->addTab(advicePage_, QStringLiteral("编码建议"));
    keysPage_ = new KeysPage(tables, toQString(ime_));
    tables->addTab(keysPage_, QStringLiteral("按键"));
    layout->addWidget(tables, 2);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    practise_ = new QPushButton(QStringLiteral("练习易错字(&P)"), this);
    practise_->setObjectName(QStringLiteral("cmdPractise"));
    auto* exportAll = new QPushButton(QStringLiteral("导出记录(&E)..."), this);
    exportAll->setObjectName(QStringLiteral("cmdExport"));
    auto* exportMissed = new QPushButton(QStringLiteral("导出易错字(&X)..."), this);
    exportMissed->setObjectName(QStringLiteral("cmdExportMissed"));
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    practiseShortWays_ = new QPushButton(QStringLiteral("简码练习(&J)"), this);
    practiseShortWays_->setObjectName(QStringLiteral("cmdPractiseShortWays"));
    buttons->addWidget(practise_);
    buttons->addWidget(practiseShortWays_);
    buttons->addStretch();
    buttons->addWidget(exportAll);
    buttons->addWidget(exportMissed);
    buttons->addWidget(close);

    // Both fills run after every widget exists, since they enable the practice buttons and set tab
    // texts.
    fillMissedTable();
    applyChoice();
    connect(kindChoice_, &QComboBox::currentIndexChanged, this, &FrmHistory::applyChoice);
    connect(periodChoice_, &QComboBox::currentIndexChanged, this, &FrmHistory::applyChoice);
    // The dialog is accepted first and the signal emitted after, so handlers see an accepted
    // dialog; the Close button rejects instead.
    connect(practise_, &QPushButton::clicked, this, [this] {
        accept();
        emit weakPracticeRequested();
    });
    connect(practiseShortWays_, &QPushButton::clicked, this, [this] {
        accept();
        emit shortWayPracticeRequested();
    });
    connect(keysPage_, &KeysPage::weakKeyPracticeRequested, this, [this] {
        accept();
        emit weakKeyPracticeRequested();
    });
    connect(exportAll, &QPushButton::clicked, this, &FrmHistory::exportExercises);
    connect(exportMissed, &QPushButton::clicked, this, &FrmHistory::exportMissed);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmHistory::setSyllables(const std::map<std::u16string, std::u16string>& syllableOfKeys) {
    // An empty map adds no page. Later calls reuse the page created on the first call and only
    // replace its rows.
    if (syllableOfKeys.empty()) return;
    if (!syllablePage_) {
        syllablePage_ = new ListPage(
            tables_, QStringLiteral("易错音节"), QStringLiteral("tblSyllables"),
            QStringLiteral("当前输入法（%1）最常打错的音节（由打错的字按编码归到音节）：")
                .arg(toQString(ime_)),
            syllableHeaders());
        // The page goes right after 易错字, whatever tabs follow it.
        tables_->insertTab(tables_->indexOf(missedPage_) + 1, syllablePage_,
                           QStringLiteral("易错音节"));
    }
    // Up to kSyllableSources missed items are read, and missedSyllables sums them into at most
    // kSyllablesShown syllables.
    const std::vector<history::ItemStats> items =
        store_.missedItems(history::practisedWith(ime_), kSyllableSources);
    noteRead();
    syllablePage_->setRows(
        syllableRows(history::missedSyllables(items, syllableOfKeys, kSyllablesShown)));
}

QTableWidget* FrmHistory::syllableTable() {
    return syllablePage_ ? &syllablePage_->table() : nullptr;
}

// Checks the store's latest read. Because the note is never hidden again, readFailure keeps
// reporting it for the rest of the dialog's life.
bool FrmHistory::noteRead() {
    const history::StoreProblem why = store_.readProblem();
    if (why == history::StoreProblem::None) return true;
    readFailure_->setText(
        QStringLiteral("有些学习记录没有读出来（%1）：没读出的表和图表空着，不代表没有记录。")
            .arg(describeReadProblem(why)));
    readFailure_->show();
    return false;
}

QString FrmHistory::readFailure() const {
    return readFailure_->isHidden() ? QString() : readFailure_->text();
}

void FrmHistory::fillMissedTable() {
    // missed_ keeps at most kMissedShown items for the current method, as practisedWith selects
    // them.
    missed_ = store_.missedItems(history::practisedWith(ime_), kMissedShown);
    noteRead();
    missedPage_->setRows(missedRows(missed_));
    // The practice button is enabled only if some missed item's size equals
    // kWeakPracticeItemLength. For example, if that length were 1, a list holding only
    // two-character words would leave the button disabled.
    bool anyCharacter = false;
    for (const history::ItemStats& s : missed_)
        anyCharacter = anyCharacter || s.item.size() == history::kWeakPracticeItemLength;
    practise_->setEnabled(anyCharacter);
}

std::vector<std::int64_t> FrmHistory::chosenOfCurrentMethod() const {
    std::vector<std::int64_t> ids;
    // The table's shown rows already pass the chosen kind and period; of those, only the ids of
    // exercises typed with ime_ are kept.
    for (int row = 0; row < table_->rowCount(); ++row)
        if (const history::StoredExercise& e = table_->shownAt(row); e.record.ime == ime_)
            ids.push_back(e.id);
    return ids;
}

void FrmHistory::fillCurrentMethodPages() {
    // Of the current method only: another method's codes would be no advice here, nor
    // its keys on this method's keyboard. The whole history is read from its sums.
    const history::ChartFilter filter = chosenFilter();
    // A sinceDay of 0 means 全部. In that case the store is asked for whole-history sums by method
    // and kind, instead of being given a list of ids that could cover every exercise.
    if (filter.sinceDay == 0) {
        keysPage_->setFigures(store_.keyFiguresOfAll(ime_, filter.kind));
        noteRead();
        advice_ = store_.adviceOfAll(ime_, filter.kind);
    } else {
        const std::vector<std::int64_t> ids = chosenOfCurrentMethod();
        keysPage_->setFigures(store_.keyFiguresOf(ids));
        noteRead();
        advice_ = store_.adviceOf(ids);
    }
    noteRead();
    // The list is cut at kAdviceShown, but the tab count and the 简码练习 button go by the whole of
    // advice_.
    advicePage_->setRows(adviceRows(advice_, kAdviceShown));
    tables_->setTabText(tables_->indexOf(advicePage_),
                        QStringLiteral("编码建议(%1)").arg(advice_.size()));
    practiseShortWays_->setEnabled(!advice_.empty());
}

void FrmHistory::showAdvice() {
    tables_->setCurrentWidget(advicePage_);
}

history::ChartFilter FrmHistory::chosenFilter() const {
    const std::int64_t today = today_;
    history::ChartFilter filter;
    filter.kind = kindChoice_->currentIndex();
    switch (periodChoice_->currentIndex()) {
    // Counting back six days makes seven including today; for example, today 20000 gives sinceDay
    // 19994.
    case LastWeek: filter.sinceDay = today - (kWeekDays - 1); break;
    // For example, today 20000 gives sinceDay 19971, which is 30 days including today.
    case LastMonth: filter.sinceDay = today - (kMonthDays - 1); break;
    // AllTime gives 0, the value fillCurrentMethodPages tests for whole-history sums.
    default: filter.sinceDay = 0; break;
    }
    return filter;
}

void FrmHistory::applyChoice() {
    // The table, its count and the charts show the same exercises.
    const history::ChartFilter filter = chosenFilter();
    // This must come first: the tab count, chosenOfCurrentMethod and the charts all read the newly
    // filtered table.
    table_->setFilter(filter);
    tables_->setTabText(tables_->indexOf(exerciseView_),
                        QStringLiteral("练习记录(%1)").arg(table_->rowCount()));
    fillCurrentMethodPages();

    // The charts get the day figures of the filtered exercises together with the flag from the
    // first read.
    charts_->draw(history::dailyFigures(table_->exercises(), filter), filter, today_,
                  exercisesRead_);
}

QString FrmHistory::choiceText() const {
    return kindChoice_->currentText() + QStringLiteral("，") + periodChoice_->currentText();
}

void FrmHistory::exportExercises() {
    // Exporting a table that was only partly read would pass it off as the whole, so the export is
    // refused.
    if (!exercisesRead_) {
        prompts_.message(this, QStringLiteral("学习记录没有全部读出来，无法导出。"), true);
        return;
    }
    // What the table shows: the kind and period chosen, as the title says.
    exportSheet(this, prompts_, QStringLiteral("导出学习记录（%1）").arg(choiceText()),
                QStringLiteral("学习记录"), history::exercisesSheet(table_->shown()));
}

void FrmHistory::exportMissed() {
    // This reads anew with a count of 0 rather than the page's kMissedShown, as the title promises
    // all records; noteRead then decides whether the result is exported.
    const std::vector<history::ItemStats> all = store_.missedItems(history::practisedWith(ime_), 0);
    if (!noteRead()) {
        prompts_.message(this, QStringLiteral("易错字没有全部读出来，无法导出。"), true);
        return;
    }
    exportSheet(this, prompts_,
                QStringLiteral("导出易错字（%1和系统输入法，全部记录）").arg(toQString(ime_)),
                QStringLiteral("易错字"), history::missedItemsSheet(all));
}

} // namespace kelvo::historyui
