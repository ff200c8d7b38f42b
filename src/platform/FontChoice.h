#pragma once
// What the font chooser is given and gives back: a face with its effects and colour.

#include <QColor>
#include <QString>

namespace kelvo::platform {

struct FontChoice {
    QString family;
    double pointSize = 12; // may hold a half point (10.5)
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    QColor color{Qt::black};

    bool operator==(const FontChoice&) const = default;
};

} // namespace kelvo::platform
