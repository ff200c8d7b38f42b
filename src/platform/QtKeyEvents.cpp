/*
 * Translates Qt key events into Windows virtual-key codes and shift bits, and turns a few codes
 * back into Qt keys. virtualKeyOf tries the keypad mapping first when the keypad modifier is set,
 * then letters, digits, function keys and named keys, and falls back to punctuationKey. The native
 * keysym tells a right-hand modifier from a left-hand one. isModifierKey and modifierKeyHeld share
 * modifierOf, which maps a virtual key to the single Qt modifier flag it sets.
 */
#include "QtKeyEvents.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace kelvo::platform {
namespace {

// Punctuation keys of a US keyboard, shifted or not, to their OEM key codes; the
// shifted digits to their digit keys.
int punctuationKey(int key) {
    // A shifted and an unshifted symbol map to the same code, since they share a key: Key_Colon
    // and Key_Semicolon both give 186. Any other key gives 0, which virtualKeyOf returns as "no
    // code".
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // A shifted digit comes back as its digit key, so '!' gives '1' and '(' gives '9'.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// Keypad digits count up from 96, so Key_7 gives 96 + 7 = 103. Keypad Delete and keypad period
// both give 110. An unlisted key gives 0, so virtualKeyOf falls through to the main-keyboard
// mapping.
int keypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Delete: return 110;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Enter: return vk::Return;
    default: return 0;
    }
}

} // namespace

namespace {

// The X keysyms (as xkb gives them on Wayland too) of the keys on the right hand's side.
constexpr quint32 kShiftRight = 0xffe2, kControlRight = 0xffe4, kAltRight = 0xffea,
                  kMetaRight = 0xffe8, kSuperRight = 0xffec;

} // namespace

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Used only to tell the right-hand Shift, Control, Alt and Windows keys from the left-hand
    // ones.
    const quint32 sym = event.nativeVirtualKey();
    // Checked first because keypad keys carry the same Qt key as the main keyboard's. Without
    // this, keypad 5 would give '5' instead of 101.
    if (event.modifiers() & Qt::KeypadModifier)
        if (int k = keypadKey(key)) return k;
    // Letters map to uppercase ASCII whatever the Shift state, so Key_C gives 'A' + 2.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    // Function keys run in the same order in both schemes, so Key_F5 gives vk::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return sym == kShiftRight ? vk::RightShift : vk::Shift;
    case Qt::Key_Control: return sym == kControlRight ? vk::RightControl : vk::Control;
    case Qt::Key_Alt:
    // AltGr always reads as the right Alt, whatever keysym it carries.
    case Qt::Key_AltGr: return sym == kAltRight || key == Qt::Key_AltGr ? vk::RightMenu : vk::Menu;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        // Key_Meta and Key_Super_L become the left Windows key unless the keysym is a right-hand
        // Meta or Super.
        return sym == kSuperRight || sym == kMetaRight || key == Qt::Key_Super_R ? vk::RightWin
                                                                                 : vk::LeftWin;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: return punctuationKey(key);
    }
}

// Only Shift, Ctrl and Alt carry over; Meta and the keypad modifier are dropped.
int shiftStateOf(const QKeyEvent& event) {
    int state = 0;
    if (event.modifiers() & Qt::ShiftModifier) state |= kShiftMask;
    if (event.modifiers() & Qt::ControlModifier) state |= kCtrlMask;
    if (event.modifiers() & Qt::AltModifier) state |= kAltMask;
    return state;
}

namespace {

// The left and right key of each pair map to the one Qt flag that stands for both hands.
Qt::KeyboardModifier modifierOf(int virtualKey) {
    switch (virtualKey) {
    case vk::Shift:
    case vk::RightShift: return Qt::ShiftModifier;
    case vk::Control:
    case vk::RightControl: return Qt::ControlModifier;
    case vk::Menu:
    case vk::RightMenu: return Qt::AltModifier;
    case vk::LeftWin:
    case vk::RightWin: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

bool isModifierKey(int virtualKey) {
    return modifierOf(virtualKey) != Qt::NoModifier;
}

// Both hands share one flag, so while the left Shift is held, the right Shift also reads as held.
bool modifierKeyHeld(int virtualKey) {
    const Qt::KeyboardModifier modifier = modifierOf(virtualKey);
    return modifier != Qt::NoModifier &&
           QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

// Covers only letters, digits, Escape, Return, Space and Backspace. Every other code gives 0, the
// modifiers included.
int qtKeyOf(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + (virtualKey - '0');
    switch (virtualKey) {
    case vk::Escape: return Qt::Key_Escape;
    case vk::Return: return Qt::Key_Return;
    case vk::Space: return Qt::Key_Space;
    case vk::Back: return Qt::Key_Backspace;
    default: return 0;
    }
}

} // namespace kelvo::platform
