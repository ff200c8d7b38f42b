/*
 * Turns a MethodPlan into the two files of an input method: the table of entries and the INI-style
 * definition, both encoded to code page 936. writeMethod first lays every group's entries end to
 * end in one UTF-16 string, noting where each entry and each group begins. It then writes the
 * description, the code names and the practice menus, whose topics point into the table by those
 * positions. IniWriter gathers the definition text with CRLF line ends and encodes it only when
 * bytes() is called.
 */
#include "MethodWriter.h"

#include "core/ime/Marks.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <set>

namespace kelvo::mkime {
namespace {

// Accumulates the definition in UTF-16; bytes() encodes whatever has been written so far.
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
    // A numbered key: name "Caption" with n 2 writes the key "Caption2".
    void key(std::u16string_view name, int n, std::u16string_view value) {
        std::u16string numbered(name);
        numbered += decimalText(n);
        key(numbered, value);
    }
    std::string bytes() const { return text::encodeCp936(text_); }

private:
    std::u16string text_;
};

} // namespace

// The digits of std::to_string widened one by one, so -5 gives "-5".
std::u16string decimalText(int n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

WrittenMethod writeMethod(const MethodPlan& plan) {
    WrittenMethod out;
    std::u16string table;
    // Where each entry starts in the table (from 1), per group, and where it ends.
    std::vector<std::vector<int>> starts(plan.groups.size());
    std::vector<int> groupEnds(plan.groups.size());
    int longest = 0;
    std::set<char16_t> letters;
    bool needsQuotes = false;
    for (std::size_t g = 0; g < plan.groups.size(); ++g) {
        for (const PlannedEntry& e : plan.groups[g]) {
            // Positions count UTF-16 units of the table before encoding. Example: an entry with
            // code "ab" and a one-character text takes 5 units (mark, two letters, mark, text), so
            // if it starts at 1 the next starts at 6.
            starts[g].push_back(static_cast<int>(table.size()) + 1);
            const int codeLength = static_cast<int>(e.code.size());
            longest = std::max(longest, codeLength);
            for (char c : e.code)
                letters.insert(static_cast<char16_t>(c));
            const char16_t codeMark = ime::codeLengthMark(codeLength);
            const char16_t textMark = ime::textLengthMark(static_cast<int>(e.text.size()));
            // If either length mark is a line break or a comma, the whole table is quoted.
            for (char16_t m : {codeMark, textMark})
                needsQuotes = needsQuotes || m == u'\n' || m == u'\r' || m == u',';
            table.push_back(codeMark);
            table.append(e.code.begin(), e.code.end());
            table.push_back(textMark);
            table.append(e.text);
            ++out.entries;
        }
        // One past the group's last unit, also counted from 1, so an empty group's end equals the
        // next group's start.
        groupEnds[g] = static_cast<int>(table.size()) + 1;
    }
    // Code letters such as the comma end an unquoted table too.
    needsQuotes = needsQuotes || letters.count(u',');
    out.table = text::encodeCp936(table);
    if (needsQuotes) out.table = "\"" + out.table + "\"";

    IniWriter ini;
    ini.section(u"Description");
    ini.key(u"Name", plan.displayName);
    ini.key(u"MaxCodes", decimalText(longest));
    // The set is ordered, so each letter appears once and in ascending order.
    ini.key(u"UsedCodes", std::u16string(letters.begin(), letters.end()));
    ini.key(u"MinHelp", u"True");
    ini.key(u"OpenIME", plan.openIME ? u"1" : u"0");
    if (!plan.source.empty())
        ini.key(u"Source", std::u16string(plan.source.begin(), plan.source.end()));
    ini.key(u"Entries", decimalText(out.entries));

    ini.section(u"CodesName");
    // One name per code length from 1 to the longest code; lengths beyond codeNames get an empty
    // value.
    for (int length = 1; length <= longest; ++length)
        ini.key(u"Name", length,
                length <= static_cast<int>(plan.codeNames.size()) ? plan.codeNames[length - 1]
                                                                  : u"");

    // MenuOne takes the character topics and MenuMulti the phrase topics; n restarts at 0 in each
    // menu, and topics keep their plan order within it.
    for (bool single : {true, false}) {
        ini.section(single ? u"MenuOne" : u"MenuMulti");
        int n = 0;
        for (const PlannedTopic& topic : plan.topics) {
            if (topic.single != single) continue;
            const auto g = static_cast<std::size_t>(topic.group);
            const int size = static_cast<int>(starts[g].size());
            // first is clamped into 0..size, and count -1 runs to the group's end. Example: a
            // group of 10 entries with first 8 and count 5 gives last 10, so end is the group end;
            // first 10 gives a start at the group end and a length of 0.
            const int first = std::clamp(topic.first, 0, size);
            const int last = topic.count < 0 ? size : std::min(size, first + topic.count);
            const int start =
                first < size ? starts[g][static_cast<std::size_t>(first)] : groupEnds[g];
            const int end = last < size ? starts[g][static_cast<std::size_t>(last)] : groupEnds[g];
            ini.key(u"Caption", n, topic.caption);
            ini.key(u"TextStart", n, decimalText(start));
            ini.key(u"TextLength", n, decimalText(end - start));
            ini.key(u"Index", n, decimalText(topic.index));
            ini.key(u"Visible", n, u"1");
            // ByText appears only for topics that set it.
            if (topic.byText) ini.key(u"ByText", n, u"1");
            ++n;
        }
    }
    out.definition = ini.bytes();
    return out;
}

} // namespace kelvo::mkime
