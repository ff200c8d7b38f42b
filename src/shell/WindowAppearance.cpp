/*
 * Applies the window image and the four background colours, taking the stored colours and the
 * current look from the shared settings. LoadGUI does the image search, all four colours and the
 * collapsing of three panes, in that order. reapplyColors first lets the exercise view follow the
 * palette, then sends all four colours out again.
 */
#include "WindowAppearance.h"

#include "core/settings/Looks.h"
#include "core/settings/Settings.h"
#include "exercise/ExerciseView.h"
#include "ime/ImeStatusBar.h"
#include "keyboard/KeyboardPane.h"
#include "platform/Pictures.h"
#include "platform/SystemColors.h"

#include <QDir>
#include <QLabel>

namespace kelvo::shell {

namespace {
// The values are cast to settings::BackColorIndex and used to index BackColors, so they must keep
// that order.
enum BackColorIndex { WindowColor = 0, ModelColor = 1, InputColor = 2, ProgressColor = 3 };
}

WindowAppearance::WindowAppearance(AppearanceParts parts, const settings::SharedSettings& settings,
                                   QString programFolder)
    : p_(parts), settings_(settings), programFolder_(std::move(programFolder)) {}

void WindowAppearance::LoadGUI() {
    loadWindowImage();
    for (int i = WindowColor; i <= ProgressColor; ++i)
        SetBackColor(i);
    p_.keyboard.collapse();
    p_.imeBar.setOpen(0);
    p_.exercise.bigDisplay().setOpen(false);
}

void WindowAppearance::loadWindowImage() {
    // Each found file replaces the one before: JPEG wins over GIF over BMP.
    for (const char* name : {"WinImage.bmp", "WinImage.gif", "WinImage.jpg"}) {
        // All three names are tried. A later file that loads replaces the pixmap, and hasImage_
        // stays true once any file has loaded.
        if (auto picture =
                platform::loadPicture(QDir(programFolder_).filePath(QString::fromLatin1(name)))) {
            p_.ImgMain.setPixmap(*picture);
            hasImage_ = true;
        }
    }
}

void WindowAppearance::reapplyColors() {
    p_.exercise.followPalette();
    for (int i = WindowColor; i <= ProgressColor; ++i)
        SetBackColor(i);
}

void WindowAppearance::SetBackColor(int index) {
    if (index < WindowColor || index > ProgressColor) return;
    const QColor color = platform::colorFromValue(
        settings::backColor(static_cast<settings::BackColorIndex>(index),
                            settings_.BackColors[static_cast<std::size_t>(index)], settings_.look));
    // The window colour goes to the client area and also to the big-character row and the
    // input-method bar. Each other colour has one target.
    switch (index) {
    case WindowColor:
        platform::paintBackground(&p_.client, color);
        p_.exercise.bigDisplay().setBackground(color);
        p_.imeBar.setBackground(color);
        break;
    case ModelColor: p_.exercise.setModelColor(color); break;
    case InputColor: p_.exercise.setInputColor(color); break;
    case ProgressColor: p_.exercise.progress().setPaneColor(color); break;
    }
}

} // namespace kelvo::shell
