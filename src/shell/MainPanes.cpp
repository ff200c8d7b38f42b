/*
 * Creates every child of the main window's client area and sets its object and accessible names,
 * fonts, colours and the positions that stay fixed. The keyboard pane and both text boxes start
 * hidden. Positions and sizes are written in twips and turned into pixels with toPixels. The sizes
 * of the docked panes themselves are not set here. The window image is created first and lowered
 * last, so it stays behind every pane.
 */
#include "MainPanes.h"

#include "exercise/StatisticsFrame.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kelvo::shell {
namespace {

// Sets the object name and the accessible name and returns the same pointer, so a widget can be
// created, named and stored in one expression.
template <typename W> W* named(W* widget, const char* name, const char* accessible) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setAccessibleName(QString::fromUtf8(accessible));
    return widget;
}

// Labels and buttons whose text changes: a screen reader reads the text as the name,
// and what the control is as its description.
template <typename W> W* described(W* widget, const char* name, const char* description) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setAccessibleDescription(QString::fromUtf8(description));
    return widget;
}

} // namespace

MainPanes::MainPanes(QWidget* clientArea) : client(clientArea) {
    using platform::toPixels;
    ImgMain = named(new QLabel(client), "ImgMain", "窗口图片");
    ImgMain->setScaledContents(true);

    PicHelpKey = named(new QWidget(client), "PicHelpKey", "键盘窗口");
    PicHelpKey->setAutoFillBackground(true);
    PicHelpKey->setAttribute(Qt::WA_TransparentForMouseEvents);
    PicHelpKey->hide();
    PicKey = named(new QLabel(PicHelpKey), "PicKey", "键盘");

    TextDisp = named(new platform::RichTextBox(client), "TextDisp", "示范文本");
    TextDisp->setReadOnly(true);
    TextDisp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The marker is the selection; it must show while the learner types elsewhere.
    QPalette marker = TextDisp->palette();
    // A widget without focus draws with the Inactive colour group. Copying the Active highlight
    // colours into it keeps the marker looking the same while the input line has the focus.
    marker.setColor(QPalette::Inactive, QPalette::Highlight,
                    marker.color(QPalette::Active, QPalette::Highlight));
    marker.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    marker.color(QPalette::Active, QPalette::HighlightedText));
    TextDisp->setPalette(marker);
    TextDisp->hide();
    TextInput = named(new platform::RichTextBox(client), "TextInput", "输入行");
    TextInput->hide();

    PicIME = named(new QWidget(client), "PicIME", "输入法状态栏");
    PicIME->setAutoFillBackground(true);
    CmdIME = described(new QPushButton(PicIME), "CmdIME", "输入码");
    // Clicking the code button leaves the focus where the learner is typing.
    CmdIME->setFocusPolicy(Qt::NoFocus);
    CmdIME->setGeometry(0, 0, toPixels(1335), toPixels(315));
    LblDisIME = described(new QLabel(PicIME), "LblDisIME", "候选字");
    // The candidate line starts 4 pixels to the right of the button's 1335-twip width.
    LblDisIME->move(toPixels(1335) + 4, 0);

    PicBigDisp = named(new QWidget(client), "PicBigDisp", "当前字");
    PicBigDisp->setAutoFillBackground(true);
    QFont kai(QStringLiteral("楷体_GB2312"));
    kai.setPointSizeF(24);
    kai.setBold(true);
    // The shadow label is created first, so the item label made after it is drawn above it. Both
    // have translucent backgrounds. The shadow sits 30 by 20 twips down and to the right in the
    // Mid colour, beneath the item drawn in the Highlight colour.
    LblDisp[0] = described(new QLabel(PicBigDisp), "LblDisp(0)", "当前字阴影");
    LblDisp[1] = described(new QLabel(PicBigDisp), "LblDisp(1)", "当前字");
    for (QLabel* label : LblDisp) {
        label->setFont(kai);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    LblDisp[0]->setForegroundRole(QPalette::Mid);
    LblDisp[1]->setForegroundRole(QPalette::Highlight);
    LblDisp[0]->move(toPixels(30), toPixels(20));
    LblDisp[1]->move(0, 0);
    Label4 = named(new QLabel(QString::fromUtf8("中英文切换:F4"), PicBigDisp), "Label4",
                   "中英文切换:F4");
    Label4->move(toPixels(100), toPixels(50));
    Label4->adjustSize();
    // Raised so that the hint is drawn above both item labels.
    Label4->raise();

    PicState = named(new QWidget(client), "PicState", "进度栏");
    PicState->setAutoFillBackground(true);
    Frame2 = named(new exercise::StatisticsFrame(PicState), "Frame2", "速度统计");
    // frame2Width's default member initializer has already run before the constructor body, so
    // this uses 6100 twips.
    Frame2->setGeometry(0, toPixels(60), toPixels(frame2Width),
                        toPixels(exercise::StatisticsFrame::kHeightTwips));
    Frame3 = named(new QFrame(PicState), "Frame3", "计数");
    Frame3->setFrameShape(QFrame::StyledPanel);
    Frame3->setAutoFillBackground(true);
    Frame3->setGeometry(toPixels(60), toPixels(60), toPixels(1700), toPixels(1500));
    // Both counter labels use the frame's font.
    const QFont counts = Frame3->font();
    auto* names =
        named(new QLabel(QString::fromUtf8("打字时间:\n\n正确字数:\n\n错误字数:"), Frame3),
              "Label1", "计数名称");
    names->setFont(counts);
    names->move(toPixels(90), toPixels(150));
    names->adjustSize();
    LblStatus =
        described(new QLabel(QStringLiteral("0:0\n\n 0\n\n 0"), Frame3), "LblStatus", "时间与字数");
    LblStatus->setFont(counts);
    // The values label starts 60 twips right of the names label's right edge and takes its height.
    // Its three lines, spaced by the same blank lines, therefore sit level with the three names.
    LblStatus->move(names->x() + names->width() + toPixels(60), toPixels(150));
    LblStatus->resize(toPixels(600), names->height());

    ImgMain->lower();
}

} // namespace kelvo::shell
