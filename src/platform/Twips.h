#pragma once
// Sizes are kept in twips (1/1440 inch), converted with the screen's logical DPI:
// 15 twips to the pixel at 96 dpi.

namespace kelvo::platform {

double twipsPerPixel();
// For tests and for screens that report no DPI.
void setTwipsPerPixel(double twips);

int toPixels(double twips);
double toTwips(int pixels);

} // namespace kelvo::platform
