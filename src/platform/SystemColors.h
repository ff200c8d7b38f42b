#pragma once
// Colour values as stored: 0x00BBGGRR for an RGB colour, or the high bit set and a
// system colour's index in the low byte (15 button face, 20 3-D highlight, ...).

#include <QColor>
#include <cstdint>

namespace kelvo::platform {

QColor colorFromValue(std::int32_t value);
// The RGB value of a colour (never a system colour).
std::int32_t valueFromColor(const QColor& color);

} // namespace kelvo::platform
