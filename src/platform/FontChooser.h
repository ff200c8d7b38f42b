#pragma once
// The font chooser: Qt's own font dialog offers no colour, so this one lists the
// screen faces (symbol faces left out) with their style and size, and offers
// strike-through, underline and a colour, all in Chinese.

#include "FontChoice.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kelvo::platform {

class FontChooser : public QDialog {
    Q_OBJECT
public:
    FontChooser(QWidget* owner, const FontChoice& initial);

    // What the learner has chosen so far; after exec() returns Accepted, the choice.
    FontChoice choice() const;

    // The faces offered: the program's own face names first, then every installed
    // face that is not a symbol face.
    static QStringList offeredFamilies();
    // The sizes listed under the size box.
    static const QList<double>& listedSizes();

public slots:
    void accept() override;

private:
    void fillColors(const QColor& initial);
    void selectColor(const QColor& color);
    void onColorActivated(int index);
    void showFamily(const QString& typed);
    void showSize();
    void updateSample();
    std::optional<double> typedSize() const;

    QLineEdit* familyEdit_;
    QListWidget* familyList_;
    QLineEdit* styleEdit_;
    QListWidget* styleList_;
    QLineEdit* sizeEdit_;
    QListWidget* sizeList_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* color_;
    QLabel* sample_;
    int lastColorIndex_ = 0;
    bool followingEdit_ = false; // a list is being moved to what was typed
};

} // namespace kelvo::platform
