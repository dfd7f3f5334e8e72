/*
 * Renders a target device's page piece by piece through a bitmap small enough for a memory budget.
 * PrepareTiles sizes the piece, allocates the bitmap and aligns this device's page and projection
 * with the target. The caller then draws each piece; EndDraw (and ShowTile for non-printers)
 * copies the bitmap to the target at TileX, TileY, and NextTile advances until Done. TTileDevice
 * uses full-width horizontal strips. TTransparentTileDevice uses a grid over a frame or the page,
 * with a second bitmap for blending transparent layers. TileMemoryBudget supplies the byte limit
 * that both use.
 */
#include "framework/TileDevices.h"

#include <algorithm>

#include "framework/MemoryStatus.h"
#include "framework/Messages.h"
#include "framework/Models.h"
#include "framework/PrintDevice.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/pump.h"

namespace lhp {

using namespace literals;

namespace {

// Byte budget per tile bitmap when the register gives none; kLowBudget is the floor below which
// memory is treated as short.
constexpr int64_t kDefaultBudget = 20000000;
constexpr int64_t kLowBudget = 2000000;
// A bitmap row, at 3 bytes per pixel, must stay within kMaxRowBytes, and the whole bitmap within
// kMaxBitmapBytes.
constexpr int64_t kMaxRowBytes = 32767;
constexpr int64_t kMaxBitmapBytes = 2147483647;

// Doubles a tile, row or column count, throwing before the result would pass INT32_MAX (for
// example 2^30 throws).
int32_t doubled(int32_t count)
{
    if (count > INT32_MAX / 2) throw EIntOverflow("Integer overflow");
    return count * 2;
}

// Half rounded up: 7 gives 4 and 1 gives 1. Sizes never reach zero, and twice the result still
// covers the original size (2 × 4 ≥ 7).
int32_t halvedUp(int32_t size) { return size / 2 + size % 2; }

// Reports the bitmap size that could not be allocated.
[[noreturn]] void noBitmap(int32_t width, int32_t height)
{
    throw EOutOfMemory(std::string("TILE... bitmapu nelze vytvořit ("_cz) + std::to_string(width) + std::string(" × "_cz) +
                       std::to_string(height) + ")");
}

// Handles queued messages except user input, so the status text is shown without letting the user
// act mid-preparation.
void pumpPending() { messagePump().processPending(PendingFlags::ExcludeUserInput); }

} // namespace

// MEMORY_TILE from the RASTER element replaces the default unless it is 0; a negative value is a
// range error. The budget is then capped by free virtual memory. Below 2,000,000 it is raised to
// that floor, unless the page file also has at most 2,000,000 free. In that case a warning is
// posted and 0 is returned, which callers read as "no budget limit". Example: default budget,
// 1,500,000 virtual free and 5,000,000 page file free give 2,000,000.
int64_t TileMemoryBudget(TElement& reporter)
{
    int64_t budget = kDefaultBudget;
    TSystemRegister* reg = WCSWorld ? WCSWorld->SystemRegister() : nullptr;
    if (auto* raster = reg ? as<TStringListElement>(reg->FindElementByName("RASTER")) : nullptr) {
        const int32_t value = raster->GetIntegerByName("MEMORY_TILE");
        if (value < 0) throw ERangeError("Range check error");
        if (value != 0) budget = value;
    }
    // A memory element is created only to read the two figures and is destroyed at once.
    auto* memory = as<TMemoryElement>(TMemoryElement::staticClassInfo().create());
    const int64_t availVirtual = memory->AvailVirtual();
    const int64_t availPageFile = memory->AvailPageFile();
    destroy(memory);
    if (availVirtual < budget) budget = availVirtual;
    if (budget < kLowBudget) {
        if (availPageFile <= kLowBudget) {
            reporter.PostTextMessage(
                msg::ProtocolText,
                std::string("TILE... Zoufale kritický stav paměti ... uvolněte místo na swapovacím disku!"_cz));
            budget = 0;
        } else {
            budget = kLowBudget;
        }
    }
    return budget;
}

// ---------------------------------------------------------------------------------------------------------------
int32_t TTileDevice::pageWidth(TDevice* target)
{
    // A missing target or page gives 0, which PrepareTiles treats as nothing to draw.
    const T_Page* page = target ? target->Page() : nullptr;
    return page ? page->GetWidth() : 0;
}

int32_t TTileDevice::pageHeight(TDevice* target)
{
    const T_Page* page = target ? target->Page() : nullptr;
    return page ? page->GetHeight() : 0;
}

void TTileDevice::alignWith(TDevice* target, int32_t x, int32_t y)
{
    // target must be non-null. If either page or projection is missing, nothing is aligned.
    const T_Page* targetPage = target->Page();
    const TPageProjection* targetProjection = target->Projection();
    T_Page* page = Page();
    TPageProjection* projection = Projection();
    if (!targetPage || !targetProjection || !page || !projection) return;
    page->SetResolution(targetPage->HRes, targetPage->VRes);
    page->Color = targetPage->Color;
    // The own projection puts its centre on pixel (size div 2) of the piece: the same model point as the target's
    // pixel there, so pieces meet without a seam.
    projection->SetView(targetProjection->DeviceToModel(x, y), page, targetProjection->Scale);
}

void TTileDevice::postTileCount()
{
    PostTextMessage(msg::StatusText, std::string("TILE... Počet dlaždic "_cz) + std::to_string(TileCount));
}

void TTileDevice::PrepareTiles(TDevice* target)
{
    target_ = target;
    TileCount = 1;
    SetBitmap(nullptr);
    OwnsBitmap = true;
    // Example: a 1000 × 3000 page with a 2,000,000 budget halves 3000 to 1500, 750 and 375
    // (1,125,000 bytes), giving 8 strips. 7 × 375 = 2625 < 3000, so all 8 are kept.
    const int32_t width = pageWidth(target);
    int32_t height = pageHeight(target);
    TileIndex = 0;
    TileX = 0;
    TileY = 0;
    if (width < 1 || height < 1) {  // nothing to draw
        TileCount = 0;
        Done = true;
        return;
    }
    const int64_t budget = TileMemoryBudget(*this);
    // With a zero budget, strips are split only when allocation fails.
    if (budget != 0) {
        while (int64_t{height} * width * 3 > budget && height > 1) {
            TileCount = doubled(TileCount);
            height = halvedUp(height);
        }
    }
    std::unique_ptr<TDeviceBitmap> bitmap = graphics().createBitmap(width, height);
    // Each failed allocation halves the strip again; failing at height 1 throws EOutOfMemory.
    while (!bitmap) {
        if (height == 1) noBitmap(width, height);
        TileCount = doubled(TileCount);
        height = halvedUp(height);
        bitmap = graphics().createBitmap(width, height);
    }
    const int32_t total = pageHeight(target);
    while (TileCount > 1 && int64_t{TileCount - 1} * height >= total) --TileCount;
    // NextTile advances TileY by this strip height.
    stripHeight_ = height;
    postTileCount();
    pumpPending();
    SetBitmap(bitmap.release());
    pumpPending();
    // The first strip is centred on the target's pixel (width / 2, height / 2).
    alignWith(target, width / 2, height / 2);
    Done = false;
}

void TTileDevice::NextTile()
{
    // Strips only move down; TileX stays 0.
    ++TileIndex;
    TileY += stripHeight_;
    Done = TileIndex >= TileCount;
    TDevice* target = target_.get();
    if (Done || !target) {
        Done = true;
        SetBitmap(nullptr);
        return;
    }
    const int32_t left = pageHeight(target) - TileY;
    // Only the bitmap is cut: the page keeps the full strip height, so the centre stays on the strip's row H div 2.
    if (left < stripHeight_ && GetBitmap()) GetBitmap()->CutHeight(left);
    alignWith(target, pageWidth(target) / 2, TileY + stripHeight_ / 2);
}

void TTileDevice::ShowTile()
{
    TDevice* target = target_.get();
    // Printers are skipped here; EndDraw draws to them instead.
    if (target && GetBitmap() && !target->Is<TPrintDevice>()) target->DrawPixel(TileX, TileY, GetBitmap());
}

void TTileDevice::EndDraw()
{
    TDevice* target = target_.get();
    TDeviceBitmap* bitmap = GetBitmap();
    if (!target || !bitmap) return;
    if (target->Is<TPrintDevice>())  // printed 1:1
        target->StretchDrawPixel(TileX, TileY, bitmap->GetWidth(), bitmap->GetHeight(), 0, 0, 0, 0, bitmap);
    else
        target->DrawPixel(TileX, TileY, bitmap);
}

// ---------------------------------------------------------------------------------------------------------------
TTransparentTileDevice::~TTransparentTileDevice() = default;

void TTransparentTileDevice::SetFrameElement(TElement* element)
{
    // Only a TRectEntity sets a frame. Null or any other element clears FrameSet, so the whole
    // target page is tiled.
    FrameSet = false;
    if (auto* entity = as<TRectEntity>(element)) {
        Frame = {entity->GetMinX(), entity->GetMinY(), entity->GetMaxX(), entity->GetMaxY()};
        FrameSet = true;
    }
}

void TTransparentTileDevice::PrepareTiles(TDevice* target)
{
    target_ = target;
    FrameX = 0;
    FrameY = 0;
    TileCount = 1;
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t width = 0;
    int32_t height = 0;
    const TPageProjection* targetProjection = target ? target->Projection() : nullptr;
    if (FrameSet && targetProjection) {
        FrameX = targetProjection->ModelToDeviceX(Frame.MinX);
        FrameY = targetProjection->ModelToDeviceY(Frame.MaxY);
        width = targetProjection->LengthToDeviceX(Frame.MaxX - Frame.MinX);
        height = targetProjection->LengthToDeviceY(Frame.MaxY - Frame.MinY);
    } else {
        width = pageWidth(target);
        height = pageHeight(target);
    }
    TileWidth = width;
    TileHeight = height;
    SetBitmap(nullptr);
    OwnsBitmap = true;
    backup_.reset();
    tiles_.clear();
    LayerActive = false;
    layerDepth_ = 0;
    Transparency = 0;
    // -1 so that the NextTile call at the end of PrepareTiles selects tile 0.
    TileIndex = -1;
    TileX = 0;
    TileY = 0;
    if (width < 1 || height < 1 || !targetProjection) {
        TileCount = 0;
        Done = true;
        return;
    }
    // Halves the longer tile side, or the height when the sides are equal, and doubles that side's
    // row or column count; a 1 × 1 tile throws.
    auto halveLonger = [&] {
        if (TileWidth == 1 && TileHeight == 1) noBitmap(1, 1);
        if (TileHeight < TileWidth) {
            TileWidth = halvedUp(TileWidth);
            columns = doubled(columns);
        } else {
            TileHeight = halvedUp(TileHeight);
            rows = doubled(rows);
        }
    };
    // Example: a width of 20000 needs 60000 row bytes, so it halves to 10000 (30000 bytes) with 2
    // columns.
    while (int64_t{TileWidth} * 3 > kMaxRowBytes) {
        TileWidth = halvedUp(TileWidth);
        columns = doubled(columns);
    }
    while (int64_t{TileWidth} * 3 * TileHeight > kMaxBitmapBytes) halveLonger();
    const int64_t budget = TileMemoryBudget(*this);
    if (budget != 0) {
        while (int64_t{TileWidth} * 3 * TileHeight > budget / 2 && (TileWidth > 1 || TileHeight > 1)) halveLonger();
    }
    std::unique_ptr<TDeviceBitmap> main;
    std::unique_ptr<TDeviceBitmap> backup;
    // Both bitmaps must allocate. Otherwise both are freed and the tile is halved again, until
    // halveLonger throws at 1 × 1.
    for (;;) {
        main = graphics().createBitmap(TileWidth, TileHeight);
        if (main) backup = graphics().createBitmap(TileWidth, TileHeight);
        if (main && backup) break;
        main.reset();
        backup.reset();
        halveLonger();
    }
    while (columns > 1 && int64_t{columns - 1} * TileWidth >= width) --columns;
    while (rows > 1 && int64_t{rows - 1} * TileHeight >= height) --rows;
    const int64_t count = int64_t{columns} * rows;
    // Each factor is at most INT32_MAX, so the int64 product cannot overflow before this check.
    if (count > INT32_MAX) throw EIntOverflow("Integer overflow");
    TileCount = static_cast<int32_t>(count);
    postTileCount();
    pumpPending();
    SetBitmap(main.release());
    backup_ = std::move(backup);
    tiles_.reserve(static_cast<std::size_t>(TileCount));
    // Tiles are stored column by column: every row of column 0 first.
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            Tile tile;
            const int64_t dx = int64_t{i} * TileWidth;
            const int64_t dy = int64_t{j} * TileHeight;
            tile.X = static_cast<int32_t>(FrameX + dx);
            tile.Y = static_cast<int32_t>(FrameY + dy);
            // Edge tiles keep only the part inside the frame, while the centre below uses the full
            // tile size to match the bitmap's centre pixel.
            tile.Width = static_cast<int32_t>(std::min<int64_t>(TileWidth, width - dx));
            tile.Height = static_cast<int32_t>(std::min<int64_t>(TileHeight, height - dy));
            // The target's model point at the pixel the tile's projection centres on (size div 2).
            const TRealPoint centre = targetProjection->DeviceToModel(double(tile.X) + TileWidth / 2, double(tile.Y) + TileHeight / 2);
            tile.CenterX = centre.X;
            tile.CenterY = centre.Y;
            tiles_.push_back(tile);
        }
    }
    if (T_Page* page = Page()) {
        // target is non-null here, because a null target leaves targetProjection null and returns
        // above.
        page->SetResolution(target->Page()->HRes, target->Page()->VRes);
        page->Color = target->Page()->Color;
    }
    Done = false;
    NextTile();
}

void TTransparentTileDevice::NextTile()
{
    ++TileIndex;
    Done = TileIndex >= TileCount;
    TDevice* target = target_.get();
    // The index is also checked against tiles_, so a mismatch between TileCount and tiles_ ends
    // tiling instead of reading out of range.
    if (Done || !target || TileIndex < 0 || TileIndex >= static_cast<int32_t>(tiles_.size())) {
        Done = true;
        SetBitmap(nullptr);
        return;
    }
    const Tile& tile = tiles_[static_cast<std::size_t>(TileIndex)];
    TileX = tile.X;
    TileY = tile.Y;
    // From here on, TileWidth and TileHeight hold this tile's valid size, which EndDraw uses when
    // printing.
    TileWidth = tile.Width;
    TileHeight = tile.Height;
    TPageProjection* projection = Projection();
    const TPageProjection* targetProjection = target->Projection();
    if (projection && targetProjection)
        projection->SetView({tile.CenterX, tile.CenterY}, Page(), targetProjection->Scale);
}

void TTransparentTileDevice::EndDraw()
{
    TDevice* target = target_.get();
    TDeviceBitmap* bitmap = GetBitmap();
    if (!target || !bitmap) return;
    if (target->Is<TPrintDevice>())  // the tile's valid part, 1:1
        target->StretchDrawPixel(TileX, TileY, TileWidth, TileHeight, 0, 0, TileWidth, TileHeight, bitmap);
    else
        target->DrawPixel(TileX, TileY, bitmap);
}

void TTransparentTileDevice::switchCanvas(TDeviceBitmap& to)
{
    Canvas* from = GetCanvas();
    Canvas& next = to.GetCanvas();
    // Pen, brush, font and pen position carry over, so drawing continues unchanged on the other
    // bitmap.
    if (from && from != &next) {
        next.Pen = from->Pen;
        next.Brush = from->Brush;
        next.Font = from->Font;
        next.PenPos = from->PenPos;
    }
    const bool keep = NoPageSetup;
    // NoPageSetup is raised only for this SetCanvas, so switching bitmaps does not redo the page
    // setup; the caller's value is restored.
    NoPageSetup = true;
    SetCanvas(&next);
    NoPageSetup = keep;
}

void TTransparentTileDevice::BeginTransparentLayer(int32_t transparency)
{
    // Only transparencies from 1 to 99 open a layer. A nested layer just counts depth and draws
    // into the open one.
    if (transparency <= 0 || transparency >= 100) return;
    if (LayerActive) {  // drawn within the open layer
        ++layerDepth_;
        return;
    }
    TDeviceBitmap* main = GetBitmap();
    if (!main || !backup_) return;
    const int32_t rows = std::min(main->GetHeight(), backup_->GetHeight());
    const std::size_t bytes = static_cast<std::size_t>(std::min(main->GetWidth(), backup_->GetWidth())) * 3;
    // The main bitmap is copied into the backup over the area both share, and the layer is then
    // drawn on that copy.
    for (int32_t y = 0; y < rows; ++y) std::copy_n(main->Row(y), bytes, backup_->Row(y));
    switchCanvas(*backup_);
    Transparency = transparency;
    LayerActive = true;
    layerDepth_ = 0;
}

void TTransparentTileDevice::EndTransparentLayer()
{
    if (!LayerActive) return;
    // Inner layers end without blending; only the outermost one blends.
    if (layerDepth_ > 0) {
        --layerDepth_;
        return;
    }
    LayerActive = false;
    TDeviceBitmap* main = GetBitmap();
    // The canvas returns to the main bitmap before blending, even if blending then fails.
    if (main) switchCanvas(*main);
    const int32_t t = Transparency;
    int32_t i = 0;
    int32_t j = 0;
    try {
        if (!main || !backup_) throw EInvalidOp("Invalid bitmap");
        if (main->GetWidth() != backup_->GetWidth() || main->GetHeight() > backup_->GetHeight())
            throw ERangeError("Range check error");
        const int32_t rowBytes = main->GetWidth() * 3;
        for (i = 0; i < main->GetHeight(); ++i) {
            uint8_t* m = main->Row(i);
            const uint8_t* n = backup_->Row(i);
            // Each differing byte becomes (100 − t)% of the layer plus t% of the original, with
            // each term truncated. With t = 30, layer 100 and original 200: 70 + 60 = 130.
            for (j = 0; j < rowBytes; ++j)
                if (m[j] != n[j]) m[j] = static_cast<uint8_t>((100 - t) * n[j] / 100 + t * m[j] / 100);
        }
    } catch (const std::exception& e) {
        // Failures are not rethrown; they are shown with the row and byte where blending stopped.
        notifier().showMessage(MessageKind::Error,
                               "Transp i:" + std::to_string(i) + " j:" + std::to_string(j) + " " + e.what());
    }
    Transparency = 0;
    pumpPending();
}

NBX_PROPERTIES(TTileDevice, p) {}
NBX_PROPERTIES(TTransparentTileDevice, p) {}

} // namespace lhp
