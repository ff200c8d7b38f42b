#pragma once
// A look put on the whole program: the palette every window, dialog and Qt's own
// dialogs draw with. The light look is the palette the program started with.

#include "core/settings/Looks.h"

#include <QPalette>

namespace kelvo::platform {

QPalette paletteOf(settings::Look look);
// Sets the application's palette; the first call keeps the starting one for the light look.
void applyLook(settings::Look look);

// A text colour the program draws on light paper, as it shows on `background`: kept on
// light paper (the light look keeps its colours), made to read (WCAG AA) on dark paper.
QColor readableText(const QColor& made, const QColor& background);

} // namespace kelvo::platform
