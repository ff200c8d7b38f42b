#include "FrmHistory.h"

#include "HistoryCharts.h"
#include "HistoryKeeper.h"
#include "core/files/AtomicWrite.h"
#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "platform/QtText.h"
#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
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
using platform::toU16;

namespace {

constexpr int kWeekDays = 7;
constexpr int kMonthDays = 30;

QMargins noMargins() {
    return {0, 0, 0, 0};
}

QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// A page of `tabs` with a line saying what it lists and a read-only table under it; the
// table is named for screen readers as its tab is.
QTableWidget* addListPage(QTabWidget& tabs, const QString& name, const QString& objectName,
                          const QString& heading, const QStringList& headers) {
    auto* page = new QWidget(&tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(noMargins());
    layout->addWidget(new QLabel(heading, page));
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), page);
    table->setObjectName(objectName);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    tabs.addTab(page, name);
    return table;
}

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
    periodChoice_->setCurrentIndex(LastMonth);
    periodLabel->setBuddy(periodChoice_);
    filters->addWidget(kindLabel);
    filters->addWidget(kindChoice_);
    filters->addSpacing(16);
    filters->addWidget(periodLabel);
    filters->addWidget(periodChoice_);
    filters->addStretch();

    auto* chartTabs = new QTabWidget(this);
    chartTabs->setObjectName(QStringLiteral("tabCharts"));
    const ChartsModule* module = ChartsModule::load();
    for (int i = 0; i < kCharts; ++i) {
        QWidget* chart = nullptr;
        if (module) {
            chart = module->makeChart(chartTabs);
            charts_[static_cast<std::size_t>(i)] = chart;
        } else {
            auto* missing = new QLabel(
                QStringLiteral("无法显示图表：%1").arg(ChartsModule::error()), chartTabs);
            missing->setAlignment(Qt::AlignCenter);
            missing->setWordWrap(true);
            chart = missing;
        }
        const QString name =
            toQString(results::figureDef(chartFigure(static_cast<Figure>(i))).caption);
        chart->setAccessibleName(name);
        chartTabs->addTab(chart, name);
    }
    layout->addWidget(chartTabs, 3);

    auto* tables = new QTabWidget(this);
    tables->setObjectName(QStringLiteral("tabTables"));
    table_ = new ExerciseTable(store_.exercises(), this);
    exercisesRead_ = noteRead();
    exerciseView_ = new QTableView(tables);
    exerciseView_->setObjectName(QStringLiteral("tblExercises"));
    exerciseView_->setAccessibleName(QStringLiteral("练习记录"));
    exerciseView_->setModel(table_);
    exerciseView_->setSortingEnabled(true);
    exerciseView_->sortByColumn(ExerciseTable::When, Qt::DescendingOrder);
    exerciseView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    exerciseView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    exerciseView_->verticalHeader()->hide();
    // Fixed widths: measuring the contents of ten thousand rows would keep the window waiting.
    exerciseView_->horizontalHeader()->setSectionResizeMode(ExerciseTable::Topic,
                                                            QHeaderView::Stretch);
    for (int column = 0; column < ExerciseTable::columns(); ++column)
        if (const int width = ExerciseTable::widthOf(column); width > 0)
            exerciseView_->setColumnWidth(column, width);
    tables_ = tables;
    tables->addTab(exerciseView_, QString());

    missedTable_ = addListPage(
        *tables, QStringLiteral("易错字"), QStringLiteral("tblMissed"),
        QStringLiteral("当前输入法（%1）和系统输入法最常打错的字词：").arg(toQString(ime_)),
        {QStringLiteral("字词"), QStringLiteral("编码"), QStringLiteral("打错次数"),
         QStringLiteral("出现次数"), QStringLiteral("错误率")});
    adviceTable_ = addListPage(
        *tables, QStringLiteral("编码建议"), QStringLiteral("tblAdvice"),
        QStringLiteral("当前输入法（%1）多花了键的字词，按可省的键排列：").arg(toQString(ime_)),
        {QStringLiteral("字词"), QStringLiteral("打法"), QStringLiteral("最短打法"),
         QStringLiteral("类型"), QStringLiteral("次数"), QStringLiteral("每次省键"),
         QStringLiteral("共省键")});
    adviceTable_->setToolTip(QStringLiteral("打法中 _ 是空格，> 是向后翻页，+ 分开两次上屏"));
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

    fillMissedTable();
    applyChoice();
    connect(kindChoice_, &QComboBox::currentIndexChanged, this, &FrmHistory::applyChoice);
    connect(periodChoice_, &QComboBox::currentIndexChanged, this, &FrmHistory::applyChoice);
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
    missed_ = store_.missedItems(history::practisedWith(ime_), kMissedShown);
    noteRead();
    missedTable_->setRowCount(static_cast<int>(missed_.size()));
    for (int row = 0; row < static_cast<int>(missed_.size()); ++row) {
        const history::ItemStats& s = missed_[static_cast<std::size_t>(row)];
        missedTable_->setItem(row, 0, cell(toQString(s.item), false));
        missedTable_->setItem(row, 1, cell(toQString(s.code), false));
        missedTable_->setItem(row, 2, cell(QString::number(s.missed), true));
        missedTable_->setItem(row, 3, cell(QString::number(s.seen), true));
        missedTable_->setItem(row, 4,
                              cell(QString::number(s.errorRate() * 100, 'f', 1) + u'%', true));
    }
    bool anyCharacter = false;
    for (const history::ItemStats& s : missed_)
        anyCharacter = anyCharacter || s.item.size() == history::kWeakPracticeItemLength;
    practise_->setEnabled(anyCharacter);
}

std::vector<std::int64_t> FrmHistory::chosenOfCurrentMethod() const {
    std::vector<std::int64_t> ids;
    for (int row = 0; row < table_->rowCount(); ++row)
        if (const history::StoredExercise& e = table_->shownAt(row); e.record.ime == ime_)
            ids.push_back(e.id);
    return ids;
}

void FrmHistory::fillCurrentMethodPages() {
    // Of the current method only: another method's codes would be no advice here, nor
    // its keys on this method's keyboard. The whole history is read from its sums.
    const history::ChartFilter filter = chosenFilter();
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
    const int shown = std::min(static_cast<int>(advice_.size()), kAdviceShown);
    adviceTable_->setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        const results::Advice& a = advice_[static_cast<std::size_t>(row)];
        const int each = a.typedCount - static_cast<int>(a.shortestKeys.size());
        adviceTable_->setItem(row, 0, cell(toQString(a.item), false));
        adviceTable_->setItem(row, 1, cell(toQString(a.typedKeys), false));
        adviceTable_->setItem(row, 2, cell(toQString(a.shortestKeys), false));
        adviceTable_->setItem(row, 3, cell(toQString(a.kind), false));
        adviceTable_->setItem(row, 4, cell(QString::number(a.times), true));
        adviceTable_->setItem(row, 5, cell(QString::number(each), true));
        adviceTable_->setItem(row, 6, cell(QString::number(a.saved()), true));
    }
    tables_->setTabText(tables_->indexOf(adviceTable_->parentWidget()),
                        QStringLiteral("编码建议(%1)").arg(advice_.size()));
    practiseShortWays_->setEnabled(!advice_.empty());
}

void FrmHistory::showAdvice() {
    tables_->setCurrentWidget(adviceTable_->parentWidget());
}

history::ChartFilter FrmHistory::chosenFilter() const {
    const std::int64_t today = today_;
    history::ChartFilter filter;
    filter.kind = kindChoice_->currentIndex();
    switch (periodChoice_->currentIndex()) {
    case LastWeek: filter.sinceDay = today - (kWeekDays - 1); break;
    case LastMonth: filter.sinceDay = today - (kMonthDays - 1); break;
    default: filter.sinceDay = 0; break;
    }
    return filter;
}

results::Figure FrmHistory::chartFigure(Figure chart) {
    int n = 0;
    for (const results::FigureDef& def : results::figureCatalogue())
        if (def.charted && n++ == chart) return def.id;
    return results::Figure::Speed;
}

void FrmHistory::applyChoice() {
    // The table, its count and the charts show the same exercises.
    const history::ChartFilter filter = chosenFilter();
    table_->setFilter(filter);
    tables_->setTabText(tables_->indexOf(exerciseView_),
                        QStringLiteral("练习记录(%1)").arg(table_->rowCount()));
    fillCurrentMethodPages();

    const std::int64_t today = today_;
    const std::vector<history::Series> series = history::dailyFigures(table_->exercises(), filter);
    std::int64_t first = filter.sinceDay > 0 ? filter.sinceDay : today, last = today;
    for (const history::Series& s : series)
        if (!s.days.empty()) first = std::min(first, s.days.front().day);

    const ChartsModule* module = ChartsModule::load();
    if (!module) return;
    const history::AxisRange ratio = history::ratioAxis(series);
    for (int figure = 0; figure < kCharts; ++figure) {
        const results::FigureDef& def =
            results::figureDef(chartFigure(static_cast<Figure>(figure)));
        ChartContent content;
        content.lines = chartLines(series, def.id, QStringLiteral(" 理论码长"));
        content.perKey = def.unit.starts_with(u"键");
        content.unit = toQString(def.unit);
        // An empty chart of records that were not read says so, not that there were none.
        content.emptyTitle = exercisesRead_ ? toQString(history::emptyChartTitle(series, def.id))
                                            : QStringLiteral("学习记录没有读出来");
        content.firstDay = first;
        content.lastDay = last;
        if (figure == RatioChart) content.axis = ratio;
        // The axis is read at a glance: one place fewer than the figure.
        content.decimals = std::max(0, def.decimals - 1);
        QWidget* chart = charts_[static_cast<std::size_t>(figure)];
        module->show(chart, content);
        // What the chart draws, in words, for screen readers.
        chart->setAccessibleDescription(
            toQString(history::chartSummary(series, def.id, toU16(content.emptyTitle))));
    }
}

QString FrmHistory::choiceText() const {
    return kindChoice_->currentText() + QStringLiteral("，") + periodChoice_->currentText();
}

int FrmHistory::seriesShown(Figure figure) const {
    const ChartsModule* module = ChartsModule::load();
    return module ? module->seriesCount(charts_[figure]) : -1;
}

void FrmHistory::saveTable(const QString& title, const QString& name, const history::Sheet& sheet) {
    // A workbook opens right in every spreadsheet when double-clicked; a CSV file only
    // where the spreadsheet reads its byte-order mark.
    const std::optional<QString> path =
        prompts_.saveFile(this, title, QDir::home().filePath(name + QStringLiteral(".xlsx")),
                          QStringLiteral("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv);;所有文件 (*)"));
    if (!path || path->isEmpty()) return;
    const bool csv = path->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const files::WriteResult written = files::writeFileAtomically(
        path->toStdString(), csv ? history::csvOf(sheet) : history::xlsxOf(sheet));
    if (!written.ok)
        prompts_.message(
            this,
            QStringLiteral("无法保存到 %1：%2。")
                .arg(QDir::toNativeSeparators(*path), platform::describeWriteError(written.error)),
            true);
}

void FrmHistory::exportExercises() {
    if (!exercisesRead_) {
        prompts_.message(this, QStringLiteral("学习记录没有全部读出来，无法导出。"), true);
        return;
    }
    // What the table shows: the kind and period chosen, as the title says.
    saveTable(QStringLiteral("导出学习记录（%1）").arg(choiceText()), QStringLiteral("学习记录"),
              history::exercisesSheet(table_->shown()));
}

void FrmHistory::exportMissed() {
    const std::vector<history::ItemStats> all = store_.missedItems(history::practisedWith(ime_), 0);
    if (!noteRead()) {
        prompts_.message(this, QStringLiteral("易错字没有全部读出来，无法导出。"), true);
        return;
    }
    saveTable(QStringLiteral("导出易错字（%1和系统输入法，全部记录）").arg(toQString(ime_)),
              QStringLiteral("易错字"), history::missedItemsSheet(all));
}

} // namespace kelvo::historyui
