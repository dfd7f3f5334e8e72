/*
 * Provides the coordinate, rectangle and rectangle-entity classes of the element model, with their
 * binary stream format and published properties. TRectangle keeps its extent in two lazily created
 * corner coordinates. It starts empty, with minimums at 1e30 and maximums at -1e30, so the first
 * point it is extended by sets both. TRectEntity owns such a rectangle plus a reference point
 * whose x and y are fractions of its width and height. X and Y are the absolute point those
 * fractions name: SetX and SetY move the rectangle to bring that point to a value, while SetWidth
 * and SetHeight recompute the fractions to keep it where it was. Entity bounds are rebuilt from
 * child elements by UpdateBounds and RecalcBounds.
 */
#include "framework/Rectangles.h"

#include <cmath>
#include <cstring>

#include "framework/E_Class.h"
#include "framework/filer.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"

namespace lhp {

namespace {
constexpr double kEmpty = 1e30;
constexpr double kTiny = 1e-20;

// Writes the double's bit pattern as 8 bytes through shifts, least significant first, so the
// layout does not depend on the host's byte order; readDouble reverses it.
void writeDouble(filer::Writer& writer, double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    writer.writeRaw(std::string_view(bytes, 8));
}

double readDouble(filer::Reader& reader)
{
    unsigned char bytes[8];
    reader.readRaw(bytes, 8);
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Upper-cases ASCII letters only, so the alignment setters accept the words in any case.
std::string upperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

struct GridPoint {
    double x;
    double y;
};
// Reference positions 1 to 9 as (RelRefX, RelRefY), with x varying slowest. Position 1 is (0, 0),
// 2 is (0, 0.5), 5 is the centre and 9 is (1, 1).
constexpr GridPoint kGrid[9] = {{0, 0}, {0, 0.5}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0.5, 1}, {1, 0}, {1, 0.5}, {1, 1}};
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Coordinates

TCoordinate* TCoordinate::Clone() const
{
    // Creates an object of this object's own class through its class info, then copies X, Y, Z and
    // CS into it. Returns nullptr when that object is not a coordinate.
    auto* copy = as<TCoordinate>(classInfo().create());
    if (!copy) return nullptr;
    copy->SetX(GetX());
    copy->SetY(GetY());
    copy->SetZ(GetZ());
    copy->CS = CS;
    return copy;
}

TRealRect TCoordinate::GetBounds() const { return {GetX(), GetY(), GetX(), GetY()}; }

void TCoordinate::ReadData(filer::Reader& reader, TEntity& table)
{
    TElement::ReadData(reader, table);
    const int32_t cs = reader.readInteger();
    // CS is kept in one byte, so a stored value outside 0..255 raises the range error rather than
    // being truncated.
    if (cs < 0 || cs > 255) throw ERangeError("Range check error");
    CS = static_cast<uint8_t>(cs);
}

void TCoordinate::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeInteger(CS);
}

TElement* TCoordinate::Duplicate()
{
    TElement* duplicate = TElement::Duplicate();
    // Copies X, Y and Z into the base duplicate when it is a coordinate.
    if (auto* copy = as<TCoordinate>(duplicate)) {
        copy->SetX(GetX());
        copy->SetY(GetY());
        copy->SetZ(GetZ());
    }
    return duplicate;
}

void T2DCoordinate::ReadData(filer::Reader& reader, TEntity& table)
{
    TCoordinate::ReadData(reader, table);
    // Both values are read before either field is set, so an exception while reading y leaves x_
    // unchanged as well.
    const double x = readDouble(reader);
    const double y = readDouble(reader);
    x_ = x;
    y_ = y;
}

void T2DCoordinate::WriteData(filer::Writer& writer)
{
    TCoordinate::WriteData(writer);
    writeDouble(writer, x_);
    writeDouble(writer, y_);
}

void T3DCoordinate::ReadData(filer::Reader& reader, TEntity& table)
{
    T2DCoordinate::ReadData(reader, table);
    // Z follows the 2D data in the reader's float format, unlike X and Y, which are raw 8-byte
    // doubles.
    z_ = reader.readFloat();
}

void T3DCoordinate::WriteData(filer::Writer& writer)
{
    T2DCoordinate::WriteData(writer);
    writer.writeFloat(z_);
}

// ---------------------------------------------------------------------------------------------------------------
// Rectangle

TRectangle::TRectangle() { Reset(); }
TRectangle::~TRectangle() = default;

T2DCoordinate* TRectangle::MinCorner() const
{
    // Corners are created on first use, even from const methods, so any getter can allocate.
    if (!min_) min_ = std::make_unique<T2DCoordinate>();
    return min_.get();
}

T2DCoordinate* TRectangle::MaxCorner() const
{
    if (!max_) max_ = std::make_unique<T2DCoordinate>();
    return max_.get();
}

TRealPoint TRectangle::Center() const
{
    return {(GetMaxX() - GetMinX()) / 2 + GetMinX(), (GetMaxY() - GetMinY()) / 2 + GetMinY()};
}

// Empties the rectangle: IsValid is false until a point is added.
void TRectangle::Reset()
{
    SetMinX(kEmpty);
    SetMinY(kEmpty);
    SetMaxX(-kEmpty);
    SetMaxY(-kEmpty);
}

TRealRect TRectangle::Inflated() const { return {GetMinX() - 10, GetMinY() - 10, GetMaxX() + 10, GetMaxY() + 10}; }

void TRectangle::ExtendToPoint(double X, double Y)
{
    // Written as "not <=" so that a NaN coordinate lands in the maximum, as it always has.
    if (GetMinX() > X) SetMinX(X);
    // Example: after Reset, ExtendToPoint(3, 4) sets MinX and MaxX to 3, and MinY and MaxY to 4.
    // This works because 1e30 > 3, and 3 ≤ -1e30 is false.
    if (!(X <= GetMaxX())) SetMaxX(X);
    if (GetMinY() > Y) SetMinY(Y);
    if (!(Y <= GetMaxY())) SetMaxY(Y);
}

void TRectangle::ExtendToCoordinate(const TCoordinate& coordinate)
{
    ExtendToPoint(coordinate.GetX(), coordinate.GetY());
}

void TRectangle::ExtendToRectangle(const TRectangle& other)
{
    // An empty or invalid source adds nothing, so its sentinel values never reach this rectangle.
    if (!other.IsValid()) return;
    ExtendToPoint(other.GetMinX(), other.GetMinY());
    ExtendToPoint(other.GetMaxX(), other.GetMaxY());
}

// Valid means ordered, with every coordinate strictly within ±1e30. That excludes the Reset
// sentinels and infinities, and a NaN also fails.
bool TRectangle::IsValid() const
{
    const double minX = GetMinX(), minY = GetMinY(), maxX = GetMaxX(), maxY = GetMaxY();
    return minX <= maxX && minY <= maxY && std::fabs(minX) < kEmpty && std::fabs(minY) < kEmpty &&
           std::fabs(maxX) < kEmpty && std::fabs(maxY) < kEmpty;
}

void TRectangle::MoveBy(double dx, double dy)
{
    SetMinX(GetMinX() + dx);
    SetMaxX(GetMaxX() + dx);
    SetMinY(GetMinY() + dy);
    SetMaxY(GetMaxY() + dy);
}

void TRectangle::Assign(TPersistent* source)
{
    const auto* other = as<TRectangle>(source);
    if (!other || other == this) return;
    SetMinX(other->GetMinX());
    SetMinY(other->GetMinY());
    SetMaxX(other->GetMaxX());
    SetMaxY(other->GetMaxY());
}

TRectangle* TRectangle::Clone() const
{
    auto* copy = as<TRectangle>(classInfo().create());
    // Only the four coordinates are copied, through Assign.
    if (copy) copy->Assign(const_cast<TRectangle*>(this));
    return copy;
}

// Size includes both corners, and creates them if they do not exist yet.
int32_t TRectangle::Size() const { return TElement::Size() + MinCorner()->Size() + MaxCorner()->Size(); }

void TRectangle::ReadData(filer::Reader& reader, TEntity& table)
{
    TElement::ReadData(reader, table);
    // Four floats follow the element's own data, in the same order WriteData writes them.
    SetMinX(reader.readFloat());
    SetMinY(reader.readFloat());
    SetMaxX(reader.readFloat());
    SetMaxY(reader.readFloat());
}

void TRectangle::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeFloat(GetMinX());
    writer.writeFloat(GetMinY());
    writer.writeFloat(GetMaxX());
    writer.writeFloat(GetMaxY());
}

TElement* TRectangle::Duplicate() { return Clone(); }

// ---------------------------------------------------------------------------------------------------------------
// Rectangle entity

TRectEntity::~TRectEntity() = default;

TRectangle* TRectEntity::GetRectangle() const
{
    // The rectangle and the reference point are created on first access, from const getters too.
    if (!rectangle_) rectangle_ = std::make_unique<TRectangle>();
    return rectangle_.get();
}

void TRectEntity::SetRectangle(TRectangle* rectangle)
{
    // Takes ownership of the new rectangle and deletes the old one. Passing the rectangle already
    // held does nothing, so it is not deleted.
    if (rectangle == rectangle_.get()) return;
    rectangle_.reset(rectangle);
}

T2DCoordinate* TRectEntity::GetRefPoint() const
{
    if (!refPoint_) refPoint_ = std::make_unique<T2DCoordinate>();
    return refPoint_.get();
}

void TRectEntity::SetRefPoint(T2DCoordinate* point)
{
    if (point == refPoint_.get()) return;
    refPoint_.reset(point);
}

// A zero width is reported as 0.00001, so GetX and the reference conversions still work on a
// degenerate rectangle. A negative width, as in an empty rectangle, comes back unchanged.
double TRectEntity::GetWidth() const
{
    const double w = GetRectangle()->GetWidth();
    return w == 0 ? 0.00001 : w;
}

double TRectEntity::GetHeight() const
{
    const double h = GetRectangle()->GetHeight();
    return h == 0 ? 0.00001 : h;
}

// Keeps the absolute reference point still: the old X is saved, MaxX moves, and the fraction is
// recomputed for that X. Example: MinX 0, MaxX 10 and RelRefX 0.5 put X at 5; SetWidth(20) gives
// MaxX 20 and RelRefX 5/20 = 0.25.
void TRectEntity::SetWidth(double value)
{
    const double x = GetX();
    SetMaxX(GetMinX() + value);
    SetAbsRefX(x);
}

void TRectEntity::SetHeight(double value)
{
    const double y = GetY();
    SetMaxY(GetMinY() + value);
    SetAbsRefY(y);
}

// X and Y are the reference point in absolute terms: the minimum plus the fraction of the size.
double TRectEntity::GetX() const { return GetMinX() + GetWidth() * GetRelRefX(); }
double TRectEntity::GetY() const { return GetMinY() + GetHeight() * GetRelRefY(); }

// On a valid rectangle, the whole rectangle moves so its reference point lands at value. On an
// invalid one, both x bounds collapse to value.
void TRectEntity::SetX(double value)
{
    if (GetIsValid()) {
        MoveBy(value - GetX(), 0);
    } else {
        SetMinX(value);
        SetMaxX(value);
    }
}

void TRectEntity::SetY(double value)
{
    if (GetIsValid()) {
        MoveBy(0, value - GetY());
    } else {
        SetMinY(value);
        SetMaxY(value);
    }
}

// Sets the new fractions. Then, on each axis asked for, moves the rectangle by the old DeltaRef
// minus the new one, so the shift is the reverse of the change in DeltaRef.
void TRectEntity::reanchor(double x, double y, bool moveX, bool moveY)
{
    const double oldDX = GetDeltaRefX();
    const double oldDY = GetDeltaRefY();
    GetRefPoint()->SetX(x);
    GetRefPoint()->SetY(y);
    MoveBy(moveX ? oldDX - GetDeltaRefX() : 0, moveY ? oldDY - GetDeltaRefY() : 0);
}

void TRectEntity::SetRelRefX(double value)
{
    if (value == GetRelRefX()) return;
    reanchor(value, GetRelRefY(), true, false);
}

void TRectEntity::SetRelRefY(double value)
{
    if (value == GetRelRefY()) return;
    reanchor(GetRelRefX(), value, false, true);
}

void TRectEntity::SetRelRef(double x, double y)
{
    if (x == GetRelRefX() && y == GetRelRefY()) return;
    reanchor(x, y, true, true);
}

// Converts an offset into a fraction of the width. Zero gives 0, as does a width below 1e-20, such
// as the negative width of an empty rectangle.
void TRectEntity::SetDeltaRefX(double value)
{
    const double w = GetWidth();
    SetRelRefX(value == 0 || w < kTiny ? 0 : value / w);
}

void TRectEntity::SetDeltaRefY(double value)
{
    const double h = GetHeight();
    SetRelRefY(value == 0 || h < kTiny ? 0 : value / h);
}

// Sets the fraction so the reference lies at the absolute value, without moving the rectangle;
// e.g. MinX 2, width 8 and value 6 give 0.5.
void TRectEntity::SetAbsRefX(double value)
{
    const double w = GetWidth();
    GetRefPoint()->SetX(w < kTiny ? 0 : (value - GetMinX()) / w);
}

void TRectEntity::SetAbsRefY(double value)
{
    const double h = GetHeight();
    GetRefPoint()->SetY(h < kTiny ? 0 : (value - GetMinY()) / h);
}

// Only the exact fractions 0, 0.5 and 1 have names; any other fraction is OTHER.
std::string TRectEntity::GetHorizAllign() const
{
    const double r = GetRelRefX();
    if (r == 0) return "LEFT";
    if (r == 0.5) return "CENTER";
    if (r == 1) return "RIGHT";
    return "OTHER";
}

std::string TRectEntity::GetVertAllign() const
{
    const double r = GetRelRefY();
    if (r == 0) return "DOWN";
    if (r == 0.5) return "CENTER";
    if (r == 1) return "TOP";
    return "OTHER";
}

void TRectEntity::SetHorizAllign(const std::string& word)
{
    // Unknown words are ignored, and the comparison ignores ASCII case.
    const std::string w = upperAscii(word);
    if (w == "LEFT")
        SetRelRefX(0);
    else if (w == "CENTER")
        SetRelRefX(0.5);
    else if (w == "RIGHT")
        SetRelRefX(1);
}

void TRectEntity::SetVertAllign(const std::string& word)
{
    const std::string w = upperAscii(word);
    if (w == "DOWN")
        SetRelRefY(0);
    else if (w == "CENTER")
        SetRelRefY(0.5);
    else if (w == "TOP")
        SetRelRefY(1);
}

// Returns the 1-based index of the matching kGrid entry, or 0 when the fractions are not one of
// the nine.
TRefPosition TRectEntity::GetRefPosition() const
{
    const double x = GetRelRefX(), y = GetRelRefY();
    for (int i = 0; i < 9; ++i)
        if (kGrid[i].x == x && kGrid[i].y == y) return static_cast<TRefPosition>(i + 1);
    return 0;
}

void TRectEntity::SetRefPosition(TRefPosition position)
{
    // Positions outside 1..9 are ignored.
    if (position < 1 || position > 9) return;
    SetRelRef(kGrid[position - 1].x, kGrid[position - 1].y);
}

// true extends the current bounds by the children without clearing them first; false only empties
// the rectangle.
void TRectEntity::SetUpdateNoReset(bool update)
{
    if (update)
        UpdateBounds();
    else
        GetRectangle()->Reset();
}

// Coordinates extend the bounds by their point, and rectangle entities by their rectangle. Null
// and other elements are ignored.
void TRectEntity::SetUpdateByElement(TElement* element)
{
    if (!element) return;
    if (auto* c = as<TCoordinate>(element))
        GetRectangle()->ExtendToCoordinate(*c);
    else if (auto* r = as<TRectEntity>(element))
        GetRectangle()->ExtendToRectangle(*r->GetRectangle());
}

void TRectEntity::AddAndExtend(TElement* element)
{
    // The bounds are extended before NextElement is called with the element.
    SetUpdateByElement(element);
    NextElement(element);
}

// IsInside, Encloses, Intersects and ContainsPoint all use closed intervals, so touching edges
// count.
bool TRectEntity::IsInside(double qMinX, double qMinY, double qMaxX, double qMaxY) const
{
    return GetMinX() >= qMinX && GetMaxX() <= qMaxX && GetMinY() >= qMinY && GetMaxY() <= qMaxY;
}

bool TRectEntity::Encloses(double qMinX, double qMinY, double qMaxX, double qMaxY) const
{
    return GetMinX() <= qMinX && GetMaxX() >= qMaxX && GetMinY() <= qMinY && GetMaxY() >= qMaxY;
}

bool TRectEntity::Intersects(double qMinX, double qMinY, double qMaxX, double qMaxY) const
{
    return GetMaxX() >= qMinX && GetMinX() <= qMaxX && GetMaxY() >= qMinY && GetMinY() <= qMaxY;
}

bool TRectEntity::ContainsPoint(double X, double Y) const
{
    return GetMinX() <= X && X <= GetMaxX() && GetMinY() <= Y && Y <= GetMaxY();
}

bool TRectEntity::HitTestCoordinate(const TCoordinate* coordinate, double tolerance) const
{
    return coordinate && HitTest(coordinate->GetX(), coordinate->GetY(), tolerance);
}

// The tolerance is not used; a hit means containment in the rectangle.
bool TRectEntity::HitTest(double X, double Y, double) const { return ContainsPoint(X, Y); }

void TRectEntity::UpdateBounds()
{
    if (const auto* items = Items()) {
        // Iterates a copy of the item list, so a change to the list during the loop does not
        // disturb the iteration.
        const std::vector<TElement*> copy = *items;
        for (TElement* e : copy) SetUpdateByElement(e);
    }
}

void TRectEntity::RecalcBounds()
{
    // Unlike UpdateBounds, this starts from an empty rectangle, so the bounds end up exactly
    // enclosing the children.
    GetRectangle()->Reset();
    UpdateBounds();
}

void TRectEntity::Assign(TPersistent* source)
{
    auto* other = as<TRectEntity>(source);
    if (!other || other == this) return;
    Index = other->Index;
    // Copies Index and gives this entity its own clone of the other's rectangle; the reference
    // point keeps its current value.
    SetRectangle(other->GetRectangle()->Clone());
}

int32_t TRectEntity::Size() const
{
    // Only parts that already exist are counted, so Size does not create them.
    int32_t size = TNameEntity::Size();
    if (rectangle_) size += rectangle_->Size();
    if (refPoint_) size += refPoint_->Size();
    return size;
}

void TRectEntity::ReadData(filer::Reader& reader, TEntity& table)
{
    TNameEntity::ReadData(reader, table);
    // The rectangle's four floats follow the name-entity data, in the order WriteData writes them.
    TRectangle* r = GetRectangle();
    r->SetMinX(reader.readFloat());
    r->SetMinY(reader.readFloat());
    r->SetMaxX(reader.readFloat());
    r->SetMaxY(reader.readFloat());
}

void TRectEntity::WriteData(filer::Writer& writer)
{
    TNameEntity::WriteData(writer);
    const TRectangle* r = GetRectangle();
    writer.writeFloat(r->GetMinX());
    writer.writeFloat(r->GetMinY());
    writer.writeFloat(r->GetMaxX());
    writer.writeFloat(r->GetMaxY());
}

TElement* TRectEntity::Duplicate()
{
    TElement* duplicate = TOwnerEntity::Duplicate();
    if (auto* copy = as<TRectEntity>(duplicate)) copy->GetRectangle()->Assign(GetRectangle());
    return duplicate;
}

TElement* TDrawRectangle::Duplicate()
{
    TElement* duplicate = TRectEntity::Duplicate();
    if (auto* copy = as<TDrawRectangle>(duplicate)) {
        copy->PenWidth = PenWidth;
        copy->PenColor = PenColor;
        copy->PenStyle = PenStyle;
        copy->BrushColor = BrushColor;
        copy->BrushStyle = BrushStyle;
    }
    return duplicate;
}

// For text, updating bounds re-applies the current height instead of extending by children.
// Through SetHeight, that recomputes the vertical reference fraction.
void TText::UpdateBounds() { SetHeight(GetMaxY() - GetMinY()); }

void TText::ReadData(filer::Reader& reader, TEntity& table)
{
    TRectEntity::ReadData(reader, table);
    TextValue = reader.readString();
    Orientation = reader.readFloat();
    // Height comes last in the stream and is applied through SetHeight after the rectangle is
    // read. MaxY is therefore rebuilt from MinY while the reference Y keeps its absolute place.
    SetHeight(reader.readFloat());
}

void TText::WriteData(filer::Writer& writer)
{
    TRectEntity::WriteData(writer);
    writer.writeString(TextValue);
    writer.writeFloat(Orientation);
    writer.writeFloat(GetHeight());
}

TElement* TText::Duplicate()
{
    TElement* duplicate = TRectEntity::Duplicate();
    if (auto* copy = as<TText>(duplicate)) {
        copy->TextValue = TextValue;
        copy->FontName = FontName;
        copy->FontStyle = FontStyle;
        copy->Charset = Charset;
        copy->Color = Color;
        copy->Orientation = Orientation;
        copy->SetHeight(GetHeight());
    }
    return duplicate;
}

std::string TSelectedElement::GetSelectName() const
{
    // Any exception from the element's name lookup yields an empty name.
    try {
        if (TElement* e = Element.get()) return e->GetName();
    } catch (...) {
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// Published properties

NBX_PROPERTIES(TCoordinate, p)
{
    p.field("CS", &TCoordinate::CS);
    p.prop("X", &TCoordinate::GetX, &TCoordinate::SetX);
    p.prop("Y", &TCoordinate::GetY, &TCoordinate::SetY);
}
NBX_PROPERTIES(T2DCoordinate, p) {}
NBX_PROPERTIES(T3DCoordinate, p) { p.prop("Z", &T3DCoordinate::GetZ, &T3DCoordinate::SetZ); }

NBX_PROPERTIES(TRectangle, p)
{
    // Coordinates start at +-1e30, so a 0 must be written to come back.
    p.prop("MinX", &TRectangle::GetMinX, &TRectangle::SetMinX).writtenWhenZero();
    p.prop("MinY", &TRectangle::GetMinY, &TRectangle::SetMinY).writtenWhenZero();
    p.prop("MaxX", &TRectangle::GetMaxX, &TRectangle::SetMaxX).writtenWhenZero();
    p.prop("MaxY", &TRectangle::GetMaxY, &TRectangle::SetMaxY).writtenWhenZero();
    p.prop("Height", &TRectangle::GetHeight, &TRectangle::SetHeight).writtenWhenZero();
    p.prop("Width", &TRectangle::GetWidth, &TRectangle::SetWidth).writtenWhenZero();
}

NBX_PROPERTIES(TRectEntity, p)
{
    p.field("Index", &TRectEntity::Index);
    p.prop("MinX", &TRectEntity::GetMinX, &TRectEntity::SetMinX).writtenWhenZero();
    p.prop("MinY", &TRectEntity::GetMinY, &TRectEntity::SetMinY).writtenWhenZero();
    // MaxX and MaxY are not stored. Width and Height are, and setting them rebuilds the maximums
    // through SetWidth and SetHeight as MinX + Width and MinY + Height.
    p.prop("MaxX", &TRectEntity::GetMaxX, &TRectEntity::SetMaxX).stored(false);
    p.prop("MaxY", &TRectEntity::GetMaxY, &TRectEntity::SetMaxY).stored(false);
    p.readOnly("IsValid", &TRectEntity::GetIsValid).stored(false);
    p.prop("Width", &TRectEntity::GetWidth, &TRectEntity::SetWidth).writtenWhenZero();
    p.prop("Height", &TRectEntity::GetHeight, &TRectEntity::SetHeight).writtenWhenZero();
    p.readOnly("CenterX", &TRectEntity::GetCenterX).stored(false);
    p.readOnly("CenterY", &TRectEntity::GetCenterY).stored(false);
    p.prop("X", &TRectEntity::GetX, &TRectEntity::SetX).stored(false);
    p.prop("Y", &TRectEntity::GetY, &TRectEntity::SetY).stored(false);
    p.prop("RelRefX", &TRectEntity::GetRelRefX, &TRectEntity::SetRelRefX).stored(false);
    p.prop("RelRefY", &TRectEntity::GetRelRefY, &TRectEntity::SetRelRefY).stored(false);
    p.prop("DeltaRefX", &TRectEntity::GetDeltaRefX, &TRectEntity::SetDeltaRefX).stored(false);
    p.prop("DeltaRefY", &TRectEntity::GetDeltaRefY, &TRectEntity::SetDeltaRefY).stored(false);
    // The reference point is stored in absolute form. The relative, delta, alignment and position
    // views are derived from it and are not stored.
    p.prop("AbsRefX", &TRectEntity::GetAbsRefX, &TRectEntity::SetAbsRefX).writtenWhenZero();
    p.prop("AbsRefY", &TRectEntity::GetAbsRefY, &TRectEntity::SetAbsRefY).writtenWhenZero();
    p.prop("HorizAllign", &TRectEntity::GetHorizAllign, &TRectEntity::SetHorizAllign).stored(false);
    p.prop("VertAllign", &TRectEntity::GetVertAllign, &TRectEntity::SetVertAllign).stored(false);
    p.prop("RefPosition", &TRectEntity::GetRefPosition, &TRectEntity::SetRefPosition)
        .stored(false)
        .typeName("TRefPosition");
    // Write-only properties, never stored; UpdateNoReset and UpdateByElement trigger the bounds
    // updates above.
    p.writeOnly("DeltaX", &TRectEntity::SetDeltaX).stored(false);
    p.writeOnly("DeltaY", &TRectEntity::SetDeltaY).stored(false);
    p.writeOnly("UpdateNoReset", &TRectEntity::SetUpdateNoReset).stored(false);
    p.writeOnly("UpdateByElement", &TRectEntity::SetUpdateByElement).stored(false);
}

NBX_PROPERTIES(TDrawRectangle, p)
{
    p.field("PenColor", &TDrawRectangle::PenColor).typeName("TColor");
    p.field("PenStyle", &TDrawRectangle::PenStyle);
    p.field("PenWidth", &TDrawRectangle::PenWidth);
    p.field("BrushColor", &TDrawRectangle::BrushColor).typeName("TColor");
    p.field("BrushStyle", &TDrawRectangle::BrushStyle);
}

NBX_PROPERTIES(TText, p)
{
    p.field("Text", &TText::TextValue);
    p.field("Orientation", &TText::Orientation);
    p.field("Color", &TText::Color).typeName("TColor");
    p.field("FontName", &TText::FontName);
    p.field("FontStyle", &TText::FontStyle).typeName("TFontStyles");
    p.field("Charset", &TText::Charset).typeName("TFontCharset");
}

NBX_PROPERTIES(TSelectedElement, p) { p.readOnly("SelectName", &TSelectedElement::GetSelectName).stored(false); }

void registerRectangleClasses(TNebixClasses& registry)
{
    for (const ClassInfo* cls :
         {&T2DCoordinate::staticClassInfo(), &T3DCoordinate::staticClassInfo(), &TRectangle::staticClassInfo(),
          &TDrawRectangle::staticClassInfo(), &TText::staticClassInfo(), &TRectEntity::staticClassInfo(),
          &TSelectedElement::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
