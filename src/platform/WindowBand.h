#pragma once
// Putting a window into the topmost band and taking it out, without moving or
// sizing it.

class QWidget;

namespace kelvo::platform {

void setTopmost(QWidget* window, bool topmost);
bool isTopmost(const QWidget* window);

} // namespace kelvo::platform
