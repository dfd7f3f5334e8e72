#pragma once
// The canvas of the drawing devices over QPainter, and the bitmaps of the program: QImage RGB888 with one painter
// each, antialiasing off. Fills cover [left, right) × [top, bottom), so neighbouring rectangles never overlap.
#include <QImage>
#include <QPainter>
#include <memory>

#include "framework/Canvas.h"

namespace lhp {

// Draws through a painter owned by somebody else (a bitmap, a printer).
class QtCanvas : public Canvas {
public:
    // ppiX/ppiY: the surface's pixels per inch; clip: the surface's rectangle in pixels.
    QtCanvas(QPainter& painter, TRect surface, int32_t ppiX, int32_t ppiY);

    void LineTo(int32_t x, int32_t y) override;
    void Polyline(const TPoint* points, int32_t count) override;
    void Polygon(const TPoint* points, int32_t count) override;
    bool PolyPolygon(const TPoint* points, const int32_t* counts, int32_t polygons) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void FrameRect(const TRect& rect) override;
    void TextOut(int32_t x, int32_t y, const std::string& text) override;
    int32_t TextWidth(const std::string& text) override;
    int32_t TextHeight(const std::string& text) override;
    TColor GetPixel(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, TColor color) override;
    void Draw(int32_t x, int32_t y, TDeviceGraphic& graphic) override;
    void StretchDraw(const TRect& rect, TDeviceGraphic& graphic) override;
    TRect ClipRect() override;
    int32_t PixelsPerInchX() override { return ppiX_; }
    int32_t PixelsPerInchY() override { return ppiY_; }
    intptr_t Handle() override { return reinterpret_cast<intptr_t>(&painter_); }

    // The pixels of a graphic as an image: the bitmap's own, in place, when it is one of ours, else `converted`
    // filled with them. (Copying a QImage that a painter is open on copies all its pixels.)
    static const QImage& imageOf(TDeviceGraphic& graphic, QImage& converted);

protected:
    // Reads back a pixel of the surface; a printer has none to read.
    virtual TColor readPixel(int32_t, int32_t) { return 0; }
    void applyPen();
    void applyBrush();
    QFont font() const;
    const QImage& sourceOf(TDeviceGraphic& graphic, QImage& converted);
    QPainter& painter_;

private:
    TRect surface_;
    int32_t ppiX_;
    int32_t ppiY_;
};

class QtBitmap : public TDeviceBitmap {
public:
    // None when the image cannot be made (null, or more than 1 GiB).
    static std::unique_ptr<QtBitmap> create(int32_t width, int32_t height);
    ~QtBitmap() override;

    int32_t GetWidth() const override { return image_.width(); }
    int32_t GetHeight() const override { return image_.height(); }
    Canvas& GetCanvas() override { return *canvas_; }
    uint8_t* Row(int32_t y) override;
    void CutHeight(int32_t height) override;
    // The image itself; never copied while the painter is open on it.
    const QImage& image() const { return image_; }

    static constexpr int64_t kMaxBytes = int64_t{1} << 30;

private:
    explicit QtBitmap(QImage image);
    void open();
    QImage image_;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
};

class QtGraphics : public Graphics {
public:
    std::unique_ptr<TDeviceBitmap> createBitmap(int32_t width, int32_t height) override;
};

} // namespace lhp
