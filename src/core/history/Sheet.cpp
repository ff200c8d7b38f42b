/*
 * Turns a Sheet into one of two files. Text first passes through cellText, which removes direction
 * controls and the two noncharacters, and is then either quoted for CSV by csvField or escaped for
 * XML by xmlText. csvOf writes only each cell's text, so number cells go out as the text that
 * numberCell formatted. xlsxOf builds five package parts and hands them to files::storedZip; the
 * worksheet writes cells that carry a number as <v> values and all other cells as inline strings.
 */
#include "Sheet.h"

#include "core/files/StoredZip.h"
#include "core/text/Utf.h"

#include <charconv>

namespace kelvo::history {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
// Sheet names may not be longer, nor hold these.
constexpr std::size_t kSheetNameLength = 31;
constexpr std::u16string_view kRefusedInSheetName = u"[]:*?/\\";
// A field whose first byte is one of these gets an apostrophe in front (csvField); tab and CR are
// included as well as the formula signs.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// What a cell may show: no direction controls, and none of the two noncharacters of the
// first plane, which XML cannot hold.
std::string cellText(std::u16string_view text) {
    // Direction controls are removed before the noncharacters are replaced, and the UTF-8
    // conversion comes last, so both escaping paths see the same bytes.
    std::u16string shown = text::withoutDirectionControls(text);
    for (char16_t& c : shown)
        if (c == 0xFFFE || c == 0xFFFF) c = u'\uFFFD';
    return text::toUtf8(shown);
}

std::string xmlText(std::u16string_view text) {
    std::string out;
    // Works on UTF-8 bytes: every byte of a multi-byte sequence is 0x80 or above, so only ASCII
    // bytes are escaped, and the unsigned cast below stops those high bytes (negative where char
    // is signed) from being taken as controls.
    for (char c : cellText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 has no place for control characters other than tab and line ends.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += '?';
            else
                out += c;
        }
    }
    return out;
}

// "A", "B", ..., "Z", "AA", ...: the column of a cell reference.
std::string columnName(std::size_t column) {
    std::string name;
    // Bijective base 26 with A as 1: column 0 gives n=1 and "A"; column 27 gives n=28, which
    // yields 'B', then n=1 and 'A', so "AB".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::string sheetXml(const Sheet& sheet) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        // Both rows and references count from 1, so the third cell of the first row is "C1".
        const std::string row = std::to_string(r + 1);
        xml += "<row r=\"" + row + "\">";
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const Cell& cell = sheet.rows[r][c];
            const std::string ref = columnName(c) + row;
            if (cell.number) {
                char value[64];
                // With no format given, to_chars writes the shortest form that reads back as the
                // same double, whatever the locale, so the stored value is the rounded one
                // numberCell kept.
                const auto written = std::to_chars(value, value + sizeof value, *cell.number);
                xml += "<c r=\"" + ref + "\"><v>" + std::string(value, written.ptr) + "</v></c>";
            } else {
                // Inline strings keep each text in its own cell, so the package needs no
                // shared-strings part; xml:space="preserve" keeps leading and trailing spaces.
                xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                       xmlText(cell.text) + "</t></is></c>";
            }
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

std::u16string sheetName(std::u16string name) {
    for (char16_t& c : name)
        if (kRefusedInSheetName.find(c) != std::u16string_view::npos) c = u'_';
    // The cut counts UTF-16 units. A name made only of refused characters becomes underscores, and
    // only an empty name falls back to "Sheet1".
    if (name.size() > kSheetNameLength) name.resize(kSheetNameLength);
    return name.empty() ? u"Sheet1" : name;
}

} // namespace

Cell numberCell(double value, int decimals) {
    // Written and read back without the C locale's say (Qt sets the desktop's, whose
    // decimal mark may be a comma); the workbook keeps the figure as shown, 13.3.
    char text[400];
    // Fixed notation with `decimals` places: 13.333 with 1 decimal gives "13.3". The 400-byte
    // buffer has room for the fixed form of the largest doubles.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // If the text does not fit, `shown` is empty, and the cell gets empty text and the number 0.
    const std::string_view shown(text, written.ec == std::errc() ? written.ptr - text : 0);
    double kept = 0;
    // Reading the shown text back makes the workbook's number equal what the CSV shows (13.3), not
    // the unrounded 13.333.
    std::from_chars(shown.data(), shown.data() + shown.size(), kept);
    return {text::fromUtf8(shown), kept};
}

std::string csvField(std::u16string_view text) {
    std::string utf8 = cellText(text);
    // A spreadsheet runs a field starting so as a formula: an apostrophe keeps it text.
    if (!utf8.empty() && kFormulaStarts.find(utf8.front()) != std::string_view::npos)
        utf8.insert(0, 1, '\'');
    // Only fields that hold a comma, a quotation mark or a line end are quoted; inner quotes are
    // doubled, so a"b becomes "a""b".
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvOf(const Sheet& sheet) {
    std::string out(kByteOrderMark);
    for (const std::vector<Cell>& row : sheet.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            out += csvField(row[c].text);
        }
        out += kLineEnd;
    }
    return out;
}

std::string xlsxOf(const Sheet& sheet) {
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string package = "http://schemas.openxmlformats.org/package/2006/";
    const std::string office = "http://schemas.openxmlformats.org/officeDocument/2006/";
    // Content types name each part; _rels/.rels points to the workbook, the workbook names one
    // sheet as rId1, and workbook.xml.rels resolves rId1 to worksheets/sheet1.xml.
    return files::storedZip({
        {"[Content_Types].xml",
         header + "<Types xmlns=\"" + package +
             "content-types\">"
             "<Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
             "ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "</Types>"},
        {"_rels/.rels", header + "<Relationships xmlns=\"" + package +
                            "relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"" +
                            office +
                            "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                            "</Relationships>"},
        {"xl/workbook.xml",
         header +
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"" +
             office + "relationships\"><sheets><sheet name=\"" + xmlText(sheetName(sheet.name)) +
             "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         header + "<Relationships xmlns=\"" + package +
             "relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
             office +
             "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml(sheet)},
    });
}

} // namespace kelvo::history
