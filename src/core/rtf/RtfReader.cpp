#include "Rtf.h"
#include "core/text/Cp936.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace kelvo::rtf {

namespace {

// Where a group's plain bytes go: into the document, into the font entry being read, into the
// colour table (where only ';' matters), or nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

// The code pages a font's character set stands for; what is not named here is decoded
// with the document's own code page.
constexpr int kCodePage936 = 936, kCodePage1252 = 1252;
// A code page of 0 means no decoding is known: decodeBytes then keeps ASCII and gives '?' for
// every byte from 0x80 up. For example, charset 0 in a document that said \ansicpg936 gives 936,
// and in any other document it gives 1252.
int codePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 134: return kCodePage936; // GB2312
    case 0: return documentCodePage == kCodePage936 ? kCodePage936 : kCodePage1252;
    case 1: return documentCodePage; // the default character set
    case 2: return kCodePage1252;    // symbol faces: shown as Latin-1 is as good as any
    default: return 0;               // Big5, Shift-JIS, ...: shown as "?"
    }
}

// Windows-1252 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x003F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x003F, 0x017D, 0x003F, 0x003F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x003F, 0x017E, 0x0178};

// Code page 936 goes to decodeCp936 as a whole, because its characters can span two bytes. Under
// 1252 only 0x80 to 0x9F go through the table, so 0xE9 becomes U+00E9. Under any other code page
// only ASCII survives.
std::u16string decodeBytes(const std::string& bytes, int codePage) {
    if (codePage == kCodePage936) return text::decodeCp936(bytes);
    std::u16string out;
    for (unsigned char b : bytes) {
        if (codePage != kCodePage1252)
            out += b < 0x80 ? static_cast<char16_t>(b) : u'?';
        else if (b >= 0x80 && b < 0xA0)
            out += kCp1252High[b - 0x80];
        else
            out += static_cast<char16_t>(b);
    }
    return out;
}

// A code page of 0 means the entry gave no \fcharset that maps to one, and the document's code
// page is used instead.
struct Font {
    std::u16string name;
    int codePage = 0;
};

// Each '{' copies the enclosing group and each '}' drops it, so \b, \f or a Skip destination set
// inside a group ends with that group. A font of -1 means no \f has been seen.
struct Group {
    Destination destination = Destination::Text;
    Style style;
    int font = -1;
    int unicodeSkip = 1; // \ucN: fallback characters after each \uN
};

// Holds a view of the input, so the text passed to the constructor must outlive the Reader.
class Reader {
public:
    explicit Reader(std::string_view rtf) : in_(rtf) {}

    // Returns nothing only for NotRtf or TooDeep. Any other input yields a document, possibly an
    // empty one.
    std::optional<Document> run(ReadProblem* problem) {
        auto fail = [problem](ReadProblem p) {
            if (problem) *problem = p;
            return std::nullopt;
        };
        // Input shorter than five bytes also fails here, because substr then returns fewer bytes.
        if (in_.substr(0, 5) != "{\\rtf") return fail(ReadProblem::NotRtf);
        // Parsing resumes past the '{', and the rest of "\rtf1" is then read as an ordinary
        // control word.
        groups_.push_back(Group{}); // the document's own group, opened by its first "{"
        pos_ = 1;
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                // The bytes before the brace are flushed first, so they are decoded in the
                // enclosing group's font.
                flushBytes();
                // This fails when more than kMaxGroupDepth groups are already open, counting the
                // document's own group, before anything is pushed.
                if (static_cast<int>(groups_.size()) > kMaxGroupDepth)
                    return fail(ReadProblem::TooDeep);
                // The group is copied into a local first, because push_back may reallocate and
                // would leave a reference from back() dangling.
                Group inner = groups_.back();
                groups_.push_back(inner);
                // A new group ends any pending run of fallback characters.
                skipFallback_ = 0;
            } else if (c == '}') {
                ++pos_;
                closeGroup();
                // Anything after the closing brace of the document's own group is ignored.
                if (groups_.empty()) break; // the document's own group is closed
            } else if (c == '\\') {
                ++pos_;
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++pos_; // line breaks in RTF source mean nothing
            } else {
                ++pos_;
                textByte(static_cast<unsigned char>(c));
            }
        }
        // When the loop ended because the outer group closed, closeGroup has already flushed, so
        // pending_ is empty and top() is never called on an empty stack.
        flushBytes();
        if (problem) *problem = ReadProblem::None;
        // The document is moved out, so run is meant to be called once per Reader.
        return std::move(document_);
    }

private:
    Group& top() { return groups_.back(); }

    // The group is flushed in its own font before it is popped. A font-table group closing while
    // an entry is open finishes that entry's name, so an entry without a trailing ';' still gets
    // one. A {\*\falt} group inside an entry is a Skip group and so leaves fontName_ alone.
    void closeGroup() {
        flushBytes();
        const Destination closed = top().destination;
        if (closed == Destination::FontTable && fontEntry_ >= 0) finishFontName();
        groups_.pop_back();
        skipFallback_ = 0;
    }

    // A byte of text (or of a font name): kept until the characters it belongs to end.
    void textByte(unsigned char byte) {
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        switch (top().destination) {
        case Destination::Skip: return;
        // Colour numbers arrive as the parameters of \red, \green and \blue, so only ';' reaches
        // here, and it closes an entry. Because \colortbl clears colors_, the usual leading ';'
        // makes entry 0 the 0 colour, and the table's indices then match \cf.
        case Destination::ColorTable:
            if (byte == ';') {
                colors_.push_back(pendingColor_);
                pendingColor_ = 0;
            }
            return;
        case Destination::FontTable:
            if (byte == ';') {
                finishFontName();
                return;
            }
            // Bytes that come outside an entry, when fontEntry_ is -1, are dropped.
            if (fontEntry_ >= 0) fontName_ += static_cast<char>(byte);
            return;
        case Destination::Text: pending_ += static_cast<char>(byte); return;
        }
    }

    // The group's font gives the code page only if it is in the table with a known code page;
    // otherwise the document's code page applies.
    int codePageNow() const {
        const int f = groups_.back().font;
        const auto found = fonts_.find(f);
        if (f >= 0 && found != fonts_.end() && found->second.codePage != 0)
            return found->second.codePage;
        return documentCodePage_;
    }

    // Text bytes end where a group or a control word begins.
    void flushBytes() {
        if (pending_.empty() || top().destination != Destination::Text) return;
        const std::u16string text = decodeBytes(pending_, codePageNow());
        pending_.clear();
        addText(text);
    }

    // The face is looked up each time text is added. A font number missing from the table leaves
    // the face empty, which Style defines as the default face.
    void addText(std::u16string_view text) {
        if (top().destination != Destination::Text) return;
        Style style = top().style;
        const auto font = fonts_.find(top().font);
        if (font != fonts_.end()) style.face = font->second.name;
        // Control characters other than tab and line break are nothing a text shows.
        if (std::any_of(text.begin(), text.end(), isStrayControl)) {
            // The text is copied only when it holds a stray control character, and each such
            // character becomes U+FFFD.
            std::u16string shown(text);
            std::replace_if(shown.begin(), shown.end(), isStrayControl, u'\uFFFD');
            append(document_, shown, style);
            return;
        }
        append(document_, text, style);
    }

    static bool isStrayControl(char16_t c) { return c < 0x20 && c != u'\t' && c != u'\n'; }

    // The name is decoded with the entry's own code page, or the document's when the entry has
    // none, and then trimmed of spaces, so " Arial " becomes "Arial".
    void finishFontName() {
        if (fontEntry_ < 0) return;
        Font& font = fonts_[fontEntry_];
        std::u16string name =
            decodeBytes(fontName_, font.codePage ? font.codePage : documentCodePage_);
        fontName_.clear();
        while (!name.empty() && name.back() == u' ')
            name.pop_back();
        while (!name.empty() && name.front() == u' ')
            name.erase(name.begin());
        font.name = std::move(name);
        fontEntry_ = -1;
    }

    // A non-letter after the backslash is a control symbol. Otherwise the word is up to 32
    // letters, followed by an optional number of at most 11 characters including a '-' sign. A
    // lone '-' fails from_chars, which leaves hasNumber false and the number 0. The number is
    // clamped to int, so "-9999999999" becomes -2147483647.
    void controlWord() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]) && pos_ - start < kMaxWordLength)
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasNumber = false;
        long long number = 0;
        const std::size_t numberStart = pos_;
        if (pos_ < in_.size() && (in_[pos_] == '-' || isDigit(in_[pos_]))) {
            ++pos_;
            while (pos_ < in_.size() && isDigit(in_[pos_]) && pos_ - numberStart < kMaxNumberLength)
                ++pos_;
            const std::string_view digits = in_.substr(numberStart, pos_ - numberStart);
            hasNumber = std::from_chars(digits.data(), digits.data() + digits.size(), number).ec ==
                        std::errc{};
        }
        // One space ends a control word and belongs to it; any further spaces are text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        apply(word, hasNumber,
              static_cast<int>(std::clamp<long long>(number, -2147483647LL, 2147483647LL)));
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        // Escaped braces and backslashes are literal text bytes.
        case '}': textByte(static_cast<unsigned char>(c)); return;
        case '\'': {
            // \'hh needs two hex digits. Otherwise only the quote is consumed, and the characters
            // after it are read as text.
            if (pos_ + 2 <= in_.size()) {
                const int high = hexValue(in_[pos_]), low = hexValue(in_[pos_ + 1]);
                if (high >= 0 && low >= 0) {
                    pos_ += 2;
                    textByte(static_cast<unsigned char>(high * 16 + low));
                }
            }
            return;
        }
        case '~': special(u"\u00A0"); return;
        case '_': special(u"-"); return;
        // Only the next control word sees this flag: apply reads it and clears it.
        case '*': ignorable_ = true; return;
        // A backslash before a raw line break in the source is a paragraph break.
        case '\r':
        case '\n': special(u"\n"); return;
        default: return; // \- and symbols we do not know
        }
    }

    // A character given by a control word: it ends the bytes before it.
    void special(std::u16string_view text) {
        // A special character counts as one fallback character, just as a text byte does.
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        flushBytes();
        addText(text);
    }

    void apply(std::string_view word, bool hasNumber, int n) {
        // \* marks only the control word right after it as a destination.
        const bool destination = ignorable_;
        ignorable_ = false;
        Group& g = top();
        Style& s = g.style;
        // A toggle word without a number, or with a nonzero one, turns its style on; "\b0" turns
        // it off.
        const bool on = !hasNumber || n != 0;
        if (word == "u") {
            flushBytes();
            if (skipFallback_ > 0) skipFallback_ = 0;
            // A UTF-16 unit, signed as RTF writes it (-32768 to 32767) or not (to 65535);
            // a number outside is no character.
            const bool unitRange = n >= -32768 && n <= 65535;
            const char16_t unit =
                unitRange ? static_cast<char16_t>(n < 0 ? n + 65536 : n) : u'\uFFFD';
            addText(std::u16string_view(&unit, 1));
            skipFallback_ = g.unicodeSkip;
            return;
        }
        // Any other control word ends a run of fallback characters.
        skipFallback_ = 0;
        // In the chain below, \fs counts half-points, so \fs21 gives 10.5 points. \cf N takes
        // colour table entry N, and 0 or an index out of range gives 0. \red, \green and \blue
        // fill bytes 0, 1 and 2 of 0x00BBGGRR. \bin skips N raw bytes, never past the end of the
        // input. An unknown word changes nothing unless it is listed in isSkipped or follows \*.
        flushBytes();
        if (word == "par" || word == "line" || word == "sect" || word == "row" || word == "page")
            addText(u"\n");
        else if (word == "tab" || word == "cell")
            addText(u"\t");
        else if (word == "emdash")
            addText(u"\u2014");
        else if (word == "endash")
            addText(u"\u2013");
        else if (word == "lquote")
            addText(u"\u2018");
        else if (word == "rquote")
            addText(u"\u2019");
        else if (word == "ldblquote")
            addText(u"\u201C");
        else if (word == "rdblquote")
            addText(u"\u201D");
        else if (word == "bullet")
            addText(u"\u2022");
        else if (word == "emspace" || word == "enspace" || word == "qmspace")
            addText(u" ");
        else if (word == "uc")
            g.unicodeSkip = std::clamp(n, 0, kMaxFallback);
        else if (word == "ansicpg")
            documentCodePage_ = n;
        else if (word == "plain")
            s = Style{};
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ul" || word == "uld" || word == "uldb" || word == "uldash" ||
                 word == "ulw" || word == "ulth" || word == "ulwave")
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "strike" || word == "striked")
            s.strike = on;
        else if (word == "fs")
            s.pointSize = n > 0 ? n / 2.0 : 0;
        else if (word == "cf")
            s.color = n > 0 && n < static_cast<int>(colors_.size())
                          ? colors_[static_cast<std::size_t>(n)]
                          : 0;
        else if (word == "f")
            fontWord(n);
        else if (word == "fcharset") {
            // \fcharset counts only inside a font entry. It uses the document code page known at
            // that point, so charsets 0 and 1 follow \ansicpg only if it came before the font
            // table.
            if (fontEntry_ >= 0)
                fonts_[fontEntry_].codePage = codePageOfCharset(n, documentCodePage_);
        } else if (word == "red")
            pendingColor_ = (pendingColor_ & ~0xFF) | std::clamp(n, 0, 255);
        else if (word == "green")
            pendingColor_ = (pendingColor_ & ~0xFF00) | (std::clamp(n, 0, 255) << 8);
        else if (word == "blue")
            pendingColor_ = (pendingColor_ & ~0xFF0000) | (std::clamp(n, 0, 255) << 16);
        else if (word == "fonttbl")
            g.destination = Destination::FontTable;
        else if (word == "colortbl") {
            // A second colour table replaces the first one and any colour still pending.
            g.destination = Destination::ColorTable;
            colors_.clear();
            pendingColor_ = 0;
        } else if (word == "bin")
            pos_ +=
                std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), in_.size() - pos_);
        else if (isSkipped(word) || destination)
            g.destination = Destination::Skip;
    }

    // Inside the font table, \fN finishes the previous entry and starts entry N afresh, so a
    // repeated N replaces the earlier entry. Elsewhere \fN selects the font for the current group.
    void fontWord(int n) {
        if (top().destination == Destination::FontTable) {
            finishFontName();
            fontEntry_ = n;
            fonts_[n] = Font{};
            return;
        }
        top().font = n;
    }

    // Groups whose contents are not body text. Nested groups copy the Skip destination, so
    // everything inside such a group is dropped.
    static bool isSkipped(std::string_view word) {
        static constexpr std::string_view kSkipped[] = {"stylesheet",
                                                        "info",
                                                        "pict",
                                                        "object",
                                                        "header",
                                                        "headerl",
                                                        "headerr",
                                                        "headerf",
                                                        "footer",
                                                        "footerl",
                                                        "footerr",
                                                        "footerf",
                                                        "footnote",
                                                        "annotation",
                                                        "fldinst",
                                                        "listtable",
                                                        "listoverridetable",
                                                        "revtbl",
                                                        "rsidtbl",
                                                        "generator",
                                                        "xmlnstbl",
                                                        "themedata",
                                                        "colorschememapping",
                                                        "latentstyles",
                                                        "datastore",
                                                        "pgdsctbl",
                                                        "filetbl",
                                                        "nonshppict",
                                                        "private",
                                                        "template",
                                                        "comment",
                                                        "atnid",
                                                        "atnauthor",
                                                        "txe",
                                                        "xe",
                                                        "tc"};
        return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
    }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static constexpr std::size_t kMaxWordLength = 32, kMaxNumberLength = 11;
    static constexpr int kMaxFallback = 8;

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<Group> groups_;
    Document document_;
    // Bytes are kept here only while the destination is Text.
    std::string pending_;  // bytes of text not yet decoded
    std::string fontName_; // bytes of the font name being read: a group ({\*\falt ...})
                           // may stand inside it
    std::map<int, Font> fonts_;
    int fontEntry_ = -1; // the font table entry being read
    // colors_ starts with a single entry 0, so \cf works even without a colour table.
    std::vector<std::int32_t> colors_{0};
    std::int32_t pendingColor_ = 0;
    // 1252 applies until a \ansicpg word changes it.
    int documentCodePage_ = kCodePage1252;
    int skipFallback_ = 0;
    // Set by \* and cleared by the very next control word.
    bool ignorable_ = false;
};

} // namespace

// Each call gets a fresh Reader, so no state is shared between reads.
std::optional<Document> read(std::string_view rtf, ReadProblem* problem) {
    return Reader(rtf).run(problem);
}

} // namespace kelvo::rtf
