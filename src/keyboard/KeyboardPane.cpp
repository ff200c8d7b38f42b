/*
 * Runs the docked keyboard pane: the key picture, with a finger legend under it and a drill note
 * under that, plus a menu of the layouts found in the layout folders. LoadAllKey fills the menu.
 * select ticks a layout and calls LoadKeyBoard, which reads the layout file, hands its keys to the
 * picture, loads the picture and checks that it fits the screen, then applies the look, sizes the
 * pane and emits heightChanged. Failures are logged or announced once per file and cause through
 * reported_. Key events become press outlines, a timer polls held modifiers, and markKey and
 * unmarkKey track the next key whose finger the legend shows.
 */
#include "KeyboardPane.h"

#include "FingerLegend.h"
#include "KeyPicture.h"
#include "core/keyboard/KeyNames.h"
#include "core/profile/ProfileFile.h"
#include "core/window/WindowLayout.h"
#include "platform/Desktop.h"
#include "platform/MenuBuilding.h"
#include "platform/MenuItemArray.h"
#include "platform/Pictures.h"
#include "platform/QtKeyEvents.h"
#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <cmath>

Q_LOGGING_CATEGORY(lcKeyboard, "kelvo.keyboard")

namespace kelvo::keyboard {

using platform::toPixels;
using platform::toTwips;

namespace {

// The busy pointer for as long as a build runs, however it ends.
class Busy {
public:
    // The pointer is set and cleared as a pair, so every early return in LoadKeyBoard clears it
    // again.
    Busy() { platform::setBusyPointer(true); }
    ~Busy() { platform::setBusyPointer(false); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

const char* describe(LayoutFailure failure) {
    // None gives an empty string, since a complete read logs nothing.
    switch (failure) {
    case LayoutFailure::BadValue: return "is empty or no number";
    case LayoutFailure::NegativeKeyTotal: return "is below 0";
    case LayoutFailure::BadIndex: return "is no key index of 1 to 32767";
    case LayoutFailure::DuplicateIndex: return "is the index of an earlier key";
    case LayoutFailure::BadShape: return "is no shape of 0 to 5";
    case LayoutFailure::BadSize: return "is an outline width below 1 or a size below 0";
    case LayoutFailure::None: break;
    }
    return "";
}

// "智能指法：F J D K S ｜ 未达标：D 67%  S 40% ｜ 下一个：L"
QString drillText(const exercise::DrillState& drill) {
    // For drill keys F (mastered) and D at progress 0.666, with L next: both names are listed, D
    // alone is short at 66.6, which rounds to 67%, and the text ends with L.
    QStringList in, short_;
    for (const exercise::DrillKey& key : drill.in) {
        const QString name = platform::toQString(keyboard::keyName(key.key));
        in << name;
        if (!key.mastered())
            short_ << QStringLiteral("%1 %2%").arg(name).arg(std::lround(key.progress * 100));
    }
    QString text = QStringLiteral("智能指法：%1").arg(in.join(QLatin1Char(' ')));
    if (!short_.isEmpty())
        text += QStringLiteral(" ｜ 未达标：") + short_.join(QStringLiteral("  "));
    // With no next key, the text ends with the all-added phrase instead.
    text += drill.next ? QStringLiteral(" ｜ 下一个：") +
                             platform::toQString(keyboard::keyName(drill.next->key))
                       : QStringLiteral(" ｜ 所有键都已加入");
    return text;
}

} // namespace

KeyboardPane::KeyboardPane(QWidget* parent, std::vector<std::filesystem::path> layoutFolders,
                           QAction& paneItem, std::function<void()> openPane)
    : DockedPane(parent), layoutFolders_(std::move(layoutFolders)), paneItem_(paneItem),
      openPane_(std::move(openPane)) {
    // The layout menu stays hidden, and the pane hidden and deaf to the mouse, until LoadAllKey
    // finds a layout and a picture loads.
    items_.MnuKey = platform::newMenu(this, "MnuKey", "选择键盘(&K)");
    platform::addSeparator(items_.MnuKey, "keyline");
    items_.MnuKeyName =
        new platform::MenuItemArray(items_.MnuKey, QStringLiteral("MnuKeyName"), items_.MnuKey);
    platform::setMenuShown(items_.MnuKey, false);
    setObjectName(QStringLiteral("PicHelpKey"));
    setAccessibleName(QStringLiteral("键盘窗口"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    PicKey = new KeyPicture(this);
    legend_ = new FingerLegend(this);
    legend_->hide();
    drillNote_ = new QLabel(this);
    drillNote_->setObjectName(QStringLiteral("lblDrill"));
    drillNote_->setFixedHeight(kNoteHeightPixels);
    drillNote_->setIndent(4);
    drillNote_->hide();
    modifierCheck_ = new QTimer(this);
    modifierCheck_->setInterval(kModifierCheckMillis);
    connect(modifierCheck_, &QTimer::timeout, this, &KeyboardPane::checkModifiers);
    connect(items_.MnuKeyName, &platform::MenuItemArray::triggered, this, [this](int i) {
        // The menu flips a check mark by itself; the ticks are the command's to move.
        if (QAction* item = items_.MnuKeyName->item(i)) item->setChecked(!item->isChecked());
        select(i);
    });
}

void KeyboardPane::lockLayoutChoice(bool locked) {
    // With no layout found, the menu is left as it is.
    if (layoutLast() >= 0) items_.MnuKey->setEnabled(!locked);
}

int KeyboardPane::pictureWidthTwips() const {
    return static_cast<int>(toTwips(PicKey->width()));
}

void KeyboardPane::setOpen(bool ticked) {
    // A height of 0 closes the pane.
    setHeightTwips(ticked ? openHeightTwips() : 0);
}

int KeyboardPane::openHeightTwips() const {
    const int legend = legend_->isVisibleTo(this) ? FingerLegend::kHeightPixels : 0;
    const int note = drillNote_->isVisibleTo(this) ? kNoteHeightPixels : 0;
    // The pixel heights of the visible parts are summed, then converted to twips and the margin
    // added.
    return static_cast<int>(toTwips(PicKey->height() + legend + note)) + window::kKeyboardMargin;
}

void KeyboardPane::showDrill(const std::optional<exercise::DrillState>& drill) {
    std::set<int> greyed;
    // A drill greys every key of the layout except its own; no drill gives an empty set, which
    // ungreys all keys.
    if (drill) {
        for (const KeyRecord& key : PicKey->keys())
            greyed.insert(key.Index);
        for (const exercise::DrillKey& key : drill->in)
            greyed.erase(key.key);
        drillNote_->setText(drillText(*drill));
        drillNote_->setAccessibleName(drillNote_->text());
        drillNote_->setToolTip(QStringLiteral("一个键按满 %1 次、正确 %2% 以上、平均 %3 "
                                              "毫秒以内就达标；已练的键都达标后加入下一个键")
                                   .arg(exercise::kDrillTarget.presses)
                                   .arg(std::lround(exercise::kDrillTarget.accuracy * 100))
                                   .arg(std::lround(exercise::kDrillTarget.meanMillis)));
    }
    PicKey->setGreyedKeys(std::move(greyed));
    // The text and the greys always update, but layout and height are redone only when the note's
    // visibility flips.
    if (drill.has_value() == drillNote_->isVisibleTo(this)) return;
    drillNote_->setVisible(drill.has_value());
    placePicture();
    // Only an open pane is resized, so a closed one stays at height 0.
    if (heightTwips() > 0) setHeightTwips(openHeightTwips());
}

void KeyboardPane::setFingerZones(bool shown) {
    zonesWanted_ = shown;
    showZones();
}

bool KeyboardPane::fingerZonesShown() const {
    return PicKey->zonesShown();
}

void KeyboardPane::showZones() {
    // zonesWanted_ keeps the wish across layouts that lack a picture or fingers, so zones return
    // with the next layout that has both.
    const bool shown = zonesWanted_ && PicKey->hasPicture() && PicKey->hasFingers();
    PicKey->setZonesShown(shown);
    // The legend's next finger is refreshed even when its visibility stays the same.
    legend_->setNextFinger(PicKey->fingerOf(nextKey_));
    if (shown == legend_->isVisibleTo(this)) return;
    legend_->setVisible(shown);
    placePicture();
    if (heightTwips() > 0) setHeightTwips(openHeightTwips());
}

void KeyboardPane::resizeEvent(QResizeEvent* event) {
    DockedPane::resizeEvent(event);
    placePicture();
}

void KeyboardPane::placePicture() {
    // The legend and the note take the picture's left edge and width and are stacked under it.
    PicKey->move(toPixels(window::keyboardPictureLeft(static_cast<int>(toTwips(width())),
                                                      pictureWidthTwips())),
                 0);
    legend_->setGeometry(PicKey->x(), PicKey->height(), PicKey->width(),
                         FingerLegend::kHeightPixels);
    const int noteTop =
        PicKey->height() + (legend_->isVisibleTo(this) ? FingerLegend::kHeightPixels : 0);
    drillNote_->setGeometry(PicKey->x(), noteTop, PicKey->width(), kNoteHeightPixels);
}

void KeyboardPane::LoadAllKey() {
    layouts_ = findLayouts(layoutFolders_);
    // Resetting current_ to -1 makes any later select load, index 0 included.
    current_ = -1;
    platform::MenuItemArray& names = *items_.MnuKeyName;
    // Each pass fills item i and creates item i + 1 for the next pass; the one spare left after
    // the loop is removed below.
    for (int i = 0; i <= layoutLast(); ++i) {
        QAction* item = names.item(i);
        platform::setCaption(item, platform::toQString(layouts_[static_cast<std::size_t>(i)].name));
        item->setData(
            QString::fromStdString(layouts_[static_cast<std::size_t>(i)].path)); // the tag
        item->setCheckable(true);
        item->setVisible(true);
        names.create(i + 1);
        platform::setMenuShown(items_.MnuKey, true);
    }
    // With no layouts, the menu stays hidden and paneItem_ is left as it is.
    if (layoutLast() < 0) return;
    names.remove(layoutLast() + 1);
    paneItem_.setVisible(true);
}

void KeyboardPane::select(int index) {
    if (index == current_ || index < 0 || index > layoutLast()) return;
    // The null check covers current_ being -1 before the first choice.
    if (QAction* old = items_.MnuKeyName->item(current_)) old->setChecked(false);
    if (QAction* chosen = items_.MnuKeyName->item(index)) chosen->setChecked(true);
    current_ = index;
    LoadKeyBoard(); // a failed build still opens the pane below
    // A pane whose item is not ticked is opened through openPane_.
    if (!paneItem_.isChecked() && openPane_) openPane_();
}

void KeyboardPane::selectLayoutFor(const std::u16string& imeName) {
    if (!platform::menuShown(items_.MnuKey)) return;
    // The first layout whose name appears anywhere in the input method's name is chosen.
    for (int i = 0; i <= layoutLast(); ++i)
        if (imeName.find(layouts_[static_cast<std::size_t>(i)].name) != std::u16string::npos) {
            select(i);
            break;
        }
    // No picture yet (lower than 30 twips): the first layout.
    if (toTwips(PicKey->height()) < 30) select(0);
}

bool KeyboardPane::LoadKeyBoard() {
    Busy busy;
    const std::string file = layouts_[static_cast<std::size_t>(current_)].path;
    const LayoutRead read = readLayout(profile::ProfileFile::load(file));
    // The marks of the keys read so far stand, whatever stopped the build.
    PicKey->setKeys(read.keys);
    // Old hint keys may be gone, so the next key is reset; -1 is below any key index, so the
    // legend shows no next finger.
    nextKey_ = -1;
    // Called here so a failed build leaves no zones on the old keys; called again after a new
    // picture is set.
    showZones();
    if (!read.complete()) {
        const std::u16string where =
            platform::toU16(QString::fromStdString(file)) + u"|" + read.failedKey;
        // Keyed on file and failing key, so each failure is logged once for the life of the pane.
        if (reported_.insert(where).second)
            qCWarning(lcKeyboard).noquote()
                << QString::fromStdString(file) << ": the value of"
                << platform::toQString(read.failedKey) << "="
                << platform::toQString(read.failedValue) << describe(read.failure)
                << "; the keyboard is built up to the key before it";
        return false;
    }
    const auto picture =
        platform::loadPicture(QString::fromStdString(picturePath(file)), devicePixelRatioF());
    if (!picture) {
        if (reported_.insert(platform::toU16(QString::fromStdString(file)) + u"|picture").second)
            qCWarning(lcKeyboard).noquote()
                << QString::fromStdString(picturePath(file)) << "is missing or no picture";
        return false; // the pane keeps its previous picture, height and colours
    }
    // A picture larger than the screen would push the window off it.
    if (const QScreen* screen = this->screen()) {
        // The room is the available screen less the margin's width across and kRoomBelowPixels
        // down.
        const QSize room = screen->availableGeometry().size() -
                           QSize(toPixels(window::kKeyboardMargin), kRoomBelowPixels);
        // Device-independent size measures a high-DPI picture in logical pixels, as the screen
        // geometry is.
        const QSize size = picture->deviceIndependentSize().toSize();
        if (size.width() > room.width() || size.height() > room.height()) {
            if (reported_.insert(platform::toU16(QString::fromStdString(file)) + u"|size").second)
                emit refused(
                    QStringLiteral(
                        "键盘图片“%1”有 %2×%3 像素，比屏幕（%4×%5）能容纳的大，没有使用。")
                        .arg(QFileInfo(QString::fromStdString(picturePath(file))).fileName())
                        .arg(size.width())
                        .arg(size.height())
                        .arg(screen->availableGeometry().width())
                        .arg(screen->availableGeometry().height()));
            return false; // the pane keeps its previous picture
        }
    }
    PicKey->setPicture(*picture);
    layoutBack_ = platform::colorFromValue(read.BackColor);
    // true: the picture just set is the light one, so the light look does not read it again.
    showLookPicture(true);
    PicKey->setAccessibleName(
        QStringLiteral("键盘：") +
        platform::toQString(layouts_[static_cast<std::size_t>(current_)].name));
    showZones();
    setHeightTwips(openHeightTwips());
    show();
    placePicture();
    // The window lays the pane out again as its height changed; a picture of another
    // width changes the window's minimum width too.
    emit heightChanged();
    return true;
}

void KeyboardPane::setLook(settings::Look look) {
    // Without a picture nothing is repainted; the look takes effect at the next build.
    if (look == look_) return;
    look_ = look;
    if (PicKey->hasPicture()) showLookPicture(false);
}

void KeyboardPane::showLookPicture(bool lightShown) {
    // A layout drawn for the look has its picture beside the light one (NAME.dark.gif,
    // NAME.contrast.gif) with the same key boxes; without one the light picture stays.
    QColor back = layoutBack_;
    // A light picture just built is not read again.
    if (current_ >= 0 && !(lightShown && look_ == settings::Look::Light)) {
        const std::string light = picturePath(layouts_[static_cast<std::size_t>(current_)].path);
        const char* suffix = look_ == settings::Look::Dark           ? ".dark.gif"
                             : look_ == settings::Look::HighContrast ? ".contrast.gif"
                                                                     : ".gif";
        // For a light path "us.gif", the last four characters are cut off and the suffix added,
        // giving "us.dark.gif" in the dark look.
        const std::string path = light.substr(0, light.size() - 4) + suffix;
        if (auto picture = platform::loadPicture(QString::fromStdString(path), devicePixelRatioF());
            picture &&
            picture->deviceIndependentSize() == PicKey->pixmap().deviceIndependentSize()) {
            PicKey->setPicture(*picture);
            // Dark and contrast looks take their background from the top-left pixel; light keeps
            // the layout's BackColor.
            if (look_ != settings::Look::Light) back = picture->toImage().pixelColor(0, 0);
        }
    }
    setBackground(back);
    platform::paintBackground(PicKey, back);
}

void KeyboardPane::keyDown(int keyCode) {
    PicKey->press(keyCode);
    // Only a modifier that ends up outlined starts the poll.
    if (platform::isModifierKey(keyCode) && PicKey->pressed(keyCode)) modifierCheck_->start();
}

void KeyboardPane::keyUp(int keyCode) {
    PicKey->release(keyCode);
}

void KeyboardPane::releaseAll() {
    PicKey->releaseAll();
}

void KeyboardPane::inputMethodChanged() {
    // Each outlined key for which platform::modifierKeyHeld returns false loses its outline.
    PicKey->releaseUnless(&platform::modifierKeyHeld);
}

void KeyboardPane::checkModifiers() {
    bool outlined = false;
    // Other keys are kept; modifiers are kept while held, and the poll stops once no modifier
    // stays outlined.
    PicKey->releaseUnless([&outlined](int key) {
        if (!platform::isModifierKey(key)) return true;
        const bool held = platform::modifierKeyHeld(key);
        outlined = outlined || held;
        return held;
    });
    if (!outlined) modifierCheck_->stop();
}

int KeyboardPane::CharKeyIndex(int code) const {
    return keyboard::CharKeyIndex(code);
}

keyboard::Finger KeyboardPane::fingerOfKey(int key) const {
    // Without a picture there is no finger, even if keys were read.
    return PicKey->hasPicture() ? PicKey->fingerOf(key) : keyboard::Finger::None;
}

void KeyboardPane::markKey(int key, int n) {
    PicKey->hint(key, n);
    // Position 1 is the next key, whose finger the legend shows.
    if (n == 1) {
        nextKey_ = key;
        legend_->setNextFinger(PicKey->fingerOf(key));
    }
}

void KeyboardPane::unmarkKey(int key) {
    PicKey->clearHint(key);
    // Only unmarking the next key clears the legend's finger.
    if (key == nextKey_) {
        nextKey_ = -1;
        legend_->setNextFinger(Finger::None);
    }
}

} // namespace kelvo::keyboard
