#pragma once
// The loaded code table and the index that answers its two searches without
// scanning the whole table: "mark of length L followed by a code" and "text-length
// mark followed by a text". Every answer equals that of a plain substring search.
// Each part of the index is built the first time a search needs it, so loading is
// reading and decoding only, and a table nobody types on costs no index memory.
// Not for use from several threads at once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ime {

class CodeTable {
public:
    CodeTable() = default;
    // `usedCodes` are the code letters: only codes made of them are indexed; any
    // other code is still answered, by a plain search.
    CodeTable(std::u16string text, int maxCode, std::u16string_view usedCodes);

    const std::u16string& text() const { return text_; }

    class CodeMatches;
    // The places where the code-length mark of `length` is followed by `code`.
    CodeMatches matches(int length, std::u16string_view code) const;

    // First position (from 1) at or after `from` where the code-length mark of `length`
    // is followed by `code`; 0 when there is none.
    int findCode(int length, std::u16string_view code, int from) const;

    // First position (from 1) at or after `from` of `mark` followed by `entryText`;
    // 0 when there is none.
    int findText(char16_t mark, std::u16string_view entryText, int from) const;

    // Index entries built so far (for tests and measurements).
    std::size_t indexedEntries() const { return indexedEntries_; }

private:
    int plainFind(std::u16string_view key, int from) const;
    // The positions of every mark of length L followed by n code letters, ordered by
    // those letters and then by position; nullptr when searches go plain.
    const std::vector<std::int32_t>* codeSlice(int length, int codeLength) const;
    void buildTextIndex() const;

    std::u16string text_;
    std::array<std::uint8_t, 65536> rank_{}; // 0: not a code letter
    int indexedMaxLength_ = 0;               // 0: no code index
    bool textIndexable_ = false;

    enum class SliceState : std::uint8_t { Unbuilt, Built, Plain };
    mutable std::vector<std::vector<std::int32_t>> codeSlices_;
    mutable std::vector<SliceState> sliceStates_;
    mutable std::size_t indexedEntries_ = 0;
    // Positions of every non-ASCII character that follows an ASCII one (a text-length
    // mark), grouped by that character, ascending within a group.
    mutable bool textIndexBuilt_ = false;
    mutable std::vector<std::int32_t> textOffsets_;
    mutable std::vector<std::int32_t> textPositions_;
};

// The matches of one code at one code length, walked in position order. A search
// that goes through them one after another costs one step per match. Valid while
// its table lives.
class CodeTable::CodeMatches {
public:
    // First position (from 1) at or after `from` of a match; 0 when there is none.
    int next(int from);
    // How many matches lie before `position` (all of them for 0), counting no further
    // than `limit`.
    int countBefore(int position, int limit);

private:
    friend class CodeTable;
    const CodeTable* table_ = nullptr;
    bool plain_ = false;                  // no index for this code: search the table
    std::u16string key_;                  // mark and code, for a plain search
    const std::int32_t* first_ = nullptr; // indexed matches, ascending
    const std::int32_t* last_ = nullptr;
    const std::int32_t* cursor_ = nullptr;
};

} // namespace kelvo::ime
