#pragma once
// The planar base of the graphics model: points, axis-parallel bounding rectangles and the rectangle entity, an
// entity with a bounding rectangle and a reference point anchored anywhere inside it. Model coordinates are doubles
// with X to the right and Y upwards.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Elements.h"
#include "framework/Palette.h"

namespace lhp {

// The point and rectangle of model coordinates passed between projections, devices and interpreters.
struct TRealPoint {
    double X = 0;
    double Y = 0;
};
struct TRealRect {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

using TFontCharset = uint8_t;
using TRefPosition = uint8_t;  // 0..9: 0 off the grid, 1..9 the grid points

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
NBX_ENUM(TPenStyle, "TPenStyle", "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
         "psInsideFrame")
enum class TBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
NBX_ENUM(TBrushStyle, "TBrushStyle", "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
         "bsBDiagonal", "bsCross", "bsDiagCross")
enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
NBX_ENUM(TFontStyle, "TFontStyle", "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
using TFontStyles = Set<TFontStyle>;

// A point. The base has no position: X, Y and Z read -1 and ignore writes.
class TCoordinate : public TElement {
    NBX_CLASS(TCoordinate, TElement, "E_Rect")
public:
    uint8_t CS = 0;  // a tag carried with the point

    virtual double GetX() const { return -1; }
    virtual double GetY() const { return -1; }
    virtual double GetZ() const { return -1; }
    virtual void SetX(double) {}
    virtual void SetY(double) {}
    virtual void SetZ(double) {}
    // A new coordinate of the same class with X, Y, Z and CS copied; the caller owns it.
    virtual TCoordinate* Clone() const;
    virtual TRealRect GetBounds() const;

    void ReadData(filer::Reader& reader, TEntity& table) override;  // CS above 255: ERangeError
    void WriteData(filer::Writer& writer) override;
    TElement* Duplicate() override;  // X, Y, Z; not CS
};

class T2DCoordinate : public TCoordinate {
    NBX_CLASS(T2DCoordinate, TCoordinate, "E_Rect")
public:
    double GetX() const override { return x_; }
    double GetY() const override { return y_; }
    void SetX(double v) override { x_ = v; }
    void SetY(double v) override { y_ = v; }
    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;

private:
    double x_ = 0;
    double y_ = 0;
};

class T3DCoordinate : public T2DCoordinate {
    NBX_CLASS(T3DCoordinate, T2DCoordinate, "E_Rect")
public:
    double GetZ() const override { return z_; }
    void SetZ(double v) override { z_ = v; }
    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;

private:
    double z_ = 0;
};

// An axis-parallel rectangle held as its minimum and maximum corner (owned). A new one is empty: (1e30, 1e30) to
// (-1e30, -1e30), so that the first point that extends it becomes both corners.
class TRectangle : public TElement {
    NBX_CLASS(TRectangle, TElement, "E_Rect")
public:
    TRectangle();
    ~TRectangle() override;

    T2DCoordinate* MinCorner() const;  // made again when missing
    T2DCoordinate* MaxCorner() const;

    double GetMinX() const { return MinCorner()->GetX(); }
    double GetMinY() const { return MinCorner()->GetY(); }
    double GetMaxX() const { return MaxCorner()->GetX(); }
    double GetMaxY() const { return MaxCorner()->GetY(); }
    void SetMinX(double v) { MinCorner()->SetX(v); }
    void SetMinY(double v) { MinCorner()->SetY(v); }
    void SetMaxX(double v) { MaxCorner()->SetX(v); }
    void SetMaxY(double v) { MaxCorner()->SetY(v); }
    double GetWidth() const { return GetMaxX() - GetMinX(); }
    double GetHeight() const { return GetMaxY() - GetMinY(); }
    void SetWidth(double v) { SetMaxX(GetMinX() + v); }
    void SetHeight(double v) { SetMaxY(GetMinY() + v); }

    TRealPoint Center() const;
    TRealRect Bounds() const { return {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}; }
    void Reset();
    TRealRect Inflated() const;
    void ExtendToPoint(double X, double Y);
    void ExtendToCoordinate(const TCoordinate& coordinate);
    void ExtendToRectangle(const TRectangle& other);  // an invalid one changes nothing
    bool IsValid() const;
    void MoveBy(double dx, double dy);
    // From a rectangle copies the four values; from anything else does nothing.
    virtual void Assign(TPersistent* source);
    virtual TRectangle* Clone() const;  // the caller owns it

    int32_t Size() const override;
    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;
    TElement* Duplicate() override;

private:
    mutable std::unique_ptr<T2DCoordinate> min_;
    mutable std::unique_ptr<T2DCoordinate> max_;
};

// An entity with a bounding rectangle and a reference point. The reference point holds fractions of the width
// (from the left) and of the height (from the bottom); writes that re-anchor it keep the absolute point and move
// the rectangle around it.
class TRectEntity : public TOwnerEntity {
    NBX_CLASS(TRectEntity, TOwnerEntity, "E_Rect")
public:
    ~TRectEntity() override;

    int32_t Index = 0;

    virtual TRectangle* GetRectangle() const;  // made empty on first use
    virtual void SetRectangle(TRectangle* rectangle);  // takes ownership; none allowed
    virtual T2DCoordinate* GetRefPoint() const;  // made at (0, 0) on first use
    virtual void SetRefPoint(T2DCoordinate* point);  // takes ownership; the rectangle stays

    double GetMinX() const { return GetRectangle()->GetMinX(); }
    double GetMinY() const { return GetRectangle()->GetMinY(); }
    double GetMaxX() const { return GetRectangle()->GetMaxX(); }
    double GetMaxY() const { return GetRectangle()->GetMaxY(); }
    virtual void SetMinX(double v) { GetRectangle()->SetMinX(v); }
    virtual void SetMinY(double v) { GetRectangle()->SetMinY(v); }
    void SetMaxX(double v) { GetRectangle()->SetMaxX(v); }
    void SetMaxY(double v) { GetRectangle()->SetMaxY(v); }
    bool GetIsValid() const { return GetRectangle()->IsValid(); }
    // The rectangle's extent, except that an exact 0 reads 0.00001 (every reference formula divides by it).
    double GetWidth() const;
    double GetHeight() const;
    void SetWidth(double value);
    void SetHeight(double value);
    double GetCenterX() const { return GetRectangle()->Center().X; }
    double GetCenterY() const { return GetRectangle()->Center().Y; }
    double GetX() const;
    double GetY() const;
    void SetX(double value);
    void SetY(double value);
    double GetRelRefX() const { return GetRefPoint()->GetX(); }
    double GetRelRefY() const { return GetRefPoint()->GetY(); }
    void SetRelRefX(double value);
    void SetRelRefY(double value);
    void SetRelRef(double x, double y);
    double GetDeltaRefX() const { return GetWidth() * GetRelRefX(); }
    double GetDeltaRefY() const { return GetHeight() * GetRelRefY(); }
    void SetDeltaRefX(double value);
    void SetDeltaRefY(double value);
    double GetAbsRefX() const { return GetX(); }
    double GetAbsRefY() const { return GetY(); }
    void SetAbsRefX(double value);
    void SetAbsRefY(double value);
    std::string GetHorizAllign() const;
    std::string GetVertAllign() const;
    void SetHorizAllign(const std::string& word);
    void SetVertAllign(const std::string& word);
    TRefPosition GetRefPosition() const;
    virtual void SetRefPosition(TRefPosition position);
    void SetDeltaX(double value) { MoveBy(value, 0); }
    void SetDeltaY(double value) { MoveBy(0, value); }
    void SetUpdateNoReset(bool update);
    void SetUpdateByElement(TElement* element);

    void MoveBy(double dx, double dy) { GetRectangle()->MoveBy(dx, dy); }
    void AddAndExtend(TElement* element);
    bool IsInside(double qMinX, double qMinY, double qMaxX, double qMaxY) const;
    bool Encloses(double qMinX, double qMinY, double qMaxX, double qMaxY) const;
    virtual bool Intersects(double qMinX, double qMinY, double qMaxX, double qMaxY) const;
    bool ContainsPoint(double X, double Y) const;
    virtual bool HitTestCoordinate(const TCoordinate* coordinate, double tolerance) const;
    virtual bool HitTest(double X, double Y, double tolerance) const;
    virtual void UpdateBounds();
    virtual void RecalcBounds();
    // From a rectangle entity copies Index and a clone of its rectangle; from anything else does nothing.
    virtual void Assign(TPersistent* source);

    int32_t Size() const override;
    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;
    TElement* Duplicate() override;

private:
    // Keeps the absolute reference point: the rectangle moves by the change of the offsets.
    void reanchor(double x, double y, bool moveX, bool moveY);
    mutable std::unique_ptr<TRectangle> rectangle_;
    mutable std::unique_ptr<T2DCoordinate> refPoint_;
};

class TDrawRectangle : public TRectEntity {
    NBX_CLASS(TDrawRectangle, TRectEntity, "E_Rect")
public:
    double PenWidth = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = TPenStyle::psSolid;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;

    TElement* Duplicate() override;
};

class TText : public TRectEntity {
    NBX_CLASS(TText, TRectEntity, "E_Rect")
public:
    Text TextValue;  // published as Text
    double Orientation = 0;
    TColor Color = 0;
    Text FontName;
    TFontStyles FontStyle;
    TFontCharset Charset = 0;

    // Re-derives the relative height of the reference point; the rectangle stays.
    void UpdateBounds() override;
    void ReadData(filer::Reader& reader, TEntity& table) override;
    void WriteData(filer::Writer& writer) override;
    TElement* Duplicate() override;
};

// Holds one element it does not own.
class TSelectedElement : public TRectEntity {
    NBX_CLASS(TSelectedElement, TRectEntity, "E_Rect")
public:
    WeakRef<TElement> Element;
    std::string GetSelectName() const;  // "" without an element or when asking fails
};

class TNebixClasses;
void registerRectangleClasses(TNebixClasses& registry);

} // namespace lhp
