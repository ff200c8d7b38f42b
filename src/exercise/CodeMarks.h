#pragma once
// 编码提示: the shortest way through an article marked on its model text. Each character
// or phrase is tinted by the length of its shortest code, a phrase that one code types
// is underlined, and where a candidate other than the first must be picked its key
// stands small at the top right.

#include "core/ime/ShortestWay.h"

namespace kelvo::platform {
class RichTextBox;
}

namespace kelvo::exercise {

void showCodeMarks(platform::RichTextBox& model, const ime::Way& way);
void clearCodeMarks(platform::RichTextBox& model);

} // namespace kelvo::exercise
