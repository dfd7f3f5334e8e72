/*
 * Supplies the base drawing device, which appends a page and a page projection as its first
 * children when constructed and re-creates either one if it has been freed. Rotate turns a model
 * point about the projection's rotation centre by its angle. SetPenWidth converts a model length
 * to device pixels through the projection. Most drawing, text and state operations are empty
 * defaults that do nothing or return zero or null, while GetHandle, SetVisible, Clear, Write,
 * WriteLine, BeginDraw, ReservedOperation and SetupPage throw EAbstractError, so a device that
 * needs them and does not override them fails loudly instead of drawing nothing.
 */
#include "framework/Devices.h"

#include <cmath>

#include "framework/PlaneGeometry.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/notifier.h"

namespace lhp {

namespace {
// Being [[noreturn]] lets the throwing defaults below, such as GetHandle, compile without a return
// statement.
[[noreturn]] void abstractCall() { throw EAbstractError("Abstract Error"); }
} // namespace

TDevice::TDevice() { createPageAndProjection(); }

void TDevice::createPageAndProjection()
{
    auto* page = as<T_Page>(T_Page::staticClassInfo().create());
    auto* projection = as<TPageProjection>(TPageProjection::staticClassInfo().create());
    // The page goes in first and the projection second; recreatePageAndProjection restores the
    // same order, with the page at index 0 and the projection at index 1.
    NextElement(page);
    NextElement(projection);
    page_ = page;
    projection_ = projection;
}

void TDevice::recreatePageAndProjection()
{
    T_Page* page = page_.get();
    TPageProjection* projection = projection_.get();
    // Only a missing part is rebuilt, so an existing page or projection keeps its settings.
    if (!page) {
        page = as<T_Page>(T_Page::staticClassInfo().create());
        Insert(0, page);
        page_ = page;
    }
    if (!projection) {
        projection = as<TPageProjection>(TPageProjection::staticClassInfo().create());
        // The projection goes at index 1 when the device has at least one child, and otherwise at
        // index 0, so Insert is never given an index past Count.
        Insert(Count() < 1 ? Count() : 1, projection);
        projection_ = projection;
    }
}

// Works in polar form about the rotation centre. With the centre at (0,0), an Angle of pi/2 and
// the point (0,1): dx=0, dy=1, r=1 and theta=0, so rx=sin(pi/2)=1 and ry=cos(pi/2)=0, which gives
// (1,0).
void TDevice::Rotate(double& X, double& Y) const
{
    const TPageProjection* p = Projection();
    // With no projection or a zero angle, X and Y are left exactly as given, with no round-off
    // from the sine and cosine.
    if (!p || p->Angle == 0) return;
    const double dx = X - p->RotateCenter_X;
    const double dy = Y - p->RotateCenter_Y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = Mathlib::VectorAngle(dy, dx);  // the bearing of the offset from +Y towards +X
    const double rx = p->RotateCenter_X + r * std::sin(theta + p->Angle);
    const double ry = p->RotateCenter_Y + r * std::cos(theta + p->Angle);
    // Overflow and invalid operations give infinities or NaN here instead of an error.
    if (!std::isfinite(rx) || !std::isfinite(ry)) return;
    X = rx;
    Y = ry;
}

TDeviceBrush* TDevice::GetBrush() { return nullptr; }
TDeviceFont* TDevice::GetFont() { return nullptr; }
TDevicePen* TDevice::GetPen() { return nullptr; }
TColor TDevice::GetPixel(double, double) { return 0; }
intptr_t TDevice::GetHandle() { abstractCall(); }
void TDevice::SetBrush(TDeviceBrush*) {}
void TDevice::SetFont(TDeviceFont*) {}
void TDevice::SetPen(TDevicePen*) {}
// The width is in model units. It becomes at least one pixel, so a width of 0.3 that converts to 0
// pixels, or any width with no projection, draws 1 pixel wide. Without a pen nothing changes.
void TDevice::SetPenWidth(double width)
{
    TDevicePen* pen = GetPen();
    if (!pen) return;
    const TPageProjection* projection = Projection();
    const int32_t pixels = projection ? projection->LengthToDeviceX(width) : 0;
    pen->Width = pixels < 1 ? 1 : pixels;
}
void TDevice::SetPixel(TColor, double, double) {}
void TDevice::SetVisible(bool) { abstractCall(); }
void TDevice::SetCaption(const std::string&) {}
TColor TDevice::GetTextColor() { return 0; }
void TDevice::SetTextColor(TColor) {}
void TDevice::Clear() { abstractCall(); }
void TDevice::BeginTransparentLayer(int32_t) {}
void TDevice::EndTransparentLayer() {}
void TDevice::FillRect(const TRealRect&) {}
void TDevice::FrameRect(const TRealRect&) {}
void TDevice::Write(const std::string&) { abstractCall(); }
void TDevice::WriteLine(const std::string&) { abstractCall(); }
void TDevice::SetTextAngle(double) {}
void TDevice::LineTo(double, double) {}
void TDevice::MoveTo(double, double) {}
void TDevice::LineToPixel(int32_t, int32_t) {}
void TDevice::MoveToPixel(int32_t, int32_t) {}
TPolyPolygon TDevice::BuildPolyPolygon(TElement*) { return {}; }
void TDevice::Polyline(TElement*) {}
void TDevice::Polygon(TElement*) {}
void TDevice::PolygonWithHoles(TElement*) {}
void TDevice::Rectangle(double, double, double, double) {}
void TDevice::TextOut(const std::string&, double, double) {}
void TDevice::TextOutPixel(int32_t, int32_t, const std::string&) {}
int32_t TDevice::TextHeightPixel(const std::string&) { return 0; }
int32_t TDevice::TextWidthPixel(const std::string&) { return 0; }
double TDevice::TextHeight(const std::string&) { return 0; }
double TDevice::TextWidth(const std::string&) { return 0; }
void TDevice::Draw(double, double, TDeviceGraphic*) {}
void TDevice::StretchDraw(int32_t, int32_t, double, double, double, double, int32_t, int32_t, TDeviceGraphic*) {}
void TDevice::DrawPixel(int32_t, int32_t, TDeviceGraphic*) {}
void TDevice::StretchDrawPixel(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                               TDeviceGraphic*)
{
}
void TDevice::BeginDraw() { abstractCall(); }
void TDevice::EndDraw() {}
void TDevice::ReservedOperation() { abstractCall(); }
void TDevice::SetupPage(int32_t) { abstractCall(); }

NBX_PROPERTIES(TDevice, p) {}

} // namespace lhp
