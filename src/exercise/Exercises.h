#pragma once
// Running exercises on the main window: the checks wired to the input and model lines,
// the one-second clock and the figures (Exercises.cpp); set-up, InitWrite
// (ExerciseSetUp.cpp); the end, the task-finished prompt (CompeteWrite), the Esc handling
// with its stop prompt, and StopInPut (ExerciseEnd.cpp).

#include "ExerciseView.h"
#include "FiguresLine.h"
#include "core/exercise/Clock.h"
#include "core/exercise/ClockTick.h"
#include "core/exercise/ExerciseControl.h"
#include "core/exercise/InputChecks.h"
#include "core/exercise/KeyMarks.h"
#include "core/exercise/Sections.h"
#include "core/exercise/Session.h"
#include "core/exercise/TestSetup.h"
#include "core/history/ExerciseRecord.h"
#include "core/ime/InternalInput.h"
#include "core/ime/ShortestWay.h"
#include "core/rtf/Rtf.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <random>

class QAction;
class QMenu;
class QTimer;

namespace kelvo::ime {
class IMEDriver;
} // namespace kelvo::ime
namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::exercise {

struct Article;
class CompositionLeftOut;

// The exercises' menu and items; the exercises make them and are their only writer,
// the window places them.
struct ExerciseMenuItems {
    QMenu* mnufile; // "文章录入(&F)"
    QAction* MnuIO3;
    QAction* MnuClipboard; // "剪贴板载文(&V)", Ctrl+Shift+V
    // 跟打: a practice article's sections, the pause and the result line.
    QAction* MnuNextSection;      // "下一段", Ctrl+Shift+N
    QAction* MnuRetypeSection;    // "重打本段", Ctrl+Shift+R
    QAction* MnuShuffleChars;     // "乱序：按字", Ctrl+Shift+L
    QAction* MnuShuffleSentences; // "乱序：按句", Ctrl+Shift+J
    QAction* MnuPause;            // "暂停", Ctrl+Shift+P
    QAction* MnuPostSection;      // "发文", Ctrl+Shift+F
    QAction* MnuCopyResult;       // "复制成绩", Ctrl+Shift+C
    QAction* MnuIO4;
    QAction* mnuSpeedTest12;
    QAction* MnuStop;     // "终止…(&E)" on the menu bar
    QAction* MnuCurrHelp; // "实时帮助", F1
    QAction* MnuTimer;    // the remaining time of a timed test
};

class Exercises : public QObject, public ExerciseControl, public ime::TextSink {
    Q_OBJECT
public:
    struct Wiring {
        std::function<QString()> samplesFolder; // where the article dialog opens
        const Clock* clock = nullptr;           // the time records carry and ticks run by
        platform::UserPrompts* prompts = nullptr;
        // "No" to the task-finished prompt: the program ends at once.
        std::function<void()> endProgram;
        // The speed-test dialog's answer; none when cancelled.
        std::function<std::optional<TestSetup>()> askTestSetup;
        // The report of a finished test, given the typed text as it stands in the input
        // line and the line's own style.
        std::function<void(Kind kind, const rtf::Document& typed, const rtf::Style& style)>
            writeTest;
        std::function<void()> dropTopMost; // before any dialog of ours
        // A speed test closes the keyboard and progress panes and locks their items.
        std::function<void()> lockForTest;
        std::function<void(const QString&)> setCaption; // the window caption
        // An exercise ended with something typed: what the learning history keeps.
        std::function<void(const history::ExerciseRecord&)> exerciseEnded;
    };
    // Draws a character practice list ("字  字  ..."); empty when there is none.
    using ListSource = std::function<std::u16string()>;

    // The widgets are made on `client`; `ime` is the internal input method that sees
    // the input line's keys first.
    Exercises(QWidget* client, ime::IMEDriver& engine, const settings::SharedSettings& settings,
              ime::InternalInput& ime, Wiring wiring);
    ~Exercises() override;

    const ExerciseMenuItems& menuItems() const { return menu_; }

    void InitWrite(Kind kind, std::int32_t mode, std::int32_t topic,
                   std::u16string title = {}) override;
    void StopInPut() override;
    bool requestStop() override;
    // The program ends: the exercise in progress ends as 终止 ends it, nobody asked (a
    // speed test leaves its report), and is handed to the history as it stands.
    void endRecord();
    // A practice whose list comes from `draw` instead of a topic: of characters, of
    // phrases of `itemLength` characters, or (kItemsOfOwnLength) of items as long as each
    // is; "continue" after it draws again.
    static constexpr int kItemsOfOwnLength = 0;
    void InitWriteFromList(const std::u16string& title, ListSource draw, int itemLength = 1);
    // Items of their own lengths, each counted only when typed its shortest way (简码练习).
    void InitShortWayPractice(const std::u16string& title, ListSource draw);
    // The task-finished prompt, for an exercise whose task is done.
    void CompeteWrite();
    // 载文: the clipboard's text as the article of a practice against a model text.
    void loadClipboardArticle();
    // A text file dropped on the window: the article of a practice, as 内部对照 opens one.
    void openArticleFile(const QString& path);
    // A practice article's sections (one for a short article); none otherwise.
    const std::optional<SectionedArticle>& sections() const { return sections_; }
    // 下一段, 重打, 乱序: the section due, started at once (a running one is asked about).
    enum class SectionStep { Next, Retype, ShuffleCharacters, ShuffleSentences };
    void stepSection(SectionStep step);
    // 暂停: the article's clock and figures hold until the next key typed.
    void pause();
    // 发文 and 复制成绩: the section with its header, or the last 成绩 line, to the clipboard.
    void postSection();
    void copyResult();
    // The main window's key preview: true when the key was handled here.
    bool onWindowKeyDown(int keyCode);
    void ErrHelp() { checks_.ErrHelp(); }
    // 编码提示 was switched (the settings say which): a running article shows it or not.
    void codeMarksChanged();
    // 音节提示 was switched: the big display shows the item due with its note or without.
    void itemNotesChanged();
    // The big display's caption for `shown` (the item due, or its hint), with the item's
    // note when the drill has one and 音节提示 is on.
    QString bigCaption(const std::u16string& shown) const;
    // Another look was put on the window: what the exercise shows takes its colours.
    void lookChanged();
    // Text that the internal input method commits: kept for the key's answer.
    void insert(std::u16string_view text) override;
    bool articleRunning() const override { return state_.WriteMode == Kind::Article; }
    // One tick of the clock (the timer calls it every second).
    void onClockTick();
    bool clockRunning() const;
    InputChecks& checks() { return checks_; }
    // The typing figures' line, for the window to place.
    FiguresLine& figuresLine() { return *figuresLine_; }
    // The exercise that runs, for the parts that show it.
    const ExerciseState& state() const { return session_.state(); }
    const Session& session() const { return session_; }
    ExerciseView& view() { return view_; }
    void setKeyMarks(KeyMarks& marks);

signals:
    // The exercise kind changed: the window lays the lines out again.
    void arrangementChanged();
    // An exercise started (its title in state().TaskTitle).
    void started();

private:
    // The model text is used up: the exercise ends now, its prompt once the key that
    // finished it has been handled.
    void taskDone();
    // Esc, or a test typed to its end: the stop asked once the key has been handled.
    void stopAfterKey();
    // What the method typed during the key being handled, for the line to insert.
    QString takeTyped();
    void showCaption();
    void showFigures(const QString& heading = {});
    // The running exercise's figures, once its typing has started.
    void showLiveFigures();
    // A key was pressed or a character judged in the running exercise.
    bool typingStarted() const;
    void wireLines();
    void makeMenu();
    // Each fills in `setUp`, the exercise it sets up; false when none starts.
    bool setUpItems(ExerciseState& setUp);
    bool setUpArticleOrFree(ExerciseState& setUp);
    // The article to type: the given text, or a file the learner picks; none when there
    // is none or it cannot be used (the learner has been told why).
    std::optional<Article> chooseArticle(ExerciseState& setUp);
    // Says what of the article was left out (nobody types it) and which of its characters
    // the current method cannot type.
    void tellWhatCannotBeTyped(const Article& article);
    static constexpr std::size_t kUntypableShown = 10;
    void initWrite(Kind kind, std::int32_t mode, std::int32_t topic, const std::u16string& title,
                   ListSource draw, bool ownLengths);
    void requireShortWays();
    void beginRecord(const ExerciseState& setUp);
    // Hands the exercise that ends to the history, once, if anything was typed; that record.
    std::optional<history::ExerciseRecord> recordEnd();
    // A finished section's 成绩 line, shown and kept for 复制成绩.
    void showResult(const history::ExerciseRecord& record);
    // The sections' items are offered while they have something to act on.
    void enableSectionItems();

    QWidget* window_;
    ime::IMEDriver& engine_;
    const settings::SharedSettings& settings_;
    ime::InternalInput& ime_;
    ExerciseMenuItems menu_;
    Wiring wiring_;
    SystemClock systemClock_;
    const Clock& time_;
    Session session_;
    const ExerciseState& state_; // the session's
    ExerciseView view_;
    NoKeyMarks noMarks_;
    InputChecks checks_;
    QTimer* clock_;
    FiguresLine* figuresLine_;
    // The shortest way through the exercise with its method's codes: the theoretical code
    // length at the start, the advice at the end. None for a code-typing method.
    std::optional<ime::ShortestWay> shortestWay_;
    std::u16string topicTitle_; // the title a Yes to the finished prompt starts again with
    ListSource drawList_;       // the list of a practice not drawn from a topic
    std::optional<std::u16string> givenText_; // 载文's text while its practice is set up
    std::optional<QString> givenFile_;        // a dropped file's path, likewise
    std::optional<SectionedArticle> sections_;
    bool sectionDue_ = false; // the set-up takes the section due instead of asking for an article
    QString resultLine_;      // the last finished section's 成绩
    bool pauseShown_ = false; // the caption says 暂停
    std::mt19937 shuffle_{std::random_device{}()};
    bool shortWaysOnly_ = false;   // 简码练习: items count typed the shortest way only
    bool liveFigures_ = false;     // the line shows this exercise's figures, not the last one's
    bool endingProgram_ = false;   // the window closes: no exercise asks anything any more
    std::u16string typedByMethod_; // the method's commits while a key is handled
    bool finished_ = false;        // the task is done and its prompt waits to open
    bool stopQueued_ = false;      // a stop is asked for once the key is handled
    // A system method's composition kept out of a finished exercise until its prompt is
    // answered.
    std::unique_ptr<CompositionLeftOut> leftOut_;
};

} // namespace kelvo::exercise
