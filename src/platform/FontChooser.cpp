/*
 * A dialog for choosing a font face, style, point size, strike-through, underline and colour, with
 * a live sample label that shows the current choice. The constructor builds three columns, each an
 * edit box over a list, plus an effects box and a sample box, then connects each list and its edit
 * box so they follow each other. List moves, check box toggles and colour picks end in
 * updateSample, which rebuilds a QFont from choice(). followingEdit_ is raised while showFamily or
 * showSize move a list to match typed text, so the list's handler leaves that text as typed.
 * accept() closes the dialog only when the typed face names a listed face and the typed size lies
 * in the settings' range.
 */
#include "FontChooser.h"

#include "Fonts.h"
#include "core/settings/Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace kelvo::platform {

namespace {

// Row indices of styleList_, in the order its four captions are added; the constructor and
// choice() map bold and italic to and from them.
enum StyleRow { Regular = 0, Italic = 1, Bold = 2, BoldItalic = 3 };

// One fixed entry of the colour box: its caption and its RGB value, stored as the entry's item
// data.
struct NamedColor {
    const char* name;
    QRgb rgb;
};
// The sixteen colours a Chinese desktop's font chooser has always offered.
constexpr NamedColor kColors[] = {
    {"黑色", 0x000000},   {"褐红色", 0x800000}, {"绿色", 0x008000},   {"橄榄色", 0x808000},
    {"藏青色", 0x000080}, {"紫色", 0x800080},   {"深青色", 0x008080}, {"灰色", 0x808080},
    {"银色", 0xC0C0C0},   {"红色", 0xFF0000},   {"酸橙色", 0x00FF00}, {"黄色", 0xFFFF00},
    {"蓝色", 0x0000FF},   {"紫红色", 0xFF00FF}, {"水绿色", 0x00FFFF}, {"白色", 0xFFFFFF},
};
// selectColor sets this role to true on entry 0 when it inserts a custom colour there, so a later
// custom colour overwrites that entry instead of adding another.
constexpr int kOwnColorRole = Qt::UserRole + 1; // marks the entry that holds a colour of one's own

// A 16x12 picture filled with the colour and edged in gray, so that white and other light swatches
// still show a border; the rectangle is drawn to width-1 and height-1 so the edge stays inside the
// picture.
QIcon swatch(const QColor& color) {
    QPixmap picture(16, 12);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return QIcon(picture);
}

// Up to four significant digits with trailing zeros dropped: 12 gives "12" and 10.5 gives "10.5".
// The size list is filled with this text and searched with it, so a typed "12.0" becomes 12, then
// "12", and finds its row.
QString sizeText(double size) {
    return QString::number(size, 'g', 4);
}

} // namespace

// The program's names come first; installed families follow unless they are private or report the
// Symbol writing system, and a name already in the list is not added twice.
QStringList FontChooser::offeredFamilies() {
    QStringList families = programFaceNames();
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) continue;
        if (!families.contains(family)) families << family;
    }
    return families;
}

// Point sizes, built once on first call and returned by reference; 10.5 is the only fractional
// one.
const QList<double>& FontChooser::listedSizes() {
    static const QList<double> sizes = {8,  9,  10, 10.5, 11, 12, 14, 16, 18,
                                        20, 22, 24, 26,   28, 36, 48, 72};
    return sizes;
}

FontChooser::FontChooser(QWidget* owner, const FontChoice& initial) : QDialog(owner) {
    setObjectName(QStringLiteral("FontChooser"));
    setWindowTitle(QStringLiteral("字体"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    familyEdit_ = new QLineEdit(this);
    familyEdit_->setObjectName(QStringLiteral("FontFamily"));
    familyList_ = new QListWidget(this);
    familyList_->setObjectName(QStringLiteral("FontFamilies"));
    QStringList families = offeredFamilies();
    // A starting face that is not offered (compared case-insensitively) is put at the top, so
    // showFamily can select it and choice() reports it unchanged; an empty name is not added.
    if (!initial.family.isEmpty() && !families.contains(initial.family, Qt::CaseInsensitive))
        families.prepend(initial.family);
    familyList_->addItems(families);

    styleEdit_ = new QLineEdit(this);
    // The style edit box only mirrors the list, so it cannot be typed into.
    styleEdit_->setReadOnly(true);
    styleList_ = new QListWidget(this);
    styleList_->setObjectName(QStringLiteral("FontStyles"));
    styleList_->addItems({QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"),
                          QStringLiteral("粗斜体")});

    sizeEdit_ = new QLineEdit(this);
    sizeEdit_->setObjectName(QStringLiteral("FontSize"));
    sizeList_ = new QListWidget(this);
    sizeList_->setObjectName(QStringLiteral("FontSizes"));
    for (double size : listedSizes())
        sizeList_->addItem(sizeText(size));

    // Three columns, each a caption over an edit box over a list.
    auto* columns = new QGridLayout;
    // Each entry is a caption whose '&' marks the access letter, the list's accessible name, and
    // the edit and list of one column.
    const std::tuple<const char*, const char*, QLineEdit*, QListWidget*> parts[] = {
        {"字体(&F):", "字体列表", familyEdit_, familyList_},
        {"字形(&Y):", "字形列表", styleEdit_, styleList_},
        {"大小(&S):", "大小列表", sizeEdit_, sizeList_}};
    int col = 0;
    for (auto [caption, listName, edit, list] : parts) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        list->setAccessibleName(QString::fromUtf8(listName));
        columns->addWidget(label, 0, col);
        columns->addWidget(edit, 1, col);
        columns->addWidget(list, 2, col, Qt::AlignTop);
        ++col;
    }
    // Stretch 3:2:1 gives the face column the most width and the size column the least.
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(2, 1);
    // Exactly four rows tall plus the frame on both sides: with 20-pixel rows and a 1-pixel frame
    // this gives 82 pixels.
    styleList_->setFixedHeight(styleList_->sizeHintForRow(0) * 4 + 2 * styleList_->frameWidth());
    familyList_->setMinimumWidth(200);
    familyList_->setFixedHeight(180);
    sizeList_->setFixedHeight(180);
    styleList_->setMinimumWidth(100);
    sizeList_->setMinimumWidth(60);

    auto* effects = new QGroupBox(QStringLiteral("效果"), this);
    strikeOut_ = new QCheckBox(QStringLiteral("删除线(&K)"), effects);
    strikeOut_->setObjectName(QStringLiteral("FontStrikeOut"));
    underline_ = new QCheckBox(QStringLiteral("下划线(&U)"), effects);
    underline_->setObjectName(QStringLiteral("FontUnderline"));
    color_ = new QComboBox(effects);
    color_->setObjectName(QStringLiteral("FontColor"));
    auto* colorLabel = new QLabel(QStringLiteral("颜色(&C):"), effects);
    colorLabel->setBuddy(color_);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(color_);
    effectsLayout->addStretch();

    auto* sampleBox = new QGroupBox(QStringLiteral("示例"), this);
    sample_ = new QLabel(QStringLiteral("汉字 AaBb"), sampleBox);
    sample_->setObjectName(QStringLiteral("FontSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumSize(280, 90);
    // Ignored width keeps a wide sample font from widening the dialog; the fixed height keeps a
    // large size from growing it.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sampleBox, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // accept is virtual, so the OK button runs the checks in FontChooser::accept before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &FontChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontChooser::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    // This runs after every widget is made, because selectColor ends in updateSample, which reads
    // all of them through choice().
    fillColors(initial.color);

    // The lists and the edit boxes follow each other; every change shows in the sample.
    // What is typed stays as typed while the list follows it.
    connect(familyList_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        // While showFamily is moving the list, the typed text is kept; otherwise a typed prefix
        // would be replaced by the full name in mid-typing.
        if (!followingEdit_) familyEdit_->setText(family);
        updateSample();
    });
    // textEdited fires only for the user's typing and not for setText, so the setText in the
    // list's handler does not loop back here.
    connect(familyEdit_, &QLineEdit::textEdited, this, &FontChooser::showFamily);
    connect(styleList_, &QListWidget::currentTextChanged, this, [this](const QString& style) {
        styleEdit_->setText(style);
        updateSample();
    });
    connect(sizeList_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (!followingEdit_) sizeEdit_->setText(size);
        updateSample();
    });
    // showSize takes no argument; the signal's text is dropped and the slot reads the edit box
    // itself.
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontChooser::showSize);
    for (QCheckBox* box : {strikeOut_, underline_})
        connect(box, &QCheckBox::toggled, this, &FontChooser::updateSample);
    // activated fires on every pick, even of the entry already shown, so choosing the last entry
    // again opens the colour dialog again.
    connect(color_, &QComboBox::activated, this, &FontChooser::onColorActivated);

    familyEdit_->setText(initial.family);
    // setText does not emit textEdited, so the list is moved to the starting face by hand; with an
    // empty face no row is selected and choice() falls back to the edit text.
    showFamily(initial.family);
    // Bold and italic give row 3, bold alone row 2, italic alone row 1, neither row 0.
    styleList_->setCurrentRow(initial.bold ? (initial.italic ? BoldItalic : Bold)
                                           : (initial.italic ? Italic : Regular));
    sizeEdit_->setText(sizeText(initial.pointSize));
    // With a size of 13, which is not listed, no row is selected, but choice() still reports 13
    // from the edit box.
    showSize();
    strikeOut_->setChecked(initial.strikeOut);
    underline_->setChecked(initial.underline);
    updateSample();
    familyEdit_->setFocus();
    // The dialog is fixed at the size its finished layout asks for and cannot be resized.
    setFixedSize(sizeHint());
}

// The last entry carries no colour data: choosing it opens a colour dialog. An invalid starting
// colour falls back to black.
void FontChooser::fillColors(const QColor& initial) {
    for (const NamedColor& c : kColors) {
        const QColor color(c.rgb);
        color_->addItem(swatch(color), QString::fromUtf8(c.name), color);
    }
    color_->addItem(QStringLiteral("其他颜色..."));
    selectColor(initial.isValid() ? initial : QColor(Qt::black));
}

void FontChooser::selectColor(const QColor& color) {
    // The last entry is left out of the search, since it holds no colour.
    const int others = color_->count() - 1;
    for (int i = 0; i < others; ++i) {
        // rgb() drops alpha, so colours that differ only in transparency match the same entry.
        if (color_->itemData(i).value<QColor>().rgb() == color.rgb()) {
            color_->setCurrentIndex(i);
            lastColorIndex_ = i;
            updateSample();
            return;
        }
    }
    // A colour of one's own stands first, under one name, replaced by the next one.
    if (color_->itemData(0, kOwnColorRole).toBool()) {
        color_->setItemData(0, color);
        color_->setItemIcon(0, swatch(color));
    } else {
        color_->insertItem(0, swatch(color), QStringLiteral("自定义颜色"), color);
        color_->setItemData(0, true, kOwnColorRole);
    }
    color_->setCurrentIndex(0);
    lastColorIndex_ = 0;
    updateSample();
}

void FontChooser::onColorActivated(int index) {
    // Any entry but the last simply becomes the colour in force.
    if (index != color_->count() - 1) {
        lastColorIndex_ = index;
        updateSample();
        return;
    }
    // Read before the dialog opens, because the box now shows the last entry, which holds no
    // colour.
    const QColor current = color_->itemData(lastColorIndex_).value<QColor>();
    const QColor chosen = QColorDialog::getColor(current, this, QStringLiteral("颜色"));
    // When the colour dialog is cancelled it returns an invalid colour, and the box goes back to
    // the colour in force rather than staying on the last entry.
    if (chosen.isValid())
        selectColor(chosen);
    else
        color_->setCurrentIndex(lastColorIndex_);
}

void FontChooser::showFamily(const QString& typed) {
    // Empty text leaves the list where it is.
    if (typed.isEmpty()) return;
    // The first face that starts with what was typed; an exact name wins.
    QList<QListWidgetItem*> found = familyList_->findItems(typed, Qt::MatchFixedString);
    // Both searches ignore case and take the first hit in list order: typing "noto s" with no face
    // of exactly that name selects the first face starting with it.
    if (found.isEmpty()) found = familyList_->findItems(typed, Qt::MatchStartsWith);
    if (found.isEmpty()) return;
    // The flag is seen by the list's handler because currentTextChanged is delivered at once,
    // inside setCurrentItem.
    followingEdit_ = true;
    familyList_->setCurrentItem(found.first());
    followingEdit_ = false;
    familyList_->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
}

void FontChooser::showSize() {
    const std::optional<double> size = typedSize();
    QList<QListWidgetItem*> found;
    // An unparsable or out-of-range size searches nothing, so the current row is cleared.
    if (size) found = sizeList_->findItems(sizeText(*size), Qt::MatchExactly);
    followingEdit_ = true;
    sizeList_->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    followingEdit_ = false;
    if (!found.isEmpty()) sizeList_->scrollToItem(found.first());
    // This call is still needed when the current row does not change and so no list signal fires,
    // as when one unlisted size is typed over another.
    updateSample();
}

std::optional<double> FontChooser::typedSize() const {
    bool ok = false;
    // Text that does not parse sets ok to false; the range check below includes both bounds.
    const double size = sizeEdit_->text().trimmed().toDouble(&ok);
    if (!ok || size < settings::kMinFontSize || size > settings::kMaxFontSize) return std::nullopt;
    return size;
}

FontChoice FontChooser::choice() const {
    FontChoice c;
    const QListWidgetItem* family = familyList_->currentItem();
    // When a row is current its name is used, so a prefix that was typed yields the full face name
    // it matched.
    c.family = family ? family->text() : familyEdit_->text().trimmed();
    // A missing or out-of-range size is reported as 0.
    c.pointSize = typedSize().value_or(0);
    // With no current row (-1) the style is neither bold nor italic.
    const int style = styleList_->currentRow();
    c.bold = style == Bold || style == BoldItalic;
    c.italic = style == Italic || style == BoldItalic;
    c.strikeOut = strikeOut_->isChecked();
    c.underline = underline_->isChecked();
    // The colour comes from lastColorIndex_ rather than the box's current index, which shows the
    // last entry while the colour dialog is open.
    c.color = color_->itemData(lastColorIndex_).value<QColor>();
    return c;
}

void FontChooser::updateSample() {
    const FontChoice c = choice();
    QFont font(c.family);
    // A size of 0 leaves the font at its default size.
    if (c.pointSize > 0) font.setPointSizeF(c.pointSize);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setStrikeOut(c.strikeOut);
    font.setUnderline(c.underline);
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    // A QLabel draws its text in the WindowText colour, so the chosen colour shows there.
    palette.setColor(QPalette::WindowText, c.color);
    sample_->setPalette(palette);
}

void FontChooser::accept() {
    const QString typed = familyEdit_->text().trimmed();
    // The typed face must name a listed face whole, ignoring case; a prefix that only moved the
    // list is not enough.
    const QList<QListWidgetItem*> family = familyList_->findItems(typed, Qt::MatchFixedString);
    if (family.isEmpty()) {
        QMessageBox::information(
            this, windowTitle(),
            QStringLiteral("没有该名称的字体。\n请从字体列表中选择一种字体。"));
        // The dialog stays open with the faulty text selected, so typing replaces it.
        familyEdit_->setFocus();
        familyEdit_->selectAll();
        return;
    }
    // choice() then reports the listed spelling of the typed face, not a row that a prefix had
    // selected earlier.
    familyList_->setCurrentItem(family.first());
    if (!typedSize()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("大小必须是 %1 到 %2 之间的数字。")
                                     .arg(settings::kMinFontSize)
                                     .arg(settings::kMaxFontSize));
        sizeEdit_->setFocus();
        sizeEdit_->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace kelvo::platform
