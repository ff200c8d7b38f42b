/*
 * Converts between twips and pixels with a ratio taken from the primary screen's logical DPI and
 * cached.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kelvo::platform {
namespace {
double g_twipsPerPixel = 0;
}

double twipsPerPixel() {
    // A ratio of zero or less, as at start or after setTwipsPerPixel(0), is recomputed. Without a
    // screen or a DPI, 96 is used: 96 dpi gives 15 twips per pixel and 144 gives 10.
    if (g_twipsPerPixel <= 0) {
        double dpi = 96;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            if (QScreen* screen = app->primaryScreen(); screen && screen->logicalDotsPerInchX() > 0)
                dpi = screen->logicalDotsPerInchX();
        g_twipsPerPixel = 1440.0 / dpi;
    }
    return g_twipsPerPixel;
}

void setTwipsPerPixel(double twips) {
    g_twipsPerPixel = twips;
}

int toPixels(double twips) {
    // At 15 twips per pixel, 1440 twips round to 96 pixels.
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double toTwips(int pixels) {
    return pixels * twipsPerPixel();
}

} // namespace kelvo::platform
