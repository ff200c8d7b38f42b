#include "MainLayout.h"

#include "core/exercise/ExerciseState.h"
#include "core/settings/Settings.h"
#include "core/window/WindowLayout.h"
#include "exercise/ExerciseView.h"
#include "ime/ImeStatusBar.h"
#include "keyboard/KeyboardPane.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSize>

namespace kelvo::shell {

using platform::toPixels;
using platform::toTwips;

namespace {

window::Arrangement arrangementOf(exercise::Kind kind) {
    switch (kind) {
    case exercise::Kind::Characters:
    case exercise::Kind::Phrases: return window::Arrangement::Items;
    case exercise::Kind::Article: return window::Arrangement::Article;
    case exercise::Kind::FreeInput: return window::Arrangement::FreeInput;
    case exercise::Kind::None: break;
    }
    return window::Arrangement::NoExercise;
}

int twipsOf(int pixels) {
    return static_cast<int>(toTwips(pixels));
}

} // namespace

int MainLayout::lineHeightTwips() const {
    const settings::FontStyle* tallest = &p_.settings.FontStyles[0];
    for (const settings::FontStyle& style : p_.settings.FontStyles)
        if (style.Size > tallest->Size) tallest = &style;
    QFont font(platform::toQString(tallest->Name));
    if (tallest->Size > 0) font.setPointSize(tallest->Size);
    font.setBold(tallest->Bold);
    const platform::RichTextBox& box = p_.exercise.TextDisp();
    const int margin = static_cast<int>(box.document()->documentMargin());
    return twipsOf(QFontMetrics(font).lineSpacing() + 2 * (box.frameWidth() + margin));
}

void MainLayout::Relayout() {
    QMainWindow& window = p_.window;
    // Before the window is first shown its client area has no size yet: the window's
    // own layout gives it one, so that the window maps once, at the size it needs.
    if (!window.isVisible() && window.layout()) window.layout()->activate();
    exercise::BigDisplayPane& bigDisplay = p_.exercise.bigDisplay();
    exercise::ProgressPane& progress = p_.exercise.progress();
    window::LayoutInput in;
    in.state = window.isMinimized()   ? window::WindowState::Minimised
               : window.isMaximized() ? window::WindowState::Maximised
                                      : window::WindowState::Normal;
    in.width = twipsOf(window.width());
    in.height = twipsOf(window.height());
    in.clientWidth = twipsOf(p_.client.width());
    in.clientHeight = twipsOf(p_.client.height());
    in.keyboardShown = p_.keyboardItem.isChecked();
    in.picKeyWidth = p_.keyboard.pictureWidthTwips();
    in.helpKeyHeight = p_.keyboard.heightTwips();
    in.stateHeight = progress.heightTwips();
    in.imeHeight = p_.imeBar.heightTwips();
    in.bigDispHeight = bigDisplay.heightTwips();
    in.arrangement = arrangementOf(p_.state.WriteMode);
    in.lineHeight = in.arrangement == window::Arrangement::NoExercise ? 0 : lineHeightTwips();
    const window::LayoutResult r = window::layOut(in);
    if (r.skipped) return;

    // A minimum size keeps the window from being dragged below what its content needs;
    // a window already below it is widened at once.
    window.setMinimumWidth(r.minimumWidth > 0 ? toPixels(r.minimumWidth) : 0);
    if (r.newWidth > 0 || r.newHeight > 0) {
        const QSize before = p_.client.size();
        window.resize(r.newWidth > 0 ? toPixels(r.newWidth) : window.width(),
                      r.newHeight > 0 ? toPixels(r.newHeight) : window.height());
        // The window took its new size at once (its own re-layout may already have run
        // nested inside the resize): what was worked out above is for the old size, so
        // the panes are laid out again for the size it has now. A size that arrives
        // later brings its own re-layout. The depth bounds a window that never takes
        // the size asked.
        if (p_.client.size() != before && depth_ < kMaxDepth) {
            ++depth_;
            Relayout();
            --depth_;
            return;
        }
    }

    // Docked panes: the keyboard at the top; from the bottom up the progress pane,
    // the big-character row and the input-method bar.
    const int clientWidth = p_.client.width();
    const int clientHeight = p_.client.height();
    p_.keyboard.setGeometry(0, 0, clientWidth, toPixels(in.helpKeyHeight));
    int bottom = clientHeight;
    for (platform::DockedPane* pane : {static_cast<platform::DockedPane*>(&progress),
                                       static_cast<platform::DockedPane*>(&bigDisplay),
                                       static_cast<platform::DockedPane*>(&p_.imeBar)}) {
        const int h = toPixels(pane->heightTwips());
        pane->setGeometry(0, bottom - h, clientWidth, h);
        pane->setVisible(h > 0);
        bottom -= h;
    }
    p_.exercise.place(r);
    p_.ImgMain.setGeometry(0, 0, clientWidth, clientHeight);
}

} // namespace kelvo::shell
