#include "Pictures.h"

#include <QImageReader>

namespace kelvo::platform {

std::optional<QPixmap> loadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return QPixmap::fromImage(image);
}

} // namespace kelvo::platform
