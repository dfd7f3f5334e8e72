// Planning the pieces of a tiled render within the memory budget, and blending transparent layers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "drawing_fixtures.h"
#include "framework/MemoryStatus.h"
#include "framework/Messages.h"
#include "framework/Models.h"
#include "framework/TileDevices.h"
#include "framework/TypeElements.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "value_fixtures.h"

namespace lhp::test {
namespace {

using namespace literals;

// A memory-status source the fixture installs, so the tile budget reads fixed figures; tests
// change fields of `status` between calls to budget() to steer the result.
struct TileMemory : MemoryStatusSource {
    MemoryStatus status{0, 0, 0, 0, 4000000000u, 2000000000u, 2000000000u};
    MemoryStatus read() override { return status; }
};

// Elements end through destroy() or their sole holder, so this unique_ptr takes destroy() as its
// deleter instead of delete.
template <class T> using Held = std::unique_ptr<T, void (*)(T*)>;
template <class T> Held<T> create()
{
    // Creates through the class info, as the framework does, and narrows with as<T> to the
    // requested class.
    return Held<T>(as<T>(T::staticClassInfo().create()), [](T* e) { destroy(e); });
}

// A world whose register may hold "RASTER", memory graphics and a fixed memory status.
struct tile_plan : ProbeWorldFixture {
    TileMemory memory;
    // Saved in SetUp and put back in TearDown, since the test replaces the program-wide WCSWorld.
    TWCSWorld* previousWorld = nullptr;
    // Replaced by useGraphics; the services hold only its raw pointer.
    std::unique_ptr<MemoryGraphics> bitmaps = std::make_unique<MemoryGraphics>();
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<RecordingCanvas> targetCanvas;
    Held<TCanvasDevice> target = create<TCanvasDevice>();

    // The world goes into WCSWorld before any device exists, so every budget read in a test sees
    // this fixture's register.
    void SetUp() override
    {
        ProbeWorldFixture::SetUp();
        previousWorld = WCSWorld;
        WCSWorld = world.get();  // the program's world, whose register the budget reads
        setMemoryStatusSource(&memory);
        useGraphics(std::make_unique<MemoryGraphics>());
    }
    // Undoes SetUp in reverse order: the memory source and the services go before the saved world
    // comes back.
    void TearDown() override
    {
        setMemoryStatusSource(nullptr);
        services.reset();
        WCSWorld = previousWorld;
        ProbeWorldFixture::TearDown();
    }
    // The services are reset before the old graphics are freed, because they point at them; a new
    // ScopedFrameworkServices then publishes the new graphics.
    void useGraphics(std::unique_ptr<MemoryGraphics> g)
    {
        services.reset();
        bitmaps = std::move(g);
        FrameworkServices s;
        s.graphics = bitmaps.get();
        services = std::make_unique<ScopedFrameworkServices>(s);
    }
    // Finds the "RASTER" list in the system register, or adds one, and sets its MEMORY_TILE value,
    // which the budget reads as a byte cap.
    void memoryTile(const std::string& value)
    {
        auto* raster = as<TStringListElement>(WCSWorld->SystemRegister()->FindElementByName("RASTER"));
        if (!raster) {
            raster = as<TStringListElement>(TStringListElement::staticClassInfo().create());
            raster->SetName("RASTER");
            WCSWorld->SystemRegister()->NextElement(raster);
        }
        raster->SetValueByName("MEMORY_TILE", value);
    }
    // A target page of w × h pixels, 1 pixel per model unit, centred on (0, 0).
    TDevice* page(int32_t w, int32_t h)
    {
        // Each call makes a new recording canvas, whose log shows what pieces draw onto the
        // target.
        targetCanvas = std::make_unique<RecordingCanvas>(TRect{0, 0, w, h});
        target->SetCanvas(targetCanvas.get());
        target->Page()->SetResolution(1000, 1000);
        // The strips test expects this colour on the strips' own page as well.
        target->Page()->Color = 0x00FFEE;
        target->Projection()->SetView({0, 0}, target->Page(), 1000);
        return target.get();
    }
    // A fresh tile device on each call, so each reading follows the register and memory status as
    // they stand at that moment.
    int64_t budget()
    {
        auto probe = create<TTileDevice>();
        return TileMemoryBudget(*probe);
    }
};

// Bytes per piece are 3 per pixel, doubled for transparent tiles, which also keep a backup bitmap.
// Example: 5000 × 2000 strips at 15,000,000 bytes each fit the 20,000,000 default where one
// 30,000,000 strip would not, and tiles of 1250 × 2000 × 3 × 2 = 15,000,000 fit where a 5000 ×
// 2000 tile (60,000,000) would not.
TEST_F(tile_plan, PiecesFitTheBudgetAndOnlyTheFewestRemain)
{
    struct Case {
        const char* name;
        bool tiles;
        int32_t w, h;
        std::vector<TRect> pieces;  // target position and valid size (right and bottom as width and height)
    };
    const std::vector<Case> cases = {
        {"one strip", false, 1000, 1000, {{0, 0, 1000, 1000}}},
        {"one tile", true, 1000, 1000, {{0, 0, 1000, 1000}}},
        {"two strips", false, 5000, 2000, {{0, 0, 5000, 1000}, {0, 1000, 5000, 1000}}},
        {"four tiles side by side",
         true,
         5000,
         2000,
         {{0, 0, 1250, 2000}, {1250, 0, 1250, 2000}, {2500, 0, 1250, 2000}, {3750, 0, 1250, 2000}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TTileDevice, void (*)(TTileDevice*)> device(
            c.tiles ? static_cast<TTileDevice*>(as<TTransparentTileDevice>(
                          TTransparentTileDevice::staticClassInfo().create()))
                    : as<TTileDevice>(TTileDevice::staticClassInfo().create()),
            [](TTileDevice* d) { destroy(d); });
        device->PrepareTiles(page(c.w, c.h));
        std::vector<TRect> seen;
        int64_t largest = 0;
        // Done turns true once NextTile passes the last piece.
        for (; !device->Done; device->NextTile()) {
            TDeviceBitmap* b = device->GetBitmap();
            ASSERT_NE(b, nullptr) << c.name;
            largest = std::max(largest, int64_t{b->GetWidth()} * b->GetHeight() * 3 * (c.tiles ? 2 : 1));
            // Transparent tiles give their valid height through TileHeight; strips take it from
            // the bitmap, which is cut to the rows that remain.
            const int32_t height = c.tiles ? as<TTransparentTileDevice>(device.get())->TileHeight : b->GetHeight();
            seen.push_back({device->TileX, device->TileY, b->GetWidth(), height});
        }
        EXPECT_EQ(seen, c.pieces) << c.name;
        EXPECT_EQ(device->TileCount, static_cast<int32_t>(c.pieces.size())) << c.name;
        EXPECT_LE(largest, 20000000) << c.name;
        EXPECT_EQ(device->GetBitmap(), nullptr) << c.name;  // released after the last piece
    }
}

TEST_F(tile_plan, AWidePageTakesTwoColumnsWhateverTheBudget)
{
    // The budget is as large as the register allows, yet 12000 pixels × 3 bytes is 36,000 per row,
    // above 32,767, so the row must still be split.
    memoryTile(std::to_string(INT_MAX));
    auto device = create<TTransparentTileDevice>();
    device->PrepareTiles(page(12000, 10));
    EXPECT_GE(device->TileCount, 2);
    EXPECT_LE(device->GetBitmap()->GetWidth() * 3, 32767);
}

// The page is 1000 × 800 with 1 pixel per unit around (0, 0), so the frame's left edge −100 lands
// at 500 − 100 = 400 and its top edge 50 at 400 − 50 = 350.
TEST_F(tile_plan, AFrameIsCutFromItsTopLeftPixel)
{
    auto frame = create<TRectEntity>();
    frame->SetMinX(-100);
    frame->SetMinY(-50);
    frame->SetMaxX(100);
    frame->SetMaxY(50);
    auto device = create<TTransparentTileDevice>();
    device->SetFrameElement(frame.get());
    device->PrepareTiles(page(1000, 800));
    EXPECT_EQ(device->TileCount, 1);
    EXPECT_EQ((TPoint{device->TileX, device->TileY}), (TPoint{400, 350}));
    EXPECT_EQ(device->GetBitmap()->GetWidth(), 200);
    EXPECT_EQ(device->GetBitmap()->GetHeight(), 100);
    // Clearing the frame also clears FrameSet.
    device->SetFrameElement(nullptr);
    EXPECT_FALSE(device->FrameSet);
}

TEST_F(tile_plan, TheBudgetComesFromTheRegisterAndTheMemoryStatus)
{
    // With no MEMORY_TILE, and with "0", the default of 20,000,000 applies; a register value and a
    // smaller AvailVirtual lower it, but not below 2,000,000.
    EXPECT_EQ(budget(), 20000000);
    memoryTile("0");
    EXPECT_EQ(budget(), 20000000);
    memoryTile("5000000");
    EXPECT_EQ(budget(), 5000000);
    memory.status.AvailVirtual = 3000000;
    EXPECT_EQ(budget(), 3000000);
    memory.status.AvailVirtual = 1000;
    EXPECT_EQ(budget(), 2000000);
    // No warning has been posted before the critical case.
    EXPECT_TRUE(main->texts.empty());
    memory.status.AvailPageFile = 2000000;  // critical
    EXPECT_EQ(budget(), 0);
    // The warning is posted, not sent, so it reaches the main tool only once the pump runs.
    pump.processPending();
    ASSERT_EQ(main->texts.size(), 1u);
    EXPECT_EQ(main->texts[0],
              std::string("TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!"_cz));
    memoryTile("-1");
    EXPECT_THROW(budget(), ERangeError);
}

TEST_F(tile_plan, FailingBitmapsHalveThePieceUntilOneFitsOrNoneCan)
{
    // Bitmaps above the size given here fail, so the strip height halves, 1000 → 500 → 250 rows,
    // and four strips remain.
    useGraphics(std::make_unique<MemoryGraphics>(1000 * 300));
    auto strips = create<TTileDevice>();
    strips->PrepareTiles(page(1000, 1000));
    EXPECT_EQ(strips->TileCount, 4);
    EXPECT_EQ(strips->GetBitmap()->GetHeight(), 250);
    pump.processPending();
    EXPECT_EQ(main->texts.back(), std::string("TILE... Počet dlaždic "_cz) + "4");

    // No bitmap can be created: halving goes 20 → 10 → 5 → 2 → 1 rows before it gives up, hence
    // the "30 × 1" in the message.
    useGraphics(std::make_unique<MemoryGraphics>(0));
    auto never = create<TTileDevice>();
    try {
        never->PrepareTiles(page(30, 20));
        ADD_FAILURE() << "planned without bitmaps";
    } catch (const EOutOfMemory& e) {
        EXPECT_EQ(std::string(e.what()), std::string("TILE... bitmapu nelze vytvořit (30 × 1)"_cz));
    }
    auto neverTiles = create<TTransparentTileDevice>();
    EXPECT_THROW(neverTiles->PrepareTiles(page(30, 20)), EOutOfMemory);

    // A zero-width page gives no pieces and no exception.
    auto empty = create<TTransparentTileDevice>();
    useGraphics(std::make_unique<MemoryGraphics>());
    empty->PrepareTiles(page(0, 20));
    EXPECT_TRUE(empty->Done);
    EXPECT_EQ(empty->TileCount, 0);
}

TEST_F(tile_plan, PiecesShowTheTargetsPixelsAtTheirPlaceAndTheLastStripIsCut)
{
    // With this budget the 1001-row page is planned as two strips of 501 rows.
    memoryTile("2000000");
    TDevice* t = page(1000, 1001);
    auto strips = create<TTileDevice>();
    strips->PrepareTiles(t);
    ASSERT_EQ(strips->TileCount, 2);
    EXPECT_EQ(strips->Page()->Color, 0x00FFEE);
    EXPECT_EQ(strips->Page()->HRes, 1000);
    // Each piece's pixel (r, r) must map to the same model point as the target's pixel offset by
    // the piece's origin, so the pieces line up exactly with the target.
    auto rowsMatch = [&](TDevice& piece, int32_t originX, int32_t originY) {
        for (int32_t r : {0, 1, 250, 499}) {
            EXPECT_DOUBLE_EQ(piece.Projection()->DeviceToModelY(r), t->Projection()->DeviceToModelY(originY + r));
            EXPECT_DOUBLE_EQ(piece.Projection()->DeviceToModelX(r), t->Projection()->DeviceToModelX(originX + r));
        }
    };
    rowsMatch(*strips, 0, 0);
    strips->NextTile();
    EXPECT_EQ(strips->TileY, 501);
    EXPECT_EQ(strips->GetBitmap()->GetHeight(), 500);
    EXPECT_EQ(strips->Page()->GetHeight(), 501);  // the page keeps the full strip
    rowsMatch(*strips, 0, 501);
    // Drawing the cut strip copies its 500 valid rows onto the target at row 501.
    strips->BeginDraw();
    strips->EndDraw();
    EXPECT_EQ(targetCanvas->log.back(), "Draw 1000x500 (0,501)");

    // The budget is read at PrepareTiles, not at creation: 999 × 501 × 3 × 2 = 3,003,000 bytes
    // fits the default in one tile, but not 1,500,000.
    memoryTile("0");
    auto tiles = create<TTransparentTileDevice>();
    memoryTile("1500000");
    tiles->PrepareTiles(page(999, 501));
    ASSERT_GT(tiles->TileCount, 1);
    for (; !tiles->Done; tiles->NextTile()) rowsMatch(*tiles, tiles->TileX, tiles->TileY);
}

TEST_F(tile_plan, TransparentLayersBlendChangedBytesOnly)
{
    auto device = create<TTransparentTileDevice>();
    device->PrepareTiles(page(4, 2));
    // This local shadows the fixture's main tool inside this test.
    TDeviceBitmap* main = device->GetBitmap();
    ASSERT_NE(main, nullptr);
    main->Row(0)[0] = 200;
    main->Row(0)[1] = 77;

    // Transparency 0 and 100 open no layer, and drawing stays on the main bitmap.
    for (int32_t t : {0, 100}) {
        device->BeginTransparentLayer(t);
        EXPECT_EQ(device->GetCanvas(), &main->GetCanvas()) << t;
        EXPECT_FALSE(device->LayerActive);
    }
    device->BeginTransparentLayer(50);
    EXPECT_EQ(device->GetCanvas(), &device->GetBackupBitmap()->GetCanvas());
    // A nested layer leaves drawing on the open backup bitmap; ending it blends nothing and keeps
    // the outer layer open.
    device->BeginTransparentLayer(30);  // inner: drawn within the open one
    device->GetBackupBitmap()->Row(0)[0] = 100;
    device->EndTransparentLayer();
    EXPECT_TRUE(device->LayerActive);
    EXPECT_EQ(main->Row(0)[0], 200);
    // Ending the outer layer blends at 50: the changed byte 100 meets the main byte 200 to give
    // 150, while the unchanged byte keeps 77.
    device->EndTransparentLayer();
    EXPECT_FALSE(device->LayerActive);
    EXPECT_EQ(device->GetCanvas(), &main->GetCanvas());
    EXPECT_EQ(main->Row(0)[0], 150);
    EXPECT_EQ(main->Row(0)[1], 77);
    EXPECT_EQ(device->Transparency, 0);
}

} // namespace
} // namespace lhp::test
