// The checks are tested on FakeLine, a line in memory: the same cases run on it and on
// the real input line, so that the double cannot drift from what it stands for.
#include "exercise/RichTextLine.h"
#include "platform/RichTextBox.h"
#include "support/FakeLine.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

// What a test does to a line beyond the checks' interface: fill it, type, delete.
struct FakeSubject {
    testing::FakeLine line;
    void setText(const std::u16string& text) { line.setText(text); }
    void type(const std::u16string& text) { line.type(text); }
    void backspace() { line.backspace(); }
};

struct RealSubject {
    platform::RichTextBox box;
    RichTextLine line{box};
    void setText(const std::u16string& text) { box.setText(QString::fromStdU16String(text)); }
    void type(const std::u16string& text) { box.insertTyped(QString::fromStdU16String(text)); }
    void backspace() { QTest::keyClick(&box, Qt::Key_Backspace); }
};

template <typename Subject> class TextLineContractTest : public ::testing::Test {
protected:
    Subject subject;
    TextLine& line() { return subject.line; }
};
using Subjects = ::testing::Types<FakeSubject, RealSubject>;
TYPED_TEST_SUITE(TextLineContractTest, Subjects);

TYPED_TEST(TextLineContractTest, SelectionsStayInsideTheText) {
    this->subject.setText(u"中华人民");
    TextLine& line = this->line();
    EXPECT_EQ(line.length(), 4);
    line.setSelStart(100);
    EXPECT_EQ(line.selStart(), 4);
    EXPECT_EQ(line.selLength(), 0);
    line.setSelStart(-3);
    EXPECT_EQ(line.selStart(), 0);
    line.setSelStart(1);
    line.setSelLength(100);
    EXPECT_EQ(line.selLength(), 3);
    EXPECT_EQ(line.selText(), u"华人民");
    line.setSelLength(-1);
    EXPECT_EQ(line.selLength(), 0);
    EXPECT_EQ(line.charAt(3), u'民');
    EXPECT_EQ(line.charAt(4), 0);
    EXPECT_EQ(line.charAt(-1), 0);
    EXPECT_EQ(line.text(), u"中华人民");
}

TYPED_TEST(TextLineContractTest, FindLooksInsideTheSelectionOnly) {
    this->subject.setText(u"一二三一二三");
    TextLine& line = this->line();
    line.setSelStart(1);
    line.setSelLength(4);
    EXPECT_TRUE(line.find(u"一"));
    EXPECT_EQ(line.selStart(), 3);
    EXPECT_EQ(line.selLength(), 1);
    line.setSelStart(4);
    line.setSelLength(2);
    EXPECT_FALSE(line.find(u"一"));
    EXPECT_FALSE(line.find(u""));
}

TYPED_TEST(TextLineContractTest, TypingReplacesTheSelectionAndDeletingTakesTheCharacterBefore) {
    this->subject.setText(u"");
    TextLine& line = this->line();
    this->subject.type(u"中华");
    EXPECT_EQ(line.selStart(), 2);
    line.setSelStart(0);
    line.setSelLength(1);
    this->subject.type(u"人民");
    EXPECT_EQ(line.text(), u"人民华");
    EXPECT_EQ(line.selStart(), 2);
    this->subject.backspace();
    EXPECT_EQ(line.text(), u"人华");
    EXPECT_EQ(line.selStart(), 1);
    line.clear();
    EXPECT_EQ(line.length(), 0);
    EXPECT_EQ(line.text(), u"");
}

TYPED_TEST(TextLineContractTest, AColourSetOnASelectionReadsBackThere) {
    this->subject.setText(u"中华人民");
    TextLine& line = this->line();
    line.setSelStart(1);
    line.setSelLength(2);
    line.setSelColor(255);
    line.setSelStart(1);
    line.setSelLength(1);
    EXPECT_EQ(line.selColor(), 255);
    line.setSelStart(0);
    line.setSelLength(1);
    EXPECT_EQ(line.selColor(), 0);
}

} // namespace
} // namespace kelvo::exercise
