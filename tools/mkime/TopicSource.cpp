/*
 * Parses a UTF-8 topic file line by line into a MethodPlan and stops at the first fault, reporting
 * it with its line number. Setting lines ("key: value") fill the plan's name and open flag and the
 * code name. A "[单字]" or "[词组]" line opens a topic and its own entry group. Each later
 * tab-separated line adds an entry to the newest topic's group. After the last line a display name
 * is required, and the code name is repeated once for each code length up to the longest code.
 */
#include "TopicSource.h"

#include "SourceText.h"
#include "core/text/Cp936.h"
#include "core/text/Utf.h"

namespace kelvo::mkime {
namespace {

// A code is 1 to 32 bytes, matching kMaxCodeLength, each above the space and below DEL, and not a
// double quote. Bytes of 0x80 and up are refused whether char is signed (negative, caught by the
// first test) or unsigned (caught by the second).
bool fitsCode(std::string_view code) {
    if (code.empty() || code.size() > 32) return false;
    for (char c : code)
        if (c <= ' ' || c >= 0x7F || c == '"') return false;
    return true;
}

} // namespace

TopicSourceResult parseTopicSource(std::string_view utf8) {
    TopicSourceResult result;
    MethodPlan& plan = result.plan;
    std::u16string codeName = u"编码";
    int lineNumber = 0;
    // Records the error with the current line number and returns the result by value, so each
    // caller ends parsing with "return fail(...)".
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    std::size_t pos = 0;
    // Using <= reads a last line that has no newline. After a final newline, one extra empty line
    // is read and skipped. For "a\n", "a" is read, then an empty line at pos 2, and pos becomes 3,
    // which ends the loop.
    while (pos <= utf8.size()) {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view raw = utf8.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::string_view line = trimBlanks(raw);
        // Blank and comment lines are skipped but still counted, so the numbers in errors match
        // the file.
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) return fail("a topic line needs \"]\"");
            const std::string_view kind = line.substr(1, close - 1);
            PlannedTopic topic;
            // The topic's group index is the slot pushed on the next line, so topics and groups
            // stay paired one to one, even for a topic with no entries.
            topic.group = static_cast<int>(plan.groups.size());
            plan.groups.emplace_back();
            if (kind == "单字")
                topic.single = true;
            else if (kind == "词组")
                topic.single = false;
            else
                return fail("a topic is [单字] or [词组]");
            topic.caption = text::fromUtf8(trimBlanks(line.substr(close + 1)));
            if (topic.caption.empty()) return fail("the topic has no caption");
            plan.topics.push_back(std::move(topic));
            continue;
        }
        // A line with a tab is always an entry, even if it holds a colon. Only lines without a tab
        // are read as settings.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos)
                return fail("expected \"key: value\", a [topic] or \"text<TAB>code\"");
            const std::string_view key = trimBlanks(line.substr(0, colon));
            const std::string_view value = trimBlanks(line.substr(colon + 1));
            if (key == "name")
                plan.displayName = text::fromUtf8(value);
            else if (key == "open")
                plan.openIME = value != "false" && value != "0";
            else if (key == "codename")
                codeName = text::fromUtf8(value);
            else
                return fail("unknown key \"" + std::string(key) + "\"");
            continue;
        }
        if (plan.topics.empty()) return fail("an entry before the first topic");
        PlannedEntry entry{text::fromUtf8(trimBlanks(line.substr(0, tab))),
                           std::string(trimBlanks(line.substr(tab + 1)))};
        // The length is counted in UTF-16 units. 31 matches kMaxTextLength.
        if (entry.text.empty() || entry.text.size() > 31)
            return fail("the text must have 1 to 31 characters");
        for (char16_t c : entry.text)
            if (!text::isDoubleByte(c))
                return fail("every character of a text must take two bytes in code page 936");
        if (!fitsCode(entry.code))
            return fail("a code is 1 to 32 printable ASCII characters other than the double quote");
        PlannedTopic& topic = plan.topics.back();
        std::vector<PlannedEntry>& entries = plan.groups.back();
        // A character topic is keyed by code length, a phrase topic by text length, and the first
        // entry fixes it. In a [单字] topic whose first entry is "ａ<TAB>a", the index becomes 1, so
        // a later code "ab" fails.
        const int index = topic.single ? static_cast<int>(entry.code.size())
                                       : static_cast<int>(entry.text.size());
        if (entries.empty())
            topic.index = index;
        else if (topic.index != index)
            return fail(topic.single ? "the codes of a character topic must have one length"
                                     : "the texts of a phrase topic must have one length");
        entries.push_back(std::move(entry));
    }
    // This error carries no line number, since it concerns the whole file.
    if (plan.displayName.empty()) {
        result.error = "no \"name:\"";
        return result;
    }
    // With a longest code of 4 and no "codename:", codeNames holds four copies of "编码".
    int longest = 0;
    for (const std::vector<PlannedEntry>& group : plan.groups)
        for (const PlannedEntry& e : group)
            longest = std::max(longest, static_cast<int>(e.code.size()));
    plan.codeNames.assign(static_cast<std::size_t>(longest), codeName);
    return result;
}

} // namespace kelvo::mkime
