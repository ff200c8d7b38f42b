/*
 * Reads settings text in the INI form Qt writes. It keeps the unescaped values of known keys found
 * under the section named kSection, and keeps every line outside that section as it was written. A
 * value is unescaped as Qt reads it: quotes, backslash escapes, ';' comments and ',' lists, then
 * the @@, @ByteArray and @Variant forms. The last step decodes a streamed variant of a simple type
 * to text. Writing goes the other way: each value is escaped and the section is rebuilt between
 * the kept text that stood before and after it.
 */
#include "IniFile.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace kelvo::settings {
namespace {

// Only spaces and tabs are trimmed, and an all-blank input gives an empty view.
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

// The UTF-8 byte order mark, which parse skips at the start of a file.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Counts the backslashes at the end; an odd count means the last one escapes the line end. For
// example, "a\\" does not continue, while "a\\\" does.
bool endsInLoneBackslash(std::string_view text) {
    const std::size_t last = text.find_last_not_of('\\');
    const std::size_t run = text.size() - (last == std::string_view::npos ? 0 : last + 1);
    return run % 2 == 1;
}

// The bytes of a value Qt wrote as @ByteArray or @Variant: each character one byte, as
// Qt takes them back (what is beyond Latin-1 becomes '?').
std::string latin1Bytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text)
        bytes += c <= 0xFF ? static_cast<char>(c) : '?';
    return bytes;
}

// Big-endian numbers of a QDataStream, as Qt's settings write a @Variant.
class StreamReader {
public:
    // Reads forward from at_. A read that is too short returns nothing and moves nothing.
    explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> number(std::size_t size) {
        // The comparison subtracts at_, which never exceeds the size, so a huge size cannot wrap
        // around.
        if (bytes_.size() - at_ < size) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes_[at_++]);
        return value;
    }
    std::optional<std::string_view> bytes(std::size_t size) {
        if (bytes_.size() - at_ < size) return std::nullopt;
        at_ += size;
        return bytes_.substr(at_ - size, size);
    }
    // Lets streamedValue reject a stream with bytes left over.
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// QMetaType ids of the values a @Variant of Kelvo's settings may hold.
enum StreamedType : std::uint32_t {
    kBool = 1,
    kInt = 2,
    kUInt = 3,
    kLongLong = 4,
    kULongLong = 5,
    kDouble = 6,
    kString = 10,
    kByteArray = 12,
};
// A length that marks a null string or byte array, which is read as empty.
constexpr std::uint32_t kNullLength = 0xFFFFFFFF;

// A @Variant's value as text, as Qt's QVariant::toString gives it; none for a kind that
// is no setting's (a rectangle, a list, a colour ...).
std::optional<std::string> streamedValue(std::string_view stream) {
    // A four-byte type id comes first, then the value. An unknown type, a short read or any
    // trailing byte gives nothing.
    StreamReader in(stream);
    const std::optional<std::uint64_t> type = in.number(4);
    if (!type) return std::nullopt;
    std::optional<std::string> text;
    switch (*type) {
    case kBool:
        // Any nonzero byte reads as "true".
        if (const auto v = in.number(1)) text = *v ? "true" : "false";
        break;
    case kInt:
        if (const auto v = in.number(4)) text = std::to_string(static_cast<std::int32_t>(*v));
        break;
    case kUInt:
        if (const auto v = in.number(4)) text = std::to_string(static_cast<std::uint32_t>(*v));
        break;
    case kLongLong:
        if (const auto v = in.number(8)) text = std::to_string(static_cast<std::int64_t>(*v));
        break;
    case kULongLong:
        if (const auto v = in.number(8)) text = std::to_string(*v);
        break;
    case kDouble:
        if (const auto v = in.number(8)) {
            // The eight bytes are the double's bit pattern. to_chars gives the shortest form that
            // reads back the same, so 0.5 is shown as "0.5".
            const double d = std::bit_cast<double>(*v);
            char shown[32];
            const auto written = std::to_chars(shown, shown + sizeof shown, d);
            text = std::string(shown, written.ptr);
        }
        break;
    case kString: {
        const auto length = in.number(4);
        if (!length) break;
        if (*length == kNullLength) {
            text = "";
            break;
        }
        const auto units = in.bytes(*length);
        // The payload is big-endian UTF-16 units, so an odd byte count is no string.
        if (!units || *length % 2 != 0) break;
        std::u16string string;
        for (std::size_t i = 0; i < units->size(); i += 2)
            string += static_cast<char16_t>(static_cast<unsigned char>((*units)[i]) << 8 |
                                            static_cast<unsigned char>((*units)[i + 1]));
        text = text::toUtf8(string);
        break;
    }
    case kByteArray: {
        const auto length = in.number(4);
        if (!length) break;
        if (*length == kNullLength) {
            text = "";
            break;
        }
        if (const auto bytes = in.bytes(*length)) text = std::string(*bytes);
        break;
    }
    default: break;
    }
    if (!in.atEnd()) return std::nullopt;
    return text;
}

constexpr std::u16string_view kByteArrayStart = u"@ByteArray(";
constexpr std::u16string_view kVariantStart = u"@Variant(";

// What Qt's settings read from an unescaped value: "@@x" is "@x", @ByteArray(...) its
// bytes, @Variant(...) the streamed value; anything else the text.
std::string typedValue(std::u16string_view value) {
    // "@@x" gives "@x": only the first '@' is dropped.
    if (value.starts_with(u"@@")) return text::toUtf8(value.substr(1));
    // Without the closing parenthesis, the value is plain text.
    if (value.starts_with(kByteArrayStart) && value.ends_with(u')'))
        return latin1Bytes(
            value.substr(kByteArrayStart.size(), value.size() - kByteArrayStart.size() - 1));
    if (value.starts_with(kVariantStart) && value.ends_with(u')')) {
        const std::optional<std::string> streamed = streamedValue(latin1Bytes(
            value.substr(kVariantStart.size(), value.size() - kVariantStart.size() - 1)));
        // A kind no setting has: left as written, which no reading takes.
        return streamed ? *streamed : text::toUtf8(value);
    }
    return text::toUtf8(value);
}

// Writes \x followed by lowercase hex, so 0x1f becomes \x1f.
void appendHex(std::string& out, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "\\x%x", value);
    out += text;
}

} // namespace

// Works on UTF-16 units and writes UTF-8. After a \0 or \x escape, a following hex digit is itself
// escaped, because iniUnescaped would otherwise read it as part of the number. The flag stays set
// across such digits, so "\x01" followed by "ab" is written \x1\x61\x62. A value holding ';', ','
// or '=', or one that starts or ends with a space, is quoted.
std::string iniEscaped(std::string_view value) {
    const std::u16string units = text::fromUtf8(value);
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    // A leading '@' is doubled so that the reader does not take the value as typed.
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
    // The space test looks at the escaped text, where a space is never escaped.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = "\"" + out + "\"";
    return out;
}

// Trims the input and walks it. Quotes toggle, backslashes escape, an unquoted ';' ends the value
// and an unquoted ',' joins list items. The result then goes through typedValue, so @ByteArray and
// @Variant values come back as their bytes or text.
std::string iniUnescaped(std::string_view written) {
    written = trimmed(written);
    std::u16string out;
    bool quoted = false;
    std::size_t quotedTo = 0; // spaces up to here were quoted: the value's own
    std::size_t i = 0;
    auto putAscii = [&out](char c) { out += static_cast<char16_t>(static_cast<unsigned char>(c)); };
    while (i < written.size()) {
        const char c = written[i];
        if (c == '\\' && i + 1 < written.size() &&
            (written[i + 1] == '\n' || written[i + 1] == '\r')) {
            // A value continued on the next line.
            i += written.compare(i + 1, 2, "\r\n") == 0 ? 3 : 2;
        } else if (c == '\\' && i + 1 == written.size()) {
            ++i; // a continuation with nothing after it
        } else if (c == '"') {
            quoted = !quoted;
            // Recording the length at each quote stops the final trim at the last quote, so "a "
            // keeps its space.
            quotedTo = out.size();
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
                // At most four hex digits are read, so \x12345 gives U+1234 followed by the text
                // "5".
                for (int h; digits < 4 && i < written.size() && (h = hexValue(written[i])) >= 0;
                     ++i, ++digits)
                    v = v * 16 + static_cast<unsigned>(h);
                out += static_cast<char16_t>(v);
                break;
            }
            case '0': {
                unsigned v = 0;
                // At most three octal digits are read.
                for (int digits = 0;
                     digits < 3 && i < written.size() && written[i] >= '0' && written[i] <= '7';
                     ++i, ++digits)
                    v = v * 8 + static_cast<unsigned>(written[i] - '0');
                out += static_cast<char16_t>(v);
                break;
            }
            default: putAscii(e); break; // \" \\ \' \? and anything else: the character
            }
        } else if (c == ';' && !quoted) {
            break; // the rest of the line is a comment, as Qt reads it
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
            const std::size_t stop = written.find_first_of(quoted ? "\"\\" : "\"\\,;", i);
            // The run stops at the next byte that another branch handles, and is at least one byte
            // long.
            const std::size_t run = std::max<std::size_t>(1, std::min(stop, written.size()) - i);
            out += text::fromUtf8(written.substr(i, run));
            i += run;
        }
    }
    // Trailing spaces are trimmed only past the last quote, for example the spaces before a ';'
    // comment.
    while (out.size() > quotedTo && out.back() == u' ')
        out.pop_back();
    return typedValue(out);
}

// Lines before the first section header named kSection are kept in beforeSet_, and all later lines
// outside that section in afterSet_. The section's own lines are not kept as text: only the values
// of keys that pass `known` are stored. A second section of the same name is read as well, with
// its header dropped, and later keys overwrite earlier ones.
IniFile IniFile::parse(std::string_view bytes, const KeyFilter& known) {
    IniFile file;
    bool inSet = false;
    std::string* raw = &file.beforeSet_;
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    std::size_t pos = 0;
    // A line ends at LF, CR LF or a CR alone, as Qt reads it.
    const auto nextLine = [&bytes, &pos] {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(pos, end - pos);
        // Past the end of the input, pos becomes size + 1, which ends the loop.
        pos = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        return line;
    };
    while (pos < bytes.size()) {
        const std::string_view line = nextLine();
        const std::string_view t = trimmed(line);
        // "[Set] ; a note": the name ends at its bracket.
        if (const std::size_t close = t.find(']'); t.starts_with('[') && close != t.npos) {
            // Any other section header ends the section, and is kept with the lines around it.
            inSet = t.substr(1, close - 1) == kSection;
            if (inSet) {
                raw = &file.afterSet_; // what follows the first "Set" stays after it
                continue;
            }
            *raw += line;
            *raw += '\n';
            continue;
        }
        // A line that ends in a lone backslash goes on on the next lines, in any section
        // (a comment's does not).
        std::string logical(t);
        // Kept lines keep their own spacing, since the untrimmed line is stored.
        if (!inSet) (*raw += line) += '\n';
        // Continued lines are joined with '\n', and iniUnescaped later drops the backslash
        // together with that line break.
        while (!t.starts_with(';') && endsInLoneBackslash(logical) && pos < bytes.size()) {
            const std::string_view more = nextLine();
            (logical += '\n') += more;
            if (!inSet) (*raw += more) += '\n';
        }
        if (!inSet || t.empty() || t.starts_with(';')) continue;
        const std::size_t equals = logical.find('=');
        if (equals == std::string::npos) continue;
        // The key is trimmed, and lines without '=' or with a key that `known` rejects are
        // dropped.
        const std::string_view key = trimmed(std::string_view(logical).substr(0, equals));
        if (!known(key)) continue;
        std::string read = iniUnescaped(std::string_view(logical).substr(equals + 1));
        if (read.starts_with("@Variant(")) continue; // of a kind no setting has: its default
        // A key seen twice keeps its later value.
        file.values_.insert_or_assign(std::string(key), std::move(read));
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

// Each stored value is written back escaped, one key per line, in the map's order, under the
// section header.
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

// Each part kept before or after the section ends in '\n', so the extra '\n' leaves one blank line
// between it and the section.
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

// Only the section itself, without the text kept around it.
std::string IniFile::textOfSetOnly() const {
    return setText();
}

} // namespace kelvo::settings
