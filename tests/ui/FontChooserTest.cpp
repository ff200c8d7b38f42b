/*
 * Drives a FontChooser dialog through its named child widgets and checks the FontChoice it
 * returns. An initial choice comes back unchanged, and edits to size, effects, colour and style
 * reach choice(). Typed text moves the lists to a matching entry, and a face or size the dialog
 * does not know is refused with a message box. The offered families start with two fixed faces and
 * leave out symbol fonts.
 */
#include "platform/FontChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kelvo::platform {
namespace {

// This is the shared starting choice. Its colour is pure red, which the colour combo must show
// under its named entry.
FontChoice song26() {
    return FontChoice{QStringLiteral("宋体"), 26, true, false, false, false, QColor(255, 0, 0)};
}

// Looks up a child widget by object name. findChild returns null when no child matches, and the
// tests use the result directly.
template <typename T> T* part(FontChooser& chooser, const char* name) {
    return chooser.findChild<T*>(QString::fromUtf8(name));
}

TEST(FontChooserTest, GivesBackWhatItWasGivenUntilTheLearnerChangesIt) {
    FontChooser chooser(nullptr, song26());
    EXPECT_EQ(chooser.choice(), song26());
    // The window title and the colour combo are checked as well, so the dialog's initial display
    // is tested and not only the value it returns.
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("字体"));
    EXPECT_EQ(part<QComboBox>(chooser, "FontColor")->currentText(), QStringLiteral("红色"));
}

TEST(FontChooserTest, TakesHalfPointsEffectsAndAColour) {
    FontChooser chooser(nullptr, song26());
    QLineEdit* size = part<QLineEdit>(chooser, "FontSize");
    size->selectAll();
    // The typed text replaces the selected text. The size list must then select the matching 10.5
    // entry, which shows that half points are accepted.
    QTest::keyClicks(size, QStringLiteral("10.5"));
    EXPECT_EQ(part<QListWidget>(chooser, "FontSizes")->currentItem()->text(),
              QStringLiteral("10.5"));
    part<QCheckBox>(chooser, "FontStrikeOut")->setChecked(true);
    part<QCheckBox>(chooser, "FontUnderline")->setChecked(true);
    QComboBox* color = part<QComboBox>(chooser, "FontColor");
    color->setCurrentIndex(color->findText(QStringLiteral("蓝色")));
    // setCurrentIndex does not emit activated, which fires only on a user's selection. The test
    // therefore emits it by hand so the dialog takes up the new colour.
    emit color->activated(color->currentIndex());
    part<QListWidget>(chooser, "FontStyles")->setCurrentRow(3); // 粗斜体
    const FontChoice c = chooser.choice();
    EXPECT_EQ(c.pointSize, 10.5);
    EXPECT_TRUE(c.strikeOut && c.underline && c.bold && c.italic);
    EXPECT_EQ(c.color, QColor(0, 0, 255));
}

TEST(FontChooserTest, AColourOfItsOwnIsOfferedFirst) {
    FontChoice initial = song26();
    initial.color = QColor(48, 140, 198);
    FontChooser chooser(nullptr, initial);
    EXPECT_EQ(part<QComboBox>(chooser, "FontColor")->currentText(), QStringLiteral("自定义颜色"));
    EXPECT_EQ(chooser.choice().color, initial.color);
}

TEST(FontChooserTest, TypingAFaceFollowsTheListButKeepsWhatWasTyped) {
    FontChooser chooser(nullptr, song26());
    QLineEdit* family = part<QLineEdit>(chooser, "FontFamily");
    family->selectAll();
    // The character arrives as an input method commit, not as key clicks. The edit must keep
    // exactly what was committed while the family list moves to a face that begins with it.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("楷"));
    QApplication::sendEvent(family, &typed);
    EXPECT_EQ(family->text(), QStringLiteral("楷"));
    EXPECT_EQ(part<QListWidget>(chooser, "FontFamilies")->currentItem()->text(),
              QStringLiteral("楷体_GB2312"));
}

TEST(FontChooserTest, RefusesAFaceOrSizeItDoesNotKnow) {
    for (const char* field : {"FontFamily", "FontSize"}) {
        FontChooser chooser(nullptr, song26());
        QLineEdit* edit = part<QLineEdit>(chooser, field);
        edit->setText(QString::fromUtf8(field) == QLatin1String("FontSize")
                          ? QStringLiteral("500")
                          : QStringLiteral("没有这种字体"));
        QString said;
        // The zero-delay timer runs inside the modal loop that a refusing accept() starts. It
        // reads the box's text and closes the box. If no box opens, said stays empty and the check
        // below fails.
        QTimer::singleShot(0, [&said] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        chooser.accept();
        EXPECT_FALSE(said.isEmpty()) << field;
        // A refused accept must leave result() short of Accepted.
        EXPECT_NE(chooser.result(), QDialog::Accepted) << field;
    }
}

TEST(FontChooserTest, OffersTheProgramsFacesAndNoSymbolFace) {
    const QStringList families = FontChooser::offeredFamilies();
    EXPECT_EQ(families.mid(0, 2),
              (QStringList{QStringLiteral("宋体"), QStringLiteral("楷体_GB2312")}));
    // After the two fixed leading faces, no offered family may report the Symbol writing system.
    for (const QString& family : families.mid(2))
        EXPECT_FALSE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            << family.toStdString();
}

} // namespace
} // namespace kelvo::platform
