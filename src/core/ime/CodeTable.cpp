/*
 * Searches a code table held as one UTF-16 text, in which small characters act as marks before
 * code letters and entry text follows. rank_ gives each used code letter a rank from 1 in
 * usedCodes order, and 0 marks anything else. Const searches build their indexes lazily. One slice
 * per (length, code length) holds mark positions sorted by letter rank, for binary search in
 * matches. A second index buckets the start of each entry text by its first character, for
 * findText. Positions count from 1, with 0 meaning not found, and any case the indexes refuse
 * falls back to plain substring search.
 */
#include "CodeTable.h"

#include "Marks.h"

#include <algorithm>

namespace kelvo::ime {
namespace {

// Beyond these the table is served by plain searches: a hostile table must not be
// able to make the index outgrow the table by much.
constexpr std::size_t kMaxIndexedChars = 16u << 20;
// Caps the entries held by all slices together at 8 per text character plus 4096 (see codeSlice).
constexpr std::size_t kMaxCodeEntriesPerChar = 8;
constexpr int kMaxIndexedLength = 127; // longer codes have no one-byte mark

// Slices are numbered in triangles: length 1 uses slice 0, length 2 uses slices 1–2, length 3 uses
// 3–5, so length 3 with code length 2 is 3*2/2+2-1=4. sliceNumber(max+1, 1) is thus the count of
// all slices.
int sliceNumber(int length, int codeLength) {
    return length * (length - 1) / 2 + codeLength - 1;
}

} // namespace

CodeTable::CodeTable(std::u16string text, int maxCode, std::u16string_view usedCodes)
    : text_(std::move(text)) {
    // A duplicate letter keeps its first rank. Only 254 letters get a rank; any later letter stays
    // 0 and counts as a non-letter.
    std::uint8_t next = 1;
    for (char16_t c : usedCodes)
        if (rank_[c] == 0 && next < 255) rank_[c] = next++;
    // A table over the size cap returns here with textIndexable_ left unset, so findText always
    // searches plainly.
    if (text_.size() > kMaxIndexedChars) return;
    textIndexable_ = true;
    // A negative maxCode clamps to 0, which makes no slices, so every code search is plain.
    indexedMaxLength_ = std::clamp(maxCode, 0, kMaxIndexedLength);
    const std::size_t slices = static_cast<std::size_t>(sliceNumber(indexedMaxLength_ + 1, 1));
    codeSlices_.resize(slices);
    sliceStates_.assign(slices, SliceState::Unbuilt);
}

int CodeTable::plainFind(std::u16string_view key, int from) const {
    if (from < 1) from = 1;
    if (static_cast<std::size_t>(from) > text_.size()) return 0;
    std::size_t at = std::u16string_view(text_).find(key, static_cast<std::size_t>(from - 1));
    return at == std::u16string_view::npos ? 0 : static_cast<int>(at + 1);
}

const std::vector<std::int32_t>* CodeTable::codeSlice(int length, int codeLength) const {
    if (length < 1 || length > indexedMaxLength_ || codeLength < 1 || codeLength > length)
        return nullptr;
    const auto number = static_cast<std::size_t>(sliceNumber(length, codeLength));
    if (sliceStates_[number] == SliceState::Built) return &codeSlices_[number];
    if (sliceStates_[number] == SliceState::Plain) return nullptr;

    // Every mark of this length followed by codeLength code letters, in position order.
    const std::u16string_view all(text_);
    const auto mark = static_cast<char16_t>(length);
    std::vector<std::int32_t> order;
    for (std::size_t i = all.find(mark); i != std::u16string_view::npos;
         i = all.find(mark, i + 1)) {
        // A mark too near the end cannot hold codeLength letters, and every later mark is nearer
        // still, so the loop stops.
        if (i + static_cast<std::size_t>(codeLength) >= all.size()) break;
        bool letters = true;
        for (int k = 1; k <= codeLength && letters; ++k)
            letters = rank_[all[i + static_cast<std::size_t>(k)]] != 0;
        if (letters) order.push_back(static_cast<std::int32_t>(i));
    }
    // A hostile table must not make the index outgrow the table by much.
    if (indexedEntries_ + order.size() > kMaxCodeEntriesPerChar * text_.size() + 4096) {
        sliceStates_[number] = SliceState::Plain;
        return nullptr;
    }
    // Least significant letter first; each pass is stable, and `order` starts in
    // position order, so equal codes stay in position order.
    std::vector<std::int32_t> scratch(order.size());
    // LSD radix sort on ranks. Counting at rank+1 and then summing makes count[r] the first slot
    // for rank r. With a=1 and b=2, "ba" and "ab" are first ordered by their second letter, then
    // stably by the first, giving "ab", "ba".
    for (int letter = codeLength; letter >= 1; --letter) {
        std::array<std::int32_t, 257> count{};
        for (std::int32_t p : order)
            ++count[rank_[text_[static_cast<std::size_t>(p) + static_cast<std::size_t>(letter)]] +
                    1];
        for (int r = 1; r < 257; ++r)
            count[r] += count[r - 1];
        for (std::int32_t p : order)
            scratch[static_cast<std::size_t>(
                count[rank_[text_[static_cast<std::size_t>(p) +
                                  static_cast<std::size_t>(letter)]]]++)] = p;
        order.swap(scratch);
    }
    for (std::int32_t& p : order)
        ++p; // positions count from 1
    indexedEntries_ += order.size();
    codeSlices_[number] = std::move(order);
    sliceStates_[number] = SliceState::Built;
    return &codeSlices_[number];
}

void CodeTable::buildTextIndex() const {
    textIndexBuilt_ = true;
    // 65537 offsets, so bucket c spans [offsets[c], offsets[c+1]) for every UTF-16 unit c.
    textOffsets_.assign(65537, 0);
    for (std::size_t q = 1; q < text_.size(); ++q)
        if (text_[q - 1] < 0x80 && text_[q] >= 0x80) ++textOffsets_[text_[q] + 1];
    for (std::size_t c = 1; c < textOffsets_.size(); ++c)
        textOffsets_[c] += textOffsets_[c - 1];
    textPositions_.resize(static_cast<std::size_t>(textOffsets_.back()));
    std::vector<std::int32_t> fill(textOffsets_.begin(), textOffsets_.end() - 1);
    for (std::size_t q = 1; q < text_.size(); ++q)
        if (text_[q - 1] < 0x80 && text_[q] >= 0x80)
            textPositions_[static_cast<std::size_t>(fill[text_[q]]++)] =
                static_cast<std::int32_t>(q + 1);
}

CodeTable::CodeMatches CodeTable::matches(int length, std::u16string_view code) const {
    CodeMatches m;
    m.table_ = this;
    const bool lettersOnly =
        std::all_of(code.begin(), code.end(), [&](char16_t c) { return rank_[c] != 0; });
    // The index is used only when every code unit is a ranked letter; the 255 limit guards the int
    // cast. An empty code asks for code length 0, gets no slice, and is searched plainly.
    const std::vector<std::int32_t>* slice = lettersOnly && code.size() <= 255
                                                 ? codeSlice(length, static_cast<int>(code.size()))
                                                 : nullptr;
    if (!slice) {
        m.plain_ = true;
        m.key_.assign(1, codeLengthMark(length));
        m.key_.append(code);
        return m;
    }
    // Order of a stored position against the code: compare the letters after its mark.
    auto less = [&](std::int32_t position, std::u16string_view c) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            std::uint8_t a = rank_[text_[position + i]], b = rank_[c[i]];
            if (a != b) return a < b;
        }
        return false;
    };
    auto greater = [&](std::u16string_view c, std::int32_t position) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            std::uint8_t a = rank_[text_[position + i]], b = rank_[c[i]];
            if (a != b) return b < a;
        }
        return false;
    };
    const std::int32_t* first = slice->data();
    const std::int32_t* last = slice->data() + slice->size();
    // The two bounds enclose the entries whose letters equal `code` by rank. Within that range
    // they are in position order, because the sort is stable.
    m.first_ = std::lower_bound(first, last, code, less);
    m.last_ = std::upper_bound(m.first_, last, code, greater);
    m.cursor_ = m.first_;
    return m;
}

int CodeTable::CodeMatches::next(int from) {
    if (plain_) return table_->plainFind(key_, from);
    // Walking on from the last answer is one step; anything else searches.
    if ((cursor_ > first_ && cursor_[-1] >= from) || (cursor_ < last_ && *cursor_ < from))
        cursor_ = std::lower_bound(first_, last_, from);
    if (cursor_ == last_) return 0;
    // Paging walks on through the matches; fetch the entries a few steps ahead.
    constexpr std::ptrdiff_t kAhead = 8;
    if (last_ - cursor_ > kAhead) __builtin_prefetch(table_->text_.data() + cursor_[kAhead]);
    return *cursor_++;
}

int CodeTable::CodeMatches::countBefore(int position, int limit) {
    if (!plain_) {
        // A position of 0 or less counts every match. The result is capped at `limit`.
        const std::int32_t* end = position <= 0 ? last_ : std::lower_bound(first_, last_, position);
        return static_cast<int>(std::min<std::ptrdiff_t>(end - first_, limit));
    }
    int count = 0;
    // The plain path finds matches one by one, so its cost grows with the count, up to `limit`.
    for (int p = next(1); p != 0 && count < limit && (position <= 0 || p < position);
         p = next(p + 1))
        ++count;
    return count;
}

int CodeTable::findCode(int length, std::u16string_view code, int from) const {
    return matches(length, code).next(from);
}

int CodeTable::findText(char16_t mark, std::u16string_view entryText, int from) const {
    // The bucket index records only text that starts with a unit of 0x80 or above after one below
    // 0x80. Anything else, or a table too large to index, is searched plainly.
    if (!textIndexable_ || entryText.empty() || entryText.front() < 0x80 || mark >= 0x80) {
        std::u16string key(1, mark);
        key.append(entryText);
        return plainFind(key, from);
    }
    if (!textIndexBuilt_) buildTextIndex();
    // Stored positions are those of the text's first character: the mark sits before it.
    const std::int32_t* first = textPositions_.data() + textOffsets_[entryText.front()];
    const std::int32_t* last = textPositions_.data() + textOffsets_[entryText.front() + 1];
    const std::u16string_view all(text_);
    // Stored positions are those of the text's first unit, one after the mark, so searching from
    // from+1 finds marks at or after `from`. A mark at 10 has its text at 11, and *q-1 returns 10.
    for (const std::int32_t* q = std::lower_bound(first, last, std::max(from, 1) + 1); q != last;
         ++q) {
        std::size_t at = static_cast<std::size_t>(*q) - 1; // 0-based first character
        // Any unit below 0x80 can precede a bucketed position, so the mark and the whole text are
        // checked here.
        if (all[at - 1] == mark && all.substr(at, entryText.size()) == entryText) return *q - 1;
    }
    return 0;
}

} // namespace kelvo::ime
