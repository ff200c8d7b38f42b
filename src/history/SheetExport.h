#pragma once
// Saving a table of 学习记录 where the learner chooses: a workbook, or CSV when the name
// says so. A file that cannot be written is said, with why.

#include "core/history/Sheet.h"

#include <QString>

class QWidget;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::historyui {

// `title` heads the save dialog; `name` is the file name offered, in the home folder.
void exportSheet(QWidget* parent, platform::UserPrompts& prompts, const QString& title,
                 const QString& name, const history::Sheet& sheet);

} // namespace kelvo::historyui
