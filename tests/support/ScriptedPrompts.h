#pragma once
// Message boxes and choosers answered by a script instead of a learner: what was
// shown is recorded, answers and chosen files are taken in order.

#include "platform/UserPrompts.h"

#include <QStringList>
#include <deque>

namespace kelvo::testing {

class ScriptedPrompts : public platform::UserPrompts {
public:
    void message(QWidget*, const QString& text, bool) override { messages.push_back(text); }
    platform::Answer askYesNoCancel(QWidget*, const QString& text) override {
        questions.push_back(text);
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
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }

    QStringList messages, questions, openFolders;
    std::deque<platform::Answer> answers;     // Cancel once they run out
    std::deque<std::optional<QString>> files; // cancelled once they run out
};

} // namespace kelvo::testing
