#pragma once
// Kelvo's icon: a key cap with the character 字, drawn rather than shipped. The same
// drawing gives the window's icon and, at build time, the desktop's icon files.

#include <QIcon>
#include <QImage>
#include <QString>

namespace kelvo::platform {

QIcon appIcon();
// The icon at `size` × `size` pixels.
QImage appIconImage(int size);
// The icon as an SVG document of `size` units, the character as an outline.
QString appIconSvg(int size);

} // namespace kelvo::platform
