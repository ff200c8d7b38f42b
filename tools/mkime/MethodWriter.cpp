#include "MethodWriter.h"

#include "core/ime/Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <set>

namespace kelvo::mkime {
namespace {

class IniWriter {
public:
    void section(std::u16string_view name) {
        if (!text_.empty()) text_.append(u"\r\n");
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
        std::u16string numbered(name);
        numbered += decimalText(n);
        key(numbered, value);
    }
    std::string bytes() const { return text::encodeCp936(text_); }

private:
    std::u16string text_;
};

struct Range {
    int start = 0, length = 0, practiceLength = 0;
};

} // namespace

std::u16string decimalText(int n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

WrittenMethod writeMethod(const MethodPlan& plan) {
    WrittenMethod out;
    std::u16string table;
    std::vector<Range> ranges;
    int longest = 0;
    std::set<char16_t> letters;
    bool needsQuotes = false;
    for (const PlannedTopic& topic : plan.topics) {
        Range range;
        range.start = static_cast<int>(table.size()) + 1;
        for (const PlannedEntry& e : topic.entries) {
            const int codeLength = static_cast<int>(e.code.size());
            longest = std::max(longest, codeLength);
            for (char c : e.code)
                letters.insert(static_cast<char16_t>(c));
            const char16_t codeMark = ime::codeLengthMark(codeLength);
            const char16_t textMark = ime::textLengthMark(static_cast<int>(e.text.size()));
            for (char16_t m : {codeMark, textMark})
                needsQuotes = needsQuotes || m == u'\n' || m == u'\r' || m == u',';
            table.push_back(codeMark);
            table.append(e.code.begin(), e.code.end());
            table.push_back(textMark);
            table.append(e.text);
            range.length = static_cast<int>(table.size()) + 1 - range.start;
            if (e.practised) range.practiceLength = range.length;
            ++out.entries;
        }
        ranges.push_back(range);
    }
    // Code letters such as the comma end an unquoted table too.
    needsQuotes = needsQuotes || letters.count(u',');
    out.table = text::encodeCp936(table);
    if (needsQuotes) out.table = "\"" + out.table + "\"";

    IniWriter ini;
    ini.section(u"Description");
    ini.key(u"Name", plan.displayName);
    ini.key(u"MaxCodes", decimalText(longest));
    ini.key(u"UsedCodes", std::u16string(letters.begin(), letters.end()));
    ini.key(u"MinHelp", u"True");
    ini.key(u"OpenIME", plan.openIME ? u"1" : u"0");
    if (!plan.source.empty())
        ini.key(u"Source", std::u16string(plan.source.begin(), plan.source.end()));
    ini.key(u"Entries", decimalText(out.entries));

    ini.section(u"CodesName");
    for (int length = 1; length <= longest; ++length)
        ini.key(u"Name", length,
                length <= static_cast<int>(plan.codeNames.size()) ? plan.codeNames[length - 1]
                                                                  : u"");

    for (bool single : {true, false}) {
        ini.section(single ? u"MenuOne" : u"MenuMulti");
        int n = 0;
        for (std::size_t t = 0; t < plan.topics.size(); ++t) {
            const PlannedTopic& topic = plan.topics[t];
            if (topic.single != single) continue;
            const Range& r = ranges[t];
            ini.key(u"Caption", n, topic.caption);
            ini.key(u"TextStart", n, decimalText(r.start));
            ini.key(u"TextLength", n,
                    decimalText(r.practiceLength > 0 ? r.practiceLength : r.length));
            ini.key(u"Index", n, decimalText(topic.index));
            ini.key(u"Visible", n, u"1");
            ++n;
        }
    }
    out.definition = ini.bytes();
    return out;
}

} // namespace kelvo::mkime
