/*
 * Model-coordinate drawing is forwarded by TCanvasDevice to an attached Canvas, turning model
 * points into device pixels through the device's page projection; with no canvas, and for most
 * calls also with no projection, a method does nothing or answers 0. Lines pass through Rotate,
 * the projection, optional clipping to the page's clip rectangle and then the virtual drawSegment,
 * which subclasses may replace. Borders and areas become pixel lists through a temporary
 * TBorderBuffer, which projects the coordinates, drops repeated pixels and clips the polygon;
 * BuildPolyPolygon joins an outer border and its holes. TBitmapDevice draws on its bitmap's
 * canvas, and TDeviceTool reads and writes the projection's scale.
 */
#include <cmath>
#include <limits>

#include "framework/Devices.h"
#include "framework/E_Class.h"
#include "framework/PlaneGeometry.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/notifier.h"

namespace lhp {

namespace {
// BuildPolyPolygon counts the outer border too: an area with 10,001 holes needs 10,002 borders and
// raises ERangeError.
constexpr int32_t kMaxBorders = 10001;  // the outer border and 10,000 holes

// Rounds in the current rounding mode; a NaN fails both comparisons, so it raises EIntOverflow as
// an out-of-range value such as 3e9 does.
int32_t roundChecked(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw EIntOverflow("Integer overflow");
    return static_cast<int32_t>(r);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
void TCanvasDevice::SetCanvas(Canvas* canvas)
{
    canvas_ = canvas;
    // Any canvas, unless NoPageSetup is set, runs SetupPage so the page and projection follow its
    // size and resolution; null only detaches.
    if (canvas_ && !NoPageSetup) SetupPage(0);
}

TDeviceBrush* TCanvasDevice::GetBrush() { return canvas_ ? &canvas_->Brush : nullptr; }
TDeviceFont* TCanvasDevice::GetFont() { return canvas_ ? &canvas_->Font : nullptr; }
TDevicePen* TCanvasDevice::GetPen() { return canvas_ ? &canvas_->Pen : nullptr; }

TColor TCanvasDevice::GetPixel(double X, double Y)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p) return 0;
    return canvas_->GetPixel(p->ModelToDeviceX(X), p->ModelToDeviceY(Y));
}

intptr_t TCanvasDevice::GetHandle() { return canvas_ ? canvas_->Handle() : 0; }

void TCanvasDevice::SetBrush(TDeviceBrush* brush)
{
    // Assigns from the given brush into the canvas's own; a null brush or a missing canvas changes
    // nothing.
    if (canvas_ && brush) canvas_->Brush.Assign(*brush);
}
void TCanvasDevice::SetFont(TDeviceFont* font)
{
    if (canvas_ && font) canvas_->Font.Assign(*font);
}
void TCanvasDevice::SetPen(TDevicePen* pen)
{
    if (canvas_ && pen) canvas_->Pen.Assign(*pen);
}

void TCanvasDevice::SetPixel(TColor color, double X, double Y)
{
    const TPageProjection* p = Projection();
    if (canvas_ && p) canvas_->SetPixel(p->ModelToDeviceX(X), p->ModelToDeviceY(Y), color);
}

TColor TCanvasDevice::GetTextColor() { return canvas_ ? canvas_->Font.Color : 0; }

void TCanvasDevice::SetTextColor(TColor color)
{
    if (canvas_) canvas_->Font.Color = color;
}

void TCanvasDevice::Clear()
{
    // The fill colour is the page's, or white without a page, and the area is the page's clip
    // rectangle when clipping is on, else the canvas's whole clip rectangle; the brush stays solid
    // afterwards.
    if (!canvas_) return;
    const T_Page* page = Page();
    canvas_->Brush.Color = page ? page->Color : 0xFFFFFF;
    canvas_->Brush.Style = TBrushStyle::bsSolid;
    canvas_->FillRect(page && page->Clipping ? page->ClipRect : canvas_->ClipRect());
}

void TCanvasDevice::FillRect(const TRealRect& r)
{
    const TPageProjection* p = Projection();
    if (canvas_ && p) canvas_->FillRect(p->ModelRectToDevice(r.MinX, r.MinY, r.MaxX, r.MaxY));
}

void TCanvasDevice::FrameRect(const TRealRect& r)
{
    const TPageProjection* p = Projection();
    if (canvas_ && p) canvas_->FrameRect(p->ModelRectToDevice(r.MinX, r.MinY, r.MaxX, r.MaxY));
}

void TCanvasDevice::SetTextAngle(double degrees)
{
    // Without a canvas even TextAngle is not updated.
    if (!canvas_) return;
    // The default rounding mode rounds halves to even: 22.25° gives 222 tenths.
    canvas_->Font.Escapement = roundChecked(degrees * 10);
    // Set only after the escapement fits, so an overflowing angle leaves both unchanged.
    TextAngle = degrees;
}

void TCanvasDevice::MoveTo(double X, double Y)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p) return;
    // The model point is rotated before projecting; PenX and PenY keep the resulting device pixel
    // for LineTo to compare with.
    Rotate(X, Y);
    PenX = p->ModelToDeviceX(X);
    PenY = p->ModelToDeviceY(Y);
    canvas_->MoveTo(PenX, PenY);
}

void TCanvasDevice::LineTo(double X, double Y)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p) return;
    Rotate(X, Y);
    const int32_t x = p->ModelToDeviceX(X);
    const int32_t y = p->ModelToDeviceY(Y);
    // Two model points that land on the same pixel draw nothing and leave the pen where it was.
    if (x == PenX && y == PenY) return;
    const T_Page* page = Page();
    if (page && page->Clipping) {
        lineToClipped(page->ClipRect, x, y);
        return;
    }
    const int32_t fromX = PenX;
    const int32_t fromY = PenY;
    PenX = x;
    PenY = y;
    drawSegment(fromX, fromY, x, y);
}

// Only the end is used because the canvas pen already stands at the start after the preceding
// MoveTo or LineTo; overrides get both ends.
void TCanvasDevice::drawSegment(int32_t, int32_t, int32_t x2, int32_t y2) { canvas_->LineTo(x2, y2); }

void TCanvasDevice::lineToClipped(const TRect& clip, int32_t x, int32_t y)
{
    const int32_t fromX = PenX;
    const int32_t fromY = PenY;
    bool inside = false;
    bool partial = false;
    AnalInt::ClassifyLine(clip, fromX, fromY, x, y, inside, partial);
    // The device pen moves to the unclipped end whatever is drawn, so the next segment starts from
    // the true point.
    PenX = x;
    PenY = y;
    if (inside) {
        drawSegment(fromX, fromY, x, y);
        return;
    }
    if (!partial) return;  // both ends beyond one side: the canvas pen stays where it was
    try {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool visible = false;
        AnalInt::ClipLineToRect(clip, fromX, fromY, x, y, x1, y1, x2, y2, visible);
        if (!visible) return;
        // The canvas pen may stand outside the clip, so it is moved to the clipped start before
        // drawing.
        canvas_->MoveTo(x1, y1);
        drawSegment(x1, y1, x2, y2);
    } catch (const ERangeError&) {
        // A clipping range error skips the segment and moves the canvas pen to the new end so the
        // two pens agree again.
        canvas_->MoveTo(PenX, PenY);
    }
}

// The pixel variants bypass rotation, projection, clipping and PenX/PenY.
void TCanvasDevice::LineToPixel(int32_t x, int32_t y)
{
    if (canvas_) canvas_->LineTo(x, y);
}

void TCanvasDevice::MoveToPixel(int32_t x, int32_t y)
{
    if (canvas_) canvas_->MoveTo(x, y);
}

std::vector<TPoint> TCanvasDevice::bufferBorder(TElement* border, int32_t minPoints, bool rotate)
{
    auto* entity = as<TRectEntity>(border);
    TPageProjection* p = Projection();
    T_Page* page = Page();
    // An element that is not a rectangle entity, or a missing projection or page, gives no points.
    if (!entity || !p || !page) return {};
    // A rotated copy of the border owns its new points and is freed with its buffer.
    std::unique_ptr<TRectEntity, void (*)(TRectEntity*)> copy(nullptr, [](TRectEntity* e) { destroy(e); });
    // Only callers asking for rotation get it, and only when the projection has an angle; Polyline
    // passes false. Elements that are not 2D coordinates are left out of the copy.
    if (rotate && p->Angle != 0) {
        copy.reset(as<TRectEntity>(TRectEntity::staticClassInfo().create()));
        const int32_t n = entity->Count();
        for (int32_t i = 0; i < n; ++i) {
            auto* c = as<T2DCoordinate>(entity->GetElement(i));
            if (!c) continue;
            double X = c->GetX();
            double Y = c->GetY();
            Rotate(X, Y);
            auto* r = as<T2DCoordinate>(T2DCoordinate::staticClassInfo().create());
            r->SetX(X);
            r->SetY(Y);
            copy->AddAndExtend(r);
        }
        entity = copy.get();
    }
    std::unique_ptr<TBorderBuffer, void (*)(TBorderBuffer*)> buffer(
        as<TBorderBuffer>(TBorderBuffer::staticClassInfo().create()), [](TBorderBuffer* b) { destroy(b); });
    const TRect& clip = page->ClipRect;
    const TRealRect model = p->DeviceRectToModel(clip.Left, clip.Top, clip.Right, clip.Bottom);
    // The projection and MinPointNo must be set before SetRectEntity, which projects the points
    // with that projection and empties them when fewer than MinPointNo remain.
    buffer->SetProjection(p);
    buffer->MinPointNo = minPoints;
    buffer->SetRectEntity(entity);
    // The model rectangle matching the device clip lets Clip skip borders lying wholly inside it.
    buffer->SetMinX(model.MinX);
    buffer->SetMinY(model.MinY);
    buffer->SetMaxX(model.MaxX);
    buffer->SetMaxY(model.MaxY);
    buffer->ClipRect = clip;
    buffer->Clip();
    return buffer->Points();
}

void TCanvasDevice::Polyline(TElement* border)
{
    if (!canvas_) return;
    // Two points are enough for a line, three for a polygon.
    const std::vector<TPoint> points = bufferBorder(border, 2, false);
    if (!points.empty()) canvas_->Polyline(points.data(), static_cast<int32_t>(points.size()));
}

void TCanvasDevice::Polygon(TElement* border)
{
    if (!canvas_) return;
    const std::vector<TPoint> points = bufferBorder(border, 3, true);
    if (!points.empty()) canvas_->Polygon(points.data(), static_cast<int32_t>(points.size()));
}

namespace {
// The area's hole entity, looked up by the handle its "HOLES" property answers.
TRectEntity* holesOf(TElement* area)
{
    if (!area) return nullptr;
    // An element without the property answers 0, which names no object.
    const int32_t handle = area->GetPropertyInt("HOLES");
    return as<TRectEntity>(objectFromHandle(static_cast<ObjectHandle>(handle)));
}
} // namespace

TPolyPolygon TCanvasDevice::BuildPolyPolygon(TElement* area)
{
    // Counts holds the size of each ring in Points' order: an outer border of 5 pixels and one
    // hole of 4 give 9 points and counts {5, 4}.
    TPolyPolygon result;
    if (!canvas_) return result;
    TRectEntity* holes = holesOf(area);
    std::vector<TPoint> outer = bufferBorder(area, 3, true);
    // Without an outer border the holes are not drawn either.
    if (outer.empty()) return result;
    const int32_t holeCount = holes ? holes->Count() : 0;
    // The check counts every hole before any is skipped, so Counts may end up shorter than
    // holeCount + 1.
    if (holeCount + 1 > kMaxBorders) throw ERangeError("Range check error");
    result.Counts.push_back(static_cast<int32_t>(outer.size()));
    result.Points = std::move(outer);
    for (int32_t i = 0; i < holeCount; ++i) {
        TElement* hole = holes->GetElement(i);
        if (!hole) continue;
        const std::vector<TPoint> points = bufferBorder(hole, 3, true);
        if (points.empty()) continue;
        result.Counts.push_back(static_cast<int32_t>(points.size()));
        result.Points.insert(result.Points.end(), points.begin(), points.end());
    }
    return result;
}

void TCanvasDevice::PolygonWithHoles(TElement* area)
{
    if (!canvas_) return;
    TRectEntity* holes = holesOf(area);
    // Without holes the area goes the cheaper single-polygon way.
    if (!holes || holes->Count() == 0) {
        Polygon(area);
        return;
    }
    const TPolyPolygon poly = BuildPolyPolygon(area);
    if (poly.Points.empty()) return;
    // A refused poly-polygon only beeps; nothing else is drawn.
    if (!canvas_->PolyPolygon(poly.Points.data(), poly.Counts.data(), poly.PolygonCount())) notifier().beep();
}

void TCanvasDevice::Rectangle(double X1, double Y1, double X2, double Y2)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p) return;
    // Corners are projected as given, without Rotate.
    canvas_->Rectangle({p->ModelToDeviceX(X1), p->ModelToDeviceY(Y1), p->ModelToDeviceX(X2), p->ModelToDeviceY(Y2)});
}

void TCanvasDevice::TextOut(const std::string& text, double X, double Y)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p) return;
    // A clear brush draws the text without a background box and stays set after the call.
    canvas_->Brush.Style = TBrushStyle::bsClear;
    canvas_->TextOut(p->ModelToDeviceX(X), p->ModelToDeviceY(Y), text);
}

void TCanvasDevice::TextOutPixel(int32_t x, int32_t y, const std::string& text)
{
    if (!canvas_) return;
    canvas_->Brush.Style = TBrushStyle::bsClear;
    canvas_->TextOut(x, y, text);
}

int32_t TCanvasDevice::TextHeightPixel(const std::string& text) { return canvas_ ? canvas_->TextHeight(text) : 0; }
int32_t TCanvasDevice::TextWidthPixel(const std::string& text) { return canvas_ ? canvas_->TextWidth(text) : 0; }

double TCanvasDevice::TextHeight(const std::string& text)
{
    const TPageProjection* p = Projection();
    // The pixel extent is turned into a model length by the projection; 0 without one.
    return p ? p->LengthToModel(TextHeightPixel(text)) : 0;
}

double TCanvasDevice::TextWidth(const std::string& text)
{
    const TPageProjection* p = Projection();
    return p ? p->LengthToModel(TextWidthPixel(text)) : 0;
}

void TCanvasDevice::Draw(double X, double Y, TDeviceGraphic* graphic)
{
    const TPageProjection* p = Projection();
    if (canvas_ && p && graphic) canvas_->Draw(p->ModelToDeviceX(X), p->ModelToDeviceY(Y), *graphic);
}

// The source rectangle arguments are ignored; the whole graphic is stretched over the projected
// box.
void TCanvasDevice::StretchDraw(int32_t, int32_t, double X, double Y, double width, double height, int32_t, int32_t,
                                TDeviceGraphic* graphic)
{
    const TPageProjection* p = Projection();
    if (!canvas_ || !p || !graphic) return;
    const int32_t x = p->ModelToDeviceX(X);
    const int32_t y = p->ModelToDeviceY(Y);
    const int64_t right = int64_t{x} + p->LengthToDeviceX(width);
    const int64_t bottom = int64_t{y} + p->LengthToDeviceY(height);
    // Only growth past the largest int is checked: x at 2,147,483,000 with a width of 1,000 pixels
    // raises.
    if (right > std::numeric_limits<int32_t>::max() || bottom > std::numeric_limits<int32_t>::max())
        throw EIntOverflow("Integer overflow");
    canvas_->StretchDraw({x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)}, *graphic);
}

void TCanvasDevice::DrawPixel(int32_t x, int32_t y, TDeviceGraphic* graphic)
{
    if (canvas_ && graphic) canvas_->Draw(x, y, *graphic);
}

void TCanvasDevice::StretchDrawPixel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t, int32_t, int32_t,
                                     int32_t, TDeviceGraphic* graphic)
{
    if (!canvas_ || !graphic) return;
    const int64_t right = int64_t{x} + width;
    const int64_t bottom = int64_t{y} + height;
    // Negative widths or heights can push the edges below the smallest int, so both directions are
    // checked here.
    if (right > std::numeric_limits<int32_t>::max() || bottom > std::numeric_limits<int32_t>::max() ||
        right < std::numeric_limits<int32_t>::min() || bottom < std::numeric_limits<int32_t>::min())
        throw EIntOverflow("Integer overflow");
    canvas_->StretchDraw({x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)}, *graphic);
}

void TCanvasDevice::SetupPage(int32_t)
{
    if (!canvas_) return;
    T_Page* page = Page();
    TPageProjection* projection = Projection();
    if (!page || !projection) {
        // A freed page or projection is made again in its place.
        recreatePageAndProjection();
        page = Page();
        projection = Projection();
    }
    const TRect clip = canvas_->ClipRect();
    page->PageRect = clip;
    page->ClipRect = clip;
    // Pixels per inch become pixels per metre: 300 dpi gives 300 × 1000 / 25.4 ≈ 11,811.
    page->SetResolution(canvas_->PixelsPerInchX() * 1000.0 / 25.4, canvas_->PixelsPerInchY() * 1000.0 / 25.4);
    // Re-viewing with the same centre and scale fits the projection to the new page size and
    // resolution.
    projection->SetView({projection->Center_X, projection->Center_Y}, page, projection->Scale);
}

// ---------------------------------------------------------------------------------------------------------------
TBitmapDevice::~TBitmapDevice()
{
    // A bitmap that the device does not own is left to its owner.
    if (OwnsBitmap) delete bitmap_;
}

void TBitmapDevice::SetBitmap(TDeviceBitmap* bitmap)
{
    // Setting the current bitmap again must not delete it.
    if (bitmap == bitmap_) return;
    if (OwnsBitmap) delete bitmap_;
    bitmap_ = bitmap;
    // Changing the canvas also reruns SetupPage through SetCanvas.
    SetCanvas(bitmap_ ? &bitmap_->GetCanvas() : nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
void TBorderBuffer::SetRectEntity(TRectEntity* border)
{
    points_.clear();
    bufferSize_ = 0;
    border_ = border;
    const TPageProjection* p = projection_.get();
    if (!border || !p) return;
    const int32_t n = border->Count();
    // Eight bytes per point; a border whose total would exceed kMaxBufferSize is left empty.
    const int64_t size = int64_t{8} * n;
    if (size > kMaxBufferSize) return;
    bufferSize_ = static_cast<int32_t>(size);
    points_.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto* c = as<T2DCoordinate>(border->GetElement(i));
        if (!c) continue;
        const TPoint point = p->ModelToDevice(c->GetX(), c->GetY());
        // Consecutive points on one pixel are kept once: (10,10), (10,10), (12,10) keep two.
        if (i > 0 && !points_.empty() && points_.back() == point) continue;
        points_.push_back(point);
    }
    // A minimum of 0 means three, the least for a polygon.
    if (MinPointNo == 0) MinPointNo = 3;
    if (GetPointNo() < MinPointNo) {
        points_.clear();
        points_.shrink_to_fit();
        bufferSize_ = 0;
    }
}

void TBorderBuffer::Clip()
{
    TRectEntity* border = border_.get();
    if (points_.empty() || !border) return;
    // A border wholly inside the visible model rectangle keeps its projected points unclipped.
    if (border->IsInside(GetMinX(), GetMinY(), GetMaxX(), GetMaxY())) return;
    TOrezavacPloch clipper(ClipRect, std::move(points_));
    clipper.Execute();
    int32_t count = 0;
    int64_t bytes = 0;
    points_.clear();
    clipper.GetResult(points_, count, bytes);
    // A negative count from the clipper leaves no points; the byte size is capped at the largest
    // int.
    points_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    bufferSize_ = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

// ---------------------------------------------------------------------------------------------------------------
double TDeviceTool::GetScale() const
{
    const TDevice* device = device_.get();
    const TPageProjection* p = device ? device->Projection() : nullptr;
    // 0 without a device or projection.
    return p ? p->GetScale() : 0;
}

void TDeviceTool::SetScale(double value)
{
    TDevice* device = device_.get();
    TPageProjection* p = device ? device->Projection() : nullptr;
    if (!p) return;
    try {
        p->SetScale(value);
    } catch (const EFrameworkError&) {
        // writing a scale the page cannot show leaves the projection as it was
    }
}

NBX_PROPERTIES(TCanvasDevice, p) {}
NBX_PROPERTIES(TBitmapDevice, p) {}
NBX_PROPERTIES(TBorderBuffer, p)
{
    p.writeOnly("Projection", &TBorderBuffer::SetProjection);
    p.writeOnly("RectEntity", &TBorderBuffer::SetRectEntity);
    // Both are computed from the buffer, so they are readable but never stored.
    p.readOnly("BufferSize", &TBorderBuffer::GetBufferSize).stored(false);
    p.readOnly("PointNo", &TBorderBuffer::GetPointNo).stored(false);
    p.field("MinPointNo", &TBorderBuffer::MinPointNo);
}
NBX_PROPERTIES(TDeviceTool, p) { p.prop("Scale", &TDeviceTool::GetScale, &TDeviceTool::SetScale); }

void registerDeviceClasses(TNebixClasses& registry) { registry.AddClass(&TDeviceTool::staticClassInfo()); }

} // namespace lhp
