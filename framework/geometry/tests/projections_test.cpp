/*
 * Checks TPageProjection, the mapping between model coordinates and the pixels of a T_Page,
 * against hand-worked numbers, and its streaming. WorkedPage sets the page rectangle and
 * resolution and then calls SetView; later tests change the page, scale or centre afterwards and
 * check which fields are recomputed, which stay, and which framework errors are raised. The stream
 * test writes page and projection, reads the page into an element table first, and expects the
 * projection to find its page there by number and recompute its offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/E_Class.h"
#include "framework/Projections.h"
#include "framework/filer.h"
#include "platform/errors.h"

using namespace lhp;

namespace {

// The worked page: 800 x 600 pixels at 4000 pixels per metre, 1:5000, centred on (1000, 2000).
struct WorkedPage {
    T_Page page;
    TPageProjection projection;
    // Defaults to an 800 x 600 page; the arguments give the right and bottom pixel edges.
    WorkedPage(int32_t right = 800, int32_t bottom = 600)
    {
        page.PageRect = {0, 0, right, bottom};
        page.SetResolution(4000, 4000);
        projection.SetView({1000, 2000}, &page, 5000);
    }
};

} // namespace

TEST(PageProjection, WorkedPageTransform)
{
    WorkedPage w;
    const TPageProjection& p = w.projection;
    // 5000 / 4000 = 1.25 model units per pixel, so 800 x 600 pixels cover 1000 x 750 units.
    EXPECT_DOUBLE_EQ(p.XFactor, 1.25);
    EXPECT_DOUBLE_EQ(p.YFactor, 1.25);
    EXPECT_DOUBLE_EQ(p.MaxFactor, 1.25);
    // XOffset = 1000 - 400 x 1.25 = 500 and YOffset = 2000 + 300 x 1.25 = 2375: device (0, 0) is
    // the model's top-left corner.
    EXPECT_DOUBLE_EQ(p.XOffset, 500);
    EXPECT_DOUBLE_EQ(p.YOffset, 2375);
    EXPECT_EQ(p.ModelToDevice(1000, 2000), (TPoint{400, 300}));
    EXPECT_EQ(p.ModelToDeviceX(1000), 400);
    EXPECT_EQ(p.ModelToDeviceY(2000), 300);
    const TRealPoint origin = p.DeviceToModel(0, 0);
    EXPECT_DOUBLE_EQ(origin.X, 500);
    EXPECT_DOUBLE_EQ(origin.Y, 2375);
    const TRealRect m = w.projection.ModelRect();
    EXPECT_DOUBLE_EQ(m.MinX, 500);
    EXPECT_DOUBLE_EQ(m.MinY, 1625);
    EXPECT_DOUBLE_EQ(m.MaxX, 1500);
    EXPECT_DOUBLE_EQ(m.MaxY, 2375);
    EXPECT_EQ(w.projection.GetPropertyValue("ModelMinY"), "1625");
    // 12.5 units / 1.25 = 10 pixels, and back.
    EXPECT_EQ(p.LengthToDeviceX(12.5), 10);
    EXPECT_DOUBLE_EQ(p.LengthToModel(10), 12.5);
    EXPECT_TRUE(p.GetIsOK());

    WorkedPage odd(801, 600);
    // With 801 pixels the centre falls at pixel 400.5 and rounds to 400, halves going to even as
    // the rounding test shows.
    EXPECT_EQ(odd.projection.ModelToDeviceX(1000), 400);  // the centre column of 801 pixels

    // Visible area follows the clip rectangle only while clipping is on.
    w.page.SetClipRect({100, 100, 200, 200});
    const TRealRect v = w.projection.VisibleModelRect();
    EXPECT_DOUBLE_EQ(v.MinX, m.MinX);
    EXPECT_DOUBLE_EQ(v.MaxY, m.MaxY);
    w.page.Clipping = true;
    const TRealRect c = w.projection.VisibleModelRect();
    // Clip pixels 100..200 give model x 500 + 100 x 1.25 = 625 and top y 2375 - 100 x 1.25 = 2250.
    EXPECT_DOUBLE_EQ(c.MinX, 625);
    EXPECT_DOUBLE_EQ(c.MaxY, 2250);
}

TEST(PageProjection, RoundingAndRanges)
{
    TPageProjection p;
    p.XFactor = 1;
    p.YFactor = 1;
    // With factors 1 and zero offsets, halves round to even: 2.5 to 2, 3.5 to 4, -2.5 to -2.
    EXPECT_EQ(p.ModelToDeviceX(2.5), 2);
    EXPECT_EQ(p.ModelToDeviceX(3.5), 4);
    EXPECT_EQ(p.ModelToDeviceX(-2.5), -2);
    // Single-axis conversions clamp to int32; y flips sign, so a huge y clamps to the minimum.
    EXPECT_EQ(p.ModelToDeviceX(1e12), 2147483647);
    EXPECT_EQ(p.ModelToDeviceY(1e12), -2147483647 - 1);
    EXPECT_EQ(p.ModelToDevice(1e12, 5), (TPoint{0, 0}));
    EXPECT_EQ(p.ModelToDevice(5, 1e12), (TPoint{5, 0}));  // the failing component and the later ones stay 0
    // The point and length conversions answer 0 out of range instead of clamping.
    EXPECT_EQ(p.LengthToDeviceX(1e12), 0);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Non-finite and huge inputs must return without throwing from every conversion.
    for (double v : {nan, inf, -inf, 1e308, -1e308}) {
        SCOPED_TRACE(v);
        (void)p.ModelToDeviceX(v);
        (void)p.ModelToDeviceY(v);
        (void)p.ModelToDevice(v, v);
        (void)p.LengthToDeviceX(v);
        (void)p.LengthToDeviceY(v);
        (void)p.ModelRectToDevice(v, v, v, v);
    }
    EXPECT_EQ(p.ModelToDeviceX(nan), 0);
    // ClampRound clamps to int32 and rounds halves to even.
    EXPECT_EQ(E_proje::ClampRound(-3e9), -2147483647 - 1);
    EXPECT_EQ(E_proje::ClampRound(0.5), 0);
    EXPECT_EQ(E_proje::ClampRound(1.5), 2);

    // Without scale nothing converts; a zero centre is not OK whatever the scale.
    WorkedPage w;
    w.projection.SetScale(0);
    EXPECT_EQ(w.projection.ModelToDevice(1000, 2000), (TPoint{0, 0}));
    EXPECT_EQ(w.projection.LengthToDeviceX(10), 0);
    EXPECT_EQ(w.projection.LengthToDeviceY(10), 0);
    EXPECT_FALSE(w.projection.GetIsOK());
    WorkedPage z;
    z.projection.SetCenter({0, 0});
    EXPECT_FALSE(z.projection.GetIsOK());
}

// A model rectangle far beyond the page still clips to the page's pixels, clamped, not to 0.
TEST(PageProjection, ClipToAHugeModelRectangleClamps)
{
    WorkedPage w;
    // The model x range maps far outside int32 and is clamped; y 1625..2375 is exactly the page's
    // 600..0. Clipping itself is not switched on.
    w.projection.ClipToModelRect({-1e12, 1625, 1e12, 2375});
    EXPECT_EQ(w.page.ClipRect, (TRect{-2147483647 - 1, 0, 2147483647, 600}));
    EXPECT_FALSE(w.page.Clipping);
}

TEST(PageProjection, AngleVirtualScaleAndZoom)
{
    WorkedPage w;
    TPageProjection& p = w.projection;
    EXPECT_EQ(p.GetPropertyValue("VirtualScale"), "5000");
    EXPECT_EQ(p.VirtualScale, 5000);
    // The first SetAngle records the current centre as the rotation centre.
    p.SetAngle(0.5);
    EXPECT_EQ(p.RotateCenter_X, 1000);
    EXPECT_EQ(p.RotateCenter_Y, 2000);
    p.SetCenter({10, 20});
    p.SetAngle(0.25);
    EXPECT_EQ(p.RotateCenter_X, 1000);  // once set, writing Angle leaves it

    WorkedPage z;
    // Fitting 1000 x 500 model units into 800 x 600 pixels needs 1.25 units per pixel across (the
    // height needs less), so the scale is 1.25 x 4000 = 5000 and the centre is the rectangle's
    // middle.
    z.projection.ZoomTo({0, 0, 1000, 500});
    EXPECT_DOUBLE_EQ(z.projection.Scale, 5000);
    EXPECT_DOUBLE_EQ(z.projection.Center_X, 500);
    EXPECT_DOUBLE_EQ(z.projection.Center_Y, 250);

    // A zero-width page leaves scale and centre unchanged; with zero resolution too, even a huge
    // rectangle does not throw.
    WorkedPage flat(0, 600);
    const double before = flat.projection.Scale;
    flat.projection.ZoomTo({0, 0, 1000, 500});
    EXPECT_EQ(flat.projection.Scale, before);
    EXPECT_EQ(flat.projection.Center_X, 1000);
    flat.page.SetResolution(0, 0);
    EXPECT_NO_THROW(flat.projection.ZoomTo({0, 0, 1e308, 1e308}));
}

TEST(PageProjection, FailuresAreTheFrameworkErrors)
{
    WorkedPage w;
    w.page.SetResolution(0, 4000);
    // The zero horizontal resolution makes SetScale raise EZeroDivide after Scale was stored; a
    // zero scale raises EInvalidOp.
    EXPECT_THROW(w.projection.SetScale(2500), EZeroDivide);
    EXPECT_DOUBLE_EQ(w.projection.XFactor, 1.25);  // from the failing division on, nothing changes
    EXPECT_EQ(w.projection.Scale, 2500);            // taken over before the division
    EXPECT_THROW(w.projection.SetScale(0), EInvalidOp);

    T_Page extreme;
    extreme.PageRect = {-2147483647 - 1, 0, 2147483647, 10};
    // The full int32 span overflows the width; the height alone is fine, and SetView on this page
    // raises the same error.
    EXPECT_THROW(extreme.GetWidth(), EIntOverflow);
    EXPECT_EQ(extreme.GetHeight(), 10);
    extreme.SetResolution(1, 1);
    TPageProjection p;
    EXPECT_THROW(p.SetView({1, 1}, &extreme, 1), EIntOverflow);

    // Without a page the setters take over centre and scale and compute nothing.
    TPageProjection alone;
    EXPECT_NO_THROW({
        alone.SetScale(5000);
        alone.SetCenter({3, 4});
        alone.SetCenter_X(7);
        alone.ZoomTo({0, 0, 10, 10});
        alone.ClipToModelRect({0, 0, 10, 10});
        (void)alone.ModelRect();
        (void)alone.VisibleModelRect();
    });
    EXPECT_EQ(alone.Scale, 5000);
    EXPECT_EQ(alone.Center_X, 7);
    EXPECT_EQ(alone.XFactor, 0);
    EXPECT_EQ(alone.ModelToDeviceX(5), 0);

    // A bare projection made by class name raises the abstract-method error from its setters.
    registerFrameworkClasses();
    // Creating by class name yields a bare TProjection rather than a page projection.
    const ClassInfo* cls = E_Class::GlobalRegistry().FindClass("TProjection");
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<TPersistent> bare(cls->create());
    auto* projection = as<TProjection>(bare.get());
    ASSERT_NE(projection, nullptr);
    EXPECT_THROW(projection->SetScale(1), EAbstractError);
    EXPECT_THROW(projection->Assign(&w.projection), EAbstractError);
    EXPECT_NO_THROW(projection->SetPropertyValue("Scale", "1"));  // name-based access never raises
    EXPECT_EQ(projection->Scale, 0);
}

TEST(PageProjection, AssignCopiesTheTransformButNotTheRotation)
{
    WorkedPage w;
    w.projection.SetAngle(1);
    TPageProjection copy;
    copy.Assign(&w.projection);
    EXPECT_EQ(copy.Center_X, 1000);
    EXPECT_EQ(copy.Scale, 5000);
    EXPECT_EQ(copy.VirtualScale, 5000);
    EXPECT_DOUBLE_EQ(copy.XOffset, 500);
    EXPECT_DOUBLE_EQ(copy.YOffset, 2375);
    // Angle and rotation centre stay at their defaults in the copy.
    EXPECT_EQ(copy.Angle, 0);
    EXPECT_EQ(copy.RotateCenter_X, 0);

    T_Page other;
    other.Reserved = 9;
    other.Assign(&w.page);
    EXPECT_EQ(other.PageRect, w.page.PageRect);
    EXPECT_EQ(other.HRes, 4000);
    // T_Page::Assign copies rectangle and resolution but leaves Reserved.
    EXPECT_EQ(other.Reserved, 9);
}

TEST(PageStream, BlocksHaveTheirSizesAndTheProjectionFindsItsPage)
{
    WorkedPage w;
    w.page.Color = 0xFFFFFF;
    w.page.SetClipRect({1, 2, 3, 4});
    w.page.Clipping = true;
    w.page.ID = 0;  // its number in the stream
    filer::Writer pw;
    w.page.WriteData(pw);
    filer::Writer pHead;
    w.page.TNameElement::WriteData(pHead);
    // The page payload is the inherited block plus 56 bytes.
    EXPECT_EQ(pw.bytes().size(), pHead.bytes().size() + 56);

    filer::Writer jw;
    w.projection.WriteData(jw);
    filer::Writer jHead;
    w.projection.TNameElement::WriteData(jHead);
    filer::Writer number;
    number.writeInteger(0);
    // The projection payload is the inherited block, 64 bytes, and its page's number as the writer
    // encodes it.
    EXPECT_EQ(jw.bytes().size(), jHead.bytes().size() + 64 + number.bytes().size());

    TOwnerEntity table;
    filer::Reader pr(pw.bytes());
    // The class name is consumed first, as the element table reader does.
    pr.readString();
    auto* page = new T_Page();
    page->ReadData(pr, table);
    EXPECT_TRUE(pr.atEnd());
    EXPECT_EQ(page->Color, 0xFFFFFF);
    EXPECT_EQ(page->ClipRect, (TRect{1, 2, 3, 4}));
    EXPECT_FALSE(page->Clipping);  // not in the stream
    table.NextElement(page);

    filer::Reader jr(jw.bytes());
    jr.readString();
    TPageProjection back;
    back.ReadData(jr, table);
    EXPECT_TRUE(jr.atEnd());
    EXPECT_EQ(back.GetPage(), page);
    // Offsets come from the page found in the table, not from the stream.
    EXPECT_DOUBLE_EQ(back.YOffset, 2375);  // not in the stream: recomputed from the page
    EXPECT_EQ(back.Scale, 5000);

    // A number the table does not hold, a number of another class, a short block.
    filer::Writer bad;
    w.projection.WriteData(bad);
    std::string wrongNumber = bad.bytes();
    // The page number is the block's last byte, so overwriting it redirects the lookup; element 5
    // is not in the table and raises EListError.
    wrongNumber.back() = 5;  // element 5
    filer::Reader r5(wrongNumber);
    r5.readString();
    TPageProjection p5;
    EXPECT_THROW(p5.ReadData(r5, table), EListError);

    table.NextElement(new TStringEntity());
    std::string notAPage = bad.bytes();
    // Element 1 is a TStringEntity, not a page, which raises EReadError.
    notAPage.back() = 1;
    filer::Reader r1(notAPage);
    r1.readString();
    TPageProjection p1;
    EXPECT_THROW(p1.ReadData(r1, table), EReadError);

    // Dropping the last 10 bytes makes the page read run short.
    const std::string cut = pw.bytes().substr(0, pw.bytes().size() - 10);
    filer::Reader rc(cut);
    rc.readString();
    T_Page shortPage;
    EXPECT_THROW(shortPage.ReadData(rc, table), EReadError);
}
