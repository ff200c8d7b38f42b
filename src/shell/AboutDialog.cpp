/*
 * Builds the about dialog as one vertical column: banner, description, contact link, grey rule and
 * a read-only text, in a fixed-size window whose background follows the active look.
 * contactAddress is the single source of the address, shown in the link and appended to the end of
 * the text, so the two cannot differ.
 */
#include "AboutDialog.h"

#include "platform/AppLook.h"
#include "platform/Desktop.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kelvo::shell {

namespace {
constexpr QRgb kBannerBlue = 0x1f5fa8;
} // namespace

const char* AboutDialog::contactAddress() {
    return "kelvo@users.noreply.example.org";
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 Kelvo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // On paper: white in the light look, the look's own field colour in the others,
    // with the look's text on it.
    setAutoFillBackground(true);
    // setAutoFillBackground above is what makes the dialog paint its Window role at all. The
    // palette is then copied with Window taken from Base and WindowText from Text, and the child
    // labels inherit these paper colours.
    QPalette paper = palette();
    paper.setColor(QPalette::Window, paper.color(QPalette::Base));
    paper.setColor(QPalette::WindowText, paper.color(QPalette::Text));
    setPalette(paper);

    auto* banner = new QLabel(QStringLiteral("Kelvo 中文打字练习"), this);
    banner->setObjectName(QStringLiteral("Banner"));
    QFont bannerFont(QStringLiteral("楷体_GB2312"));
    bannerFont.setPointSize(28);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    banner->setAlignment(Qt::AlignCenter);
    // The banner colour is worked out against the paper palette's Window colour, so this must stay
    // after that palette is built.
    banner->setStyleSheet(
        QStringLiteral("color:%1; padding:12px;")
            .arg(
                platform::readableText(QColor(kBannerBlue), paper.color(QPalette::Window)).name()));

    auto* description = new QLabel(QStringLiteral("描述：中文打字学习软件"), this);
    // Both %1 markers are filled by the one arg(), so the mailto target and the visible text are
    // the same address.
    auto* contact = new QLabel(
        QStringLiteral("E.Mail：<a href=\"mailto:%1\">%1</a>").arg(QLatin1String(contactAddress())),
        this);
    contact->setObjectName(QStringLiteral("Contact"));
    // These flags let both a click and the keyboard activate the link. Activation emits
    // linkActivated, and the connection below hands the mailto link to the desktop.
    contact->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(contact, &QLabel::linkActivated, this,
            [](const QString& link) { platform::openWithDesktop(link); });

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:gray;"));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setAccessibleName(QStringLiteral("说明"));
    // Tab moves focus out of the text instead of being taken by it, so a keyboard user can leave
    // it.
    text->setTabChangesFocus(true);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont song(QStringLiteral("宋体"));
    song.setPointSizeF(10.5);
    text->setFont(song);
    text->setPlainText(
        QString::fromUtf8("Kelvo 是一个中文打字练习软件。\n\n"
                          "它可以做单字练习、词组练习、文章对照录入、自由录入和速度测试，"
                          "测试成绩可以保存、查看和导出。\n\n"
                          "它自带五笔字型和全拼等常用输入法的练习，也可以练习任何按定义文件格式"
                          "放入 IME 文件夹的输入法；打错时会提示正确的编码。\n\n"
                          "练习建议：\n"
                          "  · 先熟练二级简码和二字词组，这是提高速度最快的路。\n"
                          "  · 保持正确的坐姿和手型，手指放在基准键上。\n"
                          "  · 眼睛看稿，不看键盘；让眼睛走在手的前面。\n\n"
                          "联系我们：") +
        QLatin1String(contactAddress()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(description);
    layout->addWidget(contact);
    layout->addWidget(line);
    layout->addWidget(text);
    // The fixed size, together with the fixed-size hint in the window flags, keeps the dialog from
    // being resized. The text's always-shown scroll bar takes whatever does not fit.
    setFixedSize(420, 360);
}

} // namespace kelvo::shell
