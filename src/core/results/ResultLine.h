#pragma once
// 成绩: the one line a speed-typing group pastes back after a section, with every figure
// from the figure catalogue and a short check code over the line and the section's text.
// The check shows that the line was not edited and belongs to that text; anyone can work
// it out again, so it proves nothing about who typed or how (docs/typing-figures.md).

#include "FigureCatalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::results {

struct SectionResult {
    int number = 1;         // 第k段; 1 for an article typed whole
    FigureInputs inputs;    // the section's counts
    std::u16string text;    // the section as it was to be typed
    std::u16string method;  // the input method's name, as the history files it
    std::u16string version; // Kelvo's
};

// "第1段 速度86.5 击键4.12 码长2.86 (理论码长2.31) 字数500 错字2 回改3 退格7 键准96% 选重11
// 打词42% 用时5:47 输入法全拼 Kelvo0.1 校验7KQ2MX"; "—" for a figure that cannot be told.
std::u16string resultLine(const SectionResult& result);

// The check code of a line (up to its " 校验") over `text`: six letters and digits.
std::u16string checkCode(std::u16string_view line, std::u16string_view text);
// Whether a pasted line's check code fits the line and `text`.
bool checkCodeFits(std::u16string_view pastedLine, std::u16string_view text);

// Seconds as the line writes them: "5:47", "1:02:03".
std::u16string clockText(std::int64_t seconds);

} // namespace kelvo::results
