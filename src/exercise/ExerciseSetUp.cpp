// Setting an exercise up (InitWrite): a practice list drawn from a topic or given, an
// article opened with what of it cannot be typed said, a speed test's set-up.
#include "Exercises.h"
#include "core/exercise/ArticleFile.h"
#include "core/exercise/CodeAdvice.h"
#include "core/ime/IMEDriver.h"
#include "core/settings/Looks.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/UserPrompts.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>

namespace kelvo::exercise {

using platform::toPixels;
using platform::toQString;
using platform::toU16;

namespace {

// Kinds 1 and 2: the input line is a small box at the right of the big characters.
constexpr int kItemInputWidth = 2865;
constexpr int kItemInputHeight = 375;
// Kind 3: a wrong character is red in practice, and in a test a colour that cannot
// be told from black (the report shows it in red).
constexpr settings::ColorValue kWrongInPractice = 255;
constexpr settings::ColorValue kWrongInTest = 1;

QString unreadableArticle(ArticleProblem problem) {
    switch (problem) {
    case ArticleProblem::NotAFile:
        return QStringLiteral("这个文件无法作为文章打开：它不是普通的文本文件。");
    case ArticleProblem::TooLarge:
        return QStringLiteral("这个文件无法作为文章打开：它大于 32 MiB。");
    case ArticleProblem::NotText:
        return QStringLiteral(
            "这个文件无法作为文章打开：它不是文本文件（含有空字符或大量控制字符）。");
    default: return QStringLiteral("这个文件无法读取，请检查文件的权限。");
    }
}

} // namespace

void Exercises::InitWrite(Kind kind, std::int32_t mode, std::int32_t topic, std::u16string title) {
    initWrite(kind, mode, topic, title, {}, false);
}

void Exercises::InitWriteFromList(const std::u16string& title, ListSource draw, int itemLength) {
    const bool ownLengths = itemLength <= 0;
    initWrite(itemLength == 1 ? Kind::Characters : Kind::Phrases, std::max(0, itemLength), -1,
              title, std::move(draw), ownLengths);
}

void Exercises::InitShortWayPractice(const std::u16string& title, ListSource draw) {
    InitWriteFromList(title, std::move(draw), kItemsOfOwnLength);
    requireShortWays();
}

void Exercises::requireShortWays() {
    if (!state_.isItemPractice()) return; // refused, or nothing to practise
    shortWaysOnly_ = true;
    checks_.setTypedWell([this](const std::u16string& item) {
        return !shortestWay_ || typedItsShortestWay(session_.keystrokes(), item, *shortestWay_);
    });
}

void Exercises::initWrite(Kind kind, std::int32_t mode, std::int32_t topic,
                          const std::u16string& title, ListSource draw, bool ownLengths) {
    if (!requestStop()) return; // the learner went on with the running exercise
    // Another exercise than the article's next section: its sections are done with.
    if (!sectionDue_) sections_.reset();
    // Every exercise starts from an empty input line, whatever reached it since the
    // last stop; with no exercise running, emptying it is checked by nobody.
    view_.TextInput().clear();
    ExerciseState setUp;
    setUp.TaskTitle = title;
    setUp.WriteMode = kind;
    setUp.TestMode = mode;
    setUp.TopicIndex = topic;
    setUp.ItemsOfOwnLength = ownLengths;
    drawList_ = std::move(draw);

    const bool ready = setUp.isItemPractice() ? setUpItems(setUp) : setUpArticleOrFree(setUp);
    if (!ready) return;
    if (setUp.isItemPractice()) topicTitle_ = title;
    beginRecord(setUp);

    platform::RichTextBox& input = view_.TextInput();
    if (state_.isItemPractice() && settings_.ErrOptions[settings::NoEye]) checks_.ErrHelp();
    input.show();
    emit arrangementChanged();
    input.setFocus();
    QTextCharFormat face;
    face.setFontFamilies({QStringLiteral("宋体")});
    input.mergeCurrentCharFormat(face);
    menu_.MnuStop->setVisible(true);
    if (!state_.isSpeedTest()) menu_.MnuCurrHelp->setVisible(true);
    clock_->start();
    showCaption();
    menu_.MnuStop->setText(QStringLiteral("终止") + toQString(state_.TaskTitle) +
                           QStringLiteral("(&E)"));
    enableSectionItems();
    emit started();
}

bool Exercises::setUpItems(ExerciseState& setUp) {
    const Kind kind = setUp.WriteMode;
    const std::u16string practice =
        drawList_ ? drawList_() : engine_.GetSomeWord(static_cast<int>(kind), setUp.TopicIndex);
    if (practice.empty()) {
        // The topic's range holds nothing that can be drawn.
        wiring_.prompts->message(window_, QStringLiteral("这个练习主题中没有可以练习的内容！"),
                                 false);
        StopInPut();
        return false;
    }
    // An item and the two spaces after it.
    setUp.ItemStep = kind == Kind::Characters ? 3 : setUp.TestMode + 2;
    int firstLength = setUp.ItemStep - 2;
    if (setUp.ItemsOfOwnLength) {
        // The longest item's step, and the first item as long as it is.
        std::size_t longest = 1;
        for (std::size_t start = 0; start < practice.size();) {
            std::size_t end = practice.find(u' ', start);
            if (end == std::u16string::npos) end = practice.size();
            longest = std::max(longest, end - start);
            if (start == 0) firstLength = static_cast<int>(end);
            start = practice.find_first_not_of(u' ', end);
            if (start == std::u16string::npos) break;
        }
        setUp.ItemStep = static_cast<std::int32_t>(longest) + 2;
        // Characters only: a character practice, as the history files it.
        if (longest == 1) setUp.WriteMode = Kind::Characters;
    }
    ModelLine& model = view_.modelLine();
    // The demo style: bold, face, italic, size and colour (no strike-through or underline).
    view_.TextDisp().show();
    model.showItems(toQString(practice), setUp.ItemStep,
                    charFormatOf(settings::shownStyle(settings_, settings::ModelText), false),
                    setUp.ItemsOfOwnLength);
    model.setSelStart(0);
    model.setSelLength(firstLength);
    view_.bigDisplay().setOpen(true);
    view_.bigDisplay().setCaptions(bigCaption(model.selText()));
    platform::RichTextBox& input = view_.TextInput();
    input.resize(toPixels(kItemInputWidth), toPixels(kItemInputHeight));
    input.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUp.ModelLength = model.length();
    return true;
}

void Exercises::tellWhatCannotBeTyped(const Article& article) {
    QStringList said;
    if (article.leftOut > 0)
        said << QStringLiteral("文件中有 %1 处不是字符的内容（例如损坏的字节），练习时已略去。")
                    .arg(article.leftOut);
    if (engine_.OpenIME()) {
        const auto types = [this](std::u16string_view c) {
            return !engine_.lookUpCodes(std::u16string(c)).first.empty() ||
                   engine_.punctuation().keyFor(c) != 0;
        };
        const std::vector<std::u16string> untypable =
            untypableIn(article.text, types, kUntypableShown);
        QStringList shown;
        for (const std::u16string& c : untypable)
            shown << toQString(c);
        if (!shown.isEmpty())
            said << QStringLiteral("当前输入法（%1）打不出文章中的这些字：%2%3。可以按 F4 "
                                   "关闭内部输入法，用系统输入法打它们。")
                        .arg(toQString(engine_.IMEName()), shown.join(QStringLiteral("、")),
                             untypable.size() >= kUntypableShown ? QStringLiteral("等")
                                                                 : QString());
    }
    if (!said.isEmpty()) wiring_.prompts->message(window_, said.join(u'\n'), true);
}

std::optional<Article> Exercises::chooseArticle(ExerciseState& setUp) {
    if (sectionDue_ && sections_) {
        setUp.ArticleFile = sections_->title();
        return Article{sections_->due()};
    }
    if (givenText_) {
        // 载文: the clipboard's text, read and refused as a file's would be.
        setUp.ArticleFile = clipboardArticleTitle(*givenText_);
        const Article article = givenText_->size() > kMaxArticleBytes / 2
                                    ? Article{{}, ArticleProblem::TooLarge, 0}
                                    : articleOfText(*givenText_);
        if (article.problem == ArticleProblem::None) return article;
        wiring_.prompts->message(
            window_,
            article.problem == ArticleProblem::Empty ? QStringLiteral("剪贴板里没有文字。")
            : article.problem == ArticleProblem::TooLarge
                ? QStringLiteral("剪贴板里的文字大于 32 MiB，无法作为文章练习。")
                : QStringLiteral("剪贴板里的内容不是文字（含有空字符或大量控制字符）。"),
            article.problem != ArticleProblem::Empty);
        return std::nullopt;
    }
    const auto file =
        givenFile_
            ? givenFile_
            : wiring_.prompts->openFile(window_, QStringLiteral("打开文章"),
                                        wiring_.samplesFolder ? wiring_.samplesFolder() : QString(),
                                        QStringLiteral("文本文件 (*.TXT *.txt);;所有文件 (*)"));
    setUp.ArticleFile = file ? toU16(*file) : u"";
    if (setUp.ArticleFile.empty()) return std::nullopt;
    Article article = readArticle(std::filesystem::path(file->toStdString()));
    if (article.problem == ArticleProblem::Empty) {
        wiring_.prompts->message(window_, QStringLiteral("此文件为空！"), false);
        return std::nullopt;
    }
    if (article.problem != ArticleProblem::None) {
        wiring_.prompts->message(window_, unreadableArticle(article.problem), true);
        return std::nullopt;
    }
    return article;
}

bool Exercises::setUpArticleOrFree(ExerciseState& setUp) {
    const bool test = setUp.TestMode == Mode::SpeedTest;
    if (test) {
        wiring_.dropTopMost();
        const std::optional<TestSetup> setup =
            wiring_.askTestSetup ? wiring_.askTestSetup() : std::nullopt;
        if (!setup) {
            StopInPut();
            return false;
        }
        setUp.TestUser = setup->user;
        setUp.TimeLimited = setup->timeLimited;
        setUp.TimeLimitSecs = setup->timeLimitSecs;
        setUp.WriteMode = setup->internal ? Kind::Article : Kind::FreeInput;
    }
    platform::RichTextBox& model = view_.TextDisp();
    platform::RichTextBox& input = view_.TextInput();
    if (setUp.WriteMode == Kind::Article) {
        const std::optional<Article> read = chooseArticle(setUp);
        if (!read) {
            StopInPut();
            return false;
        }
        Article article = *read;
        view_.modelLine().clear();
        if (!sectionDue_) {
            tellWhatCannotBeTyped(article);
            // A text brought in to type along with a group (载文, a dropped file) is typed in
            // sections as the group posts it; an article opened by 内部对照 stays whole, as
            // it always was, and can still be retyped, shuffled or posted.
            if (!test) {
                const bool followed = givenText_ || givenFile_;
                sections_.emplace(toU16(QFileInfo(toQString(setUp.ArticleFile)).fileName()),
                                  std::move(article.text), followed ? settings_.SectionLength : 0);
                article.text = sections_->due();
            }
        }
        // Set in its style at once: a megabyte's layout is then done a part at a time
        // while the window goes on, not twice before it shows.
        model.setText(toQString(article.text),
                      charFormatOf(settings::FontStyle{false, false, u"宋体", 12, false, false,
                                                       settings::styleColor(settings::ModelText, 0,
                                                                            settings_.look)},
                                   false));
        view_.modelLine().showWhole();
        setUp.WrongColor = test ? kWrongInTest : kWrongInPractice;
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        model.show();
        model.setSelStart(0);
        model.setSelLength(1);
        setUp.ItemStep = 1;
        input.setMaxLength(model.documentLength());
        setUp.TaskTitle = test ? u"内部测试" : u"内部对照练习";
        setUp.ModelLength = model.documentLength();
    } else {
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setUp.TaskTitle = test ? u"外部测试" : u"自由录入练习";
        setUp.ModelLength = 0;
    }
    if (test) {
        // A test measures typing: nothing pasted or dropped counts.
        input.setPasteRefused(true);
        wiring_.dropTopMost();
        wiring_.prompts->message(window_, QStringLiteral("准备好后按 Enter 开始测试"), false);
        if (wiring_.lockForTest) wiring_.lockForTest();
        if (setUp.TimeLimited) menu_.MnuTimer->setVisible(true);
    }
    return true;
}

} // namespace kelvo::exercise
