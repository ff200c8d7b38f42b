/*
 * Reduces a picture to at most 256 colours and writes it as a GIF through giflib. inGifColours
 * counts every colour with alpha forced opaque, keeps the most frequent 256 as the palette, maps
 * each colour to its nearest palette entry and returns an Indexed8 image. writeGif accepts only
 * such an Indexed8 image and writes its colour table, padded to 256 entries, as the global map of
 * a single uninterlaced frame. The picture passed to writeGif is therefore expected to come from
 * inGifColours.
 */
#include "GifWriter.h"

#include <algorithm>
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace kelvo::kbgen {
namespace {

constexpr int kGifColours = 256;

// Squared RGB distance, which is enough for comparing and needs no root: (10,0,0) against (13,4,0)
// gives 9 + 16 = 25.
int distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

QImage inGifColours(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(counts.size());
    for (const auto& [colour, n] : counts)
        byCount.push_back({n, colour});
    // Most frequent first, with ties ordered by colour value, so the palette does not depend on
    // the unordered_map's iteration order.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    palette.reserve(kGifColours);
    for (std::size_t i = 0; i < byCount.size() && palette.size() < kGifColours; ++i)
        palette.push_back(byCount[i].second);
    std::unordered_map<QRgb, uchar> nearest;
    for (const auto& [colour, n] : counts) {
        // Starting at 0 with a strict comparison keeps the earlier, more frequent entry on a tie.
        // With 256 colours or fewer, each colour is itself in the palette and maps to it at
        // distance 0.
        qsizetype best = 0;
        for (qsizetype i = 1; i < palette.size(); ++i)
            if (distance(colour, palette[i]) < distance(colour, palette[best])) best = i;
        // best is below the palette size, at most 256, so it fits in a uchar.
        nearest[colour] = static_cast<uchar>(best);
    }
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = nearest[line[x] | 0xFF000000u];
    }
    return indexed;
}

bool writeGif(const QImage& indexed, const std::string& path) {
    if (indexed.format() != QImage::Format_Indexed8) return false;
    int error = 0;
    // giflib would create the file readable by its owner only; a picture installed for every
    // user is made as any file is, under the umask.
    // (Made anew: an earlier file would keep its mode.)
    ::unlink(path.c_str());
    // open applies the umask to 0666; the unlink above makes sure this mode is the one that holds.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
        ::close(fd);
        return false;
    }
    // The map always has 256 entries; entries past the image's colour table are black.
    ColorMapObject* map = GifMakeMapObject(kGifColours, nullptr);
    const QList<QRgb> palette = indexed.colorTable();
    for (qsizetype i = 0; i < kGifColours; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                          static_cast<GifByteType>(qBlue(c))};
    }
    // Colour resolution 8 and background index 0; the frame covers the whole screen at 0,0, is not
    // interlaced and has no local map, so the global map applies.
    bool ok =
        EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifByteType> row(static_cast<std::size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // Each row is copied into a buffer the width of the image because EGifPutLine takes a
        // non-const pointer and a scan line can be longer than the width.
        std::copy_n(indexed.constScanLine(y), indexed.width(), row.begin());
        ok = EGifPutLine(gif, row.data(), indexed.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The file is closed even after a failed line; the result is true only when both the writing
    // and the close succeeded.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace kelvo::kbgen
