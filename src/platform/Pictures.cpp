#include "Pictures.h"

#include "core/files/FileBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace kelvo::platform {

namespace {
// A picture file a learner can drop in is read only when it is a regular file of a
// sane size; the decoder's own limit (128 MB of pixels by default) stops a small file
// that unpacks into a huge picture.
constexpr std::size_t kMaxPictureBytes = 32 * files::kMiB;
} // namespace

std::optional<QPixmap> loadPicture(const QString& path) {
    const files::FileBytes read =
        files::readFileBytes(std::filesystem::path(path.toStdString()), kMaxPictureBytes);
    if (!read.ok()) return std::nullopt;
    QByteArray bytes(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return QPixmap::fromImage(image);
}

std::optional<QPixmap> loadPicture(const QString& path, qreal devicePixelRatio) {
    std::optional<QPixmap> picture = loadPicture(path);
    if (!picture || devicePixelRatio <= 1) return picture;
    const QFileInfo file(path);
    const QString sharpPath =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.png"));
    std::optional<QPixmap> sharp = loadPicture(sharpPath);
    if (!sharp || sharp->size() != 2 * picture->size()) return picture;
    sharp->setDevicePixelRatio(2);
    return sharp;
}

} // namespace kelvo::platform
