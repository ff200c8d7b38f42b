/*
 * Keeps report files in a folder. reportFileName builds a name from the user's name and a time
 * stamp, and reportFileBytes and rtfOfReportBytes turn RTF into the shifted quoted field and back.
 * readReportFile and writeReport move that field through files::readFileBytes and
 * files::writeFileAtomically. recoverUnfinishedReports finds files an atomic write left behind and
 * either renames a complete one to its target or removes a cut one. listReports and sortReports
 * order reports by folded, the ASCII-only lower-casing of a name's UTF-8, which the extension
 * checks also compare by.
 */
#include "ReportFile.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <system_error>

namespace kelvo::results {

namespace {

constexpr std::size_t kMaxFileNameBytes = 255;
constexpr char kQuote = '"';

bool refusedInName(char16_t c) {
    if (c < 0x20 || c == 0x7F) return true;
    // Bidirectional controls would show the name reversed ("rtl\u202Eper.exe" as
    // "rtlexe.rep"); so would the marks that change a name's direction.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
        c == 0x200F || c == 0x061C)
        return true;
    // What Linux refuses, and what Windows refuses, so a copied Result folder survives.
    switch (c) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|': return true;
    default: return false;
    }
}

std::u16string safeNamePart(std::u16string_view user) {
    std::u16string name;
    for (std::size_t i = 0; i < user.size(); ++i) {
        const char16_t c = user[i];
        // A lone surrogate cannot be written in a UTF-8 file name.
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        // A high surrogate followed by a low one is a whole character outside the BMP, so it is
        // copied as the pair, while either half alone becomes '_'.
        if (high && i + 1 < user.size() && user[i + 1] >= 0xDC00 && user[i + 1] <= 0xDFFF) {
            name += c;
            name += user[++i];
            continue;
        }
        // Each refused character and each lone surrogate half becomes one '_', keeping the name's
        // length. The dot pass that follows reads the name as already changed, so "..a" becomes
        // "_.a" and "a...b" becomes "a._.b".
        name += (refusedInName(c) || high || low) ? u'_' : c;
    }
    // No hidden file, no "..": a dot may not lead nor follow another dot.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == u'.' && (i == 0 || name[i - 1] == u'.')) name[i] = u'_';
    // Cut at a whole character so that the name and its ending fit in 255 bytes; the
    // bytes are counted in one pass, so that a pasted page of text costs no more.
    std::size_t bytes = kNameEndingLength, keep = 0;
    // The count starts at the ending's 18 ASCII bytes, which leaves 237 for the name part: 80 CJK
    // characters at 3 bytes each would need 240, so 79 are kept.
    while (keep < name.size()) {
        const char16_t c = name[keep];
        const bool pair = c >= 0xD800 && c <= 0xDBFF; // whole pairs were kept above
        // UTF-8 lengths are 4 bytes for a pair, 1 below 0x80, 2 below 0x800 and 3 for the rest of
        // the BMP.
        const std::size_t width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + width > kMaxFileNameBytes) break;
        bytes += width;
        keep += pair ? 2 : 1;
    }
    name.resize(keep);
    return name;
}

// Left-pads with zeros to `width` and keeps a longer number whole, so 7 at width 2 is "07" and
// 12345 at width 4 stays five digits.
std::u16string digits(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return std::u16string(s.begin(), s.end());
}

std::string folded(const std::u16string& name) {
    std::string key = text::toUtf8(name);
    // Only ASCII letters are lowered and every byte of 0x80 or above is left alone, so ".REP" and
    // ".rep" match but non-Latin letters keep their case.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

} // namespace

// Month 3 and hour 9 are written "03" and "09"; the 14 stamp digits and ".Rep" make up the 18
// characters that listReports drops.
std::u16string reportFileName(std::u16string_view user, const Stamp& now) {
    return safeNamePart(user) + digits(now.year, 4) + digits(now.month, 2) + digits(now.day, 2) +
           digits(now.hour, 2) + digits(now.minute, 2) + digits(now.second, 2) + u".Rep";
}

std::string reportFileBytes(std::string_view rtf) {
    std::string bytes;
    // Two quotation marks and CR LF add four bytes to the RTF's length.
    bytes.reserve(rtf.size() + 4);
    bytes += kQuote;
    for (char c : rtf)
        bytes += static_cast<char>(c - kScrambleShift);
    bytes += kQuote;
    bytes += "\r\n";
    return bytes;
}

std::optional<std::string> rtfOfReportBytes(std::string_view bytes) {
    const std::size_t open = bytes.find(kQuote);
    if (open == std::string_view::npos) return std::nullopt;
    // Only the first two quotation marks count, and bytes before the first or after the second are
    // ignored; two adjacent marks give an empty RTF, not nothing.
    const std::size_t close = bytes.find(kQuote, open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string rtf(bytes.substr(open + 1, close - open - 1));
    for (char& c : rtf)
        c = static_cast<char>(c + kScrambleShift);
    return rtf;
}

ReportText readReportFile(const std::filesystem::path& path) {
    // A file over kMaxReportBytes comes back as TooLarge, and each read error maps to the
    // ReportProblem of the same name.
    files::FileBytes file = files::readFileBytes(path, kMaxReportBytes);
    switch (file.error) {
    case files::ReadError::None: break;
    case files::ReadError::Missing: return {{}, ReportProblem::Missing};
    case files::ReadError::NotAFile: return {{}, ReportProblem::NotAFile};
    case files::ReadError::TooLarge: return {{}, ReportProblem::TooLarge};
    case files::ReadError::Unreadable: return {{}, ReportProblem::Unreadable};
    }
    std::optional<std::string> rtf = rtfOfReportBytes(file.bytes);
    if (!rtf) return {{}, ReportProblem::NoField};
    return {std::move(*rtf), ReportProblem::None};
}

WrittenReport writeReport(const std::filesystem::path& folder, std::u16string_view fileName,
                          std::string_view rtf) {
    // The path is set first so the caller learns where the report would have gone even when the
    // folder cannot be made.
    WrittenReport written{folder / text::toUtf8(std::u16string(fileName)), {}};
    std::error_code error;
    // An existing folder is no error here; only a failure to create one leaves `error` set, and
    // its value goes into the result.
    std::filesystem::create_directories(folder, error);
    if (error) {
        written.result = files::WriteResult{false, error.value()};
        return written;
    }
    written.result = files::writeFileAtomically(written.path, reportFileBytes(rtf));
    return written;
}

Recovered recoverUnfinishedReports(const std::filesystem::path& folder) {
    Recovered done;
    std::error_code error;
    std::vector<std::pair<std::filesystem::path, std::string>> unfinished;
    // A folder that cannot be opened sets `error`, so the loop never runs and nothing is
    // recovered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string target = files::unfinishedWriteTarget(it->path().filename().string());
        // Only leftovers whose target ends in ".rep" in any case are taken, and a target shorter
        // than four characters is skipped.
        if (target.size() < 4 || folded(text::fromUtf8(target.substr(target.size() - 4))) != ".rep")
            continue;
        // Paths are gathered before any rename or removal so the folder is not changed while it is
        // being iterated.
        unfinished.emplace_back(it->path(), std::move(target));
    }
    for (const auto& [path, target] : unfinished) {
        const files::FileBytes file = files::readFileBytes(path, kMaxReportBytes);
        // Whole: the closing quotation mark and the line end after it were written.
        const bool whole =
            file.ok() && rtfOfReportBytes(file.bytes).has_value() && file.bytes.ends_with("\"\r\n");
        std::error_code ec;
        if (whole) {
            std::filesystem::rename(path, folder / target, ec);
            // The counts grow only when the rename or removal succeeded.
            done.placed += ec ? 0 : 1;
        } else if (file.error != files::ReadError::Unreadable) {
            std::filesystem::remove(path, ec);
            done.removed += ec ? 0 : 1;
        }
    }
    return done;
}

std::vector<ReportEntry> listReports(const std::filesystem::path& folder) {
    std::vector<ReportEntry> reports;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::u16string name = text::fromUtf8(it->path().filename().string());
        // The extension is the last four UTF-16 units after folding, so "x.REP" qualifies.
        if (name.size() < 4) continue;
        std::string extension = folded(name.substr(name.size() - 4));
        if (extension != ".rep") continue;
        ReportEntry entry{it->path(), name,
                          name.size() >= kNameEndingLength
                              ? name.substr(0, name.size() - kNameEndingLength)
                              : name};
        reports.push_back(std::move(entry));
    }
    sortReports(reports);
    return reports;
}

void sortReports(std::vector<ReportEntry>& reports) {
    // The sort is stable, so names that differ only in ASCII case keep the order they were given
    // in, such as the order of merged folders.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const ReportEntry& a, const ReportEntry& b) {
                         return folded(a.fileName) < folded(b.fileName);
                     });
}

} // namespace kelvo::results
