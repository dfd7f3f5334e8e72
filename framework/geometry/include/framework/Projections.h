#pragma once
// Pages and projections. A page is the output surface of a drawing device in pixels (its rectangle, resolution in
// pixels per metre, background colour and clip rectangle); a projection maps model coordinates (Y upwards) onto the
// pixels of a page (y downwards) and back: a map-scale denominator, the model point shown at the page centre and
// the factors and offsets derived from them.
#include <cmath>
#include <cstdint>

#include "framework/Rectangles.h"

namespace lhp {

// A pixel rectangle and point of the class library.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

class T_Page : public TOwnerElement {
    NBX_CLASS(T_Page, TOwnerElement, "E_page")
public:
    int32_t Reserved = 0;  // carried in the stream only
    TColor Color = 0;      // background
    double HRes = 0;       // pixels per metre
    double VRes = 0;
    TRect PageRect;
    TRect ClipRect;
    bool Clipping = false;

    // Right - Left and Bottom - Top; EIntOverflow when the subtraction leaves the 32-bit range.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    double GetHRes() const { return HRes; }
    double GetVRes() const { return VRes; }

    void SetColor(TColor color) { Color = color; }
    void SetClipRect(const TRect& rect) { ClipRect = rect; }
    void SetResolution(double hRes, double vRes)
    {
        HRes = hRes;
        VRes = vRes;
    }
    // From a page copies everything but the reserved word; from anything else does nothing.
    virtual void Assign(TPersistent* source);

    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;
};

// The projection interface. It can be made by class name, so it declares no pure function: its eight operations
// raise EAbstractError, as do therefore the setters of Scale, Center_X, Center_Y and Assign.
class TProjection : public TOwnerElement {
    NBX_CLASS(TProjection, TOwnerElement, "E_proje")
public:
    double Angle = 0;  // radians; the devices rotate, the transform does not
    double RotateCenter_X = 0;
    double RotateCenter_Y = 0;
    double Center_X = 0;
    double Center_Y = 0;
    double Scale = 0;
    double VirtualScale = 0;
    double XFactor = 0;  // model units per pixel
    double YFactor = 0;
    double MaxFactor = 0;
    double XOffset = 0;  // model X of pixel column 0
    double YOffset = 0;  // model Y of pixel row 0

    virtual TRealRect ModelRect();
    virtual TRealRect VisibleModelRect();
    virtual void SetCenter(TRealPoint center);
    virtual void SetCenter_X(double value);
    virtual void SetCenter_Y(double value);
    virtual void SetScale(double value);
    virtual void ZoomTo(TRealRect rect);
    virtual void ClipToModelRect(TRealRect rect);

    double GetScale() const { return Scale; }
    double GetAngle() const { return Angle; }
    void SetAngle(double value);
    double GetVirtualScale();  // a 0 field becomes 5000
    void SetVirtualScale(double value) { VirtualScale = value; }
    double GetCenter_X() const { return Center_X; }
    double GetCenter_Y() const { return Center_Y; }
    bool GetIsOK() const;
    double GetModelMinX() { return ModelRect().MinX; }
    double GetModelMinY() { return ModelRect().MinY; }
    double GetModelMaxX() { return ModelRect().MaxX; }
    double GetModelMaxY() { return ModelRect().MaxY; }

    // From any projection: centre and scale through the setters, VirtualScale through the source's getter, then
    // the five derived fields copied; Angle and the rotate centre stay.
    virtual void Assign(TPersistent* source);

    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;
};

// The projection onto a page that it does not own. Without a page (until a device hands it one) the setters take
// over the centre and the scale but leave the derived fields as they are, and the page rectangle counts as empty.
class TPageProjection : public TProjection {
    NBX_CLASS(TPageProjection, TProjection, "E_proje")
public:
    T_Page* GetPage() const { return page_.get(); }
    void SetPage(T_Page* page);
    // The one place where the transform is computed. A zero resolution raises EZeroDivide (EInvalidOp with a zero
    // scale too); the derived fields from the failing division on keep their values.
    void SetView(TRealPoint center, T_Page* page, double scale);

    TRealRect ModelRect() override;
    TRealRect VisibleModelRect() override;
    void SetCenter(TRealPoint center) override;
    void SetCenter_X(double value) override;
    void SetCenter_Y(double value) override;
    void SetScale(double value) override;
    void ZoomTo(TRealRect rect) override;  // failures leave the projection unchanged
    void ClipToModelRect(TRealRect rect) override;

    // Never raise: a zero factor or a result beyond 32 bits answers 0 (clamped for the X/Y forms).
    int32_t ModelToDeviceX(double x) const;
    int32_t ModelToDeviceY(double y) const;
    // Without clamping: a component that does not fit stops the conversion, it and the later ones stay 0.
    TPoint ModelToDevice(double x, double y) const;
    // Each corner clamped as ModelToDeviceX/Y do.
    TRect ModelRectToDevice(double minX, double minY, double maxX, double maxY) const;
    int32_t LengthToDeviceX(double length) const;
    int32_t LengthToDeviceY(double length) const;
    double DeviceToModelX(double x) const { return x * XFactor + XOffset; }
    double DeviceToModelY(double y) const { return YOffset - y * YFactor; }
    TRealPoint DeviceToModel(double x, double y) const { return {DeviceToModelX(x), DeviceToModelY(y)}; }
    TRealRect DeviceRectToModel(double left, double top, double right, double bottom) const;
    double LengthToModel(double pixels) const { return pixels * MaxFactor; }

    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;

private:
    WeakRef<T_Page> page_;
};

// Inline: devices convert every point of every border through it.
inline TPoint TPageProjection::ModelToDevice(double x, double y) const
{
    TPoint p;
    if (XFactor == 0 || YFactor == 0) return p;
    const double rx = std::nearbyint((x - XOffset) / XFactor);
    if (!(rx >= -2147483648.0 && rx <= 2147483647.0)) return p;  // NaN included
    p.X = static_cast<int32_t>(rx);
    const double ry = std::nearbyint((YOffset - y) / YFactor);
    if (ry >= -2147483648.0 && ry <= 2147483647.0) p.Y = static_cast<int32_t>(ry);
    return p;
}

namespace E_proje {
// Clamps to the 32-bit range, then rounds halves to even; NaN gives 0.
int32_t ClampRound(double value);
} // namespace E_proje

class TNebixClasses;
void registerPageClasses(TNebixClasses& registry);
void registerProjectionClasses(TNebixClasses& registry);

} // namespace lhp
