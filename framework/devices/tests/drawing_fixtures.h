/*
 * RecordingCanvas turns each drawing call into one line of its public log: the primitive's name,
 * then " (x,y)" for each point it received, so tests can compare what was drawn as plain strings.
 * MemoryBitmap owns a packed buffer of width × height × 3 bytes and a RecordingCanvas clipped to
 * its own bounds. MemoryGraphics creates such bitmaps, counts every request and returns null for
 * any size beyond its pixel limit. The canvas answers fixed metrics (7 pixels per text byte, 13
 * pixels of height, one constant colour from GetPixel), so layout arithmetic in tests is
 * predictable.
 */
#pragma once
// Drawing test doubles: a canvas that records every primitive with its pixel arguments, memory bitmaps that carry
// one, and a graphics factory that refuses bitmaps above a chosen size.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Canvas.h"
#include "framework/Devices.h"
#include "framework/Services.h"

namespace lhp::test {

class RecordingCanvas : public Canvas {
public:
    // The defaults give a 64 × 64 clip and the same resolution on both axes, and the canvas
    // reports these values unchanged.
    explicit RecordingCanvas(TRect clip = {0, 0, 64, 64}, int32_t ppi = 96) : clip_(clip), ppi_(ppi) {}

    // Holds one entry per recorded call, in call order; the canvas never clears it, so tests clear
    // it themselves before the part they check.
    std::vector<std::string> log;
    // Changes only PolyPolygon's return value; the call is logged either way.
    bool polyPolygonFails = false;

    void MoveTo(int32_t x, int32_t y) override
    {
        // The pen update is left to the base class, and only then is the move logged.
        Canvas::MoveTo(x, y);
        add("MoveTo", {{x, y}});
    }
    void LineTo(int32_t x, int32_t y) override
    {
        // Sets the pen position directly, so a following LineTo starts from this end point.
        PenPos = {x, y};
        add("LineTo", {{x, y}});
    }
    // The n points from p are logged in order; with n of 0 the line holds just the name.
    void Polyline(const TPoint* p, int32_t n) override { add("Polyline", {p, p + n}); }
    void Polygon(const TPoint* p, int32_t n) override { add("Polygon", {p, p + n}); }
    bool PolyPolygon(const TPoint* p, const int32_t* counts, int32_t polygons) override
    {
        // The counts are summed so that one range covers every polygon's points back to back; for
        // example, counts {3,4} log "PolyPolygon 3 4" followed by seven points.
        int32_t total = 0;
        std::string text = "PolyPolygon";
        for (int32_t i = 0; i < polygons; ++i) {
            total += counts[i];
            text += " " + std::to_string(counts[i]);
        }
        add(text, {p, p + total});
        return !polyPolygonFails;
    }
    // Rectangle-like calls log the two corners, (Left,Top) then (Right,Bottom).
    void Rectangle(const TRect& r) override { add("Rectangle", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
    void FillRect(const TRect& r) override
    {
        // The current brush colour goes into the text, so a test can see which colour filled the
        // rectangle.
        add("FillRect " + hex(Brush.Color), {{r.Left, r.Top}, {r.Right, r.Bottom}});
    }
    void FrameRect(const TRect& r) override { add("FrameRect", {{r.Left, r.Top}, {r.Right, r.Bottom}}); }
    void TextOut(int32_t x, int32_t y, const std::string& text) override { add("TextOut " + text, {{x, y}}); }
    // Width is 7 per byte of the string, so "abc" is 21; multibyte text counts each byte.
    int32_t TextWidth(const std::string& text) override { return static_cast<int32_t>(text.size()) * 7; }
    int32_t TextHeight(const std::string&) override { return 13; }
    TColor GetPixel(int32_t x, int32_t y) override
    {
        // Reading a pixel is also logged, so tests can see reads as well as writes.
        add("GetPixel", {{x, y}});
        return 0x123456;
    }
    void SetPixel(int32_t x, int32_t y, TColor color) override { add("SetPixel " + hex(color), {{x, y}}); }
    void Draw(int32_t x, int32_t y, TDeviceGraphic& g) override
    {
        // Only the graphic's size is recorded, not its content.
        add("Draw " + std::to_string(g.GetWidth()) + "x" + std::to_string(g.GetHeight()), {{x, y}});
    }
    void StretchDraw(const TRect& r, TDeviceGraphic&) override
    {
        add("StretchDraw", {{r.Left, r.Top}, {r.Right, r.Bottom}});
    }
    TRect ClipRect() override { return clip_; }
    int32_t PixelsPerInchX() override { return ppi_; }
    int32_t PixelsPerInchY() override { return ppi_; }
    // The canvas's own address serves as the handle, so each instance answers a distinct value.
    intptr_t Handle() override { return reinterpret_cast<intptr_t>(this); }

    // Writes lowercase hexadecimal without prefix or padding; for example, 255 gives "ff".
    static std::string hex(TColor c)
    {
        std::ostringstream s;
        s << std::hex << c;
        return s.str();
    }

private:
    void add(const std::string& name, const std::vector<TPoint>& points)
    {
        std::string text = name;
        for (const TPoint& p : points) text += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
        log.push_back(text);
    }
    TRect clip_;
    int32_t ppi_;
};

// Width × height × 3 bytes in memory, drawn on through a recording canvas.
class MemoryBitmap : public TDeviceBitmap {
public:
    // The byte count is computed in 64 bits before the cast, so w × h × 3 cannot overflow int32 on
    // the way; a 100 × 100 bitmap gets 30000 zeroed bytes.
    MemoryBitmap(int32_t w, int32_t h)
        : width_(w), height_(h), bytes_(static_cast<std::size_t>(int64_t{w} * h * 3)), canvas_(TRect{0, 0, w, h})
    {
    }
    int32_t GetWidth() const override { return width_; }
    int32_t GetHeight() const override { return height_; }
    Canvas& GetCanvas() override { return canvas_; }
    // Gives the concrete recorder so tests can read its log, which GetCanvas hides behind the base
    // type.
    RecordingCanvas& recorder() { return canvas_; }
    // Rows are packed with no padding, so row y starts y × width × 3 bytes into the buffer.
    uint8_t* Row(int32_t y) override { return bytes_.data() + static_cast<std::size_t>(y) * width_ * 3; }
    void CutHeight(int32_t h) override
    {
        // Only shrinks: an equal or larger height leaves the bitmap unchanged, and the resize
        // keeps the first h rows.
        if (h >= height_) return;
        height_ = h;
        bytes_.resize(static_cast<std::size_t>(int64_t{width_} * h * 3));
    }

private:
    int32_t width_, height_;
    std::vector<uint8_t> bytes_;
    RecordingCanvas canvas_;
};

// Makes memory bitmaps up to a number of pixels; larger ones fail as a full memory would.
class MemoryGraphics : public Graphics {
public:
    // The default of INT64_MAX sets no practical limit.
    explicit MemoryGraphics(int64_t maxPixels = INT64_MAX) : maxPixels_(maxPixels) {}
    std::unique_ptr<TDeviceBitmap> createBitmap(int32_t w, int32_t h) override
    {
        // The counter goes up before the checks, so refused requests are counted too.
        ++requests;
        // The product is formed in 64 bits; with a limit of 6000, 100 × 60 is made and 100 × 61
        // (6100) returns null, as does any size of zero or below.
        if (w <= 0 || h <= 0 || int64_t{w} * h > maxPixels_) return nullptr;
        return std::make_unique<MemoryBitmap>(w, h);
    }
    int32_t requests = 0;

private:
    int64_t maxPixels_;
};

} // namespace lhp::test
