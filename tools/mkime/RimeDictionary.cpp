/*
 * Parses a Rime dictionary from UTF-8 text into entries. The text is split into lines, the first
 * "---" header is scanned for the dictionary name and a column list, and every later line becomes
 * an entry from its tab-separated fields in that column order. Lines lacking a text or a code are
 * counted, not kept.
 */
#include "RimeDictionary.h"

#include "SourceText.h"
#include "core/text/Utf.h"

#include <cstdlib>

namespace kelvo::mkime {
namespace {

// Strips one pair of matching single or double quotes; a lone quote or a mismatched pair is
// returned as is.
std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Splits at newlines and drops one CR per line; text ending in a newline yields a final empty
// line, and empty text yields one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Empty fields are kept: two tabs in a row give an empty field between them, and a line with no
// tab is one field.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        std::size_t tab = line.find('\t', pos);
        fields.push_back(line.substr(pos, tab == std::string_view::npos ? line.npos : tab - pos));
        if (tab == std::string_view::npos) return fields;
        pos = tab + 1;
    }
}

} // namespace

RimeDictionary parseRimeDictionary(std::string_view utf8) {
    RimeDictionary dict;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    std::vector<std::string_view> lines = splitLines(utf8);

    // Stays 0 when there is no "---" line, so every line is read as an entry; only the first
    // header is parsed.
    std::size_t body = 0;
    std::vector<std::string> columns{"text", "code", "weight"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (trimBlanks(lines[i]) != "---") continue;
        bool inColumns = false;
        std::vector<std::string> named;
        std::size_t j = i + 1;
        for (; j < lines.size() && trimBlanks(lines[j]) != "..."; ++j) {
            std::string_view raw = lines[j];
            std::string_view line = trimBlanks(raw);
            if (line.empty() || line.front() == '#') continue;
            // Indentation is judged on the untrimmed line; only indented "-" lines directly under
            // a top-level "columns:" key are column names, and any other line ends that list.
            bool indented = raw.front() == ' ' || raw.front() == '\t';
            if (inColumns && indented && line.front() == '-') {
                named.emplace_back(unquote(trimBlanks(line.substr(1))));
                continue;
            }
            inColumns = false;
            // Indented lines of other keys are ignored.
            if (indented) continue;
            if (line.rfind("columns:", 0) == 0) {
                inColumns = true;
            } else if (line.rfind("name:", 0) == 0) {
                dict.name = std::string(unquote(trimBlanks(line.substr(5))));
            }
        }
        // A header without a column list keeps text, code, weight.
        if (!named.empty()) columns = named;
        // With no closing "...", j is past the last line and no entries are read.
        body = j + 1;
        break;
    }

    int textColumn = -1, codeColumn = -1, weightColumn = -1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] == "text")
            textColumn = static_cast<int>(c);
        else if (columns[c] == "code")
            codeColumn = static_cast<int>(c);
        else if (columns[c] == "weight")
            weightColumn = static_cast<int>(c);
    }

    for (std::size_t i = body; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // The comment test uses the untrimmed line, so an indented '#' line is parsed as an entry.
        if (trimBlanks(line).empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields = splitTabs(line);
        // A column the header does not name is -1 and reads as empty, as does a field past the
        // line's end.
        auto field = [&](int column) -> std::string_view {
            return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? fields[column]
                                                                                   : "";
        };
        RimeEntry entry;
        entry.text = text::fromUtf8(field(textColumn));
        std::string syllable;
        // Spaces split syllables and are dropped from the code, and runs of spaces give no empty
        // syllable: "ni  hao" gives code "nihao" and syllables ni, hao.
        for (char c : field(codeColumn)) {
            if (c != ' ') {
                entry.code.push_back(c);
                syllable.push_back(c);
            } else if (!syllable.empty()) {
                entry.syllables.push_back(std::move(syllable));
                syllable.clear();
            }
        }
        if (!syllable.empty()) entry.syllables.push_back(std::move(syllable));
        std::string weight(trimBlanks(field(weightColumn)));
        // strtod yields 0 for text it cannot read.
        entry.weight = weight.empty() ? 0 : std::strtod(weight.c_str(), nullptr);
        // Counted over all lines, header included, from 1.
        entry.line = static_cast<int>(i + 1);
        if (entry.text.empty() || entry.code.empty()) {
            ++dict.skippedLines;
            continue;
        }
        dict.entries.push_back(std::move(entry));
    }
    return dict;
}

} // namespace kelvo::mkime
