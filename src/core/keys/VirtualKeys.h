#pragma once
// Windows virtual-key codes: the codes that keyboard layout files store and that every
// key handler of the program speaks, whatever the platform delivers.

namespace kelvo::vk {

constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Capital = 20,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
// The digit keys of the main keyboard are their digits, the letter keys their upper-case
// letters; the keypad digits 0 to 9 are 96 to 105.
constexpr int Digit0 = '0', Digit1 = '1', Digit9 = '9', KeyA = 'A', KeyZ = 'Z', Numpad0 = 96;
// The punctuation keys of a US keyboard ("OEM" keys).
constexpr int OemSemicolon = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190,
              OemSlash = 191, OemTilde = 192, OemOpenBracket = 219, OemBackslash = 220,
              OemCloseBracket = 221, OemQuote = 222;
// The keys of the right hand's side that share their name with the left's, told apart so
// that a keyboard can outline each and give it its finger; and the Windows keys.
constexpr int LeftWin = 91, RightWin = 92, RightShift = 161, RightControl = 163, RightMenu = 165;
// Shift, Ctrl and Alt as the key handlers receive them.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// Keys a handler may swallow so that nothing of them reaches the control.
constexpr int Consumed = 0;

} // namespace kelvo::vk
