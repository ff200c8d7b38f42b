// The looks in the window: 功能 → 外观, and following the desktop portal's colour scheme
// as a fake portal on the test's own bus says it and changes it.
#include "MainWindowFixture.h"
#include "core/settings/Looks.h"
#include "keyboard/KeyPicture.h"
#include "keyboard/KeyboardPane.h"
#include "platform/AppLook.h"
#include "platform/DesktopColorScheme.h"
#include "platform/SystemColors.h"
#include "shell/MainMenu.h"
#include "shell/WindowLook.h"
#include "support/FakePortal.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo::shell {
namespace {

using testing::FakePortal;
using testing::PrivateBus;

QColor windowColor() {
    return QApplication::palette().color(QPalette::Window);
}

// Each test ends in the light look: the palette is the whole program's.
struct LooksFixture : testing::MainWindowFixture {
    LooksFixture() : MainWindowFixture(false) { light = windowColor(); }
    ~LooksFixture() { platform::applyLook(settings::Look::Light); }
    QColor light;
};

// Whether the window shows `look` within `millis` (the portal's signal comes over the bus).
bool lookBecomes(LooksFixture& f, settings::Look look, int millis = 5000) {
    return QTest::qWaitFor([&] { return f.window->look().shown() == look; }, millis);
}

TEST(LooksWindowTest, FollowsTheDesktopsPreferenceAtStartAndWhenItChanges) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    FakePortal portal(bus.address());
    ASSERT_TRUE(portal.answers());
    LooksFixture f;
    f.desktopBus = bus.address();
    f.writeThreeMethods();
    f.start();
    f.window->show();
    // The window never waits for the portal: its answer comes over the bus.
    EXPECT_TRUE(lookBecomes(f, settings::Look::Dark)) << "the portal prefers dark";
    const QColor dark =
        platform::colorFromValue(settings::lookColors(settings::Look::Dark)->window);
    EXPECT_GE(settings::contrastRatio(platform::valueFromColor(platform::colorFromValue(
                                          static_cast<std::int32_t>(0x80000001))),
                                      settings::lookColors(settings::Look::Dark)->progressBack),
              4.5)
        << "定位比例 on the dark progress pane";
    EXPECT_EQ(windowColor(), dark);
    EXPECT_EQ(f.view().progress().palette().color(QPalette::Window),
              platform::colorFromValue(settings::lookColors(settings::Look::Dark)->progressBack))
        << "a pane left at its default colour takes the look's";

    portal.prefer(2); // the desktop switches to light while Kelvo runs
    EXPECT_TRUE(lookBecomes(f, settings::Look::Light));
    EXPECT_EQ(windowColor(), f.light) << "the light look is the palette Kelvo started with";
    portal.prefer(1);
    EXPECT_TRUE(lookBecomes(f, settings::Look::Dark));

    // A look chosen wins over the desktop's, until 跟随系统 is chosen again.
    MainMenu& menu = f.window->menu();
    menu.MnuLookItem[3]->trigger();
    EXPECT_EQ(f.window->look().shown(), settings::Look::HighContrast);
    EXPECT_EQ(windowColor(), QColor(Qt::black));
    portal.prefer(2);
    EXPECT_FALSE(lookBecomes(f, settings::Look::Light, 500)) << "the choice stands";
    menu.MnuLookItem[0]->trigger();
    EXPECT_EQ(f.window->look().shown(), settings::Look::Light);
    menu.MnuLookItem[2]->trigger();
    EXPECT_TRUE(menu.MnuLookItem[2]->isChecked());
    f.window->close();
    EXPECT_EQ(f.store.values["Look"], "2");
}

// A flood of changes (a misbehaving desktop service) is followed a few times a second at
// most, ending on the last; a value beyond the schemes or of another kind is none.
TEST(LooksWindowTest, AFloodOfChangesIsTakenAsFewAndValuesByTheirKind) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    FakePortal portal(bus.address());
    ASSERT_TRUE(portal.answers());
    platform::DesktopColorScheme scheme(
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("flooded")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.scheme() == 1u; }, 20000));
    int changes = 0;
    QObject::connect(&scheme, &platform::DesktopColorScheme::changed, [&] { ++changes; });
    QElapsedTimer flood;
    flood.start();
    for (int i = 0; i < 3000; ++i)
        portal.prefer(i % 2 == 0 ? 2 : 1);
    portal.prefer(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.scheme() == 0u; }, 20000));
    EXPECT_LE(changes, flood.elapsed() / platform::DesktopColorScheme::kCoalesceMillis + 2)
        << "over " << flood.elapsed() << " ms";
    struct Case {
        const char* what;
        QVariant value;
        std::optional<std::uint32_t> scheme;
    };
    const Case cases[] = {
        {"a 64-bit number beyond the schemes", QVariant::fromValue((1ULL << 40) + 1), std::nullopt},
        {"light, as a 64-bit number", QVariant::fromValue(2ULL), 2u},
        {"a string", QVariant::fromValue(QStringLiteral("1")), std::nullopt},
        {"dark", QVariant::fromValue(1U), 1u},
        {"a negative number", QVariant::fromValue(-1), std::nullopt},
    };
    for (const Case& c : cases) {
        portal.say(c.value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.scheme() == c.scheme; }, 5000)) << c.what;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("flooded"));
}

// A portal that is not running is not started to read a colour (it would bring the desktop's
// services, which outlive Kelvo); one that starts later is read then.
TEST(LooksWindowTest, APortalNotRunningIsNotStartedAndIsReadWhenItAppears) {
    QTemporaryDir services;
    const QString started = services.filePath(QStringLiteral("started"));
    QFile service(services.filePath(QStringLiteral("portal.service")));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/sh -c 'echo >> %2'\n")
                      .arg(testing::kPortal, started)
                      .toUtf8());
    service.close();
    PrivateBus bus(services.path());
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    const QString name = QStringLiteral("unstarted");
    {
        platform::DesktopColorScheme scheme(QDBusConnection::connectToBus(bus.address(), name));
        // A started service answers only once it has ended: when the answer has come, a
        // service the read started has written its line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.asked(); }, 20000));
        EXPECT_FALSE(QFile::exists(started)) << "the read started the portal";
        EXPECT_FALSE(scheme.scheme().has_value());

        // A plain read does start it: the bus is set up as a desktop's.
        QDBusMessage read = QDBusMessage::createMethodCall(
            testing::kPortal, testing::kPath, testing::kSettings, QStringLiteral("Read"));
        read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
        QDBusConnection::connectToBus(bus.address(), name).asyncCall(read);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 20000));

        FakePortal portal(bus.address());
        EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.scheme() == 1u; }, 20000))
            << "a portal that appears is read";
    }
    QDBusConnection::disconnectFromBus(name);
}

TEST(LooksWindowTest, WithoutAPortalTheStoredChoiceStandsAndColoursChosenStay) {
    LooksFixture f;
    f.store.values["Look"] = "3";
    f.store.values["BackColor2"] = "65535"; // the input line yellow, chosen
    f.writeThreeMethods();
    f.start();
    f.window->show();
    EXPECT_TRUE(f.window->menu().MnuLookItem[3]->isChecked());
    EXPECT_EQ(f.window->look().shown(), settings::Look::HighContrast);
    EXPECT_EQ(f.input().palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(f.model().palette().color(QPalette::Base), QColor(Qt::black));
    // The progress pane's 定位比例 (the desktop's blue) and the 中英文切换 label read on it.
    const QColor blue = platform::colorFromValue(static_cast<std::int32_t>(0x80000001));
    EXPECT_GE(settings::contrastRatio(platform::valueFromColor(blue), 0), 4.5);
    auto* label = f.window->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    // A practice's model text in the look's text colour; what is typed right in its highlight.
    f.setListLength(5);
    f.window->menu().MnuCode->item(0)->trigger();
    f.input().insertTyped(f.model().SelText());
    QTest::keyRelease(&f.input(), Qt::Key_Space);
    f.window->menu().MnuLookItem[1]->trigger();
    EXPECT_EQ(f.window->look().shown(), settings::Look::Light);
    EXPECT_EQ(windowColor(), f.light);
    EXPECT_EQ(f.input().palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST(LooksWindowTest, TheKeyboardShowsThePictureDrawnForTheLook) {
    LooksFixture f;
    f.writeThreeMethods();
    std::filesystem::create_directories(f.home / "KeyBoard");
    for (const char* file :
         {"10-standard.ini", "10-standard.gif", "10-standard.dark.gif", "10-standard.contrast.gif"})
        std::filesystem::copy_file(std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard" / file,
                                   f.home / "KeyBoard" / file);
    f.start();
    f.window->show();
    auto corner = [&f] {
        return f.window->keyboardPane().picture().pixmap().toImage().pixelColor(0, 0);
    };
    EXPECT_EQ(corner(), QColor(0xDC, 0xDC, 0xDC));
    f.window->menu().MnuLookItem[3]->trigger();
    EXPECT_EQ(corner(), QColor(Qt::black));
    EXPECT_TRUE(f.window->keyboardPane().picture().hasKey('A')) << "the same keys";
    f.window->menu().MnuLookItem[2]->trigger();
    EXPECT_EQ(corner(), QColor(0x2D, 0x2D, 0x30));
    f.window->menu().MnuLookItem[1]->trigger();
    EXPECT_EQ(corner(), QColor(0xDC, 0xDC, 0xDC));
}

// The style's outlines are a shade darker than the window: on the high-contrast look's black
// an unticked box and an empty field would show nothing. There they are drawn in the text's
// colour; the light look is drawn as the style draws it.
TEST(LooksWindowTest, InHighContrastAnUntickedBoxAndAFieldHaveAnOutline) {
    struct BackToLight {
        ~BackToLight() { platform::applyLook(settings::Look::Light); }
    } backToLight;
    auto outlines = [] {
        QWidget window;
        auto* box = new QCheckBox(QStringLiteral("打错响铃"), &window);
        auto* field = new QLineEdit(&window);
        field->move(0, 40);
        window.resize(200, 80);
        window.show();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage boxImage = box->grab().toImage();
        const QImage fieldImage = field->grab().toImage();
        const qreal scale = boxImage.devicePixelRatio();
        // The brightest pixel down the indicator's left edge and the field's.
        int boxEdge = 0, fieldEdge = 0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y)
            boxEdge = std::max(
                boxEdge, boxImage.pixelColor(QPoint(indicator.left(), y) * scale).lightness());
        for (int y = 2; y < field->height() - 2; ++y)
            fieldEdge =
                std::max(fieldEdge, fieldImage.pixelColor(QPoint(0, y) * scale).lightness());
        return std::pair{boxEdge, fieldEdge};
    };
    platform::applyLook(settings::Look::HighContrast);
    const auto [box, field] = outlines();
    EXPECT_GT(box, 200) << "the unticked box's outline on black";
    EXPECT_GT(field, 200) << "the field's outline on black";
}

} // namespace
} // namespace kelvo::shell

namespace kelvo::shell {
namespace {

// A look put on in the middle of an exercise: what it shows already takes the new look's
// colours, the model text of an article, what is typed right and wrong, the items passed.
TEST(LooksWindowTest, ALookSwitchedMidExerciseRestylesWhatIsShown) {
    LooksFixture f;
    f.store.values["Look"] = "1";
    f.writeThreeMethods();
    f.start();
    f.window->show();
    f.home.writeGbk("Samples/t.txt", "工了工了");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.window->menu().MnuIO3->trigger();
    f.input().insertTyped(QStringLiteral("工工")); // right, then wrong
    const auto colourAt = [](platform::RichTextBox& box, int position) {
        QTextCursor at(box.document());
        at.setPosition(position + 1);
        return at.charFormat().foreground().color();
    };
    EXPECT_EQ(colourAt(f.input(), 0), QColor(Qt::black));
    f.window->menu().MnuLookItem[2]->trigger(); // 深色
    ASSERT_EQ(f.window->look().shown(), settings::Look::Dark);
    const settings::LookColors& dark = *settings::lookColors(settings::Look::Dark);
    EXPECT_EQ(colourAt(f.model(), 2), platform::colorFromValue(dark.modelText));
    EXPECT_EQ(colourAt(f.input(), 0), platform::colorFromValue(dark.text));
    EXPECT_EQ(colourAt(f.input(), 1), platform::colorFromValue(dark.wrongText));
    EXPECT_EQ(f.model().SelStart(), 2); // the marker stays on the character due
    EXPECT_EQ(f.input().SelStart(), 2);
    // A character typed now is in the new look's colour too.
    f.input().insertTyped(QStringLiteral("工"));
    EXPECT_EQ(colourAt(f.input(), 2), platform::colorFromValue(dark.text));

    // A practice's item typed right keeps the right style, in the look put on after it.
    f.window->exercises().StopInPut();
    f.setListLength(5);
    f.window->menu().MnuCode->item(0)->trigger();
    f.input().insertTyped(f.model().SelText());
    QTest::keyRelease(&f.input(), Qt::Key_Space);
    ASSERT_EQ(f.model().SelStart(), 3);
    f.window->menu().MnuLookItem[3]->trigger(); // 高对比度
    const settings::SharedSettings& now = f.window->learnerSettings().shared();
    ASSERT_EQ(now.look, settings::Look::HighContrast);
    EXPECT_EQ(colourAt(f.model(), 0),
              platform::colorFromValue(settings::shownStyle(now, settings::CorrectText).Color));
    EXPECT_EQ(colourAt(f.model(), 3),
              platform::colorFromValue(settings::shownStyle(now, settings::ModelText).Color));
    EXPECT_EQ(f.model().SelStart(), 3);
}

} // namespace
} // namespace kelvo::shell
