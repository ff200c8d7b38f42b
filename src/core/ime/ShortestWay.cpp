#include "ShortestWay.h"

#include "Conversion.h"
#include "Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <limits>

namespace kelvo::ime {
namespace {

// The longest text a table entry can hold: its length mark is a single code.
constexpr int kLongestEntryText = 9;
// Codes longer than this are sound-based (pinyin): their short forms are no 简码.
constexpr int kLongestShapeCode = 4;

} // namespace

std::u16string_view wayName(WayKind kind) {
    switch (kind) {
    case WayKind::NoCode: return u"直接输入";
    case WayKind::Mark: return u"标点";
    case WayKind::ShortCode1: return u"一级简码";
    case WayKind::ShortCode2: return u"二级简码";
    case WayKind::ShortCode3: return u"三级简码";
    case WayKind::FullCode: return u"全码";
    case WayKind::Phrase: return u"词组";
    case WayKind::FirstCandidate: return u"首选";
    case WayKind::Candidate: return u"选重";
    }
    return u"";
}

ShortestWay::ShortestWay(const CodeTable& table, int maxCode, std::u16string_view usedCodes,
                         const Punctuation* marks)
    : table_(table), marks_(marks), maxCode_(maxCode), codeLetter_(65536, false) {
    for (char16_t c : usedCodes)
        codeLetter_[c] = true;
    // One walk over the table: entry by entry, a code-length mark, the code, a
    // text-length mark, the text. A table that does not read so is looked up in full.
    longestFrom_.assign(65536, 0);
    const std::u16string_view t = table_.text();
    for (std::size_t i = 0; i < t.size();) {
        const int codeLength = text::ansiValue(t[i]);
        const std::size_t textMark = i + 1 + static_cast<std::size_t>(std::max(codeLength, 0));
        if (codeLength <= 0 || textMark >= t.size()) {
            longestFrom_.assign(65536, kLongestEntryText);
            break;
        }
        const int textLength = textLengthOf(t[textMark]);
        if (textLength <= 0 || textMark + 1 >= t.size()) {
            longestFrom_.assign(65536, kLongestEntryText);
            break;
        }
        std::uint8_t& longest = longestFrom_[t[textMark + 1]];
        longest = static_cast<std::uint8_t>(
            std::max(static_cast<int>(longest), std::min(textLength, kLongestEntryText)));
        i = textMark + 1 + static_cast<std::size_t>(textLength);
    }
}

const std::vector<ShortestWay::Option>& ShortestWay::optionsOf(std::u16string_view item) {
    const auto found = options_.find(std::u16string(item));
    if (found != options_.end()) return found->second;
    std::vector<Option> options;
    const std::u16string_view source = table_.text();
    const char16_t mark = textLengthMark(static_cast<int>(item.size()));
    for (int p = table_.findText(mark, item, 1); p != 0; p = table_.findText(mark, item, p + 1)) {
        // p is the 1-based position of the text-length mark; the code is the run of code
        // letters before it, after its code-length mark.
        int b = p;
        while (b - 1 >= 1 && codeLetter_[source[static_cast<std::size_t>(b - 2)]])
            --b;
        const auto length = static_cast<std::size_t>(p - b);
        if (length == 0 || static_cast<int>(length) > maxCode_ || b < 2) continue;
        // A match inside a longer text (its mark preceded by letters of another entry)
        // is no entry of its own: the code-length mark must say this code's length.
        if (source[static_cast<std::size_t>(b - 2)] != codeLengthMark(static_cast<int>(length)))
            continue;
        Option option;
        option.code = std::u16string(source.substr(static_cast<std::size_t>(b - 1), length));
        // The method lists the entries of one code in table order.
        CodeTable::CodeMatches same = table_.matches(static_cast<int>(length), option.code);
        for (int q = same.next(1); q != 0; q = same.next(q + 1)) {
            if (q < b - 1) ++option.rank;
            ++option.count;
        }
        options.push_back(std::move(option));
    }
    return options_.emplace(std::u16string(item), std::move(options)).first->second;
}

WayStep ShortestWay::stepFor(std::u16string_view item, const Option& option) const {
    WayStep step;
    step.text = item;
    step.code = option.code;
    step.candidate = option.rank + 1;
    step.keys = option.code;
    const int length = static_cast<int>(option.code.size());
    const int page = option.rank / kCandidatesPerPage;
    const int digit = option.rank % kCandidatesPerPage + 1;
    if (length >= maxCode_ && option.count == 1) {
        // A full code with one candidate goes in by itself.
    } else {
        step.keys.append(static_cast<std::size_t>(page), u'>');
        step.keys.push_back(option.rank == 0 ? u'_' : static_cast<char16_t>(u'0' + digit));
    }
    step.keyCount = static_cast<int>(step.keys.size());
    if (item.size() > 1)
        step.kind = WayKind::Phrase;
    else if (option.rank > 0)
        step.kind = WayKind::Candidate;
    else if (maxCode_ > kLongestShapeCode)
        step.kind = WayKind::FirstCandidate;
    else if (length >= maxCode_)
        step.kind = WayKind::FullCode;
    else
        step.kind = static_cast<WayKind>(static_cast<int>(WayKind::ShortCode1) + length - 1);
    return step;
}

WayStep ShortestWay::cheapest(std::u16string_view item) {
    WayStep best;
    best.text = item;
    best.keys = item;
    best.keyCount = static_cast<int>(item.size());
    bool found = false;
    for (const Option& option : optionsOf(item)) {
        WayStep step = stepFor(item, option);
        if (!found || step.keyCount < best.keyCount) best = std::move(step);
        found = true;
    }
    return best;
}

Way ShortestWay::through(std::u16string_view text) {
    const std::size_t n = text.size();
    constexpr long long kNone = std::numeric_limits<long long>::max();
    // best[i]: fewest keys for text[i..]; choice[i]: the step's length and option.
    std::vector<long long> best(n + 1, kNone);
    std::vector<WayStep> choice(n);
    best[n] = 0;
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t longest = std::min<std::size_t>(longestFrom_[text[i]], n - i);
        for (std::size_t k = 1; k <= longest; ++k) {
            const std::u16string_view item = text.substr(i, k);
            // Only Chinese text has codes worth a search; a line break never does.
            if (item.back() < 0x80 || item.front() < 0x80) break;
            for (const Option& option : optionsOf(item)) {
                WayStep step = stepFor(item, option);
                const long long total = best[i + k] + step.keyCount;
                if (total < best[i]) {
                    best[i] = total;
                    choice[i] = std::move(step);
                }
            }
        }
        // A Chinese mark is one key, even where the table gives it a code as well.
        for (std::size_t k = 1; marks_ && k <= std::min(Punctuation::kLongestMark, n - i); ++k) {
            const char16_t key = marks_->keyFor(text.substr(i, k));
            if (!key || best[i + k] + 1 >= best[i]) continue;
            WayStep mark;
            mark.text = text.substr(i, k);
            mark.keys = std::u16string(1, key);
            mark.keyCount = 1;
            mark.kind = WayKind::Mark;
            best[i] = best[i + k] + 1;
            choice[i] = std::move(mark);
        }
        // What has no code is typed as it is, a key per character.
        if (best[i] == kNone) {
            WayStep single;
            single.text = text.substr(i, 1);
            single.keys = single.text;
            single.keyCount = 1;
            best[i] = best[i + 1] + 1;
            choice[i] = std::move(single);
        }
    }
    Way way;
    way.keys = best[0];
    way.characters = static_cast<long long>(n);
    for (std::size_t i = 0; i < n;) {
        way.steps.push_back(choice[i]);
        i += choice[i].text.size();
    }
    return way;
}

} // namespace kelvo::ime
