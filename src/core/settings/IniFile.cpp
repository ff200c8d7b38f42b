#include "IniFile.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <cstdio>

namespace kelvo::settings {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool isHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendHex(std::string& out, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "\\x%x", value);
    out += text;
}

} // namespace

std::string iniEscaped(std::string_view value) {
    const std::u16string units = text::fromUtf8(value);
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    if (!units.empty() && units.front() == u'@') out += '@'; // "@x" is written "@@x"
    for (char16_t c : units) {
        if (c == u';' || c == u',' || c == u'=') needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(c)) {
            appendHex(out, c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F) {
                appendHex(out, c);
                escapeNextIfDigit = true;
            } else {
                out += text::toUtf8(std::u16string_view(&c, 1));
            }
        }
    }
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = "\"" + out + "\"";
    return out;
}

std::string iniUnescaped(std::string_view written) {
    written = trimmed(written);
    if (written.starts_with("@@")) written.remove_prefix(1);
    std::u16string out;
    bool quoted = false;
    std::size_t i = 0;
    auto putAscii = [&out](char c) { out += static_cast<char16_t>(static_cast<unsigned char>(c)); };
    while (i < written.size()) {
        const char c = written[i];
        if (c == '"') {
            quoted = !quoted;
            ++i;
        } else if (c == '\\' && i + 1 < written.size()) {
            const char e = written[i + 1];
            i += 2;
            switch (e) {
            case 'a': out += u'\a'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'v': out += u'\v'; break;
            case 'x': {
                unsigned v = 0;
                int digits = 0;
                for (int h; digits < 4 && i < written.size() && (h = hexValue(written[i])) >= 0;
                     ++i, ++digits)
                    v = v * 16 + static_cast<unsigned>(h);
                out += static_cast<char16_t>(v);
                break;
            }
            case '0': {
                unsigned v = 0;
                for (int digits = 0;
                     digits < 3 && i < written.size() && written[i] >= '0' && written[i] <= '7';
                     ++i, ++digits)
                    v = v * 8 + static_cast<unsigned>(written[i] - '0');
                out += static_cast<char16_t>(v);
                break;
            }
            default: putAscii(e); break; // \" \\ \' \? and anything else: the character
            }
        } else if (c == ',' && !quoted) {
            // A list, as a hand-edited file may hold: its items joined as they stood.
            while (!out.empty() && out.back() == u' ')
                out.pop_back();
            out += u',';
            ++i;
            while (i < written.size() && written[i] == ' ')
                ++i;
        } else {
            // Bytes pass as they are; the UTF-8 is decoded whole below.
            // Inside quotes a comma is text.
            const std::size_t stop = written.find_first_of(quoted ? "\"\\" : "\"\\,", i);
            const std::size_t run = std::max<std::size_t>(1, std::min(stop, written.size()) - i);
            out += text::fromUtf8(written.substr(i, run));
            i += run;
        }
    }
    return text::toUtf8(out);
}

IniFile IniFile::parse(std::string_view bytes, const KeyFilter& known) {
    IniFile file;
    bool inSet = false;
    std::string* raw = &file.beforeSet_;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        if (t.starts_with('[') && t.ends_with(']')) {
            inSet = t.substr(1, t.size() - 2) == kSection;
            if (inSet) {
                raw = &file.afterSet_; // what follows the first "Set" stays after it
                continue;
            }
        }
        if (!inSet) {
            *raw += line;
            *raw += '\n';
            continue;
        }
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        const std::size_t equals = t.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(t.substr(0, equals));
        if (!known(key)) continue;
        file.values_.insert_or_assign(std::string(key), iniUnescaped(t.substr(equals + 1)));
    }
    return file;
}

std::optional<std::string> IniFile::value(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void IniFile::setValue(std::string_view key, std::string_view text) {
    values_.insert_or_assign(std::string(key), std::string(text));
}

std::string IniFile::setText() const {
    std::string set = "[" + std::string(kSection) + "]\n";
    for (const auto& [key, value] : values_)
        set += key + "=" + iniEscaped(value) + "\n";
    return set;
}

namespace {

bool isBlank(std::string_view line) {
    return trimmed(line).empty();
}

// `lines` without the blank lines at its start and its end.
std::string_view withoutBlankEnds(std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        if (end == std::string_view::npos || !isBlank(lines.substr(0, end))) break;
        lines.remove_prefix(end + 1);
    }
    while (lines.ends_with('\n')) {
        const std::size_t start = lines.find_last_of('\n', lines.size() - 2);
        const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
        if (!isBlank(lines.substr(from, lines.size() - 1 - from))) break;
        lines.remove_suffix(lines.size() - from);
    }
    return lines;
}

} // namespace

std::string IniFile::text() const {
    const std::string_view before = withoutBlankEnds(beforeSet_);
    const std::string_view after = withoutBlankEnds(afterSet_);
    const std::string set = setText();
    std::string out;
    out.reserve(before.size() + set.size() + after.size() + 2);
    if (!before.empty()) (out += before) += '\n';
    out += set;
    if (!after.empty()) (out += '\n') += after;
    return out;
}

std::string IniFile::textOfSetOnly() const {
    return setText();
}

} // namespace kelvo::settings
