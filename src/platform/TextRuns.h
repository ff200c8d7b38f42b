#pragma once
// A Qt document's text and formats as the styled runs a report is kept in, and back: the
// one place where a Qt character format meets a stored style.

#include "core/rtf/Rtf.h"

#include <QTextCharFormat>
#include <functional>

class QFont;
class QTextCursor;
class QTextDocument;

namespace kelvo::platform {

// A format's stored style; what the format leaves unset comes from the document's `base` font.
rtf::Style styleOf(const QTextCharFormat& format, const QFont& base);
QTextCharFormat formatOf(const rtf::Style& style);

// The document's runs: paragraphs end in "\n", except those `breakIsSpace` says stand for a
// space (given the position of the break).
rtf::Document runsOf(const QTextDocument& document, const std::function<bool(int)>& breakIsSpace);
// Inserts the runs at the cursor, a "\n" as a new paragraph.
void insertRuns(QTextCursor& cursor, const rtf::Document& runs);

} // namespace kelvo::platform
