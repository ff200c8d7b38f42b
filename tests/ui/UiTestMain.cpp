// Widget tests run on Qt's offscreen platform with a fixed 15 twips to the pixel, on a
// screen of 1280 x 900 as the end-to-end tests' virtual display has (the platform's own
// 800 x 600 could not hold the shipped keyboard pictures).
#include "history/HistoryCharts.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

// Debian 12's LeakSanitizer (GCC 12) misreads the dynamic TLS of a library that Qt's image
// plugins load (libjpeg) and crashes at exit instead of reporting. Not intercepting
// __tls_get_addr keeps leak checking; only such TLS blocks go unscanned. Options given in
// ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    const QString config =
        QDir::temp().filePath(QStringLiteral("kelvo-ui-screen-%1.json").arg(::getpid()));
    QFile screen(config);
    if (screen.open(QIODevice::WriteOnly))
        screen.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280, "height": 900,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    QFile::remove(config);
    kelvo::platform::setTwipsPerPixel(15);
    kelvo::platform::installFontSubstitutions();
    // The charts module lies in the build's program folder, not beside this program.
    kelvo::historyui::ChartsModule::searchAlsoIn(QStringLiteral(KELVO_PROGRAM_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
