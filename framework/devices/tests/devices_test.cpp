// The canvas devices on a recording canvas: which pixels each operation reaches, and what draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <functional>
#include <memory>

#include "drawing_fixtures.h"
#include "framework/Devices.h"
#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "framework_testsupport/hole_area.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

namespace {

// The deleter calls destroy, since elements made by staticClassInfo().create() are not released
// with delete.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;
template <class T> Owned<T> make()
{
    return Owned<T>(as<T>(T::staticClassInfo().create()), [](T* e) { destroy(e); });
}

int beepsOf(const RecorderNotifier& n)
{
    int beeps = 0;
    for (const auto& call : n.calls()) beeps += call.type == RecorderNotifier::CallType::Beep;
    return beeps;
}

// Appends one coordinate with AddAndExtend, which also grows the border's extent.
void addPoint(TRectEntity& border, double X, double Y)
{
    auto* c = as<T2DCoordinate>(T2DCoordinate::staticClassInfo().create());
    c->SetX(X);
    c->SetY(Y);
    border.AddAndExtend(c);
}

// A 64 × 64 canvas where one model unit is one pixel: model (x, y) is pixel (x, 64 − y).
struct canvas_devices_recorded : ::testing::Test {
    RecordingCanvas canvas;
    Owned<TCanvasDevice> device = make<TCanvasDevice>();

    // A resolution of 1000 at scale 1000, centred on (32, 32), makes one model unit one pixel. The
    // log is then cleared so setup calls are not counted.
    void SetUp() override
    {
        device->SetCanvas(&canvas);
        T_Page* page = device->Page();
        page->SetResolution(1000, 1000);
        device->Projection()->SetView({32, 32}, page, 1000);
        canvas.log.clear();
    }
    Owned<TRectEntity> border(std::initializer_list<TRealPoint> points)
    {
        auto b = make<TRectEntity>();
        for (const TRealPoint& p : points) addPoint(*b, p.X, p.Y);
        return b;
    }
};

TEST_F(canvas_devices_recorded, LineToMovesThePenAndDrawsOnlyWhatTheClipShows)
{
    struct Case {
        const char* name;
        bool clipping;
        TRealPoint from, to;
        std::vector<std::string> drawn;
        TPoint pen;
    };
    const std::vector<Case> cases = {
        {"to the pen's own pixel", false, {10, 10}, {10.2, 9.9}, {}, {10, 54}},
        {"clipping off", false, {10, 10}, {20, 10}, {"LineTo (20,54)"}, {20, 54}},
        {"both inside the clip", true, {10, 10}, {20, 10}, {"LineTo (20,54)"}, {20, 54}},
        {"both left of the clip", true, {1, 10}, {2, 30}, {}, {2, 34}},
        {"crossing the clip", true, {0, 10}, {20, 10}, {"MoveTo (4,54)", "LineTo (20,54)"}, {20, 54}},
    };
    for (const Case& c : cases) {
        // The clip is reset for every case because all cases share one device.
        device->Page()->Clipping = c.clipping;
        device->Page()->ClipRect = {4, 4, 60, 60};
        device->MoveTo(c.from.X, c.from.Y);
        canvas.log.clear();
        device->LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(canvas.log, c.drawn) << c.name;
        EXPECT_EQ((TPoint{device->PenX, device->PenY}), c.pen) << c.name;
    }
}

TEST_F(canvas_devices_recorded, RotationTurnsPointsAboutTheRotateCentre)
{
    TPageProjection* p = device->Projection();
    p->Angle = std::acos(-1.0) / 2;  // about the origin
    device->MoveTo(0, 1);
    // A quarter turn takes (0, 1) to (1, 0), whose pixel is (1, 64).
    EXPECT_EQ((TPoint{device->PenX, device->PenY}), (TPoint{1, 64}));  // the pixel of (1, 0)

    p->RotateCenter_X = 10;
    p->RotateCenter_Y = 10;
    double X = 10, Y = 15;
    device->Rotate(X, Y);
    // (10, 15) is 5 above the centre (10, 10) and turns to 5 right of it.
    EXPECT_NEAR(X, 15, 1e-9);
    EXPECT_NEAR(Y, 10, 1e-9);
    X = std::nan("");
    Y = 3;
    device->Rotate(X, Y);  // not finite: unchanged
    EXPECT_TRUE(std::isnan(X));
    EXPECT_EQ(Y, 3);

    // A polygon is rotated, a polyline is not.
    p->RotateCenter_X = 32;
    p->RotateCenter_Y = 32;
    auto b = border({{32, 40}, {40, 40}, {40, 32}});
    canvas.log.clear();
    device->Polygon(b.get());
    device->Polyline(b.get());
    EXPECT_EQ(canvas.log,
              (std::vector<std::string>{"Polygon (40,32) (40,40) (32,40)", "Polyline (32,24) (40,24) (40,32)"}));
}

TEST_F(canvas_devices_recorded, ABorderReachingBeyondTheClipIsCutToIt)
{
    device->Page()->ClipRect = {0, 0, 20, 20};
    auto inside = border({{1, 50}, {10, 50}, {10, 60}});
    device->Polygon(inside.get());
    auto beyond = border({{1, 50}, {30, 50}, {30, 60}});
    device->Polygon(beyond.get());
    ASSERT_EQ(canvas.log.size(), 2u);
    // The first border lies inside clip 0..20 and is drawn unchanged.
    EXPECT_EQ(canvas.log[0], "Polygon (1,14) (10,14) (10,4)");
    // Every point of the cut border lies within the clip rectangle (its bottom edge one row below).
    std::istringstream points(canvas.log[1].substr(std::string("Polygon").size()));
    std::string point;
    int n = 0;
    while (points >> point) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(point.c_str(), "(%d,%d)", &x, &y), 2) << point;
        // The bottom bound allows row 21, one below the clip's bottom edge.
        EXPECT_TRUE(x >= 0 && x <= 20 && y >= 0 && y <= 21) << point;
        ++n;
    }
    EXPECT_GE(n, 3);
}

TEST_F(canvas_devices_recorded, BordersDrawTheirDistinctPixelsWhenThereAreEnough)
{
    auto two = border({{1, 1}, {5, 1}});
    device->Polyline(two.get());
    device->Polygon(two.get());
    // Two points are enough for a polyline but not for a polygon, so only the Polyline is logged.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"Polyline (1,63) (5,63)"}));

    canvas.log.clear();
    auto repeated = border({{1, 1}, {1.2, 1.1}, {5, 1}, {5, 5}, {5.3, 5}});
    device->Polygon(repeated.get());
    // (1.2, 1.1) and (5.3, 5) round to pixels already present, leaving three distinct points.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"Polygon (1,63) (5,63) (5,59)"}));

    canvas.log.clear();
    auto cs = border({{1, 1}, {5, 1}, {5, 5}});
    auto holeless = make<THoleTestArea>();
    for (TRealPoint p : std::vector<TRealPoint>{{1, 1}, {5, 1}, {5, 5}}) addPoint(*holeless, p.X, p.Y);
    device->Polygon(cs.get());
    const auto polygonLog = canvas.log;
    canvas.log.clear();
    // Without holes, PolygonWithHoles draws exactly what Polygon draws.
    device->PolygonWithHoles(holeless.get());  // no hole entity
    EXPECT_EQ(canvas.log, polygonLog);
    canvas.log.clear();
    holeless->holes();  // an empty one
    device->PolygonWithHoles(holeless.get());
    EXPECT_EQ(canvas.log, polygonLog);
}

TEST_F(canvas_devices_recorded, HolesJoinTheOuterBorderInOnePolyPolygonAndAFailureBeeps)
{
    auto area = make<THoleTestArea>();
    for (TRealPoint p : std::vector<TRealPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) addPoint(*area, p.X, p.Y);
    auto* hole = as<TRectEntity>(TRectEntity::staticClassInfo().create());
    for (TRealPoint p : std::vector<TRealPoint>{{2, 2}, {4, 2}, {4, 4}}) addPoint(*hole, p.X, p.Y);
    area->holes()->NextElement(hole);
    auto* tooSmall = as<TRectEntity>(TRectEntity::staticClassInfo().create());
    addPoint(*tooSmall, 3, 3);
    area->holes()->NextElement(tooSmall);

    const TPolyPolygon poly = device->BuildPolyPolygon(area.get());
    // The one-point hole is left out, so only the 4-point outer border and the 3-point hole
    // remain.
    EXPECT_EQ(poly.Counts, (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(poly.PolygonCount(), 2);
    // 7 points at 8 bytes each (two int32 coordinates) make 56.
    EXPECT_EQ(poly.ByteCount(), 56);

    RecorderNotifier notifier;
    device->PolygonWithHoles(area.get());
    // The outer border's points come first, then the hole's, with their counts in front.
    EXPECT_EQ(canvas.log.back(), "PolyPolygon 4 3 (0,64) (10,64) (10,54) (0,54) (2,62) (4,62) (4,60)");
    EXPECT_EQ(beepsOf(notifier), 0);
    // A failing PolyPolygon on the canvas must produce exactly one beep.
    canvas.polyPolygonFails = true;
    device->PolygonWithHoles(area.get());
    EXPECT_EQ(beepsOf(notifier), 1);
}

TEST_F(canvas_devices_recorded, MoreThanTenThousandHolesAreARangeError)
{
    auto area = make<THoleTestArea>();
    for (TRealPoint p : std::vector<TRealPoint>{{0, 0}, {10, 0}, {10, 10}}) addPoint(*area, p.X, p.Y);
    for (int i = 0; i < 10001; ++i)
        area->holes()->NextElement(as<TRectEntity>(TRectEntity::staticClassInfo().create()));
    // 10001 holes are rejected; after one is freed, 10000 are accepted.
    EXPECT_THROW(device->BuildPolyPolygon(area.get()), ERangeError);
    area->holes()->FreeElement(area->holes()->GetElement(0));
    EXPECT_NO_THROW(device->BuildPolyPolygon(area.get()));
}

TEST_F(canvas_devices_recorded, ABorderOfMoreThan312500ElementsIsNotDrawn)
{
    auto big = make<TRectEntity>();
    // 312500 points cycle through three positions, so duplicates are not all removed and one
    // Polyline is logged.
    for (int32_t i = 0; i < 312500; ++i) addPoint(*big, i % 3 == 0 ? 1 : (i % 3 == 1 ? 30 : 15), i % 3 == 2 ? 30 : 1);
    device->Polyline(big.get());
    EXPECT_EQ(canvas.log.size(), 1u);
    // One more point goes past the limit, and the border is not drawn at all.
    addPoint(*big, 2, 2);
    canvas.log.clear();
    device->Polyline(big.get());
    EXPECT_TRUE(canvas.log.empty());
}

TEST_F(canvas_devices_recorded, PixelOperationsAndTheBrushSideEffects)
{
    device->SetPenWidth(0.25);
    // Widths below 1 become 1, and 3.4 truncates to 3.
    EXPECT_EQ(canvas.Pen.Width, 1);
    device->SetPenWidth(3.4);
    EXPECT_EQ(canvas.Pen.Width, 3);

    device->SetTextAngle(22.25);
    // Escapement is in tenths of a degree. 222.5 rounds to the even 222, and 223.5 to 224.
    EXPECT_EQ(canvas.Font.Escapement, 222);
    EXPECT_EQ(device->TextAngle, 22.25);
    device->SetTextAngle(22.35);
    EXPECT_EQ(canvas.Font.Escapement, 224);  // 223.5 halves to even

    device->Page()->Color = 0x00ff00;
    device->Page()->Clipping = false;
    canvas.Brush.Style = TBrushStyle::bsCross;
    // With clipping off, Clear fills the whole 64 × 64 canvas in the page colour and leaves the
    // brush solid.
    device->Clear();
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsSolid);
    device->Page()->Clipping = true;
    device->Page()->ClipRect = {1, 2, 3, 4};
    // With clipping on, Clear fills only ClipRect; TextOut then leaves the brush clear.
    device->Clear();
    device->TextOut("ab", 3, 60);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear);
    device->FillRect({1, 2, 5, 8});
    device->Rectangle(1, 2, 5, 8);
    device->SetPixel(0xff, 7, 9);
    device->GetPixel(7, 9);
    MemoryBitmap picture(3, 2);
    // Model (1, 63) is pixel (1, 1), where the 3 × 2 picture is drawn.
    device->Draw(1, 63, &picture);
    device->StretchDraw(0, 0, 1, 63, 6, 4, 0, 0, &picture);
    device->StretchDrawPixel(10, 10, 6, 4, 1, 1, 1, 1, &picture);
    EXPECT_EQ(canvas.log, (std::vector<std::string>{
                              "FillRect ff00 (0,0) (64,64)",
                              "FillRect ff00 (1,2) (3,4)",
                              "TextOut ab (3,4)",
                              "FillRect ff00 (1,56) (5,62)",
                              "Rectangle (1,62) (5,56)",
                              "SetPixel ff (7,55)",
                              "GetPixel (7,55)",
                              "Draw 3x2 (1,1)",
                              "StretchDraw (1,1) (7,5)",
                              "StretchDraw (10,10) (16,14)",
                          }));
    EXPECT_EQ(device->TextWidthPixel("abc"), 21);
    EXPECT_DOUBLE_EQ(device->TextHeight("abc"), 13);
}

TEST(canvas_devices, SetupPageTakesTheCanvasClipAndResolutionAndRemakesAFreedPage)
{
    auto device = make<TCanvasDevice>();
    RecordingCanvas canvas({0, 0, 200, 100}, 96);
    device->Projection()->Scale = 1000;
    device->SetCanvas(&canvas);
    // 96 dots per inch is 96 / 0.0254 ≈ 3779.53 pixels per metre.
    EXPECT_NEAR(device->Page()->HRes, 3779.527559, 1e-6);
    EXPECT_EQ(device->Page()->PageRect, (TRect{0, 0, 200, 100}));
    EXPECT_EQ(device->Page()->ClipRect, (TRect{0, 0, 200, 100}));
    EXPECT_EQ(device->Projection()->GetPage(), device->Page());

    // Once the page is freed, SetupPage rebuilds it as element 0 and points the projection at it
    // again.
    device->FreeElement(device->Page());
    EXPECT_EQ(device->Page(), nullptr);
    device->SetupPage(0);
    ASSERT_NE(device->Page(), nullptr);
    EXPECT_EQ(device->GetElement(0), device->Page());
    EXPECT_EQ(device->Projection()->GetPage(), device->Page());

    // With NoPageSetup set, a new canvas leaves the 200 × 100 page as it was.
    device->NoPageSetup = true;
    RecordingCanvas other({0, 0, 10, 10}, 300);
    device->SetCanvas(&other);
    EXPECT_EQ(device->Page()->PageRect, (TRect{0, 0, 200, 100}));
}

TEST(canvas_devices, WithoutACanvasNothingIsCalledAndNothingFails)
{
    auto device = make<TCanvasDevice>();
    auto b = make<TRectEntity>();
    addPoint(*b, 1, 1);
    addPoint(*b, 9, 9);
    addPoint(*b, 1, 9);
    MemoryBitmap picture(1, 1);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"MoveTo", [&] { device->MoveTo(1, 1); }},
        {"LineTo", [&] { device->LineTo(5, 5); }},
        {"Polygon", [&] { device->Polygon(b.get()); }},
        {"PolygonWithHoles", [&] { device->PolygonWithHoles(b.get()); }},
        {"Clear", [&] { device->Clear(); }},
        {"BeginDraw", [&] { device->BeginDraw(); }},
        {"TextOut", [&] { device->TextOut("x", 1, 1); }},
        {"SetTextAngle", [&] { device->SetTextAngle(5); }},
        {"DrawPixel", [&] { device->DrawPixel(1, 1, &picture); }},
        {"SetPenWidth", [&] { device->SetPenWidth(1); }},
        {"SetupPage", [&] { device->SetupPage(0); }},
    };
    // Every call must be a no-op without a canvas; the name identifies which one threw.
    for (const auto& [name, call] : calls) EXPECT_NO_THROW(call()) << name;
    EXPECT_EQ(device->GetPen(), nullptr);
    EXPECT_EQ(device->GetHandle(), 0);
}

TEST(canvas_devices, ABitmapDeviceDrawsOnItsBitmapAndFreesOnlyAnOwnedOne)
{
    auto device = make<TBitmapDevice>();
    auto kept = std::make_unique<MemoryBitmap>(20, 10);
    device->SetBitmap(kept.get());
    EXPECT_EQ(device->GetCanvas(), &kept->GetCanvas());
    EXPECT_EQ(device->Page()->PageRect, (TRect{0, 0, 20, 10}));
    // The device does not own a bitmap by default, so clearing it leaves kept intact for its
    // unique_ptr.
    device->SetBitmap(nullptr);
    EXPECT_EQ(device->GetCanvas(), nullptr);
    device->OwnsBitmap = true;
    device->SetBitmap(new MemoryBitmap(5, 5));  // freed by the device (the sanitizer build checks)
    device->SetBitmap(new MemoryBitmap(6, 6));
}

TEST(devices_tool, ScaleReadsTheDeviceProjectionAndIgnoresWritesWithoutOne)
{
    auto tool = make<TDeviceTool>();
    // Without a device, Scale reads as "0" and writes are ignored.
    EXPECT_EQ(tool->GetPropertyValue("Scale"), "0");
    EXPECT_NO_THROW(tool->SetPropertyValue("Scale", "2000"));
    EXPECT_EQ(tool->GetScale(), 0);

    auto device = make<TCanvasDevice>();
    tool->SetDevice(device.get());
    tool->SetScale(2500);
    EXPECT_EQ(device->Projection()->Scale, 2500);
    EXPECT_EQ(tool->GetScale(), 2500);
    // Once the device is destroyed, the tool reports 0 again instead of reading a freed
    // projection.
    device.reset();
    EXPECT_EQ(tool->GetScale(), 0);
}

} // namespace
} // namespace lhp::test
