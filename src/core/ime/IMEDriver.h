#pragma once
// The input-method engine: the catalogue of the IME folder, the loaded definition
// file and code table, practice texts, the conversion of typed codes into numbered
// candidates with paging, and the reverse lookup of a text's codes.
//
// The fields below are the engine's public state, read by the rest of the program.
// Those the program sets itself (CodesNum, WordNum, IMEFileIndex) are plain fields;
// the rest change only through the engine's operations.

#include "CodeTable.h"
#include "Conversion.h"
#include "DrillFile.h"
#include "MethodProblems.h"
#include "Punctuation.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kelvo::ime {

struct IMEEntry {
    std::string FilePath;       // full path of the definition file
    std::u16string DisplayName; // its "Name"
};

// What the reverse lookup finds of a text.
struct CodesFound {
    std::u16string hintLine; // "text - 一级简码: a 全码: abcd "
    std::u16string first;    // the first code the table gives it (its shortest in order)
    std::u16string last;     // the last one (its full code)
};

struct CodeGroup {
    bool Visible = false;
    // A character topic whose items are its entries' texts, whatever their code length.
    bool ByText = false;
    std::u16string Caption;
    int TextLength = 0;
    int TextStart = 0;
    int Index = 0;
    // A drill's items in their order (none for a topic of the table), and the next one
    // a practice starts from: a drill goes on where the last list stopped.
    std::vector<DrillItem> Items;
    std::size_t NextItem = 0;
};

// A uniform draw in [0, 1); practice texts take their randomness from it.
using UniformSource = std::function<double()>;

// A practice draw lands on the first suitable mark at or after a random position; on
// some ranges most draws fail. After kPracticeFailureStreak failures in a row, or once
// the failed draws have scanned the range kPracticeScanBudgetRanges times over (plus
// the slack), the remaining items come from a list of the outcomes that succeed,
// weighted exactly as the draws would be. A range with no such outcome gives "".
constexpr int kPracticeFailureStreak = 64;
// No practice list is longer than this many characters, whatever the count asks: the
// settings allow 10,000 items, of nine-character phrases at most that is 110,000.
constexpr std::size_t kMaxPracticeChars = 110000;
constexpr long long kPracticeScanBudgetRanges = 4;
constexpr long long kPracticeScanBudgetSlack = 1024;

class IMEDriver {
public:
    // Called with true when a long operation starts and false when it ends, so the
    // user interface can show a busy pointer.
    using BusyHook = std::function<void(bool busy)>;

    // Builds the catalogue from the folder "IME" (any letter case) of `programFolder`.
    explicit IMEDriver(std::filesystem::path programFolder, BusyHook busy = {});
    // Of several folders, merged, the first winning (see scanCatalogue).
    explicit IMEDriver(std::vector<std::filesystem::path> folders, BusyHook busy = {});
    IMEDriver(const IMEDriver&) = delete;
    IMEDriver& operator=(const IMEDriver&) = delete;

    // Loads catalogue entry IMEFileIndex; false when its definition file is refused.
    // The code table is read when first needed (or by loadTable), so that loading a
    // method at start-up costs its definition only.
    bool LoadIME();
    // Reads the loaded method's code table now, when LoadIME left it for later.
    void loadTable();

    // Definition files of the IME folder that were left out of the catalogue, and why.
    const std::vector<MethodProblem>& CatalogueProblems() const { return catalogueProblems_; }
    // Why the last LoadIME refused the method, or loaded it with nothing to type (the
    // table's problems once it was read).
    const std::vector<MethodProblem>& LoadProblems() const { return loadProblems_; }

    // Catalogue and topic properties. An index outside the list is a fault of the caller
    // and throws std::out_of_range, except for a topic's caption and visibility: the topic
    // menus are built one item past the last topic and read those of every item they make,
    // so past the end they are "" and false.
    const std::u16string& PrIMEName(int Index) const;   // throws
    const std::string& PrIMEFile(int Index) const;      // throws
    const std::u16string& PrCodesName(int Index) const; // throws
    std::u16string CodesCaption(int Index) const;
    std::u16string WordCaption(int Index) const;
    bool CodesVisible(int Index) const;
    bool WordVisible(int Index) const;
    int CodesStart(int Index) const;  // throws
    int WordStart(int Index) const;   // throws
    int CodesLength(int Index) const; // throws
    int WordLength(int Index) const;  // throws
    int CodesIndex(int Index) const;  // throws
    // The note a drill gives `item` of character topic `Index` (its syllable); "" for
    // none, another topic or an index outside the list.
    std::u16string CodesNote(int Index, std::u16string_view item) const;
    // What the drills' notes say each code spells: an item's first code and its note (a
    // 双拼 method's syllables by their keys); empty for a method without drills.
    std::map<std::u16string, std::u16string> notesByCode();
    int WordIndex(int Index) const; // throws

    // A practice text: CodesNum single characters (WordType 1) or WordNum phrases of
    // topic FindIndex, separated by two spaces. "" when the topic holds nothing that
    // can be drawn (or the count is below 1).
    std::u16string GetSomeWord(int WordType, int FindIndex);
    std::u16string GetSomeWord(int WordType, int FindIndex, const UniformSource& uniform);

    // Sets the typed code and collects the first page of candidates ("" clears them).
    void PrCurrentCode(const std::u16string& InputStr) {
        if (!InputStr.empty()) loadTable(); // clearing the code needs no table
        conversion_.PrCurrentCode(InputStr);
    }
    std::u16string GetIMECode(int Index) const { return conversion_.GetIMECode(Index); }
    void PageDown() { conversion_.PageDown(); }
    void PageUp() { conversion_.PageUp(); }
    // The codes of a text and its hint line.
    CodesFound lookUpCodes(const std::u16string& text);
    // The same, keeping the first and last code in MinLenCode and MaxLenCode.
    std::u16string FindCodes(const std::u16string& sString);

    // The Chinese punctuation of the loaded method: its own NAME.punct, else the
    // folder's punctuation.txt; empty when there is neither.
    const Punctuation& punctuation() const { return punctuation_; }

    // Read-only state.
    const std::string& IMEIniFile() const { return iniFile_; }
    const std::string& IMEDatFile() const { return datFile_; }
    bool MinHelp() const { return minHelp_; }
    const std::u16string& IMEName() const { return name_; }
    std::uint8_t MaxCode() const { return maxCode_; }
    bool OpenIME() const { return openIME_; }
    const std::u16string& IMESource() {
        loadTable();
        return table_.text();
    }
    // The loaded method's code table, read now if it was left for later.
    const CodeTable& table() {
        loadTable();
        return table_;
    }
    int IMECount() const { return static_cast<int>(catalogue_.size()) - 1; }
    int CodesMsgTotal() const { return codesMsgTotal_; }
    int WordMsgTotal() const { return wordMsgTotal_; }
    const std::u16string& MaxLenCode() const { return maxLenCode_; }
    const std::u16string& MinLenCode() const { return minLenCode_; }
    const std::u16string& UsedCodes() const { return usedCodes_; }
    int CodesEndPoint() const { return conversion_.CodesEndPoint(); }
    const std::u16string& IMEHelpText() const { return conversion_.IMEHelpText(); }
    int DispEndPoint() const { return conversion_.DispEndPoint(); }
    int DispStartPoint() const { return conversion_.DispStartPoint(); }
    const std::u16string& CurrentCode() const { return conversion_.CurrentCode(); }
    bool SearchDone() const { return conversion_.SearchDone(); }

    // Set by the settings and by the learner's choices.
    int CodesNum = 100;
    int WordNum = 50;
    int IMEFileIndex = 0;

private:
    bool isCodeLetter(char16_t c) const;
    // The drills of NAME.drills beside the definition, as character topics after its own.
    void addDrills();
    std::u16string drawItems(const CodeGroup& group, bool singles, int count,
                             const UniformSource& uniform) const;
    static std::u16string nextDrillItems(CodeGroup& drill, int count);

    std::vector<std::filesystem::path> folders_;
    BusyHook busy_;
    std::vector<IMEEntry> catalogue_;
    std::vector<MethodProblem> catalogueProblems_;
    std::vector<MethodProblem> loadProblems_;

    std::string iniFile_;
    std::string datFile_;
    bool minHelp_ = true;
    std::u16string name_;
    std::uint8_t maxCode_ = 0;
    bool openIME_ = true;
    std::u16string usedCodes_;
    std::vector<bool> usedCodeSet_ = std::vector<bool>(65536, false);
    std::vector<std::u16string> codeNames_{u""};
    // Each topic list ends with the empty entry that ended its section.
    std::vector<CodeGroup> codesGroups_{CodeGroup{}};
    std::vector<CodeGroup> wordGroups_{CodeGroup{}};
    int codesMsgTotal_ = -1;
    int wordMsgTotal_ = -1;
    CodeTable table_;
    std::string pendingTable_; // the table LoadIME left to read; "" once read
    Punctuation punctuation_;

    Conversion conversion_{table_, maxCode_};
    std::u16string minLenCode_;
    std::u16string maxLenCode_;
    std::uint64_t drawCalls_ = 0;
};

} // namespace kelvo::ime
