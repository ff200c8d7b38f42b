#include "Pictures.h"

#include "core/files/FileBytes.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace kelvo::platform {

namespace {
// A picture file a learner can drop in is read only when it is a regular file of a
// sane size; the decoder's own limit (128 MB of pixels by default) stops a small file
// that unpacks into a huge picture.
constexpr std::size_t kMaxPictureBytes = 32 * files::kMiB;

std::optional<QByteArray> readPicture(const QString& path) {
    const files::FileBytes read =
        files::readFileBytes(std::filesystem::path(path.toStdString()), kMaxPictureBytes);
    if (!read.ok()) return std::nullopt;
    return QByteArray(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
}

std::optional<QPixmap> decodePicture(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return QPixmap::fromImage(image);
}

// A GIF's size as its header gives it (the logical screen, two little-endian 16-bit
// numbers after the signature), without decoding it; none for anything else.
std::optional<QSize> gifSize(const QByteArray& bytes) {
    constexpr qsizetype kHeaderBytes = 10;
    if (bytes.size() < kHeaderBytes || !bytes.startsWith("GIF8")) return std::nullopt;
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    return QSize(byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8));
}

} // namespace

std::optional<QPixmap> loadPicture(const QString& path) {
    const std::optional<QByteArray> bytes = readPicture(path);
    if (!bytes) return std::nullopt;
    return decodePicture(*bytes);
}

std::optional<QPixmap> loadPicture(const QString& path, qreal devicePixelRatio) {
    const std::optional<QByteArray> bytes = readPicture(path);
    if (!bytes) return std::nullopt;
    const QFileInfo file(path);
    // The same drawing beside it, `scale` times its size: taken only when it is not older
    // than the picture, so that a picture edited since shows as it now is.
    const auto beside = [&file](const QString& suffix, QSize size,
                                int scale) -> std::optional<QPixmap> {
        const QFileInfo twin(file.dir().filePath(file.completeBaseName() + suffix));
        // In whole seconds: a package or a copy may keep the times to the second only.
        if (!twin.exists() ||
            twin.lastModified().toSecsSinceEpoch() < file.lastModified().toSecsSinceEpoch())
            return std::nullopt;
        std::optional<QPixmap> other = loadPicture(twin.filePath());
        if (!other || other->size() != scale * size) return std::nullopt;
        other->setDevicePixelRatio(scale);
        return other;
    };
    if (const std::optional<QSize> gif = gifSize(*bytes)) {
        if (devicePixelRatio > 1)
            if (std::optional<QPixmap> sharp = beside(QStringLiteral("@2x.png"), *gif, 2))
                return sharp;
        // Decoding a GIF costs three times what the same picture as PNG does: at start-up
        // the keyboard's picture was the largest part of what the window did before it
        // showed.
        if (std::optional<QPixmap> same = beside(QStringLiteral(".png"), *gif, 1)) return same;
        return decodePicture(*bytes);
    }
    std::optional<QPixmap> picture = decodePicture(*bytes);
    if (!picture || devicePixelRatio <= 1) return picture;
    // Not a GIF: its size is known once it is decoded.
    if (std::optional<QPixmap> sharp = beside(QStringLiteral("@2x.png"), picture->size(), 2))
        return sharp;
    return picture;
}

} // namespace kelvo::platform
