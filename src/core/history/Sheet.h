#pragma once
// A table for a spreadsheet, and the two files it is written as: CSV (UTF-8 with a
// byte-order mark, CR LF line ends, fields quoted when they hold a comma, a quotation
// mark or a line break) and an .xlsx workbook, which every spreadsheet opens right
// when double-clicked (LibreOffice reads a CSV's Chinese as Western text by default).

#include <optional>
#include <string>
#include <vector>

namespace kelvo::history {

struct Cell {
    std::u16string text;          // as written in the CSV
    std::optional<double> number; // a number, for the workbook to keep as one
};
inline Cell textCell(std::u16string text) {
    return {std::move(text), std::nullopt};
}
Cell numberCell(double value, int decimals);

struct Sheet {
    std::u16string name; // the workbook's sheet name
    std::vector<std::vector<Cell>> rows;
};

std::string csvField(std::u16string_view text);
std::string csvOf(const Sheet& sheet);
std::string xlsxOf(const Sheet& sheet);

} // namespace kelvo::history
