/*
 * Builds the area-position code lookup dialog as a fixed-size grid of an icon, an explanation, an
 * input box and a read-only result box. Each change of the input box's text runs Qwm_Qurry, which
 * passes the whole text through lookup::Qwm_Qurry and replaces the result box's text. So setInput
 * fills both boxes before it returns, and result reads the last lookup. showModal centres the
 * dialog on its owner before running it.
 */
#include "FrmArea.h"

#include "core/lookup/AreaCode.h"
#include "platform/KeyHandling.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvo::lookup {

namespace {

// Both boxes share this font size and fixed size in pixels.
constexpr double kBoxPointSize = 10.5;
constexpr int kBoxWidth = 400, kBoxHeight = 90;

// Gives both boxes one look. The vertical scroll bar always shows, the text is drawn in the
// palette's highlight colour, and the size is fixed at kBoxWidth × kBoxHeight.
QPlainTextEdit* textBox(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus to the next widget instead of typing a tab character into the box.
    box->setTabChangesFocus(true);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kBoxPointSize);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::Highlight));
    box->setPalette(palette);
    box->setFixedSize(kBoxWidth, kBoxHeight);
    return box;
}

} // namespace

FrmArea::FrmArea(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FrmArea"));
    setWindowTitle(QStringLiteral("Kelvo--汉字区位码查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The owner's icon when it has one; otherwise the style's information icon, so a dialog
    // without an owner still shows a picture.
    const QIcon icon = owner && !owner->windowIcon().isNull()
                           ? owner->windowIcon()
                           : style()->standardIcon(QStyle::SP_MessageBoxInformation);
    Image1->setPixmap(icon.pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    // The spaces pad the first line so that "出" starts the second: the label is as
    // wide as the text before them.
    const QString firstLine =
        QStringLiteral("说明：利用“Kelvo”自带的汉字区位码查询组件，可以快速地查询");
    auto* Label3 = new QLabel(firstLine + QStringLiteral("       出你所输入汉字的区位码！"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setFixedWidth(Label3->fontMetrics().horizontalAdvance(firstLine) + 2);
    auto* Label1 = new QLabel(QStringLiteral("请在此输入汉字："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1_ = textBox(this, "Text1", QStringLiteral("请在此输入汉字"));
    Label1->setBuddy(Text1_);
    auto* Label2 = new QLabel(QStringLiteral("查询结果："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2_ = textBox(this, "Text2", QStringLiteral("查询结果"));
    Text2_->setReadOnly(true);
    Label2->setBuddy(Text2_);

    // Row 0 holds the icon and the explanation; each later row spans both columns, and only the
    // explanation's column stretches.
    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0);
    layout->addWidget(Label3, 0, 1);
    layout->addWidget(Label1, 1, 0, 1, 2);
    layout->addWidget(Text1_, 2, 0, 1, 2);
    layout->addWidget(Label2, 3, 0, 1, 2);
    layout->addWidget(Text2_, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // setPlainText in setInput fires textChanged too, which is why the result is ready as soon as
    // setInput returns.
    connect(Text1_, &QPlainTextEdit::textChanged, this, &FrmArea::Qwm_Qurry);
    // This runs after every widget is laid out, so the dialog keeps the layout's natural size and
    // cannot be resized.
    setFixedSize(sizeHint());
}

void FrmArea::Qwm_Qurry() {
    // The text goes through UTF-16 to the core lookup and comes back as a QString, replacing the
    // whole result.
    Text2_->setPlainText(
        platform::toQString(lookup::Qwm_Qurry(platform::toU16(Text1_->toPlainText()))));
}

void FrmArea::setInput(const QString& text) {
    Text1_->setPlainText(text);
}

QString FrmArea::result() const {
    return Text2_->toPlainText();
}

void FrmArea::showModal() {
    // Puts the dialog's centre on the owner's centre. With an owner at (100,100) of size 800×600,
    // the centre is (499,399); a 420×300 dialog has rect().center() (209,149), so it moves to
    // (290,250).
    if (const QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
    Text1_->setFocus();
    platform::runModal(*this);
}

} // namespace kelvo::lookup
