/*
 * Maps between model coordinates and a page's integer device coordinates, and stores pages and
 * projections as little-endian binary blocks. T_Page holds a page rectangle, clip rectangle,
 * colour and resolutions. TProjection holds centre, scale and the derived factors and offsets, and
 * its geometry methods raise EAbstractError. TPageProjection refers to a T_Page, and SetView
 * recomputes XFactor, YFactor, MaxFactor and the offsets from centre, scale and page resolutions;
 * every centre, scale and page setter goes through it. The property tables publish these members,
 * and the register functions add the classes to a registry.
 */
#include "framework/Projections.h"

#include <cmath>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "framework/E_Class.h"
#include "framework/filer.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"

namespace lhp {

namespace {
constexpr double kMinInt = -2147483648.0;
constexpr double kMaxInt = 2147483647.0;

[[noreturn]] void abstractCall() { throw EAbstractError("Abstract Error"); }

// Subtracts with an overflow check, throwing EIntOverflow instead of wrapping, e.g. for 2147483647
// - (-1).
int32_t checkedDifference(int32_t a, int32_t b)
{
    int32_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) throw EIntOverflow("Integer overflow");
    return result;
}

// A rounded value when it fits 32 bits.
bool roundToInt(double value, int32_t& out)
{
    const double r = std::nearbyint(value);
    if (!(r >= kMinInt && r <= kMaxInt)) return false;  // NaN included
    out = static_cast<int32_t>(r);
    return true;
}

// The stream blocks are little-endian whatever the machine.
template <class T> void putLE(std::string& out, T value)
{
    // Copies the value's bytes and reverses them on big-endian hosts, so the stream always holds
    // the low byte first; getLE undoes the same swap.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

template <class T> T getLE(const unsigned char* in)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, in, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

void putRect(std::string& out, const TRect& r)
{
    putLE(out, r.Left);
    putLE(out, r.Top);
    putLE(out, r.Right);
    putLE(out, r.Bottom);
}

// Reads four int32 values at offsets 0, 4, 8 and 12, in the order putRect writes them.
TRect getRect(const unsigned char* in)
{
    return {getLE<int32_t>(in), getLE<int32_t>(in + 4), getLE<int32_t>(in + 8), getLE<int32_t>(in + 12)};
}
} // namespace

// Unlike roundToInt, out-of-range values are clamped to the int32 limits rather than rejected, and
// NaN becomes 0; e.g. 3e9 gives 2147483647.
int32_t E_proje::ClampRound(double value)
{
    if (std::isnan(value)) return 0;
    if (value < kMinInt) value = kMinInt;
    if (value > kMaxInt) value = kMaxInt;
    return static_cast<int32_t>(std::nearbyint(value));
}

// ---------------------------------------------------------------------------------------------------------------
// Page

int32_t T_Page::GetWidth() const { return checkedDifference(PageRect.Right, PageRect.Left); }
// Width and height come from the page rectangle through the overflow-checked difference.
int32_t T_Page::GetHeight() const { return checkedDifference(PageRect.Bottom, PageRect.Top); }

void T_Page::Assign(TPersistent* source)
{
    const auto* other = as<T_Page>(source);
    // Copying from itself, or from anything that is not a T_Page, does nothing.
    if (!other || other == this) return;
    Color = other->Color;
    ClipRect = other->ClipRect;
    Clipping = other->Clipping;
    PageRect = other->PageRect;
    HRes = other->HRes;
    VRes = other->VRes;
}

void T_Page::WriteData(filer::Writer& writer)
{
    TOwnerElement::WriteData(writer);
    std::string block;
    // The 56-byte block holds Reserved and Color at 4 bytes each, HRes and VRes at 8 each, then
    // PageRect and ClipRect at 16 each. ReadData reads the same offsets, so the two must change
    // together.
    block.reserve(56);
    putLE(block, Reserved);
    putLE(block, Color);
    putLE(block, HRes);
    putLE(block, VRes);
    putRect(block, PageRect);
    putRect(block, ClipRect);
    writer.writeRaw(block);
}

void T_Page::ReadData(filer::Reader& reader, TEntity& table)
{
    TOwnerElement::ReadData(reader, table);
    unsigned char block[56];
    reader.readRaw(block, sizeof block);
    Reserved = getLE<int32_t>(block);
    Color = getLE<int32_t>(block + 4);
    HRes = getLE<double>(block + 8);
    VRes = getLE<double>(block + 16);
    PageRect = getRect(block + 24);
    ClipRect = getRect(block + 40);
}

// ---------------------------------------------------------------------------------------------------------------
// Projection interface

TRealRect TProjection::ModelRect() { abstractCall(); }
// Each of these base geometry methods raises EAbstractError; TPageProjection overrides all of
// them.
TRealRect TProjection::VisibleModelRect() { abstractCall(); }
void TProjection::SetCenter(TRealPoint) { abstractCall(); }
void TProjection::SetCenter_X(double) { abstractCall(); }
void TProjection::SetCenter_Y(double) { abstractCall(); }
void TProjection::SetScale(double) { abstractCall(); }
void TProjection::ZoomTo(TRealRect) { abstractCall(); }
void TProjection::ClipToModelRect(TRealRect) { abstractCall(); }

void TProjection::SetAngle(double value)
{
    Angle = value;
    // The first time an angle is set while the rotation centre is still at the origin, it takes
    // the current centre.
    if (RotateCenter_X == 0 && RotateCenter_Y == 0) {
        RotateCenter_X = Center_X;
        RotateCenter_Y = Center_Y;
    }
}

double TProjection::GetVirtualScale()
{
    // A zero virtual scale is replaced by 5000 on first read, and that value is stored.
    if (VirtualScale == 0) VirtualScale = 5000;
    return VirtualScale;
}

// A projection counts as usable when its centre is not the origin and its scale lies strictly
// between 0 and 1e30.
bool TProjection::GetIsOK() const { return (Center_X != 0 || Center_Y != 0) && Scale > 0 && Scale < 1e30; }

void TProjection::Assign(TPersistent* source)
{
    auto* other = as<TProjection>(source);
    if (!other) return;
    // SetCenter and SetScale are virtual, so a page projection recomputes its factors from its own
    // page. The factors and offsets copied afterwards then overwrite those results with the
    // source's values.
    SetCenter({other->Center_X, other->Center_Y});
    SetScale(other->Scale);
    VirtualScale = other->GetVirtualScale();
    XFactor = other->XFactor;
    YFactor = other->YFactor;
    MaxFactor = other->MaxFactor;
    XOffset = other->XOffset;
    YOffset = other->YOffset;
}

void TProjection::WriteData(filer::Writer& writer)
{
    TOwnerElement::WriteData(writer);
    std::string block;
    // Eight doubles, 64 bytes, in the order listed, which ReadData reads back in the same order.
    // YOffset is not in the block.
    block.reserve(64);
    for (double v : {Center_X, Center_Y, Scale, VirtualScale, XFactor, YFactor, MaxFactor, XOffset}) putLE(block, v);
    writer.writeRaw(block);
}

void TProjection::ReadData(filer::Reader& reader, TEntity& table)
{
    TOwnerElement::ReadData(reader, table);
    unsigned char block[64];
    reader.readRaw(block, sizeof block);
    double* fields[] = {&Center_X, &Center_Y, &Scale, &VirtualScale, &XFactor, &YFactor, &MaxFactor, &XOffset};
    for (int i = 0; i < 8; ++i) *fields[i] = getLE<double>(block + 8 * i);
}

// ---------------------------------------------------------------------------------------------------------------
// Page projection

void TPageProjection::SetPage(T_Page* page) { SetView({Center_X, Center_Y}, page, Scale); }

// Stores centre, scale and page, then derives the factors. XFactor = Scale / HRes is model units
// per device unit. The offsets put the centre at half the page's width and height, with device y
// growing downward. Example: Scale 2, HRes 4, page width 100 and Center_X 10 give XFactor 0.5 and
// cx 50, so XOffset = 10 − 25 = −15 and ModelToDeviceX(10) = (10 + 15)/0.5 = 50.
void TPageProjection::SetView(TRealPoint center, T_Page* page, double scale)
{
    Center_X = center.X;
    Center_Y = center.Y;
    Scale = scale;
    page_ = page;
    // Without a page, only centre, scale and page are stored; the factors keep their old values.
    if (!page) return;
    const int32_t cx = checkedDifference(page->PageRect.Right, page->PageRect.Left) / 2;
    const int32_t cy = checkedDifference(page->PageRect.Bottom, page->PageRect.Top) / 2;
    // Division by a zero resolution would give infinity or NaN silently.
    auto divide = [&](double resolution) {
        if (resolution == 0) {
            if (Scale == 0) throw EInvalidOp("Invalid floating point operation");
            throw EZeroDivide("Floating point division by zero");
        }
        return Scale / resolution;
    };
    XFactor = divide(page->HRes);
    YFactor = divide(page->VRes);
    MaxFactor = XFactor;
    if (XFactor < YFactor) MaxFactor = YFactor;
    XOffset = Center_X - cx * XFactor;
    YOffset = cy * YFactor + Center_Y;
}

TRealRect TPageProjection::ModelRect()
{
    const T_Page* page = page_.get();
    // With no page, the zero rectangle is mapped.
    const TRect r = page ? page->PageRect : TRect{};
    return DeviceRectToModel(r.Left, r.Top, r.Right, r.Bottom);
}

TRealRect TPageProjection::VisibleModelRect()
{
    const T_Page* page = page_.get();
    // The clip rectangle is used only when the page has clipping on; otherwise the full page is
    // used.
    if (!page || !page->Clipping) return ModelRect();
    const TRect& r = page->ClipRect;
    return DeviceRectToModel(r.Left, r.Top, r.Right, r.Bottom);
}

void TPageProjection::SetCenter(TRealPoint center) { SetView(center, page_.get(), Scale); }

void TPageProjection::SetCenter_X(double value)
{
    Center_X = value;
    SetView({Center_X, Center_Y}, page_.get(), Scale);
}

void TPageProjection::SetCenter_Y(double value)
{
    Center_Y = value;
    SetView({Center_X, Center_Y}, page_.get(), Scale);
}

void TPageProjection::SetScale(double value) { SetView({Center_X, Center_Y}, page_.get(), value); }

// Picks the larger of the two scale ratios, so the whole rectangle fits the page in both
// directions, and centres on it. Example: a rect 0..200 by 0..100, PageRect Right 1000 and Bottom
// 500, and both resolutions 10 give across 100 and down 50. Then sx = sy = 2, so the scale is 2
// and the centre (100, 50).
void TPageProjection::ZoomTo(TRealRect rect)
{
    T_Page* page = page_.get();
    if (!page) return;
    const double w = rect.MaxX - rect.MinX;
    const double h = rect.MaxY - rect.MinY;
    // Every failure the divisions could have is checked here, so nothing is half done.
    if (page->HRes == 0 || page->VRes == 0) return;
    const double across = page->PageRect.Right / page->HRes;
    const double down = page->PageRect.Bottom / page->VRes;
    if (across == 0 || down == 0) return;
    const double sx = w / across;
    const double sy = h / down;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return;
    const double scale = sx > sy ? sx : sy;
    const TRealPoint center{rect.MinX + w / 2, rect.MinY + h / 2};
    if (!std::isfinite(center.X) || !std::isfinite(center.Y)) return;
    try {
        // The differences SetView will take are checked first, so an overflow is raised before
        // anything is stored. The catch turns any EFrameworkError into a silent no-op.
        checkedDifference(page->PageRect.Right, page->PageRect.Left);
        checkedDifference(page->PageRect.Bottom, page->PageRect.Top);
        SetView(center, page, scale);
    } catch (const EFrameworkError&) {
    }
}

void TPageProjection::ClipToModelRect(TRealRect rect)
{
    // Without a page, nothing changes.
    if (T_Page* page = page_.get()) page->ClipRect = ModelRectToDevice(rect.MinX, rect.MinY, rect.MaxX, rect.MaxY);
}

int32_t TPageProjection::ModelToDeviceX(double x) const
{
    // A zero factor maps every value to 0 instead of dividing.
    if (XFactor == 0) return 0;
    return E_proje::ClampRound((x - XOffset) / XFactor);
}

int32_t TPageProjection::ModelToDeviceY(double y) const
{
    if (YFactor == 0) return 0;
    // Device y is flipped: a larger model y gives a smaller device y.
    return E_proje::ClampRound((YOffset - y) / YFactor);
}

TRect TPageProjection::ModelRectToDevice(double minX, double minY, double maxX, double maxY) const
{
    // Because of that flip, model maxY becomes the device top.
    return {ModelToDeviceX(minX), ModelToDeviceY(maxY), ModelToDeviceX(maxX), ModelToDeviceY(minY)};
}

int32_t TPageProjection::LengthToDeviceX(double length) const
{
    int32_t out = 0;
    // A length that is out of the int32 range or NaN, or a zero factor, gives 0; lengths are not
    // clamped the way positions are.
    if (XFactor == 0 || !roundToInt(length / XFactor, out)) return 0;
    return out;
}

int32_t TPageProjection::LengthToDeviceY(double length) const
{
    int32_t out = 0;
    if (YFactor == 0 || !roundToInt(length / YFactor, out)) return 0;
    return out;
}

TRealRect TPageProjection::DeviceRectToModel(double left, double top, double right, double bottom) const
{
    // Device bottom becomes the model minimum y, and device top the maximum.
    return {DeviceToModelX(left), DeviceToModelY(bottom), DeviceToModelX(right), DeviceToModelY(top)};
}

void TPageProjection::WriteData(filer::Writer& writer)
{
    TProjection::WriteData(writer);
    const T_Page* page = page_.get();
    // The page is stored by its ID, or as -1 when there is none.
    writer.writeInteger(page ? page->ID : -1);
}

void TPageProjection::ReadData(filer::Reader& reader, TEntity& table)
{
    TProjection::ReadData(reader, table);
    const int32_t number = reader.readInteger();
    if (number < 0) return;  // written without a page: the fields stay as read
    TElement* element = table.GetElement(number);  // EListError for a number the table does not hold
    auto* page = as<T_Page>(element);
    if (!page) throw EReadError("Invalid property value");
    // SetPage recomputes the factors from this page, using the centre and scale just read, and so
    // replaces the factors that were read.
    SetPage(page);
}

// ---------------------------------------------------------------------------------------------------------------

NBX_PROPERTIES(T_Page, p)
{
    // Width, Height and the resolutions are published but not stored; the resolutions travel in
    // the page's binary block.
    p.readOnly("Width", &T_Page::GetWidth).stored(false);
    p.readOnly("Height", &T_Page::GetHeight).stored(false);
    p.readOnly("HRes", &T_Page::GetHRes).stored(false);
    p.readOnly("VRes", &T_Page::GetVRes).stored(false);
}

NBX_PROPERTIES(TProjection, p)
{
    // Scale and the centre are set through the virtual setters, so a page projection recomputes
    // its factors on each.
    p.prop("Scale", &TProjection::GetScale, &TProjection::SetScale);
    p.prop("Angle", &TProjection::GetAngle, &TProjection::SetAngle);
    p.field("RotateCenter_X", &TProjection::RotateCenter_X);
    p.field("RotateCenter_Y", &TProjection::RotateCenter_Y);
    p.prop("VirtualScale", &TProjection::GetVirtualScale, &TProjection::SetVirtualScale);
    p.prop("Center_X", &TProjection::GetCenter_X, &TProjection::SetCenter_X);
    p.prop("Center_Y", &TProjection::GetCenter_Y, &TProjection::SetCenter_Y);
    p.readOnly("IsOK", &TProjection::GetIsOK);
    p.readOnly("ModelMinX", &TProjection::GetModelMinX).stored(false);
    p.readOnly("ModelMinY", &TProjection::GetModelMinY).stored(false);
    p.readOnly("ModelMaxX", &TProjection::GetModelMaxX).stored(false);
    p.readOnly("ModelMaxY", &TProjection::GetModelMaxY).stored(false);
}

NBX_PROPERTIES(TPageProjection, p) {}

void registerPageClasses(TNebixClasses& registry) { registry.AddClass(&T_Page::staticClassInfo()); }

void registerProjectionClasses(TNebixClasses& registry)
{
    registry.AddClass(&TProjection::staticClassInfo());
    registry.AddClass(&TPageProjection::staticClassInfo());
}

} // namespace lhp
