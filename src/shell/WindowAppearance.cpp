#include "WindowAppearance.h"

#include "MainPanes.h"
#include "core/settings/Settings.h"
#include "exercise/StatisticsFrame.h"
#include "platform/Pictures.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

namespace kelvo::shell {
namespace {

void paintBackground(QWidget* widget, const QColor& color,
                     QPalette::ColorRole role = QPalette::Window) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

WindowAppearance::WindowAppearance(QMainWindow& window, MainPanes& panes,
                                   const settings::SharedSettings& settings, QString programFolder)
    : window_(window), panes_(panes), settings_(settings),
      programFolder_(std::move(programFolder)) {}

void WindowAppearance::LoadGUI() {
    loadWindowImage();
    for (int i = 0; i < 4; ++i)
        SetBackColor(i);
    panes_.helpKeyHeight = 0;
    panes_.imeHeight = 0;
    panes_.bigDispHeight = 0;
}

void WindowAppearance::loadWindowImage() {
    // Each found file replaces the one before: JPEG wins over GIF over BMP.
    for (const char* name : {"WinImage.bmp", "WinImage.gif", "WinImage.jpg"}) {
        if (auto picture =
                platform::loadPicture(QDir(programFolder_).filePath(QString::fromLatin1(name)))) {
            panes_.ImgMain->setPixmap(*picture);
            hasImage_ = true;
        }
    }
    panes_.ImgMain->setVisible(hasImage_);
}

void WindowAppearance::SetBackColor(int index) {
    if (index < 0 || index > 3) return;
    const QColor color =
        platform::colorFromValue(settings_.BackColors[static_cast<std::size_t>(index)]);
    switch (index) {
    case 0:
        paintBackground(panes_.client, color);
        paintBackground(panes_.PicBigDisp, color);
        paintBackground(panes_.PicIME, color);
        break;
    case 1: paintBackground(panes_.TextDisp, color, QPalette::Base); break;
    case 2: paintBackground(panes_.TextInput, color, QPalette::Base); break;
    case 3:
        paintBackground(panes_.Frame3, color);
        paintBackground(panes_.Frame2, color);
        paintBackground(panes_.PicState, color);
        break;
    }
}

} // namespace kelvo::shell
