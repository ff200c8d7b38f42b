/*
 * Implements the input-method engine's loading side: the constructor scans the given folders into
 * a catalogue and takes its last entry as the definition file until `LoadIME` is called. `LoadIME`
 * resets all per-method state, then reads entry `IMEFileIndex`'s definition file, checks its Name,
 * MaxCodes and UsedCodes, and then reads the code names, punctuation, topic lists and drills. The
 * code table is only recorded in `pendingTable_`; `loadTable` reads it once on first need, so
 * `LoadIME` must run before it. Problems found along the way go into `loadProblems_`, and the
 * index accessors either throw `std::out_of_range` or fall back to empty values.
 */
#include "IMEDriver.h"

#include "Catalogue.h"
#include "CodeTableFile.h"
#include "Marks.h"
#include "core/profile/ProfileFile.h"
#include "core/profile/ValueReading.h"
#include "core/text/Cp936.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kelvo::ime {
namespace {

using profile::ProfileFile;

using text::numbered;

// Reads a topic list: entries 0, 1, ... until the first empty Caption, which stays
// in the list as its last entry. Returns the index of the last real topic.
int readTopics(const ProfileFile& ini, std::u16string_view section, std::vector<CodeGroup>& out) {
    // The loop's only exit is an empty Caption. With Caption0 and Caption1 set and Caption2
    // absent, three entries are pushed and 1 is returned. An empty Caption0 gives one entry and
    // returns -1.
    out.clear();
    for (int n = 0;; ++n) {
        CodeGroup g;
        g.TextStart = profile::wholeNumber(ini.readString(section, numbered(u"TextStart", n), u""));
        g.TextLength =
            profile::wholeNumber(ini.readString(section, numbered(u"TextLength", n), u""));
        g.Caption = ini.readString(section, numbered(u"Caption", n), u"");
        g.Index = profile::wholeNumber(ini.readString(section, numbered(u"Index", n), u""));
        g.Visible =
            profile::wholeNumber(ini.readString(section, numbered(u"Visible", n), u"0")) != 0;
        g.ByText = profile::truthValue(ini.readString(section, numbered(u"ByText", n), u"0"))
                       .value_or(false);
        // The terminating entry is pushed before returning, so every list keeps one trailing empty
        // entry, which `addDrills` relies on.
        bool last = g.Caption.empty();
        out.push_back(std::move(g));
        if (last) return n - 1;
    }
}

// A table whose first entry is whole: a code-length mark of 1 to MaxCode followed by
// a code letter. Anything else (an empty file, another format) yields no entries.
bool startsWithAnEntry(const std::u16string& table, int maxCode, const std::vector<bool>& letters) {
    // An entry needs at least its length mark and one code letter, so a table of fewer than two
    // characters has none.
    if (table.size() < 2) return false;
    const int length = text::ansiValue(table[0]);
    // Indexing `letters` with a `char16_t` stays in range, since the set is sized 65536.
    return length >= 1 && length <= maxCode && letters[table[1]];
}

// The method's own punctuation table beside its definition, else its folder's, else
// that of another IME folder read (a learner's own method uses the shipped table).
Punctuation loadPunctuation(const std::string& iniFile,
                            const std::vector<std::filesystem::path>& folders,
                            std::vector<MethodProblem>& problems) {
    // Files are read up to 64 KiB.
    constexpr std::size_t kMaxPunctuationBytes = 64 * 1024;
    std::filesystem::path own = iniFile;
    own.replace_extension(".punct");
    // The search order is the definition's own `.punct`, then `punctuation.txt` beside it, then
    // each folder's IME/`punctuation.txt`. The first readable file wins even if some of its
    // entries were refused.
    std::vector<std::filesystem::path> tables{own, own.parent_path() / "punctuation.txt"};
    for (const std::filesystem::path& folder : folders)
        if (const auto ime = files::findFolderIgnoringCase(folder, "IME"); !ime.empty())
            tables.push_back(ime / "punctuation.txt");
    for (const std::filesystem::path& path : tables) {
        files::FileBytes read =
            files::readFileBytes(resolveIgnoringCase(path), kMaxPunctuationBytes);
        // A missing or unreadable file falls through to the next candidate; if none can be read,
        // the result is an empty table.
        if (!read.ok()) continue;
        std::vector<int> refused;
        Punctuation table = Punctuation::parse(read.bytes, &refused);
        if (!refused.empty())
            problems.push_back({Problem::PunctuationTooLong, path.string(), refused.front(),
                                static_cast<int>(refused.size())});
        return table;
    }
    return {};
}

// Entries whose code holds a character other than printable ASCII: lookups never find
// such a code (a text-length mark is the first character after the code that is not
// ASCII). The walk stops where the table stops being a run of entries.
int entriesWithForeignCodes(const std::u16string& table) {
    int foreign = 0;
    std::size_t p = 0;
    while (p < table.size()) {
        // Each entry is a length character, the code, a text-length mark and then the text. For
        // length 2 with code "ab", the mark sits at p+3 and the next entry starts at p + 4 +
        // textLength.
        const std::size_t length = table[p];
        // A zero length, or a code whose mark would fall at or past the end, ends the walk.
        if (length == 0 || p + 1 + length >= table.size()) break;
        const auto code = std::u16string_view(table).substr(p + 1, length);
        // The bool counts as 1 per entry, not per character; space and control characters count as
        // foreign.
        foreign += std::any_of(code.begin(), code.end(),
                               [](char16_t c) { return c <= u' ' || c >= 0x7F; });
        const int textLength = textLengthOf(table[p + 1 + length]);
        if (textLength <= 0) break;
        p += 2 + length + static_cast<std::size_t>(textLength);
    }
    return foreign;
}

// Returns null for a negative index or one past the end, so callers can fall back to defaults.
template <typename T> const T* find(const std::vector<T>& v, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < v.size()
               ? &v[static_cast<std::size_t>(index)]
               : nullptr;
}

// Like `find`, but a bad index throws `std::out_of_range` carrying `what` as its message.
template <typename T> const T& at(const std::vector<T>& v, int index, const char* what) {
    if (const T* found = find(v, index)) return *found;
    throw std::out_of_range(what);
}

// Calls the hook with true on construction and false on destruction, so the false call also
// happens when an exception leaves the scope. It keeps only a reference to the hook, so it must
// not outlive the hook it was given.
class BusyScope {
public:
    explicit BusyScope(const IMEDriver::BusyHook& hook) : hook_(hook) {
        if (hook_) hook_(true);
    }
    ~BusyScope() {
        if (hook_) hook_(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const IMEDriver::BusyHook& hook_;
};

} // namespace

IMEDriver::IMEDriver(std::filesystem::path programFolder, BusyHook busy)
    : IMEDriver(std::vector<std::filesystem::path>{std::move(programFolder)}, std::move(busy)) {}

IMEDriver::IMEDriver(std::vector<std::filesystem::path> folders, BusyHook busy)
    : folders_(std::move(folders)), busy_(std::move(busy)) {
    Catalogue found = scanCatalogue(folders_);
    catalogue_ = std::move(found.entries);
    catalogueProblems_ = std::move(found.problems);
    // Before any `LoadIME`, the definition file is the catalogue's last entry; an empty catalogue
    // leaves it empty.
    if (!catalogue_.empty()) iniFile_ = catalogue_.back().FilePath;
}

bool IMEDriver::LoadIME() {
    BusyScope busy(busy_);
    // All per-method state is cleared first, so a refused definition leaves menus with only their
    // terminator and totals of 0.
    conversion_.reset();
    codesGroups_.assign(1, CodeGroup{});
    wordGroups_.assign(1, CodeGroup{});
    codesMsgTotal_ = 0;
    wordMsgTotal_ = 0;

    // An index outside the catalogue reads as a definition file without keys.
    iniFile_.clear();
    // `IMECount()` is size minus one, so this accepts exactly the valid indexes: with 3 entries, 0
    // to 2.
    if (IMEFileIndex >= 0 && IMEFileIndex <= IMECount())
        iniFile_ = catalogue_[static_cast<std::size_t>(IMEFileIndex)].FilePath;
    // Swaps the last three characters for "dat", so "x.ini" becomes "x.dat".
    datFile_ = iniFile_.size() >= 3 ? iniFile_.substr(0, iniFile_.size() - 3) + "dat" : "";
    loadProblems_.clear();
    files::ReadError iniError = files::ReadError::None;
    // With no file, an empty profile makes every read return its default.
    const ProfileFile ini =
        iniFile_.empty() ? ProfileFile{} : ProfileFile::load(iniFile_, &iniError);
    if (iniError != files::ReadError::None)
        loadProblems_.push_back({definitionProblem(iniError), iniFile_});

    name_ = ini.readString(u"Description", u"Name", u"");
    // MaxCodes must fit in a byte; anything else is refused like 0.
    const int maxCodes = profile::wholeNumber(ini.readString(u"Description", u"MaxCodes", u"0"));
    // Values outside 0 to 255, such as 300, become 0 and are refused below.
    maxCode_ = maxCodes >= 0 && maxCodes <= 255 ? static_cast<std::uint8_t>(maxCodes) : 0;
    usedCodes_ = ini.readString(u"Description", u"UsedCodes", u"");
    // Rebuilt on each load so letters of a previous method do not linger.
    usedCodeSet_.assign(65536, false);
    for (char16_t c : usedCodes_)
        usedCodeSet_[c] = true;
    minHelp_ =
        profile::truthValue(ini.readString(u"Description", u"MinHelp", u"True")).value_or(true);
    if (name_.empty() || maxCode_ == 0 || usedCodes_.empty()) {
        // Only the first missing key is named. Nothing is added when a read error was already
        // recorded or the index gave no file.
        if (iniError == files::ReadError::None && !iniFile_.empty())
            loadProblems_.push_back({name_.empty()   ? Problem::NoName
                                     : maxCode_ == 0 ? Problem::BadMaxCodes
                                                     : Problem::NoUsedCodes,
                                     iniFile_});
        return false;
    }

    openIME_ = profile::truthValue(ini.readString(u"Description", u"OpenIME", u"1")).value_or(true);
    // Indexed by code length; slot 0 stays empty.
    codeNames_.assign(maxCode_ + 1u, u"");
    for (int length = 1; length <= maxCode_; ++length)
        codeNames_[length] = ini.readString(u"CodesName", numbered(u"Name", length), u"");

    table_ = CodeTable();
    // The table itself is not read here; `loadTable` reads this path once when it is first needed.
    pendingTable_ = datFile_;

    punctuation_ = loadPunctuation(iniFile_, folders_, loadProblems_);

    // Each total is the last real topic's index, or -1 when the section has none.
    codesMsgTotal_ = readTopics(ini, u"MenuOne", codesGroups_);
    wordMsgTotal_ = readTopics(ini, u"MenuMulti", wordGroups_);
    addDrills();
    return true;
}

void IMEDriver::addDrills() {
    std::filesystem::path path = iniFile_;
    path.replace_extension(".drills");
    files::FileBytes read = files::readFileBytes(resolveIgnoringCase(path), kMaxDrillFileBytes);
    // A method without drills is not a problem.
    if (read.error == files::ReadError::Missing) return;
    if (!read.ok()) {
        loadProblems_.push_back({Problem::DrillsUnreadable, path.string()});
        return;
    }
    DrillFile file = parseDrills(read.bytes);
    if (file.skippedLines > 0)
        loadProblems_.push_back(
            {Problem::DrillLinesSkipped, path.string(), file.firstSkipped, file.skippedLines});
    // After the table's topics, before the empty entry that ends the list.
    for (Drill& drill : file.drills) {
        CodeGroup group;
        group.Caption = std::move(drill.caption);
        group.Visible = true;
        group.ByText = true;
        group.Index = 1;
        group.Items = std::move(drill.items);
        // Inserted before the trailing empty entry that `readTopics` always leaves, and each
        // insertion raises the total by one.
        codesGroups_.insert(codesGroups_.end() - 1, std::move(group));
        ++codesMsgTotal_;
    }
}

void IMEDriver::loadTable() {
    if (pendingTable_.empty()) return;
    // The pending path is cleared before reading, so a failed read is not retried on every call.
    const std::string path = std::exchange(pendingTable_, std::string());
    // A missing table leaves an empty one: nothing to draw, no candidates.
    TableRead read = readCodeTable(path);
    // At most one problem is recorded, checked in this order, and the table is installed even when
    // one is found.
    if (read.error != files::ReadError::None)
        loadProblems_.push_back({tableProblem(read.error), path});
    else if (!startsWithAnEntry(read.table, maxCode_, usedCodeSet_))
        loadProblems_.push_back({Problem::TableEmpty, path});
    else if (const int foreign = entriesWithForeignCodes(read.table); foreign > 0)
        loadProblems_.push_back({Problem::CodesNotAscii, path, 0, foreign});
    table_ = CodeTable(std::move(read.table), maxCode_, usedCodes_);
    // The conversion is reset after the table is replaced, so candidates from the old table are
    // dropped.
    conversion_.reset();
}

bool IMEDriver::isCodeLetter(char16_t c) const {
    // Any `char16_t` is a valid index into the 65536-entry set.
    return usedCodeSet_[c];
}

const std::u16string& IMEDriver::PrIMEName(int Index) const {
    return at(catalogue_, Index, "PrIMEName").DisplayName;
}
const std::string& IMEDriver::PrIMEFile(int Index) const {
    return at(catalogue_, Index, "PrIMEFile").FilePath;
}
const std::u16string& IMEDriver::PrCodesName(int Index) const {
    return at(codeNames_, Index, "PrCodesName");
}

std::u16string IMEDriver::CodesCaption(int Index) const {
    // Caption and visibility read past the end as "" and false instead of throwing, for the menu
    // builders.
    const CodeGroup* group = find(codesGroups_, Index);
    return group ? group->Caption : u"";
}
std::u16string IMEDriver::WordCaption(int Index) const {
    const CodeGroup* group = find(wordGroups_, Index);
    return group ? group->Caption : u"";
}
bool IMEDriver::CodesVisible(int Index) const {
    const CodeGroup* group = find(codesGroups_, Index);
    return group && group->Visible;
}
bool IMEDriver::WordVisible(int Index) const {
    const CodeGroup* group = find(wordGroups_, Index);
    return group && group->Visible;
}
std::u16string IMEDriver::CodesNote(int Index, std::u16string_view item) const {
    if (const CodeGroup* group = find(codesGroups_, Index))
        for (const DrillItem& i : group->Items)
            if (i.text == item) return i.note;
    return u"";
}

std::map<std::u16string, std::u16string> IMEDriver::notesByCode() {
    std::map<std::u16string, std::u16string> out;
    for (const CodeGroup& group : codesGroups_)
        for (const DrillItem& item : group.Items)
            if (!item.note.empty())
                if (std::u16string code = lookUpCodes(item.text).first; !code.empty())
                    out.try_emplace(std::move(code), item.note);
    return out;
}

int IMEDriver::CodesStart(int Index) const {
    return at(codesGroups_, Index, "CodesStart").TextStart;
}
int IMEDriver::WordStart(int Index) const {
    return at(wordGroups_, Index, "WordStart").TextStart;
}
int IMEDriver::CodesLength(int Index) const {
    return at(codesGroups_, Index, "CodesLength").TextLength;
}
int IMEDriver::WordLength(int Index) const {
    return at(wordGroups_, Index, "WordLength").TextLength;
}
int IMEDriver::CodesIndex(int Index) const {
    return at(codesGroups_, Index, "CodesIndex").Index;
}
int IMEDriver::WordIndex(int Index) const {
    return at(wordGroups_, Index, "WordIndex").Index;
}

} // namespace kelvo::ime
