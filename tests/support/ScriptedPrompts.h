#pragma once
// Message boxes and choosers answered by a script instead of a learner: what was
// shown is recorded, answers and chosen files are taken in order.

#include "platform/UserPrompts.h"

#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <vector>

namespace kelvo::testing {

class ScriptedPrompts : public platform::UserPrompts {
public:
    void message(QWidget*, const QString& text, bool) override { messages.push_back(text); }
    platform::Answer askYesNoCancel(QWidget*, const QString& text) override {
        questions.push_back(text);
        if (whileAsked) whileAsked(); // what happens while the question waits
        platform::Answer a = answers.empty() ? platform::Answer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString& folder,
                                    const QString&) override {
        openFolders.push_back(folder);
        std::optional<QString> f = files.empty() ? std::nullopt : files.front();
        if (!files.empty()) files.pop_front();
        return f;
    }
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString&,
                                    const QString& filter) override {
        saveTitles.push_back(title);
        saveFilters.push_back(filter);
        std::optional<QString> f = saves.empty() ? std::nullopt : saves.front();
        if (!saves.empty()) saves.pop_front();
        return f;
    }
    bool ending() const override { return endingNow; }
    std::optional<platform::FontChoice> chooseFont(QWidget*,
                                                   const platform::FontChoice& initial) override {
        fontsOffered.push_back(initial);
        std::optional<platform::FontChoice> f = fonts.empty() ? std::nullopt : fonts.front();
        if (!fonts.empty()) fonts.pop_front();
        return f;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override {
        colorsOffered.push_back(initial);
        std::optional<QColor> c = colors.empty() ? std::nullopt : colors.front();
        if (!colors.empty()) colors.pop_front();
        return c;
    }

    // Waits for the `count`th question: a finished task asks once the key that finished it
    // has been handled.
    bool asked(qsizetype count = 1) const {
        return QTest::qWaitFor([this, count] { return questions.size() >= count; });
    }

    QStringList messages, questions, openFolders, saveTitles, saveFilters;
    std::deque<platform::Answer> answers;                  // Cancel once they run out
    std::function<void()> whileAsked;                      // runs while a question waits
    std::deque<std::optional<QString>> files;              // cancelled once they run out
    std::deque<std::optional<QString>> saves;              // cancelled once they run out
    std::deque<std::optional<platform::FontChoice>> fonts; // cancelled once they run out
    std::deque<std::optional<QColor>> colors;              // cancelled once they run out
    std::vector<platform::FontChoice> fontsOffered;
    std::vector<QColor> colorsOffered;
    bool endingNow = false; // as when the desktop session closes the program
};

} // namespace kelvo::testing
