#pragma once
// "学习记录": the progress charts (speed, effective speed, correct ratio; a series per
// input method, each day's exercises taken together) and the table of exercises, both
// for the kind and the period chosen; the items of the current input method missed
// most, a practice of the missed characters, and export of both tables (a workbook or
// CSV).

#include "ExerciseTable.h"
#include "KeysPage.h"
#include "ListPage.h"
#include "ProgressCharts.h"
#include "core/history/HistoryStore.h"
#include "core/history/Progress.h"
#include "core/history/Sheet.h"

#include <QDialog>
#include <map>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::historyui {

class FrmHistory : public QDialog {
    Q_OBJECT
public:
    // Items shown in the table of missed items.
    static constexpr int kMissedShown = 50;
    // 易错音节: the syllables listed, and the missed characters they are summed from.
    static constexpr std::size_t kSyllablesShown = 50;
    static constexpr int kSyllableSources = 5000;
    // The 编码建议 listed, those saving most first; 简码练习 draws from all of them.
    static constexpr int kAdviceShown = 500;
    enum Period { LastWeek, LastMonth, AllTime };

    // `now`: the moment the periods count back from (seconds since 1970).
    FrmHistory(QWidget* owner, history::HistoryStore& store, std::u16string currentIme,
               platform::UserPrompts& prompts, std::int64_t now);

    // What tests read and set.
    QTableView& exerciseView() { return *exerciseView_; }
    QTableWidget& missedTable() { return missedPage_->table(); }
    QTableWidget& adviceTable() { return advicePage_->table(); }
    // Opens on the 编码建议 page.
    void showAdvice();
    // A method whose drills name its codes' syllables (双拼) gets the 易错音节 page.
    void setSyllables(const std::map<std::u16string, std::u16string>& syllableOfKeys);
    // The 易错音节 page's table; nullptr when there is none.
    QTableWidget* syllableTable();
    // The keyboard the 按键 page colours: the current method's layout.
    void setKeyboard(KeyboardImage image) { keysPage_->setKeyboard(std::move(image)); }
    KeysPage& keysPage() { return *keysPage_; }
    // Each key's figures: the chosen kind and period, current input method.
    const std::vector<results::KeyFigure>& keyFigures() const { return keysPage_->figures(); }
    // The advice listed: the chosen kind and period, current input method.
    const std::vector<results::Advice>& advice() const { return advice_; }
    const ProgressCharts& charts() const { return *charts_; }
    QComboBox& kindChoice() { return *kindChoice_; }
    QComboBox& periodChoice() { return *periodChoice_; }
    void exportExercises();
    void exportMissed();
    // What the window says of records it could not read; empty when it read them all.
    QString readFailure() const;

signals:
    // "练习易错字": the window closes and the shell starts the practice.
    void weakPracticeRequested();
    // "简码练习": the window closes and the shell starts a practice of the listed items.
    void shortWayPracticeRequested();
    // "弱键练习": the window closes and the shell starts a practice of the weakest keys.
    void weakKeyPracticeRequested();

private:
    history::ChartFilter chosenFilter() const;
    QString choiceText() const; // "单字练习，最近 30 天"
    void applyChoice();
    void fillMissedTable();
    void fillCurrentMethodPages();
    // The exercises of the chosen kind and period typed with the current method.
    std::vector<std::int64_t> chosenOfCurrentMethod() const;
    // After each read of the store: a read that stopped short is said above the tables
    // (it gave nothing, so what is shown is never a part taken for the whole). False then.
    bool noteRead();

    history::HistoryStore& store_;
    std::u16string ime_;
    platform::UserPrompts& prompts_;
    std::int64_t today_; // the local day of `now`
    std::vector<history::ItemStats> missed_;
    std::vector<results::Advice> advice_;
    QPushButton* practiseShortWays_ = nullptr;
    KeysPage* keysPage_ = nullptr;
    ListPage* missedPage_ = nullptr;
    ListPage* advicePage_ = nullptr;
    ListPage* syllablePage_ = nullptr;
    ExerciseTable* table_;
    QTabWidget* tables_;
    QComboBox* kindChoice_;
    QComboBox* periodChoice_;
    ProgressCharts* charts_;
    QTableView* exerciseView_;
    QPushButton* practise_;
    QLabel* readFailure_;
    bool exercisesRead_ = false; // the table holds every exercise
};

} // namespace kelvo::historyui
