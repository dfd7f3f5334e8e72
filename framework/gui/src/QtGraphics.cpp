/*
 * Adapts the framework's canvas and bitmap interface to QPainter. QtCanvas turns the pen, brush
 * and font state kept in its fields into Qt objects on each drawing call that uses them, so a
 * change to Pen, Brush or Font takes effect on the next call. Rectangles arrive as corner pairs,
 * and cells normalizes them into half-open pixel ranges. QtBitmap owns an RGB888 QImage, a painter
 * kept open on it for the bitmap's whole life, and a BitmapCanvas that draws through that painter
 * and reads pixels back from the image. Bitmaps of other kinds are copied into a temporary QImage
 * before drawing.
 */
#include "framework_gui/QtGraphics.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "platform_qt/qstring_bridge.h"

namespace lhp {

namespace {

// TColor keeps red in the low byte, then green, then blue; for example, 0x0000FF becomes
// QColor(255, 0, 0).
QColor qcolor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Packs the three RGB888 bytes at p into the same layout that qcolor unpacks.
TColor tcolor(const uchar* p) { return TColor(p[0]) | (TColor(p[1]) << 8) | (TColor(p[2]) << 16); }

QPolygon polygonOf(const TPoint* points, int32_t count)
{
    QPolygon polygon(count);
    for (int32_t i = 0; i < count; ++i) polygon.setPoint(i, points[i].X, points[i].Y);
    return polygon;
}

// [Left, Right) × [Top, Bottom) of a rectangle given by any two corners.
QRect cells(const TRect& r)
{
    // 64-bit arithmetic keeps the subtraction from overflowing. For example, Left 10 and Right 4
    // give left 4 and width 6, and a span over INT32_MAX is clamped.
    const int64_t left = std::min(r.Left, r.Right);
    const int64_t top = std::min(r.Top, r.Bottom);
    const int64_t width = std::max(r.Left, r.Right) - left;
    const int64_t height = std::max(r.Top, r.Bottom) - top;
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::min<int64_t>(width, INT32_MAX)),
                 static_cast<int>(std::min<int64_t>(height, INT32_MAX)));
}

Qt::PenStyle penStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    // psSolid and any style not listed above draw a solid line.
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(TBrushStyle s)
{
    switch (s) {
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// A canvas on a bitmap reads its pixels back from the image.
class BitmapCanvas : public QtCanvas {
public:
    // The surface is the whole image, and its resolution comes from the image's logical DPI.
    BitmapCanvas(QPainter& painter, QImage& image)
        : QtCanvas(painter, TRect{0, 0, image.width(), image.height()}, image.logicalDpiX(), image.logicalDpiY()),
          image_(image)
    {
    }

protected:
    TColor readPixel(int32_t x, int32_t y) override
    {
        // Outside the image the result is −1, which no packed colour produces.
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return -1;
        // Each pixel of an RGB888 row takes 3 bytes, so x = 4 starts at byte 12.
        return tcolor(image_.constScanLine(y) + static_cast<std::size_t>(x) * 3);
    }

private:
    QImage& image_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
QtCanvas::QtCanvas(QPainter& painter, TRect surface, int32_t ppiX, int32_t ppiY)
    : painter_(painter), surface_(surface), ppiX_(ppiX), ppiY_(ppiY)
{
    // Text starts at size 8 at the surface's vertical resolution.
    Font.PixelsPerInch = ppiY;
    Font.SetSize(8);
}

void QtCanvas::applyPen()
{
    // Width 0 and 1 draw single pixels (a cosmetic pen).
    QPen pen(qcolor(Pen.Color), Pen.Width <= 1 ? 0 : Pen.Width, penStyle(Pen.Style));
    pen.setCosmetic(Pen.Width <= 1);
    painter_.setPen(pen);
}

void QtCanvas::applyBrush() { painter_.setBrush(QBrush(qcolor(Brush.Color), brushStyle(Brush.Style))); }

QFont QtCanvas::font() const
{
    QFont f(qt::toQString(Font.Name));
    // Positive and negative heights give the same pixel size, for example −13 and 13 both give 13.
    // A height of 0 becomes 1 pixel.
    const int32_t height = Font.Height < 0 ? -Font.Height : Font.Height;
    f.setPixelSize(std::max(1, height));
    f.setBold(Font.Style.has(TFontStyle::fsBold));
    f.setItalic(Font.Style.has(TFontStyle::fsItalic));
    f.setUnderline(Font.Style.has(TFontStyle::fsUnderline));
    f.setStrikeOut(Font.Style.has(TFontStyle::fsStrikeOut));
    f.setFixedPitch(Font.Pitch == TFontPitch::fpFixed);
    return f;
}

void QtCanvas::LineTo(int32_t x, int32_t y)
{
    applyPen();
    // PenPos moves to the end point, so successive LineTo calls draw a connected path.
    painter_.drawLine(PenPos.X, PenPos.Y, x, y);
    PenPos = {x, y};
}

void QtCanvas::Polyline(const TPoint* points, int32_t count)
{
    // An empty point list draws nothing.
    if (count < 1) return;
    applyPen();
    painter_.drawPolyline(polygonOf(points, count));
}

void QtCanvas::Polygon(const TPoint* points, int32_t count)
{
    if (count < 1) return;
    applyPen();
    applyBrush();
    // Odd-even fill leaves self-overlapping areas unfilled.
    painter_.drawPolygon(polygonOf(points, count), Qt::OddEvenFill);
}

bool QtCanvas::PolyPolygon(const TPoint* points, const int32_t* counts, int32_t polygons)
{
    if (polygons < 1) return false;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const TPoint* p = points;
    // counts lists consecutive runs in points; for example, {4, 3} takes points 0–3, then 4–6. A
    // negative count stops the call with nothing drawn and returns false.
    for (int32_t i = 0; i < polygons; ++i) {
        if (counts[i] < 0) return false;
        QPolygon polygon = polygonOf(p, counts[i]);
        if (!polygon.isEmpty()) polygon << polygon.first();  // each border closed
        path.addPolygon(polygon);
        p += counts[i];
    }
    applyPen();
    applyBrush();
    painter_.drawPath(path);
    return true;
}

void QtCanvas::Rectangle(const TRect& rect)
{
    // Corners in any order give the same cells; a zero width or height draws nothing.
    const QRect r = cells(rect);
    if (r.isEmpty()) return;
    if (Brush.Style != TBrushStyle::bsClear)
        painter_.fillRect(r, QBrush(qcolor(Brush.Color), brushStyle(Brush.Style)));
    if (Pen.Style == TPenStyle::psClear) return;
    applyPen();
    // Keeps drawRect from filling again with whatever brush the painter holds.
    painter_.setBrush(Qt::NoBrush);
    // An aliased outline of a w × h rectangle covers w + 1 × h + 1 pixels: keep it within the cells.
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
}

void QtCanvas::FillRect(const TRect& rect)
{
    // A rectangle off the surface (most of a page's, while one tile is drawn) costs no brush.
    if (rect.Right <= surface_.Left || rect.Left >= surface_.Right || rect.Bottom <= surface_.Top ||
        rect.Top >= surface_.Bottom)
        return;
    // A zero-size rectangle or a clear brush draws nothing.
    const QRect r = cells(rect);
    if (r.isEmpty() || Brush.Style == TBrushStyle::bsClear) return;
    painter_.fillRect(r, QBrush(qcolor(Brush.Color), brushStyle(Brush.Style)));
}

void QtCanvas::FrameRect(const TRect& rect)
{
    const QRect r = cells(rect);
    if (r.isEmpty()) return;
    // The frame uses the brush colour as a one-pixel cosmetic line, and Pen has no effect on it.
    QPen pen(qcolor(Brush.Color), 0);
    pen.setCosmetic(true);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::string& text)
{
    const QFont f = font();
    const QString s = qt::toQString(text);
    const QFontMetrics metrics(f, painter_.device());
    // save and restore keep the translation and rotation from affecting later drawing.
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-Font.Escapement / 10.0);  // escapement turns anticlockwise
    // The background box is filled in the rotated frame, as wide as the text's advance and as high
    // as the font. For example, an escapement of 900 (tenths of a degree) gives −90° and text
    // reading upwards.
    if (Brush.Style != TBrushStyle::bsClear)
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()), qcolor(Brush.Color));
    painter_.setFont(f);
    painter_.setPen(qcolor(Font.Color));
    // Drawing at the ascent makes (x, y) the top-left of the text box rather than its baseline.
    painter_.drawText(0, metrics.ascent(), s);
    painter_.restore();
}

int32_t QtCanvas::TextWidth(const std::string& text)
{
    return QFontMetrics(font(), painter_.device()).horizontalAdvance(qt::toQString(text));
}

// Depends only on the font; the text does not matter.
int32_t QtCanvas::TextHeight(const std::string&) { return QFontMetrics(font(), painter_.device()).height(); }

TColor QtCanvas::GetPixel(int32_t x, int32_t y) { return readPixel(x, y); }

// Fills one pixel directly, ignoring the pen.
void QtCanvas::SetPixel(int32_t x, int32_t y, TColor color) { painter_.fillRect(QRect(x, y, 1, 1), qcolor(color)); }

const QImage& QtCanvas::imageOf(TDeviceGraphic& graphic, QImage& converted)
{
    // A QtBitmap's own image is returned without copying.
    if (auto* ours = dynamic_cast<QtBitmap*>(&graphic)) return ours->image();
    auto* bitmap = dynamic_cast<TDeviceBitmap*>(&graphic);
    // Anything that is not a bitmap, or has no area, gives a null image, which Draw and
    // StretchDraw skip.
    if (!bitmap || graphic.GetWidth() <= 0 || graphic.GetHeight() <= 0) return converted = QImage();
    converted = QImage(graphic.GetWidth(), graphic.GetHeight(), QImage::Format_RGB888);
    if (converted.isNull()) return converted;
    const std::size_t rowBytes = static_cast<std::size_t>(graphic.GetWidth()) * 3;  // rows are padded in a QImage
    // Copies width × 3 bytes of each Row into the matching scan line, in the byte order tcolor
    // reads.
    for (int32_t y = 0; y < graphic.GetHeight(); ++y) std::copy_n(bitmap->Row(y), rowBytes, converted.scanLine(y));
    return converted;
}

const QImage& QtCanvas::sourceOf(TDeviceGraphic& graphic, QImage& converted)
{
    // The returned reference may be to converted, which lives in the caller's frame, so it is only
    // valid there.
    const QImage& image = imageOf(graphic, converted);
    // A surface drawn onto itself is read from a copy.
    if (&image != &converted && painter_.device() == &image) return converted = image.copy();
    return image;
}

void QtCanvas::Draw(int32_t x, int32_t y, TDeviceGraphic& graphic)
{
    QImage converted;
    const QImage& image = sourceOf(graphic, converted);
    // Drawn at its own size with its top-left at (x, y).
    if (!image.isNull()) painter_.drawImage(QPoint(x, y), image);
}

void QtCanvas::StretchDraw(const TRect& rect, TDeviceGraphic& graphic)
{
    QImage converted;
    const QImage& image = sourceOf(graphic, converted);
    const QRect target = cells(rect);
    if (image.isNull() || target.isEmpty()) return;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);  // nearest neighbour
    painter_.drawImage(target, image);
    painter_.restore();
}

TRect QtCanvas::ClipRect()
{
    if (painter_.hasClipping()) {
        const QRect r = painter_.clipBoundingRect().toAlignedRect();
        // toAlignedRect rounds outward, and Right and Bottom are exclusive; for example, QRect(10,
        // 20, 30, 40) gives {10, 20, 40, 60}.
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    return surface_;
}

// ---------------------------------------------------------------------------------------------------------------
std::unique_ptr<QtBitmap> QtBitmap::create(int32_t width, int32_t height)
{
    // A nonpositive width or height gives null.
    if (width <= 0 || height <= 0) return nullptr;
    // Rows of a QImage are padded to 4 bytes.
    const int64_t rowBytes = (int64_t{width} * 3 + 3) / 4 * 4;
    // Caps the padded size; for example, width 5 needs 15 bytes, padded to 16, so 100 rows need
    // 1600 bytes. Exceeding kMaxBytes or a failed allocation gives null.
    if (rowBytes * height > kMaxBytes) return nullptr;
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull()) return nullptr;
    return std::unique_ptr<QtBitmap>(new QtBitmap(std::move(image)));
}

QtBitmap::QtBitmap(QImage image) : image_(std::move(image))
{
    // The image starts white. The painter is begun before the canvas is made, because the canvas
    // keeps references to both the painter and the image and draws through the painter.
    image_.fill(Qt::white);
    open();
    canvas_ = std::make_unique<BitmapCanvas>(painter_, image_);
}

QtBitmap::~QtBitmap()
{
    // Ends painting before the image is destroyed.
    if (painter_.isActive()) painter_.end();
}

void QtBitmap::open()
{
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

uint8_t* QtBitmap::Row(int32_t y)
{
    // The painter holds no copy of the image, so this does not detach it.
    return image_.scanLine(y);
}

void QtBitmap::CutHeight(int32_t height)
{
    // Only shrinks: a height of 0 or less, or one not below the current height, is ignored.
    if (height >= image_.height() || height < 1) return;
    // The painter must end before image_ is replaced, because it is painting on the old image. The
    // copy keeps the top rows, for example rows 0–59 when 100 rows are cut to 60, and painting
    // then resumes on it.
    painter_.end();
    image_ = image_.copy(0, 0, image_.width(), height);
    open();
}

std::unique_ptr<TDeviceBitmap> QtGraphics::createBitmap(int32_t width, int32_t height)
{
    return QtBitmap::create(width, height);
}

} // namespace lhp
