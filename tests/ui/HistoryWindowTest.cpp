/*
 * Drives the main window through menus, committed characters and scripted prompts, then checks
 * what lands in the history database and how the history window shows it. HistoryFixture starts
 * the window on three written methods and can point it at another history file. It also offers
 * helpers that stop an exercise by answering the stop prompt, read the stored exercises back, and
 * open the history window for a callback. Prompts and the history window are modal, so each
 * interaction with them is queued on a zero-delay timer that fires inside the dialog's own loop.
 * Other tests build a FrmHistory directly over a store with a zero read deadline, or call
 * chartLines and the charts module without a window.
 */
#include "MainWindowFixture.h"
#include "core/history/HistoryStore.h"
#include "core/settings/Looks.h"
#include "exercise/FrmQuitWork.h"
#include "history/FrmHistory.h"
#include "history/HistoryCharts.h"
#include "ime/ImeMenus.h"
#include "platform/AppLook.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "shell/MainMenu.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace kelvo::historyui {
namespace {

using exercise::Kind;
using testing::MainWindowFixture;
using testing::u16;

// Types the text a character at a time, as Kelvo's own input method commits it (text
// a system input method commits is kept under its own name).
void commit(platform::RichTextBox* line, const QString& text) {
    // Makes one insertTyped call per character, each followed by a Space release, so the exercise
    // sees one picked candidate per character rather than a single block of text.
    for (QChar c : text) {
        line->insertTyped(QString(c));
        QTest::keyRelease(line, Qt::Key_Space); // the key that picked the candidate
    }
}

struct HistoryFixture : MainWindowFixture {
    // The file, empty by default, is stored before start() so the window opens its history there.
    // The methods are also written before start().
    explicit HistoryFixture(QString file = {}) : MainWindowFixture(false) {
        historyFile = std::move(file);
        writeThreeMethods();
        start();
        window->show();
    }
    shell::MainMenu& menu() { return window->menu(); }
    const exercise::ExerciseState& state() { return window->exercises().state(); }
    // Stops the running exercise through Esc and the stop prompt's "终止".
    void stop() {
        // The timer is queued before requestStop because the stop prompt is modal: it fires inside
        // the prompt's loop, and CmdSure(0) is the button that stops. A failed ASSERT here returns
        // only from the lambda.
        QTimer::singleShot(0, [] {
            auto* prompt = qobject_cast<exercise::FrmQuitWork*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr) << "no stop prompt";
            prompt->CmdSure(0)->click();
        });
        window->exercises().requestStop();
    }
    std::vector<history::StoredExercise> kept() {
        // Opens a new store on home's history.sqlite each time, so it sees everything written so
        // far. It does not follow a historyFile passed to the constructor.
        return history::HistoryStore(home / "history.sqlite").exercises();
    }
    void articlePractice(const char* text) {
        // The name holds a comma and quotes so the CSV export can be checked for quoting. The text
        // is written GBK-encoded.
        home.writeGbk("Samples/a,\"b\".txt", text);
        // The scripted file prompt answers with this path when the article menu asks for a file.
        prompts.files = {QString::fromStdString((home / "Samples" / "a,\"b\".txt").string())};
        menu().MnuIO3->trigger();
    }
    // Opens 学习记录 and hands the window to `look` while it is open.
    void withHistoryWindow(const std::function<void(FrmHistory&)>& look) {
        // looked shows that the callback ran. If no history window opened, the timer finds nothing
        // and the expectation after the trigger fails.
        bool looked = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmHistory*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr) << "no history window";
            look(*w);
            looked = true;
            // The window is rejected only if it is still visible, since a callback may already
            // have closed it.
            if (w->isVisible()) w->reject();
        });
        menu().MnuHistory->trigger();
        EXPECT_TRUE(looked);
    }
};

TEST(HistoryRecordTest, EachKindIsKeptWhenSomethingWasTyped) {
    HistoryFixture f;
    // Nothing typed: nothing kept.
    f.menu().MnuCode->item(0)->trigger();
    // Stopping before anything was typed must leave no record, which is why three records and not
    // four are kept below.
    f.stop();
    EXPECT_TRUE(f.kept().empty());

    // Characters: one right, one wrong attempt at the next item, then stopped.
    f.setListLength(5);
    f.menu().MnuCode->item(0)->trigger();
    commit(&f.input(), f.model().SelText());
    // After the first correct commit, SelText names the next item. It is saved here because the
    // wrong commit must be recorded as a mistake against that item.
    const QString missed = f.model().SelText();
    commit(&f.input(), QStringLiteral("错"));
    f.stop();

    // An article finished with one character wrong (the prompt's Cancel stops it).
    f.prompts.answers = {platform::Answer::Cancel};
    f.articlePractice("中工");
    // 中 matches and 了 is typed in place of 工. Reaching the end of the two-character text finishes
    // the task, giving 1 right and 1 wrong.
    commit(&f.input(), QStringLiteral("中了"));
    EXPECT_TRUE(f.stopped());

    // Free typing.
    f.menu().MnuIO4->trigger();
    commit(&f.input(), QStringLiteral("一二三四五"));
    f.stop();

    const std::vector<history::StoredExercise> kept = f.kept();
    // exercises() lists the newest first, so the indices run opposite to the order typed: 0 is
    // free typing, 1 the article, 2 the characters.
    ASSERT_EQ(kept.size(), 3u);
    const history::ExerciseRecord& free = kept[0].record; // newest first
    const history::ExerciseRecord& article = kept[1].record;
    const history::ExerciseRecord& characters = kept[2].record;
    // The kind values in these records are 4 for free typing, 3 for the article and 1 for
    // characters.
    EXPECT_EQ(free.kind, 4);
    EXPECT_EQ(free.correct, 5);
    EXPECT_EQ(free.topic, u"自由录入练习");
    EXPECT_EQ(kept[0].missedItems, 0);
    EXPECT_EQ(article.kind, 3);
    EXPECT_EQ(article.topic, u"a,\"b\".txt");
    EXPECT_EQ(article.correct, 1);
    EXPECT_EQ(article.wrong, 1);
    EXPECT_FALSE(article.test);
    EXPECT_EQ(characters.kind, 1);
    EXPECT_EQ(characters.ime, u"甲");
    EXPECT_EQ(characters.topic, u16("一级简码练习"));
    EXPECT_EQ(characters.correct, 1);
    EXPECT_EQ(kept[2].missedItems, 1);

    history::HistoryStore store(f.home / "history.sqlite");
    // mistakesOf takes the stored id. The article's only mistake is 工, kept with its code a.
    const std::vector<history::ItemTally> mistakes = store.mistakesOf(kept[1].id);
    ASSERT_EQ(mistakes.size(), 1u);
    EXPECT_EQ(mistakes[0].item, u"工");
    EXPECT_EQ(mistakes[0].code, u"a");
    EXPECT_EQ(store.mistakesOf(kept[2].id).at(0).item, u16(missed.toStdString()));
    // 工 came up in the article once and was missed once.
    const std::vector<history::ItemStats> stats = store.missedItems(u"甲", 0);
    const auto gong = std::find_if(stats.begin(), stats.end(),
                                   [](const history::ItemStats& s) { return s.item == u"工"; });
    ASSERT_NE(gong, stats.end());
    EXPECT_GE(gong->seen, gong->missed);
}

// The time a record carries is the window's clock's.
TEST(HistoryRecordTest, ARecordCarriesTheTimeOfTheInjectedClock) {
    // A Clock that always returns one fixed wall time and zero steady time. The stored startedAt
    // must equal that wall value exactly, so the record's time comes from this clock and not from
    // the system.
    struct Fixed : exercise::Clock {
        std::int64_t wallSeconds() const override { return 1730808000; } // 2024-11-05 12:00 UTC
        std::int64_t steadyMillis() const override { return 0; }
    } fixed;
    MainWindowFixture f(false);
    // Set before start() so the window is built with this clock.
    f.clock = &fixed;
    f.writeThreeMethods();
    f.start();
    f.window->show();
    f.window->menu().MnuIO4->trigger();
    commit(&f.input(), QStringLiteral("一二"));
    // The same stop sequence as HistoryFixture::stop, written out because this test uses the plain
    // MainWindowFixture.
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<exercise::FrmQuitWork*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->CmdSure(0)->click();
    });
    f.window->exercises().requestStop();
    const std::vector<history::StoredExercise> kept =
        history::HistoryStore(f.home / "history.sqlite").exercises();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].record.startedAt, 1730808000);
}

TEST(HistoryRecordTest, ATimedTestIsKeptAsATest) {
    HistoryFixture f;
    f.home.writeGbk("Samples/t.txt", "中工");
    // answerTestDialog fills the test dialog with a name, index 0 and the text 1. It is kept in a
    // named local so it lives while the menu item below runs.
    const auto testDialog =
        MainWindowFixture::answerTestDialog(QStringLiteral("学员"), 0, QStringLiteral("1"));
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.menu().mnuSpeedTest12->trigger();
    // Both characters typed right reach the end of the text, which stops the test without any stop
    // prompt.
    commit(&f.input(), QStringLiteral("中工"));
    ASSERT_TRUE(f.stopped());
    const std::vector<history::StoredExercise> kept = f.kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].record.test);
    EXPECT_EQ(kept[0].record.correct, 2);
}

// A history that cannot be kept, first met as the window closes, and settings a full
// disk refused: each message names its real cause and promises nothing the closing
// program cannot keep.
TEST(HistoryRecordTest, ProblemsMetWhileClosingSayWhatIsLost) {
    testing::TestFolder elsewhere;
    // A directory at the history path means the store cannot be kept there.
    std::filesystem::create_directories(elsewhere / "history.sqlite"); // a folder in its place
    HistoryFixture f(QString::fromStdString((elsewhere / "history.sqlite").string()));
    // The fixture reports the settings write as failed with ENOSPC, so the settings message must
    // name a full disk and not permissions.
    f.settingsWritten = false;
    f.settingsWriteError = ENOSPC;
    f.menu().MnuIO4->trigger();
    commit(&f.input(), QStringLiteral("一二"));
    // Closing is where both problems show up: the settings write and the first attempt to keep the
    // history. Their messages arrive with the settings first.
    f.window->close();
    ASSERT_EQ(f.prompts.messages.size(), 2) << f.prompts.messages.join(u'|').toStdString();
    EXPECT_TRUE(f.prompts.messages[0].startsWith(QStringLiteral("设置无法保存到 ")));
    EXPECT_TRUE(f.prompts.messages[0].contains(QStringLiteral("磁盘空间已满")));
    EXPECT_FALSE(f.prompts.messages[0].contains(QStringLiteral("权限")));
    EXPECT_TRUE(f.prompts.messages[1].startsWith(QStringLiteral("学习记录无法保存到 ")));
    EXPECT_TRUE(f.prompts.messages[1].endsWith(QStringLiteral("这次练习的记录没有保存。")));
    EXPECT_FALSE(f.prompts.messages[1].contains(QStringLiteral("练习照常进行")));
}

TEST(HistoryRecordTest, AHistoryThatCannotBeKeptIsToldOnceAndPracticeGoesOn) {
    testing::TestFolder elsewhere;
    std::filesystem::create_directories(elsewhere / "history.sqlite"); // a folder in its place
    HistoryFixture f(QString::fromStdString((elsewhere / "history.sqlite").string()));
    // Two runs against the same unusable file, with only one message expected.
    for (int i = 0; i < 2; ++i) {
        f.menu().MnuIO4->trigger();
        commit(&f.input(), QStringLiteral("一二"));
        f.stop();
    }
    ASSERT_EQ(f.prompts.messages.size(), 1);
    EXPECT_TRUE(f.prompts.messages[0].startsWith(QStringLiteral("学习记录无法保存到 ")));
    // The runs of this session are still shown.
    f.withHistoryWindow([](FrmHistory& w) { EXPECT_EQ(w.exerciseView().model()->rowCount(), 2); });
}

TEST(HistoryWindowTest, ShowsTheExercisesTheChartsAndTheMissedItemsFirst) {
    HistoryFixture f;
    // One Cancel for each article's end prompt.
    f.prompts.answers = {platform::Answer::Cancel, platform::Answer::Cancel};
    f.articlePractice("中工工");
    commit(&f.input(), QStringLiteral("中了了")); // 工 missed twice
    f.articlePractice("中工");
    commit(&f.input(), QStringLiteral("了工")); // 中 missed once
    f.withHistoryWindow([](FrmHistory& w) {
        QAbstractItemModel& table = *w.exerciseView().model();
        ASSERT_EQ(table.rowCount(), 2);
        // The newest row is the second article: 工 right and 中 wrong, 1 of 2, so the ratio column
        // reads 50.0%.
        EXPECT_EQ(table.index(0, ExerciseTable::Correct).data().toInt(), 1); // newest first
        EXPECT_EQ(table.index(0, ExerciseTable::columnOf(results::Figure::CorrectRatio))
                      .data()
                      .toString(),
                  QStringLiteral("50.0%"));
        // Sorting by a column sorts by its value.
        w.exerciseView().sortByColumn(ExerciseTable::Wrong, Qt::AscendingOrder);
        // Sorting ascending by Wrong puts the second article (1 wrong) above the first (2 wrong).
        EXPECT_EQ(table.index(0, ExerciseTable::Wrong).data().toInt(), 1);

        // Missed items are ordered by misses: 工 (code a, missed 2 times) comes before 中 (missed
        // once).
        ASSERT_GE(w.missedTable().rowCount(), 2);
        EXPECT_EQ(w.missedTable().item(0, 0)->text(), QStringLiteral("工"));
        EXPECT_EQ(w.missedTable().item(0, 1)->text(), QStringLiteral("a"));
        EXPECT_EQ(w.missedTable().item(0, 2)->text(), QStringLiteral("2"));
        EXPECT_EQ(w.missedTable().item(1, 0)->text(), QStringLiteral("中"));

        // One series (one input method), in each chart; a kind without exercises has none.
        for (auto figure : {ProgressCharts::SpeedChart, ProgressCharts::EffectiveChart,
                            ProgressCharts::RatioChart})
            EXPECT_EQ(w.charts().seriesShown(figure), 1);
        // Kind index 1 has no exercises here, so the speed chart shows no series.
        w.kindChoice().setCurrentIndex(1);
        EXPECT_EQ(w.charts().seriesShown(ProgressCharts::SpeedChart), 0);
    });
}

// A method whose drills name its syllables gets 易错音节: the characters missed, summed by
// the syllable their code spells; a method without drills has no such page.
TEST(HistoryWindowTest, ADrillMethodListsTheSyllablesMissedMost) {
    HistoryFixture f;
    // Before any drills file exists there is no syllable page, and syllableTable returns null.
    f.withHistoryWindow([](FrmHistory& w) { EXPECT_EQ(w.syllableTable(), nullptr); });
    // The drills map 工 to gong and 了 to le. Switching to method 1 and back to method 0 lets the
    // window pick up the new file.
    f.home.writeBytes("IME/a.drills", "[全部音节]\n工\tgong\n了\tle\n");
    f.window->imeMenus().switchTo(1);
    f.window->imeMenus().switchTo(0);
    f.prompts.answers = {platform::Answer::Cancel, platform::Answer::Cancel};
    f.articlePractice("工工了中");
    commit(&f.input(), QStringLiteral("了了工中")); // 工 and 了 missed, 中 right
    f.withHistoryWindow([](FrmHistory& w) {
        QTableWidget* table = w.syllableTable();
        ASSERT_NE(table, nullptr);
        QStringList tabs;
        for (QTabWidget* t : w.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                tabs << t->tabText(i);
        EXPECT_EQ(tabs.indexOf(QStringLiteral("易错音节")),
                  tabs.indexOf(QStringLiteral("易错字")) + 1)
            << tabs.join(u',').toStdString();
        ASSERT_EQ(table->rowCount(), 2) << "中's code names no syllable of the drills";
        // gong comes first with 2 misses and code a, and column 5 lists the character counted into
        // it, 工.
        EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("gong"));
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("a"));
        EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("2"));
        EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("工"));
        EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("le"));
    });
}

TEST(HistoryWindowTest, PractiseMissedCharactersStartsAListOfThem) {
    HistoryFixture f;
    f.prompts.answers = {platform::Answer::Cancel};
    f.articlePractice("中工工");
    commit(&f.input(), QStringLiteral("了了工"));
    // Set after the article, so the list started from the history window has 20 items.
    f.setListLength(20);
    f.withHistoryWindow(
        [](FrmHistory& w) { w.findChild<QPushButton*>(QStringLiteral("cmdPractise"))->click(); });
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
    EXPECT_EQ(f.state().TaskTitle, u"易错字练习");
    const QString list = f.model().Text();
    // Twenty one-character items with two characters between neighbours make 20*3-2 = 58
    // characters, so each item starts at a multiple of 3.
    EXPECT_EQ(list.size(), 20 * 3 - 2); // as a topic's list
    for (int i = 0; i < list.size(); i += 3)
        EXPECT_TRUE(list[i] == QChar(u'中') || list[i] == QChar(u'工')) << list.toStdString();
    // In 中工工 typed as 了了工, both 中 and 工 were missed once, so both must appear in the list.
    EXPECT_TRUE(list.contains(QChar(u'中')) && list.contains(QChar(u'工')));
}

TEST(HistoryWindowTest, ExportsTheHistoryAndTheMissedItemsAsCsv) {
    HistoryFixture f;
    f.prompts.answers = {platform::Answer::Cancel};
    f.articlePractice("中工");
    commit(&f.input(), QStringLiteral("中了"));
    const auto all = f.home / "all.csv";
    const auto missed = f.home / "missed.csv";
    // The save answers are taken in order: the first by exportExercises, the second by
    // exportMissed.
    f.prompts.saves = {QString::fromStdString(all.string()),
                       QString::fromStdString(missed.string())};
    f.withHistoryWindow([](FrmHistory& w) {
        w.exportExercises();
        w.exportMissed();
    });
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string rows = read(all);
    // The CSV starts with the UTF-8 byte order mark, followed by the header's first column.
    EXPECT_EQ(rows.rfind("\xEF\xBB\xBF时间,", 0), 0u);
    // The topic with a comma and quotes is wrapped in quotes, with its inner quotes doubled, as
    // CSV requires.
    EXPECT_NE(rows.find(",甲,内部对照,\"a,\"\"b\"\".txt\","), std::string::npos) << rows;
    // Two newlines: one after the header and one after the single exercise.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2);
    // Missed rows end in CRLF. This row holds 工, code a, method 甲, 1, 1 and 100.0.
    EXPECT_NE(read(missed).find("\r\n工,a,甲,1,1,100.0\r\n"), std::string::npos);
    EXPECT_EQ(f.prompts.saveTitles,
              (QStringList{QStringLiteral("导出学习记录（全部，最近 30 天）"),
                           QStringLiteral("导出易错字（甲和系统输入法，全部记录）")}));
    // A workbook unless the learner names a .csv file.
    EXPECT_TRUE(f.prompts.saveFilters.front().startsWith(QStringLiteral("Excel 工作簿 (*.xlsx)")));
    const auto book = f.home / "all.xlsx";
    f.prompts.saves = {QString::fromStdString(book.string())};
    f.withHistoryWindow([](FrmHistory& w) { w.exportExercises(); });
    // Naming a .xlsx file writes a zip container, which begins with the PK signature.
    EXPECT_EQ(read(book).rfind("PK\x03\x04", 0), 0u);
}

// The table, its count and the exports show the kind and the period chosen, as the
// charts do.
TEST(HistoryWindowTest, TheTableAndItsExportFollowTheKindAndPeriodChosen) {
    HistoryFixture f;
    // One free-typing run and one article run, so filtering by kind leaves a different count on
    // each side.
    f.menu().MnuIO4->trigger();
    commit(&f.input(), QStringLiteral("一二"));
    f.stop();
    f.prompts.answers = {platform::Answer::Cancel};
    f.articlePractice("中工");
    commit(&f.input(), QStringLiteral("中工"));
    const auto file = f.home / "article.csv";
    f.prompts.saves = {QString::fromStdString(file.string())};
    f.withHistoryWindow([](FrmHistory& w) {
        QAbstractItemModel& table = *w.exerciseView().model();
        EXPECT_EQ(table.rowCount(), 2);
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabTables"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("练习记录(2)"));
        // Kind index 3 keeps only the article, and the tab label's count follows the filter.
        w.kindChoice().setCurrentIndex(3); // 文章录入
        EXPECT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.index(0, ExerciseTable::Kind).data().toString(),
                  QStringLiteral("内部对照"));
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("练习记录(1)"));
        EXPECT_EQ(w.charts().seriesShown(ProgressCharts::SpeedChart), 1);
        // Exported while filtered, so the file must hold the article alone.
        w.exportExercises();
        w.kindChoice().setCurrentIndex(1); // 单字练习: none
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("练习记录(0)"));
        // With the widest period and kind index 0, both runs show again.
        w.periodChoice().setCurrentIndex(FrmHistory::AllTime);
        w.kindChoice().setCurrentIndex(0);
        EXPECT_EQ(table.rowCount(), 2);
    });
    std::ifstream in(file, std::ios::binary);
    const std::string rows(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 2) << rows; // the header and the article
    EXPECT_NE(rows.find("内部对照"), std::string::npos);
    EXPECT_EQ(f.prompts.saveTitles.back(), QStringLiteral("导出学习记录（文章录入，最近 30 天）"));
}

// A history read past its deadline: the window says so, shows no part of it as the whole
// and exports nothing.
TEST(HistoryWindowTest, ARecordsReadThatStopsShortIsSaidAndNotExported) {
    testing::TestFolder home;
    const auto file = home / "history.sqlite";
    {
        // Making the store first creates the schema. One recursive query then inserts 20000 rows,
        // more than a zero read deadline lets the store finish reading.
        history::HistoryStore made(file);
        history::sql::Database db;
        db.open(file.string(), history::sql::Database::Mode::ReadWrite);
        ASSERT_TRUE(db.run(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000)"
            " INSERT INTO exercise(started_at, seconds, ime, kind, test, topic, correct, wrong)"
            " SELECT 1730808000 + x, 60, '甲', 1, 0, 't', 10, 1 FROM c"));
    }
    // The store keeps the default wait but gets a zero-millisecond read deadline, so reading the
    // exercises stops short.
    history::HistoryStore hurried(file, history::HistoryStore::kDefaultWait,
                                  std::chrono::milliseconds(0));
    testing::ScriptedPrompts prompts;
    prompts.saves = {QString::fromStdString((home / "all.csv").string())};
    // The last argument is a fixed current time in seconds, later than every inserted start time.
    FrmHistory w(nullptr, hurried, u"甲", prompts, 1730808000 + 30000);
    EXPECT_TRUE(w.readFailure().contains(QStringLiteral("读取超过 2 秒仍未完成")))
        << w.readFailure().toStdString();
    // A partial read shows no rows at all rather than part of the data.
    EXPECT_EQ(w.exerciseView().model()->rowCount(), 0);
    // The charts do not say there were no records in the period.
    auto* charts = w.findChild<QTabWidget*>(QStringLiteral("tabCharts"));
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(charts->widget(0)->accessibleDescription(), QStringLiteral("学习记录没有读出来"));
    // The export refuses with a message before any save dialog, so no save title is recorded and
    // no file is written.
    w.exportExercises();
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("学习记录没有全部读出来，无法导出。")});
    EXPECT_TRUE(prompts.saveTitles.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(home / "all.csv"));
    // The same file read in time: nothing said.
    history::HistoryStore patient(file);
    // The same file, read through a store with default deadlines, finishes and reports no failure.
    FrmHistory whole(nullptr, patient, u"甲", prompts, 1730808000 + 30000);
    EXPECT_TRUE(whole.readFailure().isEmpty());
}

// Each method's line stands out from the chart's background by 3:1 at least (what lines
// and other non-text marks need) in every look, five methods at once.
// The 码长 chart draws each method's 理论码长 beside it where it has one (指法练习 has none).
TEST(HistoryChartsTest, CodeLengthLinesComeWithTheirTheoreticalOnesWhereThereAreAny) {
    // day builds one day's point from fixed inputs. Only the optional ideal code length differs
    // between the methods.
    const auto day = [](std::int64_t d, std::optional<double> ideal) {
        return history::DayPoint{
            d, 1,
            results::exerciseInputs(40, 0, 60,
                                    results::KeyCounts{.keys = 100, .typingMillis = 30000}, ideal)};
    };
    const std::vector<history::Series> series = {
        {u"五笔字型86版", {day(20000, 2.0), day(20001, 2.1)}},
        {u"指法练习", {day(20000, std::nullopt)}}};
    // The suffix names the dashed companion line. It is added only for a series whose points carry
    // an ideal, so there are three lines: the method, its dashed ideal, and 指法练习 alone.
    const std::vector<ChartLine> lines =
        chartLines(series, results::Figure::CodeLength, QStringLiteral(" 理论码长"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, QStringLiteral("五笔字型86版"));
    EXPECT_FALSE(lines[0].dashed);
    EXPECT_EQ(lines[1].name, QStringLiteral("五笔字型86版 理论码长"));
    EXPECT_TRUE(lines[1].dashed);
    EXPECT_EQ(lines[1].points,
              (std::vector<std::pair<std::int64_t, double>>{{20000, 2.0}, {20001, 2.1}}));
    EXPECT_EQ(lines[2].name, QStringLiteral("指法练习"));
    // Speed ignores the ideal and draws one line per series.
    EXPECT_EQ(chartLines(series, results::Figure::Speed, {}).size(), 2u); // no 理论码长 beside
    // A method whose keys were never seen draws no 击键 or 码长 line, not an empty one.
    const std::vector<history::Series> withDesktop = {
        series[0],
        {u"系统输入法",
         {{20001, 1, results::exerciseInputs(40, 0, 60, std::nullopt, std::nullopt)}}}};
    // The desktop method has no key counts, so KeysPerSecond leaves it out entirely, while Speed
    // still draws it.
    EXPECT_EQ(chartLines(withDesktop, results::Figure::KeysPerSecond, {}).size(), 1u);
    EXPECT_EQ(chartLines(withDesktop, results::Figure::Speed, {}).size(), 2u);
}

TEST(HistoryChartsTest, EveryMethodsLineStandsOutInEveryLook) {
    // load() returns null when the charts module cannot be loaded, and error() then gives the
    // reason.
    const ChartsModule* charts = ChartsModule::load();
    ASSERT_NE(charts, nullptr) << ChartsModule::error().toStdString();
    ChartContent content;
    content.unit = QStringLiteral("字/分钟");
    content.firstDay = 20000;
    content.lastDay = 20001;
    for (const char16_t* ime : {u"甲", u"乙", u"丙", u"丁", u"戊"})
        content.lines.push_back({QString::fromStdU16String(ime), {{20000, 30.0}}, false});
    for (const settings::Look look :
         {settings::Look::Light, settings::Look::Dark, settings::Look::HighContrast}) {
        // applyLook changes colours for the whole application. The chart is therefore made anew
        // under each look, and the light look is restored at the end.
        platform::applyLook(look);
        QWidget holder;
        QWidget* chart = charts->makeChart(&holder);
        charts->show(chart, content);
        const ChartColors colors = charts->colors(chart);
        ASSERT_EQ(colors.lines.size(), 5u);
        ASSERT_FALSE(colors.background.empty());
        // High contrast: a black chart in the black window, not a white plate.
        if (look == settings::Look::HighContrast) {
            for (const QColor& back : colors.background)
                EXPECT_EQ(back, QColor(Qt::black));
        }
        // Every line colour must reach a contrast ratio of 3.0 against every background colour,
        // computed by contrastRatio on the colours' values.
        for (const QColor& line : colors.lines)
            for (const QColor& back : colors.background)
                EXPECT_GE(settings::contrastRatio(platform::valueFromColor(line),
                                                  platform::valueFromColor(back)),
                          3.0)
                    << static_cast<int>(look) << ": " << line.name().toStdString() << " on "
                    << back.name().toStdString();
        // A set of the five RGB values must keep all five, so no two methods share a colour.
        EXPECT_EQ(
            std::set<QRgb>({colors.lines[0].rgb(), colors.lines[1].rgb(), colors.lines[2].rgb(),
                            colors.lines[3].rgb(), colors.lines[4].rgb()})
                .size(),
            5u)
            << "each method its own colour";
    }
    platform::applyLook(settings::Look::Light);
}

} // namespace
} // namespace kelvo::historyui
