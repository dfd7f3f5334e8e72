// The yes/no dialog, the application's error hook and the cursor table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "framework_gui/ProgressForms.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/ano_ne_dialog.h"
#include "platform_qt/application.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/temp_dir.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// Runs `act` on the dialog once it is shown.
bool answerDialog(std::function<void(qt::TAnoNeDialog&)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<qt::TAnoNeDialog*>(w); d && d->isVisible()) act(*d);
    });
    return qt::askYesNoDialog("Obsah souboru byl změněn ... uložit?"_cz);
}

TEST(ano_ne_dialog, AnswersYesOnlyForAno)
{
    EXPECT_TRUE(answerDialog([](qt::TAnoNeDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Dialog");
        EXPECT_EQ(d.size(), QSize(310, 175));
        EXPECT_EQ(d.Memo->toPlainText(), qt::toQString("\nObsah souboru byl změněn ... uložit?"_cz));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    }));
    EXPECT_FALSE(answerDialog([](qt::TAnoNeDialog& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); }));
    EXPECT_FALSE(answerDialog([](qt::TAnoNeDialog& d) { d.close(); }));  // closed without a button
}

TEST(application_hook, ErrorsOfEventHandlersReachTheHookInsteadOfTheLoop)
{
    std::string seen;
    const qt::Application::ErrorHook hook = [&](const std::exception& e) { seen = e.what(); };
    EXPECT_FALSE(qt::deliverGuarded([]() -> bool { throw std::runtime_error("boom"); }, hook));
    EXPECT_EQ(seen, "boom");
    EXPECT_TRUE(qt::deliverGuarded([] { return true; }, hook));
    // A hook that fails itself is contained too.
    EXPECT_FALSE(qt::deliverGuarded([]() -> bool { throw 1; }, [](const std::exception&) { throw 2; }));
}

// A 16 x 16 cursor file with its hotspot at (3, 5): ICONDIR, one entry, a 32-bit DIB with its AND mask.
std::string cursorFile()
{
    std::string f;
    auto put16 = [&](int v) {
        f.push_back(static_cast<char>(v & 255));
        f.push_back(static_cast<char>((v >> 8) & 255));
    };
    auto put32 = [&](long v) {
        put16(static_cast<int>(v & 0xFFFF));
        put16(static_cast<int>((v >> 16) & 0xFFFF));
    };
    const int dib = 40 + 16 * 16 * 4 + 16 * 4;
    put16(0), put16(2), put16(1);                   // reserved, type cursor, one image
    f += '\x10', f += '\x10', f += '\0', f += '\0'; // 16 x 16, no palette
    put16(3), put16(5);                             // hotspot
    put32(dib), put32(22);
    put32(40), put32(16), put32(32), put16(1), put16(32), put32(0), put32(16 * 16 * 4), put32(0), put32(0),
        put32(0), put32(0);
    for (int i = 0; i < 16 * 16; ++i) put32(static_cast<long>(0xFF204080));
    f.append(16 * 4, '\0');
    return f;
}

TEST(cursor_table, ReadableCursorsAreLoadedOthersAreNot)
{
    TempDir dir;
    QtCursorLoader loader;
    const auto good = dir.writeFile("arrow.cur", cursorFile());
    const auto bad = dir.writeFile("busy.ani", "RIFF....ACONanih");
    EXPECT_EQ(loader.load(1, paths::fromNative(good)), CursorLoader::Result::Loaded);
    ASSERT_NE(cursorOf(1), nullptr);
    EXPECT_EQ(cursorOf(1)->hotSpot(), QPoint(3, 5));
    EXPECT_EQ(cursorOf(1)->pixmap().size(), QSize(16, 16));
    EXPECT_EQ(loader.load(2, paths::fromNative(bad)), CursorLoader::Result::NotLoaded);
    EXPECT_EQ(cursorOf(2), nullptr);
}

} // namespace
} // namespace lhp::test

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/World.h"
#include "platform_qt/qt_pump.h"

namespace lhp::test {
namespace {

// Quitting with framework messages still queued frees them; a message to a receiver that is gone is dropped.
TEST(qt_pump, UndeliveredMessagesAreFreedAndGoneReceiversGetNothing)
{
    registerFrameworkClasses();
    auto pump = std::make_unique<qt::QtMessagePump>();
    ScopedMessagePump usePump(*pump);
    auto world = std::make_unique<TWCSWorld>();
    world->InstallMessageHook(*pump);
    auto* receiver = new TStringEntity();
    auto* toGone = new TNebixMessage(99, nullptr, receiver, nullptr);
    const ObjectHandle queued = toGone->Handle();
    toGone->Post();
    destroy(receiver);
    pump->processPending();
    EXPECT_EQ(objectFromHandle(queued), nullptr);

    const ObjectHandle waiting = (new TNebixMessage(99, nullptr, nullptr, nullptr))->Handle();
    as<TNebixMessage>(objectFromHandle(waiting))->Post();
    pump->setHook(nullptr);
    pump.reset();  // the receiver object and its undelivered events go
    EXPECT_EQ(objectFromHandle(waiting), nullptr);
}

} // namespace
} // namespace lhp::test
