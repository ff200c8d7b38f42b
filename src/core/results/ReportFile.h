#pragma once
// Report files in the Result folder: their names, their scrambled quoted field, and
// reading, writing and listing them. The format is described in FORMAT.md.

#include "Report.h"
#include "core/files/AtomicWrite.h"
#include "core/files/FileBytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::results {

// Every report name ends in these many characters: the 14 digits of its time stamp
// and ".Rep". The browser lists a report by what stands before them.
constexpr std::size_t kNameEndingLength = 18;
constexpr std::size_t kMaxReportBytes = 16 * files::kMiB;

// The report's file name: the tested name made safe for a file name, the time stamp
// (yyyyMMddHHmmss) and ".Rep". The name part never holds a path separator, a control
// character, a character other systems refuse in names, nor a leading or doubled
// dot, and is cut so the whole name fits a file system's 255 bytes.
std::u16string reportFileName(std::u16string_view user, const Stamp& now);

// The field of a report file: each character of the RTF one lower (kScrambleShift),
// between double quotation marks, then CR LF. The RTF must be the writer's own 7-bit
// text, which never holds the character that would turn into the quotation mark.
constexpr int kScrambleShift = 1;
std::string reportFileBytes(std::string_view rtf);

enum class ReportProblem { None, Missing, NotAFile, TooLarge, Unreadable, NoField };

// The RTF a report file's bytes hold: the characters between the first two quotation
// marks, shifted back. Without a quoted field, nothing.
std::optional<std::string> rtfOfReportBytes(std::string_view bytes);

struct ReportText {
    std::string rtf;
    ReportProblem problem = ReportProblem::None;
    bool ok() const { return problem == ReportProblem::None; }
};
ReportText readReportFile(const std::filesystem::path& path);

// Writes a report into `folder`, making the folder when it is missing; the file
// appears whole or not at all.
struct WrittenReport {
    std::filesystem::path path;
    files::WriteResult result;
};
WrittenReport writeReport(const std::filesystem::path& folder, std::u16string_view fileName,
                          std::string_view rtf);

// Reports whose writing was stopped between the write and the rename (the program
// killed, the machine off) are put in place: a whole one takes its name, as the rename
// would have given it; a cut one, no report, is removed. Other files are left alone.
struct Recovered {
    int placed = 0;
    int removed = 0;
};
Recovered recoverUnfinishedReports(const std::filesystem::path& folder);

// A report of the folder: the file's name and the name it is listed by.
struct ReportEntry {
    std::filesystem::path path;
    std::u16string fileName;
    std::u16string listedName; // the file name without its last 18 characters
};
// The regular files whose names end in ".rep" (in any letter case), in name order
// (letter case ignored). A name shorter than the ending is listed whole. A missing
// folder lists nothing.
std::vector<ReportEntry> listReports(const std::filesystem::path& folder);
// Reports in name order, letter case ignored (several folders' merged).
void sortReports(std::vector<ReportEntry>& reports);

} // namespace kelvo::results
