/*
 * Turns characters and code letters into key indexes through a table covering 32 to 126, and turns
 * key indexes back into the names a learner reads. Digits take two paths: CharKeyIndex sends them
 * to the numeric keypad, while keyOfCodeLetter keeps them on the digit row, whose key codes equal
 * the digit characters. keyName first handles the ranges it can name by arithmetic, then a fixed
 * list, then a generic name with the number.
 */
#include "KeyNames.h"

#include "core/text/Utf.h"

#include <array>
#include <cstdint>

namespace kelvo::keyboard {
namespace {

// keyName names 96 to 105 as keypad digits and 112 to 123 as function keys, counting from these
// two bases.
constexpr int kKeypadZero = 96;
constexpr int kFunctionOne = 112;
// Key indexes of the characters 32 to 126, as the table of the keyboard guide gives them.
constexpr std::array<std::int16_t, 95> kCharKeys = {
    32,                                               // space
    49,  222, 51,  52,  53,  55,  222, 57,  48,       // ! " # $ % & ' ( )
    106, 107, 188, 109, 190, 191,                     // * + , - . /
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, // 0-9: the numeric keypad
    186, 186, 188, 187, 190, 191, 50,                 // : ; < = > ? @
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75, 76, 77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88, 89, 90, // A-Z
    219, 220, 221, 54,  189, 192,                                 // [ \ ] ^ _ `
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75, 76, 77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88, 89, 90, // a-z
    219, 220, 221, 192,                                           // { | } ~
};

} // namespace

using text::decimal;

// The table has exactly 95 entries, one for each character from 32 to 126, read at code - 32; the
// range check keeps that index inside the table.
int CharKeyIndex(int code) {
    if (code < 32 || code > 126) return -1;
    return kCharKeys[static_cast<std::size_t>(code - 32)];
}

int keyOfCodeLetter(char16_t letter) {
    // A digit's character value is already its digit-row key code ('0' is 48), so it is returned
    // unchanged.
    if (letter >= u'0' && letter <= u'9') return letter;
    // From 0x80 up there is no key; below that, CharKeyIndex gives -1 for control characters and
    // 127.
    return letter < 0x80 ? CharKeyIndex(letter) : -1;
}

std::u16string keyName(int index) {
    // Letter and digit-row keys are named by the character equal to their code.
    if ((index >= 'A' && index <= 'Z') || (index >= '0' && index <= '9'))
        return std::u16string(1, static_cast<char16_t>(index));
    // Index 96 + d names keypad digit d, e.g. 99 gives the keypad name ending in 3.
    if (index >= kKeypadZero && index <= kKeypadZero + 9)
        return u"小键盘 " + decimal(index - kKeypadZero);
    // Function keys count from 1: 112 gives F1 and 123 gives F12.
    if (index >= kFunctionOne && index <= kFunctionOne + 11)
        return u"F" + decimal(index - kFunctionOne + 1);
    switch (index) {
    case 8: return u"退格";
    case 9: return u"Tab";
    case 12: return u"小键盘 5";
    case 13: return u"回车";
    case 16: return u"Shift";
    case 17: return u"Ctrl";
    case 18: return u"Alt";
    case 19: return u"Pause";
    case 20: return u"大写锁定";
    case 27: return u"Esc";
    case 32: return u"空格";
    case 33: return u"PageUp";
    case 34: return u"PageDown";
    case 35: return u"End";
    case 36: return u"Home";
    case 37: return u"左箭头";
    case 38: return u"上箭头";
    case 39: return u"右箭头";
    case 40: return u"下箭头";
    case 44: return u"PrintScreen";
    case 45: return u"Insert";
    case 46: return u"Delete";
    case 91: return u"左 Windows";
    case 161: return u"右 Shift";
    case 163: return u"右 Ctrl";
    case 165: return u"右 Alt";
    case 92: return u"右 Windows";
    case 93: return u"菜单";
    case 106: return u"小键盘 *";
    case 107: return u"小键盘 +";
    case 109: return u"小键盘 -";
    case 110: return u"小键盘 .";
    case 111: return u"小键盘 /";
    case 144: return u"NumLock";
    case 145: return u"ScrollLock";
    case 186: return u";";
    case 187: return u"=";
    case 188: return u",";
    case 189: return u"-";
    case 190: return u".";
    case 191: return u"/";
    case 192: return u"`";
    case 219: return u"[";
    case 220: return u"\\";
    case 221: return u"]";
    case 222: return u"'";
    default: break;
    }
    // Any index not matched above, negatives included, falls back to the generic name followed by
    // its number.
    return u"键 " + decimal(index);
}

} // namespace kelvo::keyboard
