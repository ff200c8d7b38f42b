#pragma once
// The report of a finished speed test, written into the Result folder. A report that
// cannot be written there is not lost quietly: the learner is told why and may save
// it somewhere else.

#include "core/results/Report.h"

#include <QString>

class QWidget;

namespace kelvo::platform {
class UserPrompts;
}

namespace kelvo::results {

// The local date and time now.

// Writes the report; returns the file written, or "" when none was.
// What the learner is told when a report went elsewhere than `usualFolder` (a program
// folder that cannot be written); empty when it went there, or nowhere.
QString reportPlaceNote(const QString& written, const QString& usualFolder);

QString writeTestReport(QWidget* owner, platform::UserPrompts& prompts, const QString& folder,
                        const TestRecord& test, const rtf::Document& typed,
                        const rtf::Style& typedStyle, const Stamp& now);

} // namespace kelvo::results
