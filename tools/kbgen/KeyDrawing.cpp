/*
 * Paints a keyboard picture in one of three colour looks. drawKeyboard first points the file-wide
 * g at the chosen look's Colors, then sizes the image from the union of all key boxes plus the
 * margin. For each key it picks a cap colour from the label kind and the legend, draws the cap,
 * and then draws one of four contents: 五笔字型 roots, 双拼 finals, a 五笔画 stroke, or the plain legend.
 * Every helper reads its colours through g, so they draw correctly only inside a drawKeyboard
 * call. kLight, kDark and kContrast are consts; only g changes between calls.
 */
#include "KeyDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <string>

namespace kelvo::kbgen {
namespace {

// The colours of a picture in one look.
struct Colors {
    // The order of these fields is the order the kLight, kDark and kContrast initialisers follow.
    QColor back, capFace, modifierFace, capEdge, legend, root;
    std::array<QColor, 5> zones; // 五笔字型's stroke zones: 横 竖 撇 点 折
    QColor strokeKeys;           // 五笔画's keys
};

const Colors kLight{QColor(0xDC, 0xDC, 0xDC),
                    QColor(0xFA, 0xFA, 0xFA),
                    QColor(0xEC, 0xEC, 0xEC),
                    QColor(0x98, 0x98, 0x98),
                    QColor(0x30, 0x30, 0x30),
                    QColor(0x7A, 0x18, 0x18),
                    {QColor(0xFD, 0xE4, 0xE1), QColor(0xFD, 0xF1, 0xD4), QColor(0xE2, 0xF3, 0xDC),
                     QColor(0xDD, 0xEC, 0xFA), QColor(0xEE, 0xE3, 0xF7)},
                    QColor(0xFD, 0xF1, 0xD4)};
// Light legends on dark caps, the zones' tints kept as deep shades of their hue.
const Colors kDark{QColor(0x2D, 0x2D, 0x30),
                   QColor(0x3C, 0x3C, 0x41),
                   QColor(0x34, 0x34, 0x38),
                   QColor(0x62, 0x62, 0x6A),
                   QColor(0xE8, 0xE8, 0xE8),
                   QColor(0xFF, 0xA8, 0xA8),
                   {QColor(0x55, 0x33, 0x30), QColor(0x52, 0x45, 0x2A), QColor(0x32, 0x4D, 0x32),
                    QColor(0x2E, 0x42, 0x58), QColor(0x45, 0x37, 0x58)},
                   QColor(0x52, 0x45, 0x2A)};
// White on black, roots in yellow; no tints.
const Colors kContrast{
    QColor(0, 0, 0),
    QColor(0, 0, 0),
    QColor(0, 0, 0),
    QColor(0xFF, 0xFF, 0xFF),
    QColor(0xFF, 0xFF, 0xFF),
    QColor(0xFF, 0xFF, 0x00),
    {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)},
    QColor(0, 0, 0)};

// Set again at the start of every drawKeyboard call; the helpers below read colours only through
// it.
const Colors* g = &kLight; // the look being drawn

// Finds the letter's group by position in zones and returns that zone's tint. 'J' is in the second
// group and gets zones[1]. A key found in no group, such as 'Z', gets the plain cap face.
QColor zoneTint(char key) {
    const std::string zones[] = {"GFDSA", "HJKLM", "TREWQ", "YUIOP", "NBVCX"};
    for (std::size_t z = 0; z < 5; ++z)
        if (zones[z].find(key) != std::string::npos) return g->zones[z];
    return g->capFace;
}

// The pixel size is truncated to an int, so the requested sizes 9.5, 8.5 and 7.5 become 9, 8 and
// 7.
QFont face(double pixels, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(static_cast<int>(pixels));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Underscores become spaces only in texts longer than 3 UTF-16 units, so "Caps_Lock" reads "Caps
// Lock" while a three-unit legend such as "_/-" keeps its underscore.
QString legendText(const std::string& legend) {
    QString text = QString::fromUtf8(legend);
    if (text.size() > 3) text.replace(QLatin1Char('_'), QLatin1Char(' ')); // Caps_Lock
    return text;
}

// True only for a single uppercase ASCII letter. Lowercase letters and multibyte legends are not
// letters here.
bool isLetter(const std::string& legend) {
    return legend.size() == 1 && legend[0] >= 'A' && legend[0] <= 'Z';
}

// The cap is inset 1.5 px at the sides and top and 2.5 px at the bottom. A lighter copy shifted 1
// px down is painted first; the face with its 1 px edge then covers all of it except a 1 px lip at
// the bottom.
void drawCap(QPainter& p, const QRect& box, const QColor& faceColor) {
    const QRectF cap = QRectF(box).adjusted(1.5, 1.5, -1.5, -2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(g->capEdge.lighter(115));
    p.drawRoundedRect(cap.translated(0, 1), 4, 4); // the cap's lower edge
    p.setPen(QPen(g->capEdge, 1));
    p.setBrush(faceColor);
    p.drawRoundedRect(cap, 4, 4);
}

void drawLegend(QPainter& p, const QRect& box, const Key& key) {
    const QString text = legendText(key.legend);
    const QRect inner = box.adjusted(4, 3, -4, -4);
    p.setPen(g->legend);
    const int slash = text.indexOf(QLatin1Char('/'));
    // The split applies only when the slash is neither the first nor the last character. A legend
    // of "/" alone falls through to the centred case.
    if (slash > 0 && slash < text.size() - 1) { // "!/1": shifted above plain
        p.setFont(face(12));
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, text.left(slash));
        p.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, text.mid(slash + 1));
        return;
    }
    // A legend starting with "F" and a digit, such as "F1" or "F12", gets bold 12 px centred. Any
    // other text longer than 2 units, such as "Caps Lock", gets regular 10 px, top-left and
    // wrapped. A one- or two-unit legend gets bold 14 px centred.
    const bool functionKey = text.size() >= 2 && text[0] == QLatin1Char('F') && text[1].isDigit();
    const bool small = text.size() > 2 && !functionKey;
    p.setFont(face(small ? 10 : functionKey ? 12 : 14, !small));
    p.drawText(inner, (small ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter) | Qt::TextWordWrap,
               text);
}

// A letter key of 五笔字型: the letter and the key-name root on top, the other roots
// in two rows under them.
void drawRoots(QPainter& p, const QRect& box, char letter, const std::vector<std::string>& roots) {
    const QRect inner = box.adjusted(4, 3, -4, -4);
    // A 15 px band at the top holds the letter on the left and the key-name root on the right.
    const QRect top(inner.left(), inner.top(), inner.width(), 15);
    p.setPen(g->legend);
    p.setFont(face(9.5, true));
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, QString(QLatin1Char(letter)));
    if (roots.empty()) return;
    p.setPen(g->root);
    p.setFont(face(14, true));
    p.drawText(top.adjusted(0, 0, 1, 0), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(roots[0]));
    // roots is not empty here, so size() - 1 cannot wrap. At most 8 further roots are shown.
    const std::size_t others = std::min<std::size_t>(roots.size() - 1, 8);
    // With 7 or 8 further roots they go four to a row, otherwise three. For example, 7 roots make
    // rows of 4 and 3, and 5 roots make rows of 3 and 2.
    const int perRow = others > 6 ? 4 : 3;
    const qreal cell = inner.width() / static_cast<qreal>(perRow);
    // The space under the band is split into two rows. For a 40 px box at top 0, inner spans 3 to
    // 35, the band ends at 17, and each row is (35 + 1 - 17 - 1) / 2 = 9 px.
    const int rowHeight = (inner.bottom() + 1 - top.bottom() - 1) / 2;
    p.setPen(g->legend);
    p.setFont(face(perRow == 4 ? 7.5 : 8.5));
    for (std::size_t i = 0; i < others; ++i) {
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        const QRectF at(inner.left() + column * cell, top.bottom() + 1 + row * rowHeight, cell,
                        rowHeight);
        p.drawText(at, Qt::AlignCenter, QString::fromUtf8(roots[i + 1]));
    }
}

// A stroke key of 五笔画: the stroke large, its name small.
void drawStroke(QPainter& p, const QRect& box, char letter,
                const std::vector<std::string>& stroke) {
    // stroke needs at least two entries, the glyph and then its name, which parseKeyLabels gives
    // for Strokes. The glyph's rect ends 6 px higher so that the name fits under it at the bottom
    // right.
    const QRect inner = box.adjusted(4, 3, -4, -4);
    p.setPen(g->legend);
    p.setFont(face(10, true));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString(QLatin1Char(letter)));
    p.setPen(g->root);
    p.setFont(face(16, true));
    p.drawText(inner.adjusted(0, -1, 0, -6), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(stroke[0]));
    p.setPen(g->legend);
    p.setFont(face(8.5));
    p.drawText(inner, Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(stroke[1]));
}

// A letter key of a 双拼 scheme: the letter, the initial the scheme moves there (zh ch sh)
// beside it, and the finals it types under them, as many to a row as fit.
void drawFinals(QPainter& p, const QRect& box, char letter,
                const std::vector<std::string>& labels) {
    const QRect inner = box.adjusted(4, 3, -4, -4);
    const QRect top(inner.left(), inner.top(), inner.width(), 15);
    p.setPen(g->legend);
    p.setFont(face(10, true));
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, QString(QLatin1Char(letter)));
    // labels[0] is the moved initial. An empty string means the key moves none, and nothing is
    // drawn beside the letter.
    if (!labels.empty() && !labels[0].empty()) {
        p.setPen(g->root);
        p.setFont(face(11, true));
        p.drawText(top.adjusted(0, 0, 1, 0), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(labels[0]));
    }
    if (labels.size() < 2) return;
    // Rows of finals, each as wide as the key allows, in the largest size that needs no
    // more than two rows.
    const QRect below(inner.left(), top.bottom() - 1, inner.width(),
                      inner.bottom() - top.bottom() + 2);
    // Greedily fills rows: each final joins the current row, after a space, while the row still
    // fits the width, and otherwise starts a new row. A final wider than the row simply gets a row
    // of its own. When the finals need more than two rows, the next smaller size is tried. At 7.5
    // the rows are drawn however many there are.
    for (const double size : {9.5, 8.5, 7.5}) {
        const QFont font = face(size, true);
        const QFontMetricsF metrics(font);
        std::vector<QString> rows(1);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const QString final = QString::fromUtf8(labels[i]);
            const QString joined = rows.back().isEmpty() ? final : rows.back() + u' ' + final;
            if (metrics.horizontalAdvance(joined) <= below.width())
                rows.back() = joined;
            else
                rows.push_back(final);
        }
        // Two rows read better than one row in a smaller size.
        if (rows.size() > 2 && size > 7.5) continue;
        p.setPen(g->root);
        p.setFont(font);
        // Even a single row takes only half the height, so one row of finals sits in the top half
        // of the area under the letter.
        const qreal rowHeight =
            below.height() / static_cast<qreal>(std::max<std::size_t>(rows.size(), 2));
        for (std::size_t r = 0; r < rows.size(); ++r)
            p.drawText(QRectF(below.left(), below.top() + r * rowHeight, below.width(), rowHeight),
                       Qt::AlignCenter, rows[r]);
        return;
    }
}

} // namespace

// The image reaches kMargin past the rightmost and lowest key edges, matching the margin keyBox
// adds at the left and top. If the keys' right edge is at 605, the image is 612 px wide at scale 1
// and 1224 px at scale 2.
QImage drawKeyboard(const std::vector<Key>& keys, const KeyLabels& labels, int scale,
                    PictureLook look) {
    // Any value other than Dark or Contrast draws the light look.
    g = look == PictureLook::Dark ? &kDark : look == PictureLook::Contrast ? &kContrast : &kLight;
    QRect bounds;
    for (const Key& k : keys)
        bounds = bounds.united(keyBox(k));
    QImage image(scale * (bounds.right() + 1 + kMargin), scale * (bounds.bottom() + 1 + kMargin),
                 QImage::Format_RGB32);
    image.fill(g->back);
    QPainter p(&image);
    p.scale(scale, scale); // text and shapes are drawn anew at the size, not enlarged
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Key& key : keys) {
        const QRect box = keyBox(key);
        // A 双拼 scheme may put a final on the semicolon key too (微软双拼's ing).
        const bool semicolon = labels.kind == KeyLabels::Finals && key.legend == ":/;";
        // Only A–Z keys carry a letter. The ":/;" key counts as ';' only for 双拼 finals, and every
        // other key gets 0 and no labels.
        const char letter = isLetter(key.legend) ? key.legend[0] : semicolon ? ';' : 0;
        auto labelled = letter ? labels.byKey.find(letter) : labels.byKey.end();
        // Legends longer than 3 bytes that are not letters, such as "Caps_Lock", get the modifier
        // face. "!/1" keeps the plain cap face.
        QColor cap = key.legend.size() > 3 && !isLetter(key.legend) ? g->modifierFace : g->capFace;
        // For roots, every letter key is tinted by its zone even when it has no labels. For
        // strokes, only keys that have labels take the stroke colour.
        if (letter && labels.kind == KeyLabels::Roots) cap = zoneTint(letter);
        if (labelled != labels.byKey.end() && labels.kind == KeyLabels::Strokes)
            cap = g->strokeKeys;
        drawCap(p, box, cap);
        // The order of these checks decides the content. Under Finals, every letter key draws
        // through drawFinals, and an unlabelled one shows only its letter; the semicolon key draws
        // that way only when it has labels. A Z key without roots of its own gets the one fixed
        // root passed here, and every other key shows its legend.
        if (labelled != labels.byKey.end() && labels.kind == KeyLabels::Roots)
            drawRoots(p, box, letter, labelled->second);
        else if (letter && labels.kind == KeyLabels::Finals &&
                 (!semicolon || labelled != labels.byKey.end()))
            drawFinals(p, box, letter,
                       labelled != labels.byKey.end() ? labelled->second
                                                      : std::vector<std::string>{});
        else if (labelled != labels.byKey.end() && labels.kind == KeyLabels::Strokes)
            drawStroke(p, box, letter, labelled->second);
        else if (letter && labels.kind == KeyLabels::Roots && letter == 'Z')
            drawRoots(p, box, letter, {"学"});
        else
            drawLegend(p, box, key);
    }
    return image;
}

} // namespace kelvo::kbgen
