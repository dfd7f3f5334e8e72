/*
 * Implements a print device that draws through the printer's canvas. The default constructor
 * starts a document on the shared Printer() and the destructor ends it, while the ExternalDocument
 * constructor joins a document begun elsewhere and marks it External, so the destructor leaves it
 * open. With ThickLines, coloured segments become filled bands as wide as the pen, while black and
 * white ones keep the plain pen. Pictures are decoded into copied RGB bitmaps and cropped to the
 * source rectangle before TCanvasDevice draws them, and StretchDraw first maps model coordinates
 * to device pixels.
 */
#include "framework/PrintDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/Messages.h"
#include "framework/Pictures.h"
#include "framework/reflect_builder.h"

namespace lhp {

namespace {

// A part of a bitmap copied out, so that drawing never reads past the source.
class CopiedBitmap : public TDeviceBitmap {
public:
    // Pixels are packed with no padding, three bytes per pixel and w × 3 bytes per row.
    CopiedBitmap(int32_t w, int32_t h) : w_(w), h_(h), rows_(static_cast<std::size_t>(int64_t{w} * h * 3)) {}
    int32_t GetWidth() const override { return w_; }
    int32_t GetHeight() const override { return h_; }
    // It has no canvas: it serves only as a pixel source.
    Canvas& GetCanvas() override { throw EInvalidOp("Invalid operation"); }
    uint8_t* Row(int32_t y) override { return rows_.data() + static_cast<std::size_t>(y) * w_ * 3; }
    // Only shrinks the reported height; the buffer keeps its size.
    void CutHeight(int32_t h) override { h_ = std::min(h_, h); }

private:
    int32_t w_, h_;
    std::vector<uint8_t> rows_;
};

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t roundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

} // namespace

TPrintDevice::TPrintDevice()
{
    SetName("PRINTER");
    TPrinter& printer = Printer();
    printer.Title = "NEBIX ZURIZI";
    printer.BeginDoc();
    Page()->SetColor(0xFFFFFF);
    // Drawing goes through the printer's canvas, which forwards each call to the open document.
    SetCanvas(&printer.GetCanvas());
}

TPrintDevice::TPrintDevice(ExternalDocument)
{
    SetName("extPRINTER");
    Page()->SetColor(0xFFFFFF);
    SetCanvas(&Printer().GetCanvas());
    External = true;
}

// Errors from ending the document are posted as protocol text and never leave the destructor, not
// even when posting fails.
TPrintDevice::~TPrintDevice()
{
    if (External) return;
    try {
        if (Printer().GetPrinting()) Printer().EndDoc();
    } catch (const std::exception& e) {
        try {
            PostTextMessage(msg::ProtocolText, std::string("TPrintDevice: ") + e.what());
        } catch (...) {
        }
    }
}

void TPrintDevice::SetCaption(const std::string& text) { Printer().Title = text; }

// Draws the segment as a filled band: from (0,0) to (10,0) with pen width 6, h is 3, ox 0, oy 3,
// and the band runs from y −3 to y 3.
void TPrintDevice::ThickSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const TColor colour = canvas->Pen.Color & 0xFFFFFF;
    if (colour == 0 || colour == 0xFFFFFF) {
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
        return;
    }
    const int32_t h = std::max(1, canvas->Pen.Width / 2);
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment shorter than one pixel draws nothing, which also avoids dividing by zero.
    if (length < 1) return;
    const int32_t ox = roundHalfEven(dy * h / length);
    const int32_t oy = roundHalfEven(dx * h / length);
    const TPoint band[4] = {{x1 + ox, y1 - oy}, {x1 - ox, y1 + oy}, {x2 - ox, y2 + oy}, {x2 + ox, y2 - oy}};
    // The outline is cleared so the band is not widened by the pen; the brush is left with the
    // pen's colour.
    canvas->Pen.Style = TPenStyle::psClear;
    canvas->Brush.Color = canvas->Pen.Color;
    canvas->Brush.Style = TBrushStyle::bsSolid;
    canvas->Polygon(band, 4);
    canvas->Pen.Style = TPenStyle::psSolid;
}

void TPrintDevice::drawSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!ThickLines) {
        TCanvasDevice::drawSegment(x1, y1, x2, y2);
        return;
    }
    ThickSegment(x1, y1, x2, y2);
    // Leaves the pen at the end point, so a following LineTo continues from there as after a plain
    // line.
    if (Canvas* canvas = GetCanvas()) canvas->MoveTo(x2, y2);
}

// PenX and PenY track the pen here, because ThickSegment needs the start point and the canvas is
// not asked for it.
void TPrintDevice::LineToPixel(int32_t x, int32_t y)
{
    Canvas* canvas = GetCanvas();
    if (!canvas) return;
    const TColor colour = canvas->Pen.Color & 0xFFFFFF;
    if (ThickLines && colour != 0 && colour != 0xFFFFFF)
        ThickSegment(PenX, PenY, x, y);
    else
        canvas->LineTo(x, y);
    PenX = x;
    PenY = y;
}

void TPrintDevice::MoveToPixel(int32_t x, int32_t y)
{
    if (Canvas* canvas = GetCanvas()) canvas->MoveTo(x, y);
    PenX = x;
    PenY = y;
}

void TPrintDevice::StretchDrawPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                                    int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                                    TDeviceGraphic* graphic)
{
    Canvas* canvas = GetCanvas();
    if (!canvas || !graphic) return;
    std::unique_ptr<CopiedBitmap> decoded;
    TDeviceBitmap* bitmap = dynamic_cast<TDeviceBitmap*>(graphic);
    if (auto* picture = dynamic_cast<TDevicePicture*>(graphic)) {
        // A picture is decoded on every draw and dropped afterwards.
        const DecodedPicture pixels = picture->Decode();
        decoded = std::make_unique<CopiedBitmap>(pixels.Width, pixels.Height);
        std::memcpy(decoded->Row(0), pixels.Rows.data(), pixels.Rows.size());
        bitmap = decoded.get();
    }
    if (!bitmap) return;
    // (0, 0, 0, 0) is the whole bitmap; any other source rectangle is cut to it.
    int32_t left = 0, top = 0, right = bitmap->GetWidth(), bottom = bitmap->GetHeight();
    if (sourceX != 0 || sourceY != 0 || sourceWidth != 0 || sourceHeight != 0) {
        // E.g. a 100 × 50 bitmap with source (90, −5, 20, 20) gives left 90, top 0, right 100 and
        // bottom 15, a 10 × 15 part.
        left = std::clamp(sourceX, 0, right);
        top = std::clamp(sourceY, 0, bottom);
        right = static_cast<int32_t>(std::clamp<int64_t>(int64_t{sourceX} + sourceWidth, left, right));
        bottom = static_cast<int32_t>(std::clamp<int64_t>(int64_t{sourceY} + sourceHeight, top, bottom));
    }
    if (right <= left || bottom <= top) return;
    TDeviceBitmap* source = bitmap;
    std::unique_ptr<CopiedBitmap> part;
    // A cropped source is copied row by row into its own bitmap, so the base drawing reads only
    // that part.
    if (left != 0 || top != 0 || right != bitmap->GetWidth() || bottom != bitmap->GetHeight()) {
        part = std::make_unique<CopiedBitmap>(right - left, bottom - top);
        for (int32_t row = top; row < bottom; ++row)
            std::memcpy(part->Row(row - top), bitmap->Row(row) + static_cast<std::size_t>(left) * 3,
                        static_cast<std::size_t>(right - left) * 3);
        source = part.get();
    }
    // Zeros ask the base class to draw the whole source.
    TCanvasDevice::StretchDrawPixel(x, y, width, height, 0, 0, 0, 0, source);
}

void TPrintDevice::StretchDraw(int32_t sourceX, int32_t sourceY, double X, double Y, double width, double height,
                               int32_t sourceWidth, int32_t sourceHeight, TDeviceGraphic* graphic)
{
    const TPageProjection* p = Projection();
    // Without a projection nothing is drawn.
    if (!p) return;
    StretchDrawPixel(p->ModelToDeviceX(X), p->ModelToDeviceY(Y), p->LengthToDeviceX(width),
                     p->LengthToDeviceY(height), sourceX, sourceY, sourceWidth, sourceHeight, graphic);
}

NBX_PROPERTIES(TPrintDevice, p) {}

} // namespace lhp
