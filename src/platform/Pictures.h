#pragma once
// Pictures from BMP, GIF, JPEG and PNG files, told apart by their content.

#include <QPixmap>
#include <QString>
#include <optional>

namespace kelvo::platform {

// Nothing for a missing, unreadable or damaged file.
std::optional<QPixmap> loadPicture(const QString& path);

} // namespace kelvo::platform
