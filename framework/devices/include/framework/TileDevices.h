#pragma once
// Tile devices render a target device's page in pieces no larger than the memory budget: strips of the full width
// (TTileDevice) or a grid of tiles, optionally of a frame only, with transparent layers (TTransparentTileDevice).
// Each piece is drawn into an off-screen bitmap and copied onto the target at its place.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Devices.h"

namespace lhp {

// The budget for the off-screen bitmaps in bytes: "MEMORY_TILE" of the register's "RASTER" element (missing or 0:
// 20,000,000), cut to the available virtual memory; 0 when memory is critically short (pieces are then made
// smaller only when a bitmap cannot be created).
int64_t TileMemoryBudget(TElement& reporter);

class TTileDevice : public TBitmapDevice {
    NBX_CLASS(TTileDevice, TBitmapDevice, "TileDevices")
public:
    TDevice* GetTarget() const { return target_.get(); }
    bool Done = true;
    int32_t TileCount = 0;
    int32_t TileIndex = 0;
    int32_t TileY = 0;
    int32_t TileX = 0;

    virtual void PrepareTiles(TDevice* target);
    virtual void ShowTile();
    virtual void NextTile();

    void BeginDraw() override { Clear(); }
    void EndDraw() override;

protected:
    // Pixels of the target's page; 0 without one.
    static int32_t pageWidth(TDevice* target);
    static int32_t pageHeight(TDevice* target);
    // Takes resolution and background from the target's page, then centres the own projection on the target's
    // model point at target pixel (x, y) with the target's scale.
    void alignWith(TDevice* target, int32_t x, int32_t y);
    void postTileCount();
    WeakRef<TDevice> target_;

private:
    int32_t stripHeight_ = 0;
};

class TTransparentTileDevice : public TTileDevice {
    NBX_CLASS(TTransparentTileDevice, TTileDevice, "TileDevices")
public:
    struct Tile {
        int32_t Width = 0;  // the valid part
        int32_t Height = 0;
        int32_t X = 0;  // target pixels
        int32_t Y = 0;
        double CenterX = 0;  // model
        double CenterY = 0;
    };

    ~TTransparentTileDevice() override;

    TDeviceBitmap* GetBackupBitmap() const { return backup_.get(); }
    bool LayerActive = false;
    int32_t Transparency = 0;
    const std::vector<Tile>& Tiles() const { return tiles_; }
    int32_t TileHeight = 0;
    int32_t TileWidth = 0;
    TRealRect Frame;
    bool FrameSet = false;
    int32_t FrameX = 0;
    int32_t FrameY = 0;

    // A rectangle entity frames the tiles; anything else clears the frame.
    void SetFrameElement(TElement* element);

    void PrepareTiles(TDevice* target) override;
    void NextTile() override;
    void EndDraw() override;
    void BeginTransparentLayer(int32_t transparency) override;
    void EndTransparentLayer() override;

private:
    void switchCanvas(TDeviceBitmap& to);
    std::unique_ptr<TDeviceBitmap> backup_;
    std::vector<Tile> tiles_;
    int32_t layerDepth_ = 0;  // layers opened within the open one draw into it
};

} // namespace lhp
