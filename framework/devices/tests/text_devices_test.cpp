// The device base and the text-file device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/TextDevices.h"
#include "framework/World.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "value_fixtures.h"

namespace lhp::test {
namespace {

TEST(device_base, AbstractOperationsRaiseTheOthersAnswerNothing)
{
    TDevice d;
    const std::pair<const char*, std::function<void()>> abstract[] = {
        {"GetHandle", [&] { d.GetHandle(); }},
        {"SetVisible", [&] { d.SetVisible(true); }},
        {"Clear", [&] { d.Clear(); }},
        {"Write", [&] { d.Write("x"); }},
        {"WriteLine", [&] { d.WriteLine("x"); }},
        {"BeginDraw", [&] { d.BeginDraw(); }},
        {"ReservedOperation", [&] { d.ReservedOperation(); }},
        {"SetupPage", [&] { d.SetupPage(0); }},
    };
    // The operation's name is printed with any failure to show which one did not raise.
    for (const auto& [name, call] : abstract) EXPECT_THROW(call(), EAbstractError) << name;

    EXPECT_EQ(d.GetBrush(), nullptr);
    EXPECT_EQ(d.GetFont(), nullptr);
    EXPECT_EQ(d.GetPen(), nullptr);
    EXPECT_EQ(d.GetPixel(1, 2), 0);
    EXPECT_EQ(d.GetTextColor(), 0);
    EXPECT_EQ(d.TextHeightPixel("x"), 0);
    EXPECT_EQ(d.TextWidth("x"), 0.0);
    // With no input, the result has no points, no polygons and no bytes.
    const TPolyPolygon poly = d.BuildPolyPolygon(nullptr);
    EXPECT_TRUE(poly.Points.empty());
    EXPECT_EQ(poly.PolygonCount() + poly.ByteCount(), 0);
    EXPECT_NO_THROW({
        d.SetCaption("c");
        d.SetTextColor(5);
        d.LineTo(1, 1);
        d.EndDraw();
        d.SetPenWidth(2);
    });
}

// The page must be element 0 and the projection element 1, because Page() and Projection() are
// checked to return exactly those elements.
TEST(device_base, FactoryMadeDeviceOwnsItsPageAndProjectionAsTheFirstTwoElements)
{
    std::unique_ptr<TPersistent> made(TDevice::staticClassInfo().create());
    auto* d = as<TDevice>(made.get());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Count(), 2);
    EXPECT_TRUE(d->GetElement(0)->Is<T_Page>());
    EXPECT_TRUE(d->GetElement(1)->Is<TPageProjection>());
    EXPECT_EQ(d->Page(), d->GetElement(0));
    EXPECT_EQ(d->Projection(), d->GetElement(1));
    EXPECT_EQ(d->Projection()->GetPage(), nullptr);  // a canvas device hands it the page
    EXPECT_NO_THROW(d->SetPenWidth(2));
}

// Each test points the program directory at a fresh temporary folder before the world fixture
// starts; TearDown stops the world first, then resets the path settings.
struct text_file_device : ProbeWorldFixture {
    TempDir dir;

    static void SetUpTestSuite() { registerFrameworkClasses(); }
    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        ProbeWorldFixture::SetUp();
    }
    void TearDown() override
    {
        ProbeWorldFixture::TearDown();
        paths::resetSettings();
    }
    // Gives the path of a file inside the temporary folder in the form the device expects.
    std::string file(const char* name) { return paths::fromNative(dir.path() / name); }
};

TEST_F(text_file_device, WritesLinesWithCrLfOnlyWhileOpen)
{
    auto d = std::make_unique<TTextFileDevice>();
    EXPECT_EQ(d->GetFileName(), "");
    d->WriteLine("lost");  // closed: ignored
    d->SetFileName(file("out.txt"));
    EXPECT_EQ(d->GetFileName(), file("out.txt"));
    // Write adds no line end and passes the non-ASCII byte through unchanged, while WriteLine
    // appends CR LF, even after an empty line.
    d->Write("a\x8A");
    d->WriteLine("b");
    d->WriteLine("");
    EXPECT_EQ(d->GetHandle(), 0);
    // EndDraw closes the file and clears the name it reports, yet the device still remembers the
    // assigned file for the next BeginDraw.
    d->EndDraw();
    EXPECT_EQ(d->GetFileName(), "");
    d->Write("after");  // closed again
    EXPECT_EQ(TempDir::readFile(dir.path() / "out.txt"), "a\x8A" "b\r\n\r\n");

    // A run of an interpret appends to the assigned file instead of losing it.
    d->BeginDraw();
    d->WriteLine("more");
    d->EndDraw();
    EXPECT_EQ(TempDir::readFile(dir.path() / "out.txt"), "a\x8A" "b\r\n\r\nmore\r\n");

    // A new name truncates.
    d->SetFileName(file("out.txt"));
    d->EndDraw();
    EXPECT_EQ(TempDir::readFile(dir.path() / "out.txt"), "");
}

TEST_F(text_file_device, NamesAndFailuresRaiseIoErrors)
{
    TTextFileDevice d;
    EXPECT_THROW(d.SetFileName(std::string(261, 'a')), EInOutError);  // never a silently shortened name
    EXPECT_THROW(d.SetFileName(file("missing/folder/x.txt")), EInOutError);
    // A failed SetFileName leaves the device with no file.
    EXPECT_EQ(d.GetFileName(), "");

    // Opening /dev/full succeeds and WriteLine raises nothing; the write failure surfaces only
    // when EndDraw flushes the output.
    d.SetFileName("/dev/full");
    d.WriteLine("will not fit");
    EXPECT_THROW(d.EndDraw(), EInOutError);
}

TEST_F(text_file_device, DestroyedWithOutputPendingOnAFullDeviceReportsInsteadOfThrowing)
{
    auto* d = new TTextFileDevice();
    d->SetFileName("/dev/full");
    d->WriteLine("pending");
    // Destroying the device posts a report instead of throwing; processPending delivers it as one
    // text that names the file.
    EXPECT_NO_THROW(destroy(d));
    pump.processPending();
    ASSERT_EQ(main->texts.size(), 1u);
    EXPECT_NE(main->texts[0].find("/dev/full"), std::string::npos);
}

} // namespace
} // namespace lhp::test
