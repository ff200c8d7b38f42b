#pragma once
// The on-screen keyboard: layouts found in the KeyBoard folder, the pane that draws
// the chosen one, and the key marks. Until layouts are read, none exists: the
// keyboard menu stays hidden and nothing is drawn.

#include <QString>

namespace kelvo::keyboard {

class KeyboardPane {
public:
    // Finds the layouts and lists them in the keyboard menu.
    void LoadAllKey() {}
    // Selects the first layout whose name occurs in the input method's name.
    void selectLayoutFor(const QString& /*imeName*/) {}
};

} // namespace kelvo::keyboard
