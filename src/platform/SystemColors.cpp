/*
 * Converts stored colour values to QColor and back: an RGB value unpacks directly, while one with
 * the high bit set names a system colour looked up in the application's palette at the time of the
 * call.
 */
#include "SystemColors.h"

#include "core/settings/Looks.h"

#include <QApplication>
#include <QPalette>

namespace kelvo::platform {
namespace {

QColor systemColor(int index) {
    const QPalette palette = QApplication::palette();
    // Several indices share one palette role: 4, 10, 11 and 15 all give the button colour. Any
    // index not listed, 0 included, falls back to the window colour.
    switch (index) {
    // The desktop: its classic blue, lighter on a dark window so that text in it reads.
    case 1:
        return settings::isDarkPaper(valueFromColor(palette.color(QPalette::Window)))
                   ? QColor(110, 165, 235)
                   : QColor(58, 110, 165);
    case 2:
    case 13: return palette.color(QPalette::Highlight);
    case 3:
    case 12:
    case 16: return palette.color(QPalette::Mid);
    case 4:
    case 10:
    case 11:
    case 15: return palette.color(QPalette::Button);
    case 5: return palette.color(QPalette::Base);
    case 6:
    case 21: return palette.color(QPalette::Shadow);
    case 7:
    case 19: return palette.color(QPalette::WindowText);
    case 8: return palette.color(QPalette::Text);
    case 9:
    case 14: return palette.color(QPalette::HighlightedText);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 22: return palette.color(QPalette::Midlight);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor colorFromValue(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Only the low byte picks the system colour: 0x8000000F gives index 15, the button colour.
    if (bits & 0x80000000u) return systemColor(static_cast<int>(bits & 0xFFu));
    // 0x000080FF unpacks to red 255, green 128, blue 0; bits above the blue byte are ignored here.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

std::int32_t valueFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace kelvo::platform
