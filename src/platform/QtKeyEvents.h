#pragma once
// Qt key events as Windows virtual-key codes, the codes that keyboard layout files
// and the key handlers speak (letters 65-90, digits 48-57, keypad 96-111, ...).

#include "core/keys/VirtualKeys.h"

class QKeyEvent;

namespace kelvo::platform {

// Shift-state bits as key handlers receive them.
constexpr int kShiftMask = vk::ShiftMask, kCtrlMask = vk::CtrlMask, kAltMask = vk::AltMask;

// The virtual-key code of a key event; 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);
// Shift, Ctrl and Alt of a key event as kShiftMask | kCtrlMask | kAltMask.
int shiftStateOf(const QKeyEvent& event);

// Shift, Ctrl, Alt and the Windows keys, either hand's.
bool isModifierKey(int virtualKey);
// Whether a modifier key is held down now, as the window system says (not the last key
// event: a release another program took never came); false for any other key.
bool modifierKeyHeld(int virtualKey);

// The Qt key that a virtual-key code stands for (for sending keys); 0 when none.
int qtKeyOf(int virtualKey);

} // namespace kelvo::platform
