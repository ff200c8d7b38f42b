#include "exercise/ModelLine.h"

#include "core/exercise/ExerciseState.h"
#include "exercise/ModelBlocks.h"
#include "platform/RichTextBox.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

// A long practice list shows a window of it; positions, texts and styles are the
// whole list's.
TEST(ModelLineTest, WindowFollowsTheMarkerAndKeepsStyles) {
    platform::RichTextBox box;
    box.resize(600, 300);
    box.show();
    ExerciseState state;
    state.WriteMode = Kind::Characters;
    state.ItemStep = 3;
    ModelBlocks blocks(box, state);
    ModelLine line(box, blocks);
    QString list;
    for (int i = 0; i < 3000; ++i)
        list += (i ? QStringLiteral("  ") : QString()) + QChar(0x4E00 + i);
    QTextCharFormat base;
    base.setForeground(Qt::black);
    line.showItems(list, 3, base);
    EXPECT_EQ(line.length(), 3000 * 3 - 2);
    EXPECT_LE(box.documentLength(), ModelLine::kWindowItems * 3);

    line.setSelStart(3 * 2000);
    line.setSelLength(1);
    EXPECT_EQ(line.selStart(), 6000);
    EXPECT_EQ(line.selText(), std::u16string(1, static_cast<char16_t>(0x4E00 + 2000)));
    EXPECT_EQ(box.SelText(), QString(QChar(0x4E00 + 2000)));
    EXPECT_GT(line.windowStart(), 0);
    EXPECT_EQ(line.charAt(6000), 0x4E00 + 2000);
    EXPECT_EQ(line.charAt(6001), u' ');

    line.setSelColor(255); // a wrong item, far from the start
    line.setSelStart(0);   // away ...
    line.setSelLength(1);
    EXPECT_EQ(line.windowStart(), 0);
    line.setSelStart(6000); // ... and back: the style is still there
    line.setSelLength(1);
    EXPECT_EQ(line.selColor(), 255);

    // Finding within the selection works on the whole list.
    line.setSelStart(5998);
    line.setSelLength(3);
    EXPECT_TRUE(line.find(std::u16string(1, static_cast<char16_t>(0x4E00 + 2000))));
    EXPECT_EQ(line.selStart(), 6000);
    EXPECT_EQ(line.selLength(), 1);

    // Past the last item the selection is empty.
    line.setSelStart(line.length() + 5);
    line.setSelLength(1);
    EXPECT_EQ(line.selStart(), line.length());
    EXPECT_EQ(line.selLength(), 0);
}

// Every attribute of the right and the wrong style is drawn on a passed item: the
// item looks different with each one switched on.
TEST(ModelLineTest, EachAttributeOfTheRightAndWrongStylesIsDrawn) {
    auto drawnItem = [](const settings::FontStyle& style) {
        platform::RichTextBox box;
        box.resize(400, 80);
        box.show();
        ExerciseState state;
        state.WriteMode = Kind::Characters;
        state.ItemStep = 3;
        ModelBlocks blocks(box, state);
        ModelLine line(box, blocks);
        QTextCharFormat base;
        base.setFontFamilies({QStringLiteral("宋体")});
        base.setFontPointSize(24);
        base.setForeground(Qt::black);
        line.showItems(QStringLiteral("国  国"), 3, base);
        line.setSelStart(0);
        line.setSelLength(1);
        line.setSelStyle(style, true);
        line.setSelStart(3); // the marker on the next item, as after a check
        line.setSelLength(1);
        return box.viewport()->grab(QRect(0, 0, 60, 60)).toImage();
    };
    settings::FontStyle plain{false, false, u"宋体", 24, false, false, 0};
    const QImage reference = drawnItem(plain);
    struct Case {
        const char* name;
        void (*set)(settings::FontStyle&);
    };
    const Case cases[] = {
        {"bold", [](settings::FontStyle& s) { s.Bold = true; }},
        {"italic", [](settings::FontStyle& s) { s.Italic = true; }},
        {"strike-through", [](settings::FontStyle& s) { s.Strike = true; }},
        {"underline", [](settings::FontStyle& s) { s.Under = true; }},
        {"colour", [](settings::FontStyle& s) { s.Color = 255; }},
        {"size", [](settings::FontStyle& s) { s.Size = 30; }},
        {"face", [](settings::FontStyle& s) { s.Name = u"楷体_GB2312"; }},
    };
    for (const Case& c : cases) {
        settings::FontStyle style = plain;
        c.set(style);
        EXPECT_NE(drawnItem(style), reference) << c.name << " is not drawn";
    }
}

} // namespace
} // namespace kelvo::exercise
