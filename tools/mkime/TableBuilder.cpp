#include "TableBuilder.h"

#include "MethodWriter.h"
#include "core/ime/Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <map>
#include <string>

namespace kelvo::mkime {
namespace {

struct Kept {
    const RimeEntry* entry;
    int codeLength;
    int textLength;
};

bool fitsCode(const std::string& code) {
    if (code.empty() || code.size() > static_cast<std::size_t>(kMaxCodeLength)) return false;
    // Code letters must never be taken for a mark or end the table's field.
    return std::all_of(code.begin(), code.end(),
                       [](char c) { return c > ' ' && c < 0x7F && c != '"' && c != ','; });
}

std::u16string singleCaption(CaptionStyle style, int codeLength, int longest) {
    if (style == CaptionStyle::Sound) return chineseNumber(codeLength) + u"字母单字";
    if (codeLength == longest && codeLength >= 4) return u"全码单字";
    if (codeLength <= 3) return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码单字";
}

std::u16string codeName(CaptionStyle style, int codeLength, int longest) {
    if (style == CaptionStyle::Sound) return u"全拼";
    if (codeLength == longest && codeLength >= 4) return u"全码";
    if (codeLength <= 3) return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码";
}

} // namespace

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
    std::vector<Kept> kept;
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
            continue;
        }
    }
    for (const RimeEntry& e : dict.entries) {
        auto it = seen.find({e.text, e.code});
        if (it != seen.end() && it->second == &e)
            kept.push_back({&e, static_cast<int>(e.code.size()), static_cast<int>(e.text.size())});
    }
    report.written = static_cast<int>(kept.size());

    // Single characters by code length, then phrases by length; within a group the
    // shorter codes first, then the heavier entries, then the source order.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        bool singleA = a.textLength == 1, singleB = b.textLength == 1;
        if (singleA != singleB) return singleA;
        int groupA = singleA ? a.codeLength : a.textLength;
        int groupB = singleB ? b.codeLength : b.textLength;
        if (groupA != groupB) return groupA < groupB;
        if (a.codeLength != b.codeLength) return a.codeLength < b.codeLength;
        if (a.entry->weight != b.entry->weight) return a.entry->weight > b.entry->weight;
        return a.entry->line < b.entry->line;
    });

    int longestSingle = 0, longest = 0;
    for (const Kept& k : kept) {
        longest = std::max(longest, k.codeLength);
        if (k.textLength == 1) longestSingle = std::max(longestSingle, k.codeLength);
    }

    MethodPlan plan;
    plan.displayName = options.displayName;
    plan.source = options.source;
    for (int length = 1; length <= longest; ++length)
        plan.codeNames.push_back(codeName(options.style, length, longestSingle));
    // Character topics first, then phrase topics, each in table order.
    for (const Kept& k : kept) {
        const bool single = k.textLength == 1;
        const int group = single ? k.codeLength : k.textLength;
        if (plan.topics.empty() || plan.topics.back().single != single ||
            plan.topics.back().index != group)
            plan.topics.push_back({single ? singleCaption(options.style, group, longestSingle)
                                          : chineseNumber(group) + u"字词组",
                                   single,
                                   group,
                                   {}});
        plan.topics.back().entries.push_back(
            {k.entry->text, k.entry->code,
             !single || k.entry->weight >= options.practiceMinWeight});
    }
    WrittenMethod written = writeMethod(plan);
    built.definition = std::move(written.definition);
    built.table = std::move(written.table);
    return built;
}

} // namespace kelvo::mkime
