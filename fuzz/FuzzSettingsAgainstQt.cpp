// The settings file read by Kelvo and by Qt's own settings class from the same bytes:
// files made of the pieces INI files are made of (sections with notes, keys, quoted and
// escaped values, comments, continued lines, typed values, every kind of line end)
// give the same value for every key of "Set" both read.
#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

constexpr const char* kSections[] = {"[Set]", "[Set] ; a note", "[Other]", "[Set]  ", "[General]"};
constexpr const char* kKeys[] = {"CodeNum", "AName", "WordNum", " ErrBeep ", "BName"};
constexpr const char* kValues[] = {"50",
                                   "\"a;b\"",
                                   "a b",
                                   " lead",
                                   "\"tail \"",
                                   "x,y",
                                   "\"x,y\"",
                                   "semi;c",
                                   "q\\\"t",
                                   "back\\\\slash",
                                   "\\t\\x1y",
                                   "@@at",
                                   "@ByteArray(\\xe5\\xae\\x8b)",
                                   "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x32)",
                                   "宋体",
                                   "abc\\",
                                   "",
                                   "\\x41\\0",
                                   "a=b",
                                   "50 ; fifty"};
constexpr const char* kLineEnds[] = {"\n", "\r\n", "\r"};

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    application();
    static QTemporaryDir folder;
    FuzzedDataProvider in(data, size);
    std::string bytes = in.ConsumeBool() ? "\xEF\xBB\xBF" : "";
    while (in.remaining_bytes() > 0) {
        const char* end = kLineEnds[in.ConsumeIntegralInRange<std::size_t>(0, 2)];
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: bytes += kSections[in.ConsumeIntegralInRange<std::size_t>(0, 4)]; break;
        case 1: bytes += "; a comment"; break;
        default:
            bytes += kKeys[in.ConsumeIntegralInRange<std::size_t>(0, 4)];
            bytes += in.ConsumeBool() ? "=" : " = ";
            bytes += kValues[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kValues) - 1)];
        }
        bytes += end;
    }
    // A new name each time: Qt's settings keep what they read of a file for a while.
    static unsigned long long inputs = 0;
    const QString path = folder.filePath(QStringLiteral("fuzz-%1.ini").arg(++inputs));
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
    const struct Removed {
        QString path;
        ~Removed() { QFile::remove(path); }
    } removed{path};
    QSettings qt(path, QSettings::IniFormat);
    qt.beginGroup(QStringLiteral("Set"));
    const kelvo::settings::IniFile mine =
        kelvo::settings::IniFile::parse(bytes, [](std::string_view) { return true; });
    for (const QString& key : qt.childKeys()) {
        const QVariant theirs = qt.value(key);
        const std::optional<std::string> ours = mine.value(key.toStdString());
        // A list (x,y) is read by Kelvo as its items joined as they stood.
        const QString text = theirs.typeId() == QMetaType::QStringList
                                 ? theirs.toStringList().join(u',')
                                 : theirs.toString();
        const bool same = ours && (theirs.typeId() == QMetaType::QByteArray
                                       ? *ours == theirs.toByteArray().toStdString()
                                       : QString::fromStdString(*ours) == text);
        if (!same) {
            // Said before stopping, so that a finding reads at once.
            std::fprintf(stderr, "file: %s\nkey %s: Qt [%s], Kelvo [%s]\n",
                         QByteArray::fromStdString(bytes).toPercentEncoding(" []=;\"").constData(),
                         qPrintable(key), qPrintable(text), ours ? ours->c_str() : "(none)");
            std::abort();
        }
    }
    return 0;
}
