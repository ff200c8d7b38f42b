#pragma once
// Writing a picture as a GIF through giflib: at most 256 colours, chosen by how often
// they occur (a keyboard has a few faces and their anti-aliased edges), every other
// colour mapped to the nearest of them.

#include <QImage>
#include <string>

namespace kelvo::kbgen {

bool writeGif(const QImage& image, const std::string& path);

} // namespace kelvo::kbgen
