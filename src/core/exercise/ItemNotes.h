#pragma once
// The big display's caption with a drill item's note (音节提示): "中 zhong", and with a
// hint "中 zhong:vs". The note goes after the item, never inside the code.

#include <string>
#include <string_view>

namespace kelvo::exercise {

// `shown` is the item or the hint "item:code"; `note` is the item's note ("" for none).
std::u16string withItemNote(std::u16string_view shown, std::u16string_view note);

// The item a caption shows: the part before a hint's ":", blanks dropped.
std::u16string_view captionItem(std::u16string_view shown);

} // namespace kelvo::exercise
