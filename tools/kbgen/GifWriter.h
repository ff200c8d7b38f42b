#pragma once
// Writing a picture as a GIF through giflib: at most 256 colours, chosen by how often they
// occur (a keyboard has a few faces and their anti-aliased edges), every other colour
// mapped to the nearest of them.

#include <QImage>
#include <string>

namespace kelvo::kbgen {

// The picture in the GIF's colours (Format_Indexed8): what the GIF shows, pixel for pixel.
QImage inGifColours(const QImage& source);
// Writes a picture in GIF colours (as inGifColours gives it); false for another format or a
// file that cannot be written.
bool writeGif(const QImage& indexed, const std::string& path);

} // namespace kelvo::kbgen
