#pragma once
// The conversion of a typed code into numbered candidates, nine to a page: the
// candidates collected so far as stretches of the code table, the page shown and
// its help line, and where a stopped search goes on.

#include "CodeTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::ime {

// Candidates are offered nine to a page and chosen with the digits 1 to 9.
constexpr int kCandidatesPerPage = 9;

class Conversion {
public:
    // Works on the engine's table and code length, which outlive it.
    Conversion(const CodeTable& table, const std::uint8_t& maxCode);

    void reset();
    // Sets the typed code and collects the first page of candidates ("" clears them).
    void PrCurrentCode(const std::u16string& InputStr);
    std::u16string GetIMECode(int Index) const;
    void PageDown();
    void PageUp();

    const std::u16string& CurrentCode() const { return currentCode_; }
    int CodesEndPoint() const { return codesEndPoint_; }
    const std::u16string& IMEHelpText() const { return helpText_; }
    int DispStartPoint() const { return dispStartPoint_; }
    int DispEndPoint() const { return dispEndPoint_; }
    bool SearchDone() const { return searchDone_; }

private:
    int maxCode() const { return maxCode_; }
    void collectCandidate(int p, int length, int& found);
    std::u16string_view candidateText(int index) const;

    const CodeTable& table_;
    const std::uint8_t& maxCode_;
    std::u16string currentCode_;
    // The collected candidates as stretches of the code table, so collecting copies
    // nothing: candidate i is the table's text.substr(start, length).
    struct TextSpan {
        std::int32_t start = 0;
        std::int32_t length = 0;
    };
    std::vector<TextSpan> candidates_;
    int codesEndPoint_ = -1;
    int dispStartPoint_ = -1;
    int dispEndPoint_ = 0;
    std::u16string helpText_;
    bool searchDone_ = true;
    int searchLen_ = -1;
    int searchPos_ = -1;
    CodeTable::CodeMatches searchMatches_; // where the stopped search goes on
};

} // namespace kelvo::ime
