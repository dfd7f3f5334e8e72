#pragma once
// The drawing surface the canvas devices paint on, in pixels, and the drawing attributes they hand to it. The
// framework sees only this interface; the program installs an implementation (framework_gui) through
// FrameworkServices::graphics, and without one no bitmap can be made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Projections.h"
#include "framework/Rectangles.h"

namespace lhp {

class Canvas;

class TDevicePen {
public:
    TColor Color = 0;  // 0x00BBGGRR, the low 24 bits drawn
    int32_t Width = 1;  // pixels; 0 and 1 draw a single pixel
    TPenStyle Style = TPenStyle::psSolid;
    void Assign(const TDevicePen& other) { *this = other; }
};

class TDeviceBrush {
public:
    TColor Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::bsSolid;
    void Assign(const TDeviceBrush& other) { *this = other; }
};

enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// A font keeps its size both in points and as a pixel height: a negative Height is the character height, the
// size in points is -Height × 72 / PixelsPerInch.
class TDeviceFont {
public:
    std::string Name = "Arial";  // CP1250
    TColor Color = 0;
    int32_t Height = -13;
    int32_t PixelsPerInch = 96;
    TFontStyles Style;
    TFontCharset Charset = 1;  // kept, not drawn
    TFontPitch Pitch = TFontPitch::fpDefault;
    int32_t Escapement = 0;  // tenths of a degree, anticlockwise

    int32_t GetSize() const;
    void SetSize(int32_t points);
    // Keeps the size in points while the pixels per inch change (a printer font).
    void SetPixelsPerInch(int32_t ppi);
    void Assign(const TDeviceFont& other) { *this = other; }
};

// Something a canvas can draw: a bitmap, or a picture decoded into one.
class TDeviceGraphic {
public:
    virtual ~TDeviceGraphic() = default;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
};

// A 24-bit bitmap with its own canvas. Rows hold width × 3 bytes: red, green, blue (the byte order of TColor).
class TDeviceBitmap : public TDeviceGraphic {
public:
    virtual Canvas& GetCanvas() = 0;
    virtual uint8_t* Row(int32_t y) = 0;
    const uint8_t* Row(int32_t y) const { return const_cast<TDeviceBitmap*>(this)->Row(y); }
    // Cuts the bitmap to fewer rows in place; the rows kept keep their bytes. More rows than now: nothing.
    virtual void CutHeight(int32_t height) = 0;
};

// A pixel rectangle, points and counts ready for a poly-polygon call.
struct TPolyPolygon {
    std::vector<TPoint> Points;  // all borders, outer first
    std::vector<int32_t> Counts;  // points per border
    int32_t PolygonCount() const { return static_cast<int32_t>(Counts.size()); }
    int32_t ByteCount() const { return static_cast<int32_t>(Points.size() * 8); }
};

// What the canvas devices need of a drawing surface. Rectangles cover [Left, Right) × [Top, Bottom); the pen,
// brush and font are the canvas's own and read at each call.
class Canvas {
public:
    virtual ~Canvas() = default;

    TDevicePen Pen;
    TDeviceBrush Brush;
    TDeviceFont Font;
    TPoint PenPos;

    virtual void MoveTo(int32_t x, int32_t y) { PenPos = {x, y}; }
    virtual void LineTo(int32_t x, int32_t y) = 0;  // the pen moves to (x, y)
    virtual void Polyline(const TPoint* points, int32_t count) = 0;
    virtual void Polygon(const TPoint* points, int32_t count) = 0;
    // Even-odd filled; false when the surface refused the call.
    virtual bool PolyPolygon(const TPoint* points, const int32_t* counts, int32_t polygons) = 0;
    virtual void Rectangle(const TRect& rect) = 0;  // outlined with the pen, filled with the brush
    virtual void FillRect(const TRect& rect) = 0;
    virtual void FrameRect(const TRect& rect) = 0;  // a one-pixel frame in the brush colour
    virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
    virtual int32_t TextWidth(const std::string& text) = 0;
    virtual int32_t TextHeight(const std::string& text) = 0;
    virtual TColor GetPixel(int32_t x, int32_t y) = 0;
    virtual void SetPixel(int32_t x, int32_t y, TColor color) = 0;
    virtual void Draw(int32_t x, int32_t y, TDeviceGraphic& graphic) = 0;
    virtual void StretchDraw(const TRect& rect, TDeviceGraphic& graphic) = 0;  // nearest neighbour
    virtual TRect ClipRect() = 0;
    virtual int32_t PixelsPerInchX() = 0;
    virtual int32_t PixelsPerInchY() = 0;
    virtual intptr_t Handle() = 0;
};

// Makes bitmaps. The default makes none.
class Graphics {
public:
    virtual ~Graphics() = default;
    // None when the bitmap cannot be made (size, memory).
    virtual std::unique_ptr<TDeviceBitmap> createBitmap(int32_t width, int32_t height);
};

// The installed graphics (FrameworkServices::graphics), else the headless default.
Graphics& graphics();

} // namespace lhp
