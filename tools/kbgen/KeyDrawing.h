#pragma once
// Drawing a keyboard picture: key caps with their legends, and for 五笔字型 the roots
// on the letter keys, tinted by their stroke zone; for 五笔画 the strokes.

#include "KeyGeometry.h"

#include <QImage>

namespace kelvo::kbgen {

// The looks a picture is drawn for: the light one the layout file names, and the dark
// and high-contrast ones drawn beside it as NAME.dark.gif and NAME.contrast.gif.
enum class PictureLook { Light, Dark, Contrast };

// `scale` 2 draws the same picture at twice the size, for high-density screens.
QImage drawKeyboard(const std::vector<Key>& keys, const KeyLabels& labels, int scale = 1,
                    PictureLook look = PictureLook::Light);

} // namespace kelvo::kbgen
