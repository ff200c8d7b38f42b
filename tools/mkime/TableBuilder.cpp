#include "TableBuilder.h"

#include "core/ime/Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace kelvo::mkime {
namespace {

struct Kept {
    const RimeEntry* entry;
    int codeLength;
    int textLength;
};

bool fitsCode(const std::string& code) {
    if (code.empty() || code.size() > static_cast<std::size_t>(kMaxCodeLength))
        return false;
    // Code letters must never be taken for a mark or end the table's field.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '"' && c != ',';
    });
}

std::u16string ascii(std::string_view s) { return {s.begin(), s.end()}; }

std::u16string decimal(int n) { return ascii(std::to_string(n)); }

std::u16string singleCaption(CaptionStyle style, int codeLength, int longest) {
    if (style == CaptionStyle::Sound)
        return chineseNumber(codeLength) + u"字母单字";
    if (codeLength == longest && codeLength >= 4)
        return u"全码单字";
    if (codeLength <= 3)
        return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码单字";
}

std::u16string codeName(CaptionStyle style, int codeLength, int longest) {
    if (style == CaptionStyle::Sound)
        return u"全拼";
    if (codeLength == longest && codeLength >= 4)
        return u"全码";
    if (codeLength <= 3)
        return chineseNumber(codeLength) + u"级简码";
    return chineseNumber(codeLength) + u"码";
}

class IniWriter {
public:
    void section(std::u16string_view name) {
        if (!text_.empty())
            text_ += u"\r\n";
        text_.push_back(u'[');
        text_.append(name);
        text_.append(u"]\r\n");
    }
    void key(std::u16string_view name, std::u16string_view value) {
        text_.append(name);
        text_.push_back(u'=');
        text_.append(value);
        text_.append(u"\r\n");
    }
    void key(std::u16string_view name, int n, std::u16string_view value) {
        key(std::u16string(name) + decimal(n), value);
    }
    std::string bytes() const { return text::encodeCp936(text_); }

private:
    std::u16string text_;
};

struct Topic {
    std::u16string caption;
    int start = 0;
    int length = 0;
    int practiceLength = 0; // up to the end of the last entry heavy enough to practise
    int index = 0;
};

} // namespace

std::u16string chineseNumber(int n) {
    static const char16_t* digits[] = {u"", u"一", u"二", u"三", u"四",
                                       u"五", u"六", u"七", u"八", u"九"};
    if (n < 1 || n > 99)
        return decimal(n);
    if (n < 10)
        return digits[n];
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
            if (e.weight > it->second->weight)
                it->second = &e;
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
        if (singleA != singleB)
            return singleA;
        int groupA = singleA ? a.codeLength : a.textLength;
        int groupB = singleB ? b.codeLength : b.textLength;
        if (groupA != groupB)
            return groupA < groupB;
        if (a.codeLength != b.codeLength)
            return a.codeLength < b.codeLength;
        if (a.entry->weight != b.entry->weight)
            return a.entry->weight > b.entry->weight;
        return a.entry->line < b.entry->line;
    });

    int longest = 0;
    std::set<char16_t> letters;
    for (const Kept& k : kept) {
        longest = std::max(longest, k.codeLength);
        for (char c : k.entry->code)
            letters.insert(static_cast<char16_t>(c));
    }
    int longestSingle = 0;
    for (const Kept& k : kept)
        if (k.textLength == 1)
            longestSingle = std::max(longestSingle, k.codeLength);

    std::u16string table;
    std::vector<Topic> singles, phrases;
    bool needsQuotes = false;
    for (const Kept& k : kept) {
        const bool single = k.textLength == 1;
        std::vector<Topic>& topics = single ? singles : phrases;
        const int group = single ? k.codeLength : k.textLength;
        if (topics.empty() || topics.back().index != group) {
            Topic t;
            t.index = group;
            t.start = static_cast<int>(table.size()) + 1;
            t.caption = single ? singleCaption(options.style, group, longestSingle)
                               : chineseNumber(group) + u"字词组";
            topics.push_back(t);
        }
        const std::size_t before = table.size();
        const char16_t codeMark = ime::codeLengthMark(k.codeLength);
        const char16_t textMark = ime::textLengthMark(k.textLength);
        for (char16_t m : {codeMark, textMark})
            needsQuotes = needsQuotes || m == u'\n' || m == u'\r' || m == u',';
        table.push_back(codeMark);
        table.append(ascii(k.entry->code));
        table.push_back(textMark);
        table.append(k.entry->text);
        Topic& topic = topics.back();
        topic.length += static_cast<int>(table.size() - before);
        if (!single || k.entry->weight >= options.practiceMinWeight)
            topic.practiceLength = topic.length;
    }
    built.table = text::encodeCp936(table);
    if (needsQuotes)
        built.table = "\"" + built.table + "\"";

    IniWriter ini;
    ini.section(u"Description");
    ini.key(u"Name", options.displayName);
    ini.key(u"MaxCodes", decimal(longest));
    ini.key(u"UsedCodes", std::u16string(letters.begin(), letters.end()));
    ini.key(u"MinHelp", u"True");
    ini.key(u"OpenIME", u"1");
    if (!options.source.empty())
        ini.key(u"Source", ascii(options.source));
    ini.key(u"Entries", decimal(report.written));

    ini.section(u"CodesName");
    for (int length = 1; length <= longest; ++length)
        ini.key(u"Name", length, codeName(options.style, length, longestSingle));

    auto writeTopics = [&](std::u16string_view section, const std::vector<Topic>& topics) {
        ini.section(section);
        for (std::size_t n = 0; n < topics.size(); ++n) {
            const int i = static_cast<int>(n);
            ini.key(u"Caption", i, topics[n].caption);
            ini.key(u"TextStart", i, decimal(topics[n].start));
            const Topic& t = topics[n];
            ini.key(u"TextLength", i, decimal(t.practiceLength > 0 ? t.practiceLength : t.length));
            ini.key(u"Index", i, decimal(topics[n].index));
            ini.key(u"Visible", i, u"1");
        }
    };
    writeTopics(u"MenuOne", singles);
    writeTopics(u"MenuMulti", phrases);
    built.definition = ini.bytes();
    return built;
}

} // namespace kelvo::mkime
