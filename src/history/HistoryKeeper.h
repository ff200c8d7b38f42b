#pragma once
// The learning history as the window uses it: the store is opened on first use (not at
// start-up), and a history that cannot be kept in its file is told to the learner once.

#include "core/history/HistoryStore.h"

#include <QString>
#include <memory>

class QWidget;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::historyui {

class HistoryKeeper {
public:
    HistoryKeeper(QString file, platform::UserPrompts& prompts, QWidget* owner);
    ~HistoryKeeper();

    void record(const history::ExerciseRecord& record);
    history::HistoryStore& store();
    // The program is closing: a problem told now says the record is not kept, not that
    // practice goes on.
    void closing() { closing_ = true; }
    // At exit: the file alone holds every record afterwards (its log folded back).
    void close();

private:
    void tellOnce();

    QString file_;
    platform::UserPrompts& prompts_;
    QWidget* owner_;
    std::unique_ptr<history::HistoryStore> store_;
    bool told_ = false;
    bool closing_ = false;
};

// Why the history cannot be kept in its file, for the learner, naming what is wrong.
QString describeStoreProblem(const history::HistoryStore& store);
// Why a read of the history stopped short, for the learner.
QString describeReadProblem(history::StoreProblem problem);

} // namespace kelvo::historyui
