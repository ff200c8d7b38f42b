/*
 * Plans the fewest keys for the model text once through ShortestWay and keeps them as marks, which
 * codeLength looks up for the amount typed. Marks ascend in units because positions and item ends
 * are visited in order. The binary search in codeLength relies on that order.
 */
#include "IdealKeys.h"

#include <algorithm>

namespace kelvo::exercise {

std::optional<IdealKeys> IdealKeys::plan(ime::ShortestWay& way, Kind kind,
                                         std::u16string_view model) {
    if (kind != Kind::Article && kind != Kind::Characters && kind != Kind::Phrases)
        return std::nullopt;
    // The limit is counted in UTF-16 units.
    model = model.substr(0, std::min(model.size(), kIdealTextLimit));
    IdealKeys ideal;
    if (kind == Kind::Article) {
        const ime::Way w = way.through(model);
        // Position 0 is skipped, and positions with a negative key count get no mark.
        for (std::size_t i = 1; i < w.fewestKeysTo.size(); ++i)
            if (w.fewestKeysTo[i] >= 0)
                ideal.marks_.push_back(
                    {static_cast<std::int64_t>(i), w.charactersTo[i], w.fewestKeysTo[i]});
    } else {
        // The items as one text cut at their ends: a commit never spans two items.
        std::u16string items;
        std::vector<std::size_t> ends;
        for (std::size_t start = 0; start < model.size();) {
            std::size_t end = model.find(u' ', start);
            if (end == std::u16string_view::npos) end = model.size();
            // Empty pieces from adjacent spaces are skipped. For example, "ab  cd" joins to "abcd"
            // with ends 2 and 4.
            if (end > start) {
                items.append(model.substr(start, end - start));
                ends.push_back(items.size());
            }
            start = end + 1;
        }
        const ime::Way w = way.through(items, ends);
        for (std::size_t end : ends)
            ideal.marks_.push_back(
                {static_cast<std::int64_t>(end), w.charactersTo[end], w.fewestKeysTo[end]});
    }
    if (ideal.marks_.empty()) return std::nullopt;
    return ideal;
}

std::optional<double> IdealKeys::codeLength(std::int64_t typed) const {
    // The last cut at or before what was typed.
    const auto after = std::upper_bound(marks_.begin(), marks_.end(), typed,
                                        [](std::int64_t n, const Mark& m) { return n < m.units; });
    if (after == marks_.begin()) return std::nullopt;
    const Mark& m = *std::prev(after);
    // A mark with no characters would divide by zero, so it gives none. For example, typed 3 with
    // marks at 2 and 4 uses the mark at 2, while typed 1 comes before every mark and gives none.
    if (m.characters <= 0) return std::nullopt;
    return static_cast<double>(m.keys) / static_cast<double>(m.characters);
}

} // namespace kelvo::exercise
