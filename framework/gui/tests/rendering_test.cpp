// The canvas devices drawing into real images offscreen, compared byte for byte with images the test makes itself:
// pixels set one by one, or the same pixel primitives drawn with a bare QPainter. A failing comparison saves both
// images in the test output folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <filesystem>
#include <memory>

#include "framework/Devices.h"
#include "framework/E_Class.h"
#include "framework/Models.h"
#include "framework/Services.h"
#include "framework/TileDevices.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "framework_gui/QtGraphics.h"
#include "framework_testsupport/hole_area.h"

namespace lhp::test {

namespace {

template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;
template <class T> Owned<T> made()
{
    return Owned<T>(as<T>(T::staticClassInfo().create()), [](T* e) { destroy(e); });
}

void addCorner(TRectEntity& border, double X, double Y)
{
    auto* c = as<T2DCoordinate>(T2DCoordinate::staticClassInfo().create());
    c->SetX(X);
    c->SetY(Y);
    border.AddAndExtend(c);
}

// The bitmap's pixels as a plain image (copied after the painter is done with them).
QImage pixelsOf(TDeviceBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(bitmap.Row(y), static_cast<std::size_t>(image.width()) * 3, image.scanLine(y));
    return image;
}

int differingBytes(const QImage& a, const QImage& b, const std::string& name)
{
    if (a.size() != b.size()) return -1;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x) differ += a.constScanLine(y)[x] != b.constScanLine(y)[x];
    if (differ) {
        std::filesystem::create_directories(LHP_TEST_OUTPUT_DIR);
        const QString base = QString::fromStdString(std::string(LHP_TEST_OUTPUT_DIR) + "/" + name);
        a.save(base + "_drawn.png");
        b.save(base + "_expected.png");
    }
    return differ;
}

// A 64 × 64 bitmap device where model (x, y) is pixel (x, 64 − y); white page.
struct rendering_devices : ::testing::Test {
    std::unique_ptr<QtBitmap> bitmap = QtBitmap::create(64, 64);
    Owned<TBitmapDevice> device = made<TBitmapDevice>();

    void SetUp() override
    {
        ASSERT_NE(bitmap, nullptr);
        device->SetBitmap(bitmap.get());
        T_Page* page = device->Page();
        EXPECT_NEAR(page->HRes, 96 * 1000 / 25.4, 1e-9);
        page->SetResolution(1000, 1000);
        page->Color = 0xFFFFFF;
        device->Projection()->SetView({32, 32}, page, 1000);
        device->Clear();
    }
    void TearDown() override { device->SetBitmap(nullptr); }
    QImage white() const
    {
        QImage image(64, 64, QImage::Format_RGB888);
        image.fill(Qt::white);
        return image;
    }
};

TEST_F(rendering_devices, RectanglesCoverTheirCellsAndColoursAreLowByteRed)
{
    TCanvasDevice& d = *device;
    d.GetBrush()->Color = 0x0000FF;  // red
    d.FillRect({2, 54, 10, 62});     // pixels [2, 10) × [2, 10)
    d.GetBrush()->Color = 0x00FF00;
    d.GetPen()->Color = 0xFF0000;
    d.Rectangle(20, 44, 30, 54);  // pixels [20, 30) × [10, 20)
    d.GetBrush()->Color = 0x000000;
    d.FrameRect({40, 44, 50, 54});

    QImage expected = white();
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) expected.setPixelColor(x, y, QColor(255, 0, 0));
    for (int y = 10; y < 20; ++y)
        for (int x = 20; x < 30; ++x) {
            const bool edge = x == 20 || x == 29 || y == 10 || y == 19;
            expected.setPixelColor(x, y, edge ? QColor(0, 0, 255) : QColor(0, 255, 0));
            if (x + 20 < 64 && edge) expected.setPixelColor(x + 20, y, QColor(0, 0, 0));
        }
    EXPECT_EQ(differingBytes(pixelsOf(*bitmap), expected, "rectangles"), 0);
    EXPECT_EQ(bitmap->Row(2)[6], 0xFF);  // red first: the byte order of TColor
    EXPECT_EQ(d.GetPixel(2, 62), 0x0000FF);
}

TEST_F(rendering_devices, ClearFillsThePageColourWithinTheClip)
{
    device->Page()->Color = 0x00FFFF;
    device->Page()->Clipping = true;
    device->Page()->ClipRect = {8, 8, 16, 12};
    device->Clear();
    QImage expected = white();
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 16; ++x) expected.setPixelColor(x, y, QColor(255, 255, 0));
    EXPECT_EQ(differingBytes(pixelsOf(*bitmap), expected, "clear"), 0);
}

TEST_F(rendering_devices, APolygonWithAHoleFillsTheRingOnly)
{
    auto area = made<THoleTestArea>();
    for (TRealPoint p : std::vector<TRealPoint>{{8, 8}, {56, 8}, {56, 56}, {8, 56}}) addCorner(*area, p.X, p.Y);
    auto* hole = as<TRectEntity>(TRectEntity::staticClassInfo().create());
    for (TRealPoint p : std::vector<TRealPoint>{{24, 24}, {40, 24}, {40, 40}, {24, 40}}) addCorner(*hole, p.X, p.Y);
    area->holes()->NextElement(hole);
    device->GetBrush()->Color = 0x0000FF;
    device->GetPen()->Color = 0x000000;
    device->PolygonWithHoles(area.get());

    QImage expected = white();
    {
        QPainter p(&expected);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(QPolygon({QPoint(8, 56), QPoint(56, 56), QPoint(56, 8), QPoint(8, 8), QPoint(8, 56)}));
        path.addPolygon(QPolygon({QPoint(24, 40), QPoint(40, 40), QPoint(40, 24), QPoint(24, 24), QPoint(24, 40)}));
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(QColor(255, 0, 0));
        p.drawPath(path);
    }
    const QImage drawn = pixelsOf(*bitmap);
    EXPECT_EQ(differingBytes(drawn, expected, "polygon_with_hole"), 0);
    struct Probe {
        int x, y;
        QColor colour;
    };
    for (const Probe& probe : std::vector<Probe>{{16, 16, Qt::red},
                                                 {32, 32, Qt::white},  // the hole
                                                 {4, 4, Qt::white},    // outside
                                                 {7, 30, Qt::white},   // one pixel left of the outer edge
                                                 {9, 30, Qt::red},     // one pixel right of it
                                                 {23, 32, Qt::red},    // left of the hole's edge
                                                 {25, 32, Qt::white}}) // inside the hole
        EXPECT_EQ(drawn.pixelColor(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
}

TEST_F(rendering_devices, LinesAndCopiesOfBitmapsAreExact)
{
    device->GetPen()->Color = 0x000000;
    device->MoveTo(4, 60);
    device->LineTo(20, 60);  // a one-pixel line along row 4

    auto source = QtBitmap::create(2, 2);
    ASSERT_NE(source, nullptr);
    const TColor colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
    for (int i = 0; i < 4; ++i) source->GetCanvas().SetPixel(i % 2, i / 2, colours[i]);
    device->DrawPixel(30, 30, source.get());
    device->StretchDrawPixel(40, 40, 4, 4, 0, 0, 0, 0, source.get());

    QImage expected = white();
    {
        QPainter p(&expected);
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(4, 4, 20, 4);
    }
    const QColor q[4] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    for (int i = 0; i < 4; ++i) {
        expected.setPixelColor(30 + i % 2, 30 + i / 2, q[i]);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) expected.setPixelColor(40 + (i % 2) * 2 + dx, 40 + (i / 2) * 2 + dy, q[i]);
    }
    EXPECT_EQ(differingBytes(pixelsOf(*bitmap), expected, "lines_and_copies"), 0);
}

TEST(rendering_bitmaps, CreationRefusesWhatCannotBeMadeAndCuttingKeepsTheRows)
{
    QtGraphics g;
    EXPECT_EQ(g.createBitmap(0, 5), nullptr);
    EXPECT_EQ(g.createBitmap(20000, 20000), nullptr);  // 1.2 GB: above the limit
    auto b = g.createBitmap(3, 4);
    ASSERT_NE(b, nullptr);
    b->GetCanvas().SetPixel(2, 1, 0x030201);
    Canvas* canvas = &b->GetCanvas();
    b->CutHeight(2);
    EXPECT_EQ(b->GetHeight(), 2);
    EXPECT_EQ(&b->GetCanvas(), canvas);
    EXPECT_EQ(b->GetCanvas().GetPixel(2, 1), 0x030201);
    b->GetCanvas().SetPixel(0, 0, 0x0000FF);  // still drawable after the cut
    EXPECT_EQ(b->Row(0)[0], 0xFF);
    EXPECT_EQ(b->GetCanvas().PixelsPerInchX(), 96);
}

TEST(rendering_bitmaps, TextIsPlacedWithItsTopLeftAtThePoint)
{
    auto b = QtBitmap::create(120, 40);
    ASSERT_NE(b, nullptr);
    Canvas& c = b->GetCanvas();
    c.Font.Color = 0x000000;
    c.Font.Height = -16;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(10, 8, "Les");
    const QImage drawn = pixelsOf(*b);
    int minX = 999, minY = 999, maxX = -1, maxY = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y) != Qt::white) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minX, 10);
    EXPECT_GE(minY, 8);
    EXPECT_LE(maxX, 10 + c.TextWidth("Les"));
    EXPECT_LE(maxY, 8 + c.TextHeight("Les"));
}

// A 1201 × 801 page, one model unit a pixel, drawn whole or in strips or tiles through the Qt bitmaps.
struct rendering_tiles : ::testing::Test {
    QtGraphics qtGraphics;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world = std::make_unique<TWCSWorld>();
    TWCSWorld* previousWorld = WCSWorld;

    void SetUp() override
    {
        FrameworkServices s;
        s.graphics = &qtGraphics;
        services = std::make_unique<ScopedFrameworkServices>(s);
        WCSWorld = world.get();
    }
    void TearDown() override { WCSWorld = previousWorld; }
    void memoryTile(int32_t bytes)
    {
        auto* raster = as<TStringListElement>(TStringListElement::staticClassInfo().create());
        raster->SetName("RASTER");
        raster->SetValueByName("MEMORY_TILE", std::to_string(bytes));
        world->SystemRegister()->NextElement(raster);
    }

    // Rectangles and polygons with whole-pixel vertices and a half-transparent layer over them.
    static void scene(TDevice& d)
    {
        d.GetBrush()->Style = TBrushStyle::bsSolid;
        for (int i = 0; i < 40; ++i) {
            d.GetBrush()->Color = (i * 0x1F3A57) & 0xFFFFFF;
            const double x = (i * 97) % 1100, y = (i * 61) % 700;
            d.FillRect({x, y, x + 131 + i, y + 87 + i});
        }
        // Slanted edges within one tile (moved there, not cut), straight ones across every tile border: a slanted
        // edge cut at a border is filled along a slightly different staircase by the rasteriser.
        auto triangle = made<TRectEntity>();
        for (TRealPoint p : std::vector<TRealPoint>{{700, 350}, {1100, 350}, {900, 150}}) addCorner(*triangle, p.X, p.Y);
        auto step = made<TRectEntity>();
        for (TRealPoint p : std::vector<TRealPoint>{{50, 500}, {1150, 500}, {1150, 780}, {700, 780}, {700, 650}, {50, 650}})
            addCorner(*step, p.X, p.Y);
        d.GetPen()->Style = TPenStyle::psClear;
        d.GetBrush()->Color = 0x3366CC;
        d.Polygon(triangle.get());
        d.GetBrush()->Color = 0x996633;
        d.Polygon(step.get());
        d.BeginTransparentLayer(50);
        d.GetBrush()->Color = 0x00C000;
        d.FillRect({300, 200, 900, 600});
        d.EndTransparentLayer();
    }

    QImage render(bool strips)
    {
        auto bitmap = QtBitmap::create(1201, 801);
        auto target = made<TBitmapDevice>();
        target->SetBitmap(bitmap.get());
        target->Page()->SetResolution(1000, 1000);
        target->Page()->Color = 0xF0F0F0;
        target->Projection()->SetView({600, 400}, target->Page(), 1000);
        Owned<TTileDevice> tiles(strips ? made<TTileDevice>().release() : made<TTransparentTileDevice>().release(),
                                 [](TTileDevice* d) { destroy(d); });
        tiles->PrepareTiles(target.get());
        pieces = tiles->TileCount;
        for (; !tiles->Done; tiles->NextTile()) {
            tiles->BeginDraw();
            scene(*tiles);
            tiles->EndDraw();
        }
        target->SetBitmap(nullptr);
        return pixelsOf(*bitmap);
    }
    int32_t pieces = 0;
};

TEST_F(rendering_tiles, TiledRendersAreByteIdenticalToTheWholePage)
{
    const QImage whole = render(false);
    ASSERT_EQ(pieces, 1);
    EXPECT_EQ(whole.pixelColor(0, 800), QColor(0xF0, 0xF0, 0xF0));  // the page colour where nothing is drawn
    memoryTile(2000000);
    const QImage tiled = render(false);
    EXPECT_GE(pieces, 4);
    EXPECT_LE(pieces, 6);
    EXPECT_EQ(differingBytes(tiled, whole, "tiles"), 0);
    // Strips have no transparent layers: compared with the same scene drawn whole as strips.
    const QImage strips = render(true);
    EXPECT_EQ(pieces, 2);
    world->SystemRegister()->FreeElement(world->SystemRegister()->FindElementByName("RASTER"));
    const QImage oneStrip = render(true);
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(differingBytes(strips, oneStrip, "strips"), 0);
}

} // namespace
} // namespace lhp::test
