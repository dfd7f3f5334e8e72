#pragma once
// The framework's vector features: points, labels, polylines, areas with holes, features made of several parts,
// areas assembled from shared polylines, and lists of features. Each is a rectangle entity: its bounding rectangle
// and reference point (the label position) come from there, its vertices or parts are its elements. Model
// coordinates, Y upwards; vertices are T2DCoordinate elements.
#include <cstdint>
#include <string>

#include "framework/Rectangles.h"

namespace lhp {

class TNebixMessage;
class TAreaElement;

// IsDone has no field of its own: it is the ID, done meaning any ID but -1 (so saving a model marks it done).
class TGeometry : public TRectEntity {
    NBX_CLASS(TGeometry, TRectEntity, "Geometry")
public:
    double Angle = 0;
    int32_t GIndex = 0;

    bool GetIsDone() const { return ID != -1; }
    void SetIsDone(bool done) { ID = done ? 0 : -1; }

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    bool HitTestCoordinate(const TCoordinate* coordinate, double tolerance) const override;
    // The distance to the absolute reference point is below |tolerance|.
    bool HitTest(double X, double Y, double tolerance) const override;
    // The reaction to the geometry message (code 64) that nothing else handled.
    virtual void HandleGeometryMessage(TNebixMessage& message, bool& handled);
    virtual TElement* FindHit(double X, double Y, double tolerance);
};

// A list of features; a geometry message appends its data element.
class TGeometryString : public TGeometry {
    NBX_CLASS(TGeometryString, TGeometry, "Geometry")
public:
    void HandleGeometryMessage(TNebixMessage& message, bool& handled) override;
};
class TPointString : public TGeometryString {
    NBX_CLASS(TPointString, TGeometryString, "Geometry")
};
class TTextString : public TGeometryString {
    NBX_CLASS(TTextString, TGeometryString, "Geometry")
};
class TPolyLineString : public TGeometryString {
    NBX_CLASS(TPolyLineString, TGeometryString, "Geometry")
};
class TAreaString : public TGeometryString {
    NBX_CLASS(TAreaString, TGeometryString, "Geometry")
};

// A point: writing MinX or MinY also writes the maximum, so the rectangle stays a single point.
class TPointElement : public TGeometry {
    NBX_CLASS(TPointElement, TGeometry, "Geometry")
public:
    void SetMinX(double v) override;
    void SetMinY(double v) override;
};

// A label: hit anywhere in its rectangle (closed bounds).
class TTextElement : public TGeometry {
    NBX_CLASS(TTextElement, TGeometry, "Geometry")
public:
    Text TextValue;  // published as Text

    bool HitTest(double X, double Y, double tolerance) const override;
};

// Vertices in order. A vertex index outside the list, or an element that is not a 2-D coordinate, has no
// vertex: CoordX, CoordY and GetCoordXY read it as the origin.
class TPolyElement : public TGeometry {
    NBX_CLASS(TPolyElement, TGeometry, "Geometry")
public:
    virtual int32_t GetCoordsCount() const;
    virtual T2DCoordinate* GetCoord(int32_t i) const;
    // The sum of the segments' lengths (no closing segment, also for areas).
    virtual double GetLength() const;
    // Signed: positive for a ring running clockwise (Y upwards). A vertex missing after the first shows
    // "GetCalculatedArea Error" and answers the sum so far.
    virtual double GetArea();
    // Appends clones of the source entity's coordinates, forward or reversed, growing the rectangle.
    virtual void AddPart(TElement* part, bool forward);

    double CoordX(int32_t i) const;
    double CoordY(int32_t i) const;
    T2DCoordinate* GetCoordDir(int32_t i, bool forward) const;
    void GetCoordXY(int32_t i, bool forward, double& X, double& Y) const;
    double GetLastLength() const;
    void PointAtLength(double distance, double& X, double& Y, double& angle) const;
    void PointAtMiddle(double& X, double& Y, double& angle) const;
    // Moves the reference point to the middle of the line (the rectangle stays) and sets Angle.
    void PlaceLabel();
    void SetRecalculateLabelProps(bool) { PlaceLabel(); }

protected:
    // The signed ring sum of the vertices; `missing` tells that a vertex after the first was none (the sum so far
    // is answered then).
    double ringSum(bool& missing) const;
};

class TPolyLineElement : public TPolyElement {
    NBX_CLASS(TPolyLineElement, TPolyElement, "Geometry")
public:
    bool Intersects(double qMinX, double qMinY, double qMaxX, double qMaxY) const override;
    bool HitTest(double X, double Y, double tolerance) const override;
};

// The direction bits of features built from line parts: bit i for part i, least significant bit first, 1 meaning
// the part runs forward. A bit beyond the string reads 0.
class DirectionBits {
public:
    bool Get(int32_t i) const;
    void Set(int32_t i, bool forward);  // grows the string for either value
    void Clear(int32_t i);              // never grows it
    bool Empty() const { return bytes_.empty(); }
    void Reset() { bytes_.clear(); }
    std::string Hex() const;
    void SetHex(const std::string& text);

private:
    std::string bytes_;
};

// A line feature whose parts are polylines, each used forward or reversed.
class TMultiPolyLineElement : public TPolyLineElement {
    NBX_CLASS(TMultiPolyLineElement, TPolyLineElement, "Geometry")
public:
    bool GetDirection(int32_t i) const;
    void SetDirection(int32_t i, bool forward);
    void InsertDirection(int32_t i, bool forward);
    void ShiftDirectionsDown(int32_t i);
    void InsertPart(int32_t i, TElement* part, bool forward);
    std::string GetLinesOriginesHex() const { return bits_.Hex(); }
    void SetLinesOriginesHex(const std::string& text) { bits_.SetHex(text); }

    void ElementToRemove(TElement* element) override;
    void RemoveAt(int index) override;
    void FreeElement(TElement* element) override;
    void FreeAt(int index) override;
    void FreeAll() override;
    bool HitTest(double X, double Y, double tolerance) const override;
    void HandleGeometryMessage(TNebixMessage& message, bool& handled) override;
    TElement* FindHit(double X, double Y, double tolerance) override;
    int32_t GetCoordsCount() const override;
    T2DCoordinate* GetCoord(int32_t i) const override;
    double GetLength() const override;
    void AddPart(TElement* part, bool forward) override;

private:
    DirectionBits bits_;
};

class THolesEntity;

// A closed ring (the last vertex connects back to the first) with holes. The holes entity is owned but not
// listed among the vertices: a private list holds it.
class TAreaElement : public TPolyElement {
    NBX_CLASS(TAreaElement, TPolyElement, "Geometry")
public:
    TAreaElement();
    ~TAreaElement() override;

    double SavedArea = 0;
    bool IsHole = false;
    uint8_t FixedAreaIndex = 0;
    double FixedArea = 0;

    TRectEntity* GetHoles() const;
    // Keeps the entity it already holds; another one replaces (and by the freeing rule frees) the old.
    void SetHoles(TRectEntity* holes);
    TPolyElement* GetHoleOwnerArea();
    // The ring's own area; stored into SavedArea.
    double GetWholeArea();
    double GetSavedArea() const { return SavedArea; }
    bool GetSameFAIProp() const { return const_cast<TAreaElement*>(this)->GetSameFAI(); }
    double GetFixedAreaProp() const { return const_cast<TAreaElement*>(this)->GetFixedArea(); }
    uint8_t GetFixedAreaIndexProp() const { return const_cast<TAreaElement*>(this)->GetFixedAreaIndex(); }
    void SetFixedArea(double v) { FixedArea = v; }
    void SetFixedAreaIndex(uint8_t v) { FixedAreaIndex = v; }

    virtual double GetFixedArea();
    virtual uint8_t GetFixedAreaIndex();
    virtual bool GetSameFAI();
    // The outer ring only (even-odd, the boundary outside).
    virtual bool InsideRing(double X, double Y);

    TAreaElement* FindHoleAt(double X, double Y);
    bool InsideArea(double X, double Y);
    void AddHole(TAreaElement* hole);

    void Mark() override;
    bool HitTest(double X, double Y, double tolerance) const override;
    // The whole area minus the absolute whole area of every hole.
    double GetArea() override;

private:
    TQuickEntity holesHolder_;
};

class TMultiAreaElement : public TAreaElement {
    NBX_CLASS(TMultiAreaElement, TAreaElement, "Geometry")
public:
    TElement* Part(int32_t i) const { return GetElement(i); }

    bool HitTest(double X, double Y, double tolerance) const override;
    TElement* FindHit(double X, double Y, double tolerance) override;
    double GetArea() override;
    double GetFixedArea() override;
    uint8_t GetFixedAreaIndex() override;
    bool GetSameFAI() override;
};

// An area whose ring is formed by polylines, each used forward or reversed.
class TPolyLineAreaElement : public TAreaElement {
    NBX_CLASS(TPolyLineAreaElement, TAreaElement, "Geometry")
public:
    bool GetDirection(int32_t i) const;
    void SetDirection(int32_t i, bool forward);
    void InsertDirection(int32_t i, bool forward);
    void ShiftDirectionsDown(int32_t i);
    void InsertPart(int32_t i, TElement* part, bool forward);
    std::string GetLinesOriginesHex() const { return bits_.Hex(); }
    void SetLinesOriginesHex(const std::string& text) { bits_.SetHex(text); }

    // A new area with copies of the ring's vertices (closed: it ends with its first vertex again), a clone of
    // the rectangle and the relative reference point. The caller owns it.
    TAreaElement* ToPlainArea() const;
    // ToPlainArea with the fixed-area fields and the polyline-area holes converted. The caller owns it.
    TAreaElement* ToAreaElement();

    void ElementToRemove(TElement* element) override;
    void RemoveAt(int index) override;
    void FreeElement(TElement* element) override;
    void FreeAt(int index) override;
    void FreeAll() override;
    bool HitTest(double X, double Y, double tolerance) const override;
    void HandleGeometryMessage(TNebixMessage& message, bool& handled) override;
    int32_t GetCoordsCount() const override;
    T2DCoordinate* GetCoord(int32_t i) const override;
    void AddPart(TElement* part, bool forward) override;
    bool InsideRing(double X, double Y) override;

private:
    DirectionBits bits_;
};

class THolesEntity : public TRectEntity {
    NBX_CLASS(THolesEntity, TRectEntity, "Geometry")
public:
    WeakRef<TAreaElement> OwnerArea;
    TAreaElement* GetOwnerArea() const { return OwnerArea.get(); }
};

class TNebixClasses;
void registerGeometryClasses(TNebixClasses& registry);

} // namespace lhp
