// Widget tests run on Qt's offscreen platform with a fixed 15 twips to the pixel.
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kelvo::platform::setTwipsPerPixel(15);
    kelvo::platform::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
