#pragma once
// Keys by index (virtual-key code): which key types a character, and the name a learner
// knows a key by.

#include <string>

namespace kelvo::keyboard {

// The key index (virtual-key code) of the key that types character `code`, 32 to 126:
// the digits and * + - on the numeric keypad, the shifted digit-row characters on the
// digit row. -1 outside 32 to 126.
int CharKeyIndex(int code);

// The key a code letter is typed with as a learner types it: digits on the digit row
// (CharKeyIndex gives the keypad's, which the hints mark), the rest as CharKeyIndex;
// -1 for no key.
int keyOfCodeLetter(char16_t letter);

// The name a learner knows key `index` by: "A", "1", ";", "空格", "Shift", "小键盘 5"
// (either Shift, Ctrl or Alt: the key codes do not tell them apart); "键 N" for a key
// without a name.
std::u16string keyName(int index);

} // namespace kelvo::keyboard
