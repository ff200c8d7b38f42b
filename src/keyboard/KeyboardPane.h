#pragma once
// The on-screen keyboard pane at the top of the window: the layouts of the KeyBoard
// folder listed in the keyboard menu, the pane built from the chosen one, the
// outline of a held key, and the hint marks of the keys of a code.

#include "core/exercise/FingeringDrill.h"
#include "core/exercise/KeyMarks.h"
#include "core/keyboard/KeyNames.h"
#include "core/keyboard/KeyboardLayout.h"
#include "core/settings/Settings.h"
#include "platform/DockedPane.h"

#include <QColor>
#include <QString>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace kelvo::platform {
class MenuItemArray;
}

namespace kelvo::keyboard {

class FingerLegend;
class KeyPicture;

// The keyboard's own menu; the pane makes it and is its only writer, the window
// places it.
struct KeyboardMenuItems {
    QMenu* MnuKey;                       // "选择键盘(&K)"
    platform::MenuItemArray* MnuKeyName; //   a layout each
};

class KeyboardPane : public platform::DockedPane, public exercise::KeyMarks {
    Q_OBJECT
public:
    // `paneItem`: "键盘窗口(&K)" (F2), shown once a layout exists; `openPane` runs its
    // command, which ticks it and opens the pane.
    // `layoutFolders`: the folders whose KeyBoard/ is read, the first winning.
    KeyboardPane(QWidget* parent, std::vector<std::filesystem::path> layoutFolders,
                 QAction& paneItem, std::function<void()> openPane);

    const KeyboardMenuItems& menuItems() const { return items_; }
    // A speed test keeps the layout it starts with.
    void lockLayoutChoice(bool locked);

    // The command of "键盘窗口(&K)" (F2): the pane is the picture and a margin when
    // ticked, nothing otherwise.
    void setOpen(bool ticked);
    // Start-up collapses the pane, whatever its item says.
    void collapse() { setHeightTwips(0); }
    int pictureWidthTwips() const;

    // Finds the layouts and lists them in the keyboard menu (start-up).
    void LoadAllKey();
    // The command of MnuKeyName(i): selects layout i and builds the pane.
    void select(int index);
    // At every load of an input method: the first layout whose name occurs in the
    // method's name; else the built one stays, or the first is built when none is.
    void selectLayoutFor(const std::u16string& imeName);
    int layoutLast() const { return static_cast<int>(layouts_.size()) - 1; }
    int layoutCurrent() const { return current_; }

    // 手指分区: the keys tinted by finger and a legend under them, on a layout that says
    // its keys' fingers.
    void setFingerZones(bool shown);
    bool fingerZonesShown() const;
    FingerLegend& legend() { return *legend_; }

    // 智能指法: the keys not yet in the drill greyed, and a line under the keyboard saying
    // which keys are in, how close each is to the target and which comes next. None:
    // the keyboard as it was.
    void showDrill(const std::optional<exercise::DrillState>& drill);
    QLabel& drillNote() { return *drillNote_; }
    // The look's picture of the layout, when one is drawn for it.
    void setLook(settings::Look look);

    // The key-press outline, from the window's key preview.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void releaseAll();
    // A desktop input method changed its text: it kept the keys it took, their releases
    // too, so only the modifiers the keyboard still holds stay outlined.
    void inputMethodChanged();
    // How often an outlined modifier is checked against the keyboard: a release another
    // program took (an input method's shortcut) never comes as an event.
    static constexpr int kModifierCheckMillis = 250;

    // The hint marks the exercise checks set.
    int CharKeyIndex(int code) const override;
    void markKey(int key, int n) override;
    void unmarkKey(int key) override;
    keyboard::Finger fingerOfKey(int key) const override;

    KeyPicture& picture() { return *PicKey; }

    // Room the rest of the window needs below the keyboard, in pixels: a picture that
    // leaves less of the screen is refused, so that the window stays on it.
    static constexpr int kRoomBelowPixels = 320;
    // The drill's line under the keyboard.
    static constexpr int kNoteHeightPixels = 22;

signals:
    // A layout cannot be shown, for the learner: why, once per layout.
    void refused(const QString& why);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Builds the pane from layouts_[current_]; false when a step failed.
    bool LoadKeyBoard();
    void placePicture();
    // The pane's height when open: the picture, the legend when shown, a margin.
    int openHeightTwips() const;
    void showZones();
    // Releases the outlined modifiers the keyboard no longer holds; stops checking once
    // none is outlined.
    void checkModifiers();
    // The look's picture and background; `lightShown`: the light picture was just built.
    void showLookPicture(bool lightShown);

    std::vector<std::filesystem::path> layoutFolders_;
    KeyboardMenuItems items_;
    QAction& paneItem_;
    std::function<void()> openPane_;
    std::vector<LayoutFile> layouts_;
    int current_ = -1; // LayoutCurrent
    KeyPicture* PicKey;
    FingerLegend* legend_;
    QLabel* drillNote_;
    bool zonesWanted_ = false;
    int nextKey_ = -1; // the key the first hint number marks
    settings::Look look_ = settings::Look::Light;
    QColor layoutBack_;                 // the layout's own background colour
    std::set<std::u16string> reported_; // failures told to the log, once each
    QTimer* modifierCheck_;             // runs while a modifier is outlined
};

} // namespace kelvo::keyboard
