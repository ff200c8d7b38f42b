#pragma once
// The keyboard picture PicKey with the marks of its keys painted over it: the
// key-press outline (ShpDisp) of a held key, the hint outline (ShpHelp) and the hint
// label (LblHelpN) of the keys of a code, its numbers in a badge inside the key. One widget paints
// every mark, so a layout of a hundred keys costs no hundreds of widgets; its accessible
// interface (KeyPictureAccessible.h) gives screen readers the keys and their marks.

#include "core/keyboard/Fingers.h"
#include "core/keyboard/KeyboardLayout.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace kelvo::keyboard {

class KeyPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyPicture(QWidget* parent);

    // A new picture and the keys whose marks exist; marks of earlier keys go.
    void setPicture(const QPixmap& picture);
    void setKeys(std::vector<KeyRecord> keys);
    bool hasPicture() const { return !picture_.isNull(); }
    const QPixmap& pixmap() const { return picture_; }
    const std::vector<KeyRecord>& keys() const { return keys_; }
    bool hasKey(int index) const { return keyAt_.count(index) != 0; }
    // Where key `index` stands in keys(); none for a key the layout does not have.
    std::optional<std::size_t> positionOf(int index) const {
        auto it = keyAt_.find(index);
        return it == keyAt_.end() ? std::nullopt : std::optional(it->second);
    }
    // Where a key lies on the picture, in pixels; empty for a key it does not have.
    QRect keyBox(int index) const;

    // Finger zones: each key with a finger tinted by its zone.
    void setZonesShown(bool shown);
    bool zonesShown() const { return zonesShown_; }
    // Whether the layout says the finger of any key.
    bool hasFingers() const;
    // The finger of key `index`; none for a key the layout gives none or does not have.
    Finger fingerOf(int index) const;

    // Keys greyed over, as a drill greys the keys not yet in it; empty: none.
    void setGreyedKeys(std::set<int> keys);
    bool greyed(int index) const { return greyed_.count(index) != 0; }

    // Key-press outlines: drawn from key down to key up.
    void press(int index);
    void release(int index);
    void releaseAll();
    // Releases every pressed key of which `held` says it is no longer down.
    void releaseUnless(const std::function<bool(int)>& held);
    bool pressed(int index) const { return pressed_.count(index) != 0; }

    // Hint marks: the outline shown and a number added to the label, or both cleared.
    void hint(int index, int position);
    void clearHint(int index);
    std::u16string label(int index) const;
    bool hinted(int index) const { return hinted_.count(index) != 0; }
    // The hinted keys in the order the code types them.
    std::vector<int> hintOrder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect boxOf(const KeyRecord& key) const;
    // Where and how a key's hint numbers are drawn.
    struct Badge {
        QRectF rect;
        QFont font;
        QStringList lines;
    };
    Badge badgeOf(const KeyRecord& key, const QString& label) const;

    QPixmap picture_;
    std::vector<KeyRecord> keys_;
    std::map<int, std::size_t> keyAt_; // key index -> record
    std::set<int> pressed_;
    std::set<int> hinted_;
    std::map<int, std::u16string> labels_;
    QFont labelFont_;
    bool zonesShown_ = false;
    std::set<int> greyed_;
};

} // namespace kelvo::keyboard
