#include "TableBuilder.h"

#include "MethodWriter.h"
#include "core/text/Cp936.h"
#include "core/text/Utf.h"

#include <algorithm>
#include <charconv>
#include <iconv.h>
#include <map>
#include <string>

namespace kelvo::mkime {
namespace {

struct Kept {
    const RimeEntry* entry;
    int codeLength;
    int textLength;
    double weight; // the entry's own, or for a character its frequency from elsewhere
};

bool fitsCode(const std::string& code) {
    if (code.empty() || code.size() > static_cast<std::size_t>(kMaxCodeLength)) return false;
    // Code letters must never be taken for a mark or end the table's field.
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return c > ' ' && c < 0x7F && c != '"' && c != ','; });
}

std::u16string singleCaption(int codeLength, int longest) {
    if (codeLength == longest && codeLength >= 4) return u"全码单字";
    if (codeLength <= 3) return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码单字";
}

std::u16string codeName(const BuildOptions& options, int codeLength, int longest) {
    if (options.style == CaptionStyle::Spelled) return options.codeName;
    if (codeLength == longest && codeLength >= 4) return u"全码";
    if (codeLength <= 3) return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码";
}

std::u16string phraseCaption(int length) {
    return chineseNumber(length) + u"字词组";
}

std::u16string tierCaption(const Tier& t) {
    return u"常用字 " + decimalText(t.from) + u"～" + decimalText(t.to);
}

bool allPractisable(CharacterSet set, const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [set](char16_t c) { return practisable(set, c); });
}

// Heavier first, then the source order.
bool heavierFirst(const Kept& a, const Kept& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.entry->line < b.entry->line;
}

PlannedEntry planned(const Kept& k) {
    return {k.entry->text, k.entry->code};
}

// A group's entries with what a topic practises first: each character of the
// practised set once, heavier first; then every other entry (a second code of the
// same length, characters of the other set, rare characters, punctuation), still typed
// and looked up but never drawn. Returns how many are practised.
int practiceFirst(std::vector<Kept>& group, CharacterSet set) {
    std::vector<Kept> practice, rest;
    std::map<char16_t, bool> seen;
    for (const Kept& k : group) {
        const char16_t c = k.entry->text[0];
        if (practisable(set, c) && seen.emplace(c, true).second)
            practice.push_back(k);
        else
            rest.push_back(k);
    }
    const int practised = static_cast<int>(practice.size());
    practice.insert(practice.end(), rest.begin(), rest.end());
    group = std::move(practice);
    return practised;
}

// Shape methods: characters by code length, phrases by length, a group each.
void planByCodeLength(std::vector<Kept>& singles, MethodPlan& plan, int longestSingle,
                      CharacterSet set) {
    std::stable_sort(singles.begin(), singles.end(), [](const Kept& a, const Kept& b) {
        if (a.codeLength != b.codeLength) return a.codeLength < b.codeLength;
        return heavierFirst(a, b);
    });
    for (auto from = singles.begin(); from != singles.end();) {
        const int codeLength = from->codeLength;
        const auto to = std::find_if(from, singles.end(), [codeLength](const Kept& k) {
            return k.codeLength != codeLength;
        });
        std::vector<Kept> group(from, to);
        // A code length with nothing to practise (only punctuation or traditional
        // characters) has no topic; its entries are still typed.
        if (const int practised = practiceFirst(group, set); practised > 0)
            plan.topics.push_back({singleCaption(codeLength, longestSingle), true, codeLength,
                                   false, static_cast<int>(plan.groups.size()), 0, practised});
        plan.groups.emplace_back();
        for (const Kept& k : group)
            plan.groups.back().push_back(planned(k));
        from = to;
    }
    // 常用字全码: the commonest characters' full codes, the first stretch of that topic.
    if (plan.topics.empty() || plan.topics.back().index != longestSingle || longestSingle < 4)
        return;
    const PlannedTopic full = plan.topics.back();
    plan.topics.push_back({u"常用字全码", true, longestSingle, false, full.group, 0,
                           std::min(full.count, kCommonFullCodes)});
}

// Spelled and stroke methods: one group of characters, the commonest reading of each
// character of the practised set by frequency first, tiers of common characters as
// stretches of it.
int planByFrequency(std::vector<Kept>& singles, MethodPlan& plan, CharacterSet set) {
    std::stable_sort(singles.begin(), singles.end(), heavierFirst);
    const int practised = practiceFirst(singles, set);
    const int group = static_cast<int>(plan.groups.size());
    plan.groups.emplace_back();
    for (const Kept& k : singles)
        plan.groups.back().push_back(planned(k));
    for (const Tier& t : kCharacterTiers) {
        if (t.from > practised) break;
        plan.topics.push_back({tierCaption(t), true, 1, true, group, t.from - 1,
                               std::min(t.to, practised) - (t.from - 1)});
    }
    return practised;
}

} // namespace

int practisedPhrases(int length) {
    switch (length) {
    case 2: return 3000;
    case 3:
    case 4: return 1000;
    default: return 300;
    }
}

bool isBig5CommonHanzi(char16_t c) {
    // Big5 has no table of its own here: glibc's converter says where a character lies.
    static iconv_t toBig5 = iconv_open("BIG5", "UTF-16LE");
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv says it failed with (iconv_t)-1
    static const bool opened = toBig5 != reinterpret_cast<iconv_t>(-1);
    if (!opened) return false;
    char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    unsigned char out[4] = {};
    char* from = in;
    auto* to = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in, outLeft = sizeof out;
    iconv(toBig5, nullptr, nullptr, nullptr, nullptr); // a fresh state for each character
    if (iconv(toBig5, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) ||
        sizeof out - outLeft != 2)
        return false;
    const unsigned code = (out[0] << 8) | out[1];
    return code >= 0xA440 && code <= 0xC67E;
}

bool practisable(CharacterSet set, char16_t c) {
    return set == CharacterSet::Traditional ? isBig5CommonHanzi(c) : isGb2312Hanzi(c);
}

std::unordered_map<char16_t, double> essayWeights(std::string_view essay) {
    std::unordered_map<char16_t, double> weights;
    while (!essay.empty()) {
        const std::size_t end = essay.find('\n');
        std::string_view line = essay.substr(0, end);
        essay.remove_prefix(end == std::string_view::npos ? essay.size() : end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::u16string text = text::fromUtf8(line.substr(0, tab));
        if (text.size() != 1) continue;
        std::string_view count = line.substr(tab + 1);
        while (!count.empty() && (count.back() == '\r' || count.back() == ' '))
            count.remove_suffix(1);
        double weight = 0;
        const auto [rest, error] =
            std::from_chars(count.data(), count.data() + count.size(), weight);
        if (error != std::errc{} || rest != count.data() + count.size()) continue;
        double& kept = weights[text.front()];
        kept = std::max(kept, weight);
    }
    return weights;
}

bool isGb2312Hanzi(char16_t c) {
    const std::uint16_t code = text::cp936Code(c);
    const int lead = code >> 8, trail = code & 0xFF;
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

std::unordered_map<char16_t, double> characterWeights(const RimeDictionary& dict) {
    std::unordered_map<char16_t, double> weights;
    for (const RimeEntry& e : dict.entries) {
        if (e.text.size() != 1) continue;
        auto [it, added] = weights.emplace(e.text[0], e.weight);
        if (!added) it->second = std::max(it->second, e.weight);
    }
    return weights;
}

std::u16string chineseNumber(int n) {
    static const char16_t* digits[] = {u"",   u"一", u"二", u"三", u"四",
                                       u"五", u"六", u"七", u"八", u"九"};
    if (n < 1 || n > 99) return decimalText(n);
    if (n < 10) return digits[n];
    std::u16string out = n >= 20 ? std::u16string(digits[n / 10]) : u"";
    out += u"十";
    out += digits[n % 10];
    return out;
}

BuiltMethod buildMethod(const RimeDictionary& dict, const BuildOptions& options) {
    BuiltMethod built;
    BuildReport& report = built.report;
    report.read = static_cast<int>(dict.entries.size());

    // Keep the heaviest of entries repeating a text under one code.
    std::map<std::pair<std::u16string, std::string>, const RimeEntry*> seen;
    for (const RimeEntry& e : dict.entries) {
        if (!fitsCode(e.code)) {
            ++report.badCode;
            continue;
        }
        if (e.text.size() > static_cast<std::size_t>(kMaxTextLength)) {
            ++report.tooLong;
            continue;
        }
        bool unmapped = false, singleByte = false;
        for (char16_t c : e.text) {
            unmapped = unmapped || text::cp936Code(c) == 0;
            singleByte = singleByte || !text::isDoubleByte(c);
        }
        if (unmapped) {
            ++report.notInCodePage;
            continue;
        }
        if (singleByte) {
            ++report.singleByteText;
            continue;
        }
        auto [it, inserted] = seen.emplace(std::make_pair(e.text, e.code), &e);
        if (!inserted) {
            ++report.duplicates;
            if (e.weight > it->second->weight) it->second = &e;
        }
    }
    // A character's weight: its frequency from elsewhere when given, else its entry's.
    auto weightOf = [&options](const RimeEntry& e) {
        if (e.text.size() != 1 || options.frequency.empty()) return e.weight;
        auto it = options.frequency.find(e.text[0]);
        return it == options.frequency.end() ? 0.0 : it->second;
    };
    std::vector<Kept> singles;
    std::map<int, std::vector<Kept>> phrases;
    for (const RimeEntry& e : dict.entries) {
        auto it = seen.find({e.text, e.code});
        if (it == seen.end() || it->second != &e) continue;
        const Kept k{&e, static_cast<int>(e.code.size()), static_cast<int>(e.text.size()),
                     weightOf(e)};
        if (k.textLength == 1)
            singles.push_back(k);
        else
            phrases[k.textLength].push_back(k);
        ++report.written;
    }

    int longestSingle = 0, longest = 0;
    for (const auto& [length, kept] : phrases)
        for (const Kept& k : kept)
            longest = std::max(longest, k.codeLength);
    for (const Kept& k : singles) {
        longest = std::max(longest, k.codeLength);
        longestSingle = std::max(longestSingle, k.codeLength);
    }

    MethodPlan plan;
    plan.displayName = options.displayName;
    plan.source = options.source;
    for (int length = 1; length <= longest; ++length)
        plan.codeNames.push_back(codeName(options, length, longestSingle));
    const bool tiers = options.topics == TopicPlan::FrequencyTiers;
    if (tiers)
        report.practised = planByFrequency(singles, plan, options.practised);
    else
        planByCodeLength(singles, plan, longestSingle, options.practised);

    // Phrases by length, heavier first; with tiers, those wholly of the practised set
    // first, and the topic practises the commonest of them.
    for (auto& [length, kept] : phrases) {
        const CharacterSet set = options.practised;
        std::stable_sort(kept.begin(), kept.end(), [tiers, set](const Kept& a, const Kept& b) {
            if (tiers) {
                const bool simpleA = allPractisable(set, a.entry->text),
                           simpleB = allPractisable(set, b.entry->text);
                if (simpleA != simpleB) return simpleA;
            }
            return heavierFirst(a, b);
        });
        int count = -1;
        if (tiers) {
            const auto simple = std::count_if(kept.begin(), kept.end(), [set](const Kept& k) {
                return allPractisable(set, k.entry->text);
            });
            if (simple == 0) continue; // nothing to practise: the entries still go in below
            count = std::min(static_cast<int>(simple), practisedPhrases(length));
        }
        plan.topics.push_back({phraseCaption(length), false, length, false,
                               static_cast<int>(plan.groups.size()), 0, count});
        plan.groups.emplace_back();
        for (const Kept& k : kept)
            plan.groups.back().push_back(planned(k));
    }
    // Phrases with nothing of the simplified set still belong in the table.
    if (tiers) {
        for (auto& [length, kept] : phrases) {
            const bool listed = std::any_of(plan.topics.begin(), plan.topics.end(),
                                            [length = length](const PlannedTopic& t) {
                                                return !t.single && t.index == length;
                                            });
            if (listed) continue;
            plan.groups.emplace_back();
            for (const Kept& k : kept)
                plan.groups.back().push_back(planned(k));
        }
    }
    WrittenMethod written = writeMethod(plan);
    built.definition = std::move(written.definition);
    built.table = std::move(written.table);
    return built;
}

} // namespace kelvo::mkime
