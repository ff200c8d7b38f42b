#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace kelvo::platform {

// fontconfig sets up its configuration once, atomically: Qt's own first call then finds it
// made, or, if it comes first, makes it itself and the worker's copy is dropped.
FontConfigurationWarmup::FontConfigurationWarmup() : worker_([] { FcInit(); }) {}

QStringList programFaceNames() {
    return {QStringLiteral("宋体"), QStringLiteral("楷体_GB2312")};
}

void installFontSubstitutions() {
    // Song faces are serif, Kai faces brush script; the first installed one is used.
    const QStringList song = {QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList kai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                             QStringLiteral("Noto Sans CJK SC")};
    for (const char* name : {"宋体", "SimSun", "新宋体"})
        QFont::insertSubstitutions(QString::fromUtf8(name), song);
    for (const char* name : {"楷体_GB2312", "楷体", "KaiTi_GB2312", "KaiTi"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kai);

    // Menus and labels: Chinese in its simplified-Chinese forms, not the first CJK
    // face fontconfig happens to offer.
    QFont ui = QApplication::font();
    QStringList families = ui.families();
    if (families.isEmpty()) families << ui.family();
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC")))
        families << QStringLiteral("Noto Sans CJK SC");
    ui.setFamilies(families);
    QApplication::setFont(ui);
}

} // namespace kelvo::platform
