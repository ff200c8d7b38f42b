// Random practice texts drawn from a topic's range of the code table.
#include "IMEDriver.h"
#include "Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kelvo::ime {
namespace {

struct Range {
    std::u16string_view text; // R, positions from 1
    int drawLength = 0;       // TextLength: draws fall in 1..drawLength
};

class Drawer {
public:
    Drawer(Range range, bool singles, int width, const std::vector<bool>& codeLetters)
        : r_(range), singles_(singles), width_(width), letters_(codeLetters),
          mark_(singles ? codeLengthMark(width) : textLengthMark(width)) {}

    // The first mark at or after position a, 0 when there is none.
    long long markFrom(long long a) const {
        if (a > static_cast<long long>(r_.text.size())) return 0;
        std::size_t at = r_.text.find(mark_, static_cast<std::size_t>(a - 1));
        return at == std::u16string_view::npos ? 0 : static_cast<long long>(at) + 1;
    }

    // The item a draw that found `pos` yields; empty when the draw fails.
    std::u16string_view itemAt(long long pos) const {
        std::u16string_view next = charAt(pos + 1);
        if (singles_) {
            if (next.empty() || !letters_[next.front()]) return {};
            std::u16string_view t = charAt(pos + width_ + 2);
            return t.empty() || t.front() == u'\n' ? std::u16string_view{} : t;
        }
        if (next.empty() || !text::isDoubleByte(next.front())) return {};
        // A phrase cut short by the end of the range would break the fixed step
        // from item to item that the practice relies on: such a draw fails too.
        if (pos + width_ > static_cast<long long>(r_.text.size())) return {};
        return r_.text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(width_));
    }

    // Every outcome that succeeds, with the number of draw positions leading to it.
    struct Outcome {
        long long cumulative;
        long long pos;
    };
    std::vector<Outcome> successfulOutcomes() const {
        std::vector<Outcome> outcomes;
        long long total = 0, previous = 0;
        for (long long pos = markFrom(1); pos != 0; pos = markFrom(pos + 1)) {
            if (!itemAt(pos).empty()) {
                total += pos - previous;
                outcomes.push_back({total, pos});
            }
            previous = pos;
        }
        if (r_.drawLength > previous && !itemAt(0).empty()) {
            total += r_.drawLength - previous;
            outcomes.push_back({total, 0});
        }
        return outcomes;
    }

private:
    std::u16string_view charAt(long long pos) const {
        if (pos < 1 || pos > static_cast<long long>(r_.text.size())) return {};
        return r_.text.substr(static_cast<std::size_t>(pos - 1), 1);
    }

    Range r_;
    bool singles_;
    int width_;
    const std::vector<bool>& letters_;
    char16_t mark_;
};

} // namespace

std::u16string IMEDriver::GetSomeWord(int WordType, int FindIndex) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937_64 generator(static_cast<std::uint64_t>(now) ^
                              (++drawCalls_ * 0x9E3779B97F4A7C15ull));
    return GetSomeWord(WordType, FindIndex,
                       [&generator] { return static_cast<double>(generator() >> 11) * 0x1.0p-53; });
}

std::u16string IMEDriver::GetSomeWord(int WordType, int FindIndex, const UniformSource& uniform) {
    loadTable();
    const bool singles = WordType == 1;
    const std::vector<CodeGroup>& groups = singles ? codesGroups_ : wordGroups_;
    std::u16string out;
    if (singles && FindIndex >= 0 && static_cast<std::size_t>(FindIndex) < groups.size() &&
        !codesGroups_[static_cast<std::size_t>(FindIndex)].Items.empty()) {
        out = nextDrillItems(codesGroups_[static_cast<std::size_t>(FindIndex)], CodesNum);
    } else if (FindIndex >= 0 && static_cast<std::size_t>(FindIndex) < groups.size()) {
        CodeGroup group = groups[static_cast<std::size_t>(FindIndex)];
        bool byCode = singles;
        // A topic of characters by their texts draws one-character phrases.
        if (singles && group.ByText) {
            group.Index = 1;
            byCode = false;
        }
        out = drawItems(group, byCode, singles ? CodesNum : WordNum, uniform);
    }
    if (busy_) busy_(false);
    return out;
}

std::u16string IMEDriver::nextDrillItems(CodeGroup& drill, int count) {
    // The items in their order, from where the last list stopped, round again at the end.
    std::u16string out;
    count = std::min(count, static_cast<int>((kMaxPracticeChars + 2) / 3));
    for (int taken = 0; taken < count; ++taken) {
        if (drill.NextItem >= drill.Items.size()) drill.NextItem = 0;
        if (taken > 0) out.append(u"  ");
        out.append(drill.Items[drill.NextItem++].text);
    }
    return out;
}

std::u16string IMEDriver::drawItems(const CodeGroup& group, bool singles, int count,
                                    const UniformSource& uniform) const {
    const std::u16string& source = table_.text();
    if (count < 1 || group.TextStart < 1 || group.TextLength < 1 ||
        static_cast<std::size_t>(group.TextStart) > source.size() || group.Index < 1)
        return u"";
    // An item and its two spaces; a list of whole items within the cap.
    const std::size_t itemStep = (singles ? 1u : static_cast<std::size_t>(group.Index)) + 2;
    if (itemStep - 2 > source.size()) return u""; // longer than the table: never drawn
    count = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(count), (kMaxPracticeChars + 2) / itemStep));
    Range range{std::u16string_view(source).substr(static_cast<std::size_t>(group.TextStart - 1),
                                                   static_cast<std::size_t>(group.TextLength)),
                group.TextLength};
    Drawer drawer(range, singles, group.Index, usedCodeSet_);

    std::u16string out;
    out.reserve(static_cast<std::size_t>(count) * itemStep);
    std::vector<Drawer::Outcome> outcomes;
    bool listed = false;
    int failures = 0;
    long long scanned = 0;
    const long long scanBudget =
        kPracticeScanBudgetRanges * static_cast<long long>(range.text.size()) +
        kPracticeScanBudgetSlack;
    for (int taken = 0; taken < count;) {
        const double r = uniform();
        std::u16string_view item;
        if (!listed) {
            const long long a = static_cast<long long>(std::floor(range.drawLength * r)) + 1;
            const long long pos = drawer.markFrom(a);
            item = drawer.itemAt(pos);
            if (item.empty()) {
                scanned += (pos != 0 ? pos : static_cast<long long>(range.text.size())) - a + 1;
                if (++failures < kPracticeFailureStreak && scanned < scanBudget) continue;
                outcomes = drawer.successfulOutcomes();
                if (outcomes.empty()) return u"";
                listed = true;
                continue;
            }
            failures = 0;
            scanned = 0;
        } else {
            const auto target = static_cast<long long>(std::floor(outcomes.back().cumulative * r));
            auto it = std::upper_bound(
                outcomes.begin(), outcomes.end(), target,
                [](long long t, const Drawer::Outcome& o) { return t < o.cumulative; });
            item = drawer.itemAt(it == outcomes.end() ? outcomes.back().pos : it->pos);
        }
        out.append(item);
        out.append(u"  ");
        ++taken;
    }
    out.resize(out.size() - 2);
    return out;
}

} // namespace kelvo::ime
