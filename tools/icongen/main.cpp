// kelvo-icongen OUTDIR: the desktop's icon files, drawn as the window draws its icon,
// in the hicolor theme's layout (NxN/apps/ID.png and scalable/apps/ID.svg).
#include "platform/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvo-icongen OUTDIR ICON-NAME\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        out.mkpath(folder);
        if (!kelvo::platform::appIconImage(size).save(
                out.filePath(folder + u'/' + name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "kelvo-icongen: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    out.mkpath(QStringLiteral("scalable/apps"));
    QFile svg(out.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg")));
    if (!svg.open(QIODevice::WriteOnly) ||
        svg.write(kelvo::platform::appIconSvg(64).toUtf8()) < 0) {
        std::fprintf(stderr, "kelvo-icongen: cannot write the SVG icon\n");
        return 1;
    }
    return 0;
}
