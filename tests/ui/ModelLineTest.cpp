#include "exercise/ModelLine.h"

#include "core/exercise/ExerciseState.h"
#include "exercise/ModelBlocks.h"
#include "platform/RichTextBox.h"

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

} // namespace
} // namespace kelvo::exercise
