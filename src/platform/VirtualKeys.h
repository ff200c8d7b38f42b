#pragma once
// Key events as Windows virtual-key codes, the codes that keyboard layout files
// and the key handlers speak (letters 65-90, digits 48-57, keypad 96-111, ...).

class QKeyEvent;

namespace kelvo::platform {

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Capital = 20,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112;
}

// Shift-state bits as key handlers receive them.
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

// The virtual-key code of a key event; 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);
// Shift, Ctrl and Alt of a key event as kShiftMask | kCtrlMask | kAltMask.
int shiftStateOf(const QKeyEvent& event);

// The Qt key that a virtual-key code stands for (for sending keys); 0 when none.
int qtKeyOf(int virtualKey);

} // namespace kelvo::platform
