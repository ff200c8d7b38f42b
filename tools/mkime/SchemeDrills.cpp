/*
 * Builds the practice drills for a double-pinyin scheme from a pinyin dictionary and the scheme's
 * spellings, and renders them as a drill file. schemeDrills gives each character isGb2312Hanzi
 * accepts its heaviest one-syllable reading, gathers those characters under the scheme's own
 * syllables, and orders syllables by their characters' summed weight; each drill then picks
 * syllables or characters from that order. Finals are grouped by the second key their consonant
 * syllables use, and a final whose usual key is not its own letter is hard. drillFileText writes
 * each drill as a bracketed caption followed by character-tab-syllable lines.
 */
#include "SchemeDrills.h"

#include "TableBuilder.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace kelvo::mkime {
namespace {

// zh, ch and sh come before z, c and s so that splitSyllable takes the two-letter initial; this
// order is also the order of the 声母 drill.
constexpr const char* kInitialsInOrder[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d",
                                            "t",  "n",  "l",  "g", "k", "h", "j", "q",
                                            "x",  "r",  "z",  "c", "s", "y", "w"};
// How many syllables stand for an initial or a final, and characters for a syllable
// without an initial.
constexpr std::size_t kSyllablesPerInitial = 3;
constexpr std::size_t kSyllablesPerFinal = 3;
constexpr std::size_t kSyllablesPerHardFinal = 4;
constexpr std::size_t kCharactersPerBareSyllable = 2;

// weight is the sum of the weights of the characters whose commonest reading is this syllable.
struct Syllable {
    std::string name;
    std::string keys;                                    // the scheme's own spelling
    std::vector<std::pair<double, char16_t>> characters; // heaviest first
    double weight = 0;
};

// Some pinyin tables also write lüe and nüe as "lue" and "nue"; a drill shows the
// syllable as the schemes (and their prisms) write it.
std::string canonical(const std::string& syllable) {
    if (syllable == "lue") return "lve";
    if (syllable == "nue") return "nve";
    return syllable;
}

// The letter a final starts with, as its key would be named: ü is typed on v.
char firstLetter(const std::string& final) {
    return final.rfind("ü", 0) == 0 ? 'v' : final.front();
}

} // namespace

// The syllable must be longer than the initial, so one made only of an initial's letters, such as
// "n", has no initial: "zhi" gives zh and i, "an" gives "" and an.
std::pair<std::string, std::string> splitSyllable(const std::string& syllable) {
    for (const char* initial : kInitialsInOrder) {
        const std::string i = initial;
        if (syllable.size() > i.size() && syllable.rfind(i, 0) == 0)
            return {i, syllable.substr(i.size())};
    }
    return {"", syllable};
}

std::vector<PlannedDrill> schemeDrills(const RimeDictionary& pinyin,
                                       const std::vector<ime::Spelling>& spellings) {
    // Each character's commonest reading.
    std::unordered_map<char16_t, std::pair<double, std::string>> reading;
    for (const RimeEntry& e : pinyin.entries) {
        // Only one-character, one-syllable entries count; a later reading replaces the kept one
        // only when strictly heavier, so ties keep the first in the file.
        if (e.text.size() != 1 || e.syllables.size() != 1 || !isGb2312Hanzi(e.text.front()))
            continue;
        const std::string syllable = canonical(e.syllables.front());
        auto [it, added] = reading.try_emplace(e.text.front(), e.weight, syllable);
        if (!added && e.weight > it->second.first) it->second = {e.weight, syllable};
    }
    std::map<std::string, Syllable> syllables;
    // Interjections without a vowel (m, n, ng, hm) are no syllables a learner drills.
    for (const ime::Spelling& s : spellings)
        if (!s.derived && !s.abbreviated && s.syllable.find_first_of("aeiouv") != std::string::npos)
            syllables.try_emplace(s.syllable, Syllable{s.syllable, s.keys, {}, 0});
    // A reading whose syllable is not among the scheme's own drilled syllables is dropped.
    for (const auto& [character, r] : reading) {
        const auto found = syllables.find(r.second);
        if (found == syllables.end()) continue;
        found->second.characters.emplace_back(r.first, character);
        found->second.weight += r.first;
    }
    std::vector<const Syllable*> byWeight;
    for (auto& [name, s] : syllables) {
        // Syllables with no characters are dropped, so every syllable in byWeight has a
        // characters[0] for item to use.
        if (s.characters.empty()) continue;
        std::sort(s.characters.begin(), s.characters.end(), [](const auto& a, const auto& b) {
            // Ties in weight fall back to code-unit order, so the result does not depend on the
            // hash map's iteration order.
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        byWeight.push_back(&s);
    }
    // Stable over the map's alphabetical order, so syllables of equal weight stay alphabetical.
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [](const Syllable* a, const Syllable* b) { return a->weight > b->weight; });

    // n must be below the syllable's character count.
    const auto item = [](const Syllable& s, std::size_t n = 0) {
        return std::pair{s.characters[n].second, s.name};
    };
    std::vector<PlannedDrill> drills;

    PlannedDrill initials{u"声母", {}};
    for (const char* initial : kInitialsInOrder) {
        std::size_t taken = 0;
        // Up to three heaviest syllables per initial; "zhi" counts under zh, never under z.
        for (const Syllable* s : byWeight)
            if (taken < kSyllablesPerInitial && splitSyllable(s->name).first == initial) {
                initials.items.push_back(item(*s));
                ++taken;
            }
    }

    // A final's key: the second key of the syllables that join it to a consonant.
    struct Final {
        std::string name;
        std::map<char, int> keys;
        std::vector<const Syllable*> syllables; // heaviest first
        double weight = 0;
        // Hard when the key used most often differs from the final's first letter, with ü read as
        // v. Example: if two syllables of final ai end in d and one in a, d wins and ai is hard; a
        // tie goes to the smallest letter, the first maximum in map order.
        bool hard() const {
            const auto most =
                std::max_element(keys.begin(), keys.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            return most != keys.end() && most->first != firstLetter(name);
        }
    };
    std::map<std::string, Final> finals;
    for (const Syllable* s : byWeight) {
        const auto [initial, final] = splitSyllable(s->name);
        // Only consonant-initial syllables spelt in exactly two keys show a final's key; bare, y
        // and w syllables are left out.
        if (initial.empty() || initial == "y" || initial == "w" || s->keys.size() != 2) continue;
        Final& f = finals.try_emplace(final, Final{final, {}, {}, 0}).first->second;
        ++f.keys[s->keys[1]];
        // Walking byWeight keeps each final's syllables heaviest first.
        f.syllables.push_back(s);
        f.weight += s->weight;
    }
    std::vector<const Final*> finalOrder;
    finalOrder.reserve(finals.size());
    for (const auto& [name, f] : finals)
        finalOrder.push_back(&f);
    // Hard finals first, each part heaviest first, ties in final name order.
    std::stable_sort(finalOrder.begin(), finalOrder.end(), [](const Final* a, const Final* b) {
        if (a->hard() != b->hard()) return a->hard();
        return a->weight > b->weight;
    });
    PlannedDrill allFinals{u"韵母", {}};
    PlannedDrill hardFinals{u"难记韵母", {}};
    for (const Final* f : finalOrder) {
        // Up to three syllables per final for 韵母, and up to four for 难记韵母 when the final is hard.
        for (std::size_t n = 0; n < f->syllables.size() && n < kSyllablesPerFinal; ++n)
            allFinals.items.push_back(item(*f->syllables[n]));
        if (!f->hard()) continue;
        for (std::size_t n = 0; n < f->syllables.size() && n < kSyllablesPerHardFinal; ++n)
            hardFinals.items.push_back(item(*f->syllables[n]));
    }

    PlannedDrill bare{u"零声母", {}};
    // Up to two characters per bare syllable, each paired with that syllable.
    for (const Syllable* s : byWeight)
        if (splitSyllable(s->name).first.empty())
            for (std::size_t n = 0; n < s->characters.size() && n < kCharactersPerBareSyllable; ++n)
                bare.items.push_back(item(*s, n));

    PlannedDrill every{u"全部音节", {}};
    for (const Syllable* s : byWeight)
        every.items.push_back(item(*s));

    // Drills are emitted in this order, with 难记韵母 last although built beside 韵母; empty drills are
    // dropped.
    for (PlannedDrill* d : {&initials, &allFinals, &bare, &every, &hardFinals})
        if (!d->items.empty()) drills.push_back(std::move(*d));
    return drills;
}

// The header line ends in a newline; each drill is preceded by a blank line and its caption in
// brackets.
std::string drillFileText(const std::vector<PlannedDrill>& drills, const std::string& scheme) {
    std::string out = "# " + scheme +
                      "的键位练习，由 kelvo-mkime 从拼音词库生成：每段一个练习，每行一项：字、Tab、"
                      "它的拼音。\n";
    for (const PlannedDrill& d : drills) {
        out += "\n[" + text::toUtf8(d.caption) + "]\n";
        for (const auto& [character, syllable] : d.items)
            out += text::toUtf8(std::u16string(1, character)) + "\t" + syllable + "\n";
    }
    return out;
}

} // namespace kelvo::mkime
