#pragma once
// Pictures from BMP, GIF, JPEG and PNG files, told apart by their content.

#include <QPixmap>
#include <QString>
#include <optional>

namespace kelvo::platform {

// Nothing for a missing, unreadable or damaged file.
std::optional<QPixmap> loadPicture(const QString& path);

// The same, on a screen of `devicePixelRatio`: above 1, the picture drawn at twice the
// size beside it ("NAME@2x.png" for "NAME.gif") is taken when there is one of exactly
// twice the size, so that it shows sharp; otherwise the picture itself. A GIF's size is
// read from its header, so a dense screen does not decode the picture it does not show.
std::optional<QPixmap> loadPicture(const QString& path, qreal devicePixelRatio);

} // namespace kelvo::platform
