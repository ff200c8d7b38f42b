#include "SchemeChart.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace kelvo::ime {
namespace {

// The initials of pinyin, the two-letter ones first so that "zh" is not read as "z". Y and
// w only spell a syllable's medial, so they stand for no final.
constexpr std::array<std::string_view, 21> kInitials = {"zh", "ch", "sh", "b", "p", "m", "f",
                                                        "d",  "t",  "n",  "l", "g", "k", "h",
                                                        "j",  "q",  "x",  "r", "z", "c", "s"};

std::string_view initialOf(std::string_view syllable) {
    for (std::string_view initial : kInitials)
        if (syllable.starts_with(initial) && syllable.size() > initial.size()) return initial;
    return {};
}

// ü as it is read, not as it is typed.
std::string shownFinal(std::string final) {
    if (!final.empty() && final[0] == 'v') final.replace(0, 1, "ü");
    return final;
}

char keyOf(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

} // namespace

KeyChart chartOf(const std::vector<Spelling>& spellings) {
    std::map<char, std::set<std::pair<std::size_t, std::string>>> finals; // by length, then text
    KeyChart chart;
    for (const Spelling& s : spellings) {
        if (s.derived || s.keys.size() != 2) continue;
        const std::string_view initial = initialOf(s.syllable);
        if (initial.empty()) continue;
        const char initialKey = keyOf(s.keys[0]), finalKey = keyOf(s.keys[1]);
        if (initial.size() == 2) chart.keys[initialKey].initial = std::string(initial);
        const std::string final = shownFinal(s.syllable.substr(initial.size()));
        if (final.size() == 1 && keyOf(final[0]) == finalKey) continue;
        finals[finalKey].emplace(final.size(), final);
    }
    for (auto& [key, set] : finals)
        for (const auto& [length, final] : set)
            chart.keys[key].finals.push_back(final);
    return chart;
}

std::string chartText(const KeyChart& chart) {
    std::string text;
    for (const auto& [key, k] : chart.keys) {
        text += key;
        text += '\t';
        text += k.initial.empty() ? "-" : k.initial;
        text += '\t';
        for (std::size_t i = 0; i < k.finals.size(); ++i) {
            if (i > 0) text += ' ';
            text += k.finals[i];
        }
        text += '\n';
    }
    return text;
}

} // namespace kelvo::ime
