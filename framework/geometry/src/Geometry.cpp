/*
 * Gives the drawing's geometric elements their behaviour: hit testing, coordinate access, length,
 * signed area, label placement and class registration. Polylines read their own coordinates.
 * Part-built lines and areas instead chain the coordinates of their polyline parts, and each
 * part's direction comes from one bit in a DirectionBits string that every insert or removal keeps
 * in step with the part list. Areas subtract the areas of the holes kept in a holder entity. Every
 * walk over parts goes through PartWalkGuard, so a feature that lists itself yields nothing
 * instead of recursing.
 */
#include "framework/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/PlaneGeometry.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"

namespace lhp {

namespace {

// Features built from parts may be made (by scripts) to list themselves, directly or deeper. A walk that meets
// a feature it is already inside answers as if that feature were empty, instead of recursing without end.
class PartWalkGuard {
public:
    // Entry succeeds only if the element is not already on this thread's stack of active walks; a
    // nested guard for the same element reports entered() false and pushes nothing.
    explicit PartWalkGuard(const TElement* e) : e_(e)
    {
        entered_ = std::find(active().begin(), active().end(), e) == active().end();
        if (entered_) active().push_back(e);
    }
    // Only a guard that pushed may pop, and guards live on the call stack, so pops come in reverse
    // order of pushes and always remove this guard's own entry.
    ~PartWalkGuard()
    {
        if (entered_) active().pop_back();
    }
    // Copying is forbidden so that no second object can pop the same entry.
    PartWalkGuard(const PartWalkGuard&) = delete;
    PartWalkGuard& operator=(const PartWalkGuard&) = delete;
    bool entered() const { return entered_; }

private:
    // One stack per thread, so walks running on different threads never see each other's entries.
    static std::vector<const TElement*>& active()
    {
        thread_local std::vector<const TElement*> stack;
        return stack;
    }
    const TElement* e_;
    bool entered_ = false;
};

// Area methods still return their partial sum after calling this; only the message signals that a
// coordinate was unreadable.
void reportAreaError() { notifier().showMessage(MessageKind::Error, "GetCalculatedArea Error"); }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TGeometry

void TGeometry::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    // The base class gets the message first; the geometry hook runs only when the base left it
    // unhandled.
    handled = false;
    TRectEntity::ReceiveMessage(message, handled);
    if (!handled && message.Message == msg::Geometry) HandleGeometryMessage(message, handled);
}

bool TGeometry::HitTestCoordinate(const TCoordinate* coordinate, double tolerance) const
{
    return coordinate && HitTest(coordinate->GetX(), coordinate->GetY(), tolerance);
}

bool TGeometry::HitTest(double X, double Y, double tolerance) const
{
    // The comparison is strict against the absolute tolerance, so a negative tolerance acts like
    // its positive value and zero never hits.
    return Mathlib::PointDistance(X, Y, GetX(), GetY()) < std::fabs(tolerance);
}

void TGeometry::HandleGeometryMessage(TNebixMessage&, bool&) {}

// Returns this element itself, so callers receive the innermost element that was hit.
TElement* TGeometry::FindHit(double X, double Y, double tolerance)
{
    return HitTest(X, Y, tolerance) ? this : nullptr;
}

void TGeometryString::HandleGeometryMessage(TNebixMessage& message, bool&)
{
    // Without a data element the message is ignored.
    if (TElement* data = message.Data.get()) NextElement(data);
}

void TPointElement::SetMinX(double v)
{
    // A point has no extent, so setting either minimum also sets the matching maximum and keeps
    // the box degenerate.
    TGeometry::SetMinX(v);
    SetMaxX(v);
}

void TPointElement::SetMinY(double v)
{
    TGeometry::SetMinY(v);
    SetMaxY(v);
}

// The tolerance is ignored; only the element's own ContainsPoint decides.
bool TTextElement::HitTest(double X, double Y, double) const { return ContainsPoint(X, Y); }

// ---------------------------------------------------------------------------------------------------------------
// TPolyElement

int32_t TPolyElement::GetCoordsCount() const { return Count(); }

T2DCoordinate* TPolyElement::GetCoord(int32_t i) const
{
    // Out-of-range indexes, including negatives, give nullptr rather than failing, and a
    // non-coordinate element also gives nullptr through as<>.
    if (i < 0 || i >= GetCoordsCount() || i >= Count()) return nullptr;
    return as<T2DCoordinate>(GetElement(i));
}

double TPolyElement::CoordX(int32_t i) const
{
    const T2DCoordinate* c = GetCoord(i);
    // A missing coordinate reads as 0, so length sums quietly treat it as the origin.
    return c ? c->GetX() : 0;
}

double TPolyElement::CoordY(int32_t i) const
{
    const T2DCoordinate* c = GetCoord(i);
    return c ? c->GetY() : 0;
}

// Backward order mirrors the index: with n = 5, i = 0 reads coordinate 4 and i = 4 reads
// coordinate 0.
T2DCoordinate* TPolyElement::GetCoordDir(int32_t i, bool forward) const
{
    const int32_t n = GetCoordsCount();
    if (i < 0 || i >= n) return nullptr;
    return GetCoord(forward ? i : n - i - 1);
}

void TPolyElement::GetCoordXY(int32_t i, bool forward, double& X, double& Y) const
{
    // Both outputs are zeroed first, so an invalid index leaves (0, 0).
    X = 0;
    Y = 0;
    if (const T2DCoordinate* c = GetCoordDir(i, forward)) {
        X = c->GetX();
        Y = c->GetY();
    }
}

double TPolyElement::GetLength() const
{
    // Sums the straight segments between consecutive coordinates; fewer than two coordinates give
    // 0.
    const int32_t n = GetCoordsCount();
    double sum = 0;
    for (int32_t i = 1; i < n; ++i) sum += Mathlib::PointDistance(CoordX(i - 1), CoordY(i - 1), CoordX(i), CoordY(i));
    return sum;
}

double TPolyElement::GetLastLength() const
{
    const int32_t n = GetCoordsCount();
    if (n < 2) return 0;
    return Mathlib::PointDistance(CoordX(n - 2), CoordY(n - 2), CoordX(n - 1), CoordY(n - 1));
}

// Trapezoid (shoelace) sum over the closed ring, with the sign set by the winding. Unit square
// (0,0),(1,0),(1,1),(0,1): the first two edges add 0, (0-1)*(1+1)/2 adds -1 and the closing edge
// adds 0, giving -1. On a missing coordinate it stops early with the partial sum and no closing
// edge.
double TPolyElement::ringSum(bool& missing) const
{
    missing = false;
    const T2DCoordinate* first = GetCoord(0);
    // No first coordinate: the area is 0 and missing stays false, so nothing is reported.
    if (!first) return 0;
    const int32_t n = GetCoordsCount();
    double sum = 0;
    const T2DCoordinate* prev = first;
    for (int32_t i = 1; i < n; ++i) {
        const T2DCoordinate* v = GetCoord(i);
        if (!v) {
            missing = true;
            return sum;
        }
        // Each edge adds the signed trapezoid between it and the x axis: its x step times its mean
        // height.
        sum += (v->GetX() - prev->GetX()) * (v->GetY() + prev->GetY()) / 2;
        prev = v;
    }
    // This closing edge back to the first vertex completes the ring without the first coordinate
    // being stored twice.
    return sum + (first->GetX() - prev->GetX()) * (prev->GetY() + first->GetY()) / 2;
}

double TPolyElement::GetArea()
{
    bool missing = false;
    const double sum = ringSum(missing);
    if (missing) reportAreaError();
    return sum;
}

void TPolyElement::AddPart(TElement* part, bool forward)
{
    // Copies clones of the source's coordinate children, last to first when forward is false; a
    // non-entity part or the element itself adds nothing.
    auto* source = as<TEntity>(part);
    if (!source || source == this) return;
    const int32_t n = source->Count();
    for (int32_t k = 0; k < n; ++k) {
        const auto* c = as<TCoordinate>(source->GetElement(forward ? k : n - 1 - k));
        if (c) AddAndExtend(c->Clone());
    }
}

void TPolyElement::PointAtLength(double distance, double& X, double& Y, double& angle) const
{
    X = 0;
    Y = 0;
    angle = 0;
    const int32_t count = Count();  // the element count, as the label rule has always walked it
    // With no coordinates, count - 1 is -1 and GetCoord's bounds check makes this (0, 0).
    const auto lastVertex = [&] {
        X = CoordX(count - 1);
        Y = CoordY(count - 1);
    };
    // Beyond the total length the result is the last vertex with angle 0.
    if (GetLength() < distance) {
        lastVertex();
        return;
    }
    if (count == 0) return;
    if (count == 1) {
        X = CoordX(0);
        Y = CoordY(0);
        return;
    }
    double acc = 0;
    // Walks segments while accumulating their lengths. For (0,0),(3,0),(3,4) and distance 5, the
    // first segment brings acc to 3; the second (length 4) passes 5, so the point lies 2 along it
    // at (3,2).
    for (int32_t i = 0; i < count - 1; ++i) {
        const double x1 = CoordX(i), y1 = CoordY(i), x2 = CoordX(i + 1), y2 = CoordY(i + 1);
        const double len = Mathlib::PointDistance(x1, y1, x2, y2);
        // Strict comparison: a distance equal to the total length never enters this branch and
        // falls through to the last vertex with angle 0.
        if (acc + len > distance) {
            Mathlib::PointAlongSegment(x1, y1, x2, y2, distance - acc, 0, X, Y);
            // The angle is the direction of the hit segment turned a quarter turn.
            angle = Mathlib::VectorAngle(x2 - x1, y2 - y1) + std::numbers::pi / 2;
            return;
        }
        acc += len;
    }
    lastVertex();
}

void TPolyElement::PointAtMiddle(double& X, double& Y, double& angle) const
{
    // Half the total length, so for the example above the point lies 3.5 along the line, at
    // (3,0.5).
    PointAtLength(GetLength() / 2, X, Y, angle);
}

// Puts the reference point and Angle at the middle of the line, where the label goes.
void TPolyElement::PlaceLabel()
{
    double x = 0, y = 0, angle = 0;
    PointAtMiddle(x, y, angle);
    SetAbsRefX(x);
    SetAbsRefY(y);
    Angle = angle;
}

// ---------------------------------------------------------------------------------------------------------------
// TPolyLineElement

bool TPolyLineElement::Intersects(double qMinX, double qMinY, double qMaxX, double qMaxY) const
{
    // Each segment is tested by its bounding box only. A diagonal from (0,0) to (10,10) therefore
    // counts for the query box (8,0)-(10,2), even though the segment itself passes above it.
    const int32_t count = Count();
    if (count < 2) return false;
    for (int32_t i = 0; i + 1 < count; ++i) {
        double x1 = CoordX(i), x2 = CoordX(i + 1), y1 = CoordY(i), y2 = CoordY(i + 1);
        // Sorting each pair makes x1<=x2 and y1<=y2, which the overlap test below needs.
        Mathlib::SortPair(x1, x2);
        Mathlib::SortPair(y1, y2);
        if (x2 >= qMinX && x1 <= qMaxX && y2 >= qMinY && y1 <= qMaxY) return true;
    }
    return false;
}

bool TPolyLineElement::HitTest(double X, double Y, double tolerance) const
{
    const int32_t count = Count();
    // Vertices are tried first, so a point near a corner hits even when its projection falls off
    // both adjacent segments.
    for (int32_t i = 0; i < count; ++i)
        if (Mathlib::PointsNear(X, Y, CoordX(i), CoordY(i), tolerance)) return true;
    for (int32_t i = 0; i + 1 < count; ++i) {
        bool on = false;
        double fx = 0, fy = 0, d = 0;
        Mathlib::ProjectOntoSegment(X, Y, CoordX(i), CoordY(i), CoordX(i + 1), CoordY(i + 1), on, fx, fy, d);
        // Only a foot of perpendicular that lands on the segment counts; a projection beyond an
        // end point is left to the vertex test.
        if (on && d < tolerance) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Direction bits

bool DirectionBits::Get(int32_t i) const
{
    // Bit i sits in byte i/8 at bit i%8, counting from the low end; bits past the stored bytes
    // read as false.
    if (i < 0) return false;
    const auto byte = static_cast<std::size_t>(i / 8);
    if (byte >= bytes_.size()) return false;
    return (static_cast<unsigned char>(bytes_[byte]) >> (i % 8)) & 1u;
}

void DirectionBits::Set(int32_t i, bool forward)
{
    if (i < 0) return;
    const auto byte = static_cast<std::size_t>(i / 8);
    // Setting grows the string with zero bytes: Set(9, true) on an empty string makes two bytes,
    // and Hex() then gives "0002".
    if (byte >= bytes_.size()) bytes_.resize(byte + 1, '\0');
    auto b = static_cast<unsigned char>(bytes_[byte]);
    const auto mask = static_cast<unsigned char>(1u << (i % 8));
    b = forward ? static_cast<unsigned char>(b | mask) : static_cast<unsigned char>(b & ~mask);
    bytes_[byte] = static_cast<char>(b);
}

void DirectionBits::Clear(int32_t i)
{
    // Clearing never grows the string; a bit past the end is already false.
    if (i >= 0 && static_cast<std::size_t>(i / 8) < bytes_.size()) Set(i, false);
}

std::string DirectionBits::Hex() const
{
    // Two uppercase hex digits per byte, high nibble first, in byte order.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes_) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

void DirectionBits::SetHex(const std::string& text)
{
    // Reads pairs of hex digits in either case, and a trailing odd digit is dropped. A bad digit
    // ends its pair, keeping the value read so far: "4G" stores 4 and "G4" stores 0.
    bytes_.clear();
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const int d = digit(text[k]);
            if (d < 0) break;
            value = value * 16 + d;
        }
        bytes_ += static_cast<char>(value);
    }
}

namespace {

// The operations both part-built features share; each class keeps its own bit string.
template <class Feature> struct PartOps {
    // Called after the part is inserted. Bits above i move up one so each part keeps its bit: bits
    // 1,0,1 with an insert at 1 (count 4) become 1,x,0,1, and then x is set to forward.
    static void insertDirection(Feature& f, DirectionBits& bits, int32_t i, bool forward)
    {
        const int32_t count = f.Count();  // the inserted part included
        if (i > count || i < 0) return;
        // An empty bit string means every part reads backward, so there is nothing to shift.
        if (!bits.Empty() && i < count - 1)
            for (int32_t j = count - 1; j > i; --j) bits.Set(j, bits.Get(j - 1));
        bits.Set(i, forward);
    }

    // Called before the part leaves. Bits above i move down one: bits 1,0,1,1 with removal at 1
    // become 1,1,1 and then bit 3 is cleared.
    static void shiftDown(Feature& f, DirectionBits& bits, int32_t i)
    {
        const int32_t count = f.Count();  // the leaving part still listed
        if (bits.Empty() || i < 0) return;
        if (i + 1 <= count - 1)
            for (int32_t j = i + 1; j <= count - 1; ++j) bits.Set(j - 1, bits.Get(j));
        // The vacated top bit would otherwise pass to a part appended later without a direction of its own.
        bits.Clear(count - 1);
    }

    // Each polyline part adds one less than its coordinate count, which matches the consecutive
    // ranges that coord() assigns; empty parts add 0 and non-polyline children add nothing.
    static int32_t coordsCount(const Feature& f)
    {
        int32_t sum = 0;
        for (int32_t i = 0; i < f.Count(); ++i)
            if (const auto* part = as<TPolyLineElement>(f.GetElement(i))) sum += std::max(part->Count() - 1, 0);
        return sum;
    }

    // Maps a feature-wide index to a part and a local index. For parts of 3 and 4 coordinates
    // (covering 2 and 3), a = 3 skips the first part (s = 2) and reads local index 1 of the
    // second, in that part's direction.
    static T2DCoordinate* coord(const Feature& f, const DirectionBits& bits, int32_t a)
    {
        if (a < 0) return nullptr;
        PartWalkGuard guard(&f);
        if (!guard.entered()) return nullptr;
        int32_t s = 0;
        for (int32_t i = 0; i < f.Count(); ++i) {
            const auto* part = as<TPolyLineElement>(f.GetElement(i));
            if (!part) continue;
            // An empty part covers nothing (not minus one place).
            const int32_t covered = std::max(part->Count() - 1, 0);
            if (a < s + covered) return part->GetCoordDir(a - s, bits.Get(i));
            s += covered;
        }
        return nullptr;
    }

    // A new part beside the sender on a geometry message; the message stays unhandled.
    static void insertOnMessage(Feature& f, TNebixMessage& message)
    {
        // Both the sender and the data must be polylines, and the sender must be one of this
        // feature's parts.
        auto* sender = as<TPolyLineElement>(message.Sender.get());
        auto* data = as<TPolyLineElement>(message.Data.get());
        if (!sender || !data) return;
        const int32_t i = f.IndexOf(sender);
        if (i < 0) return;
        const bool d = f.GetDirection(i);
        // A sender with a nonzero Angle flips the new part's direction. The new part goes before a
        // forward sender and after a backward one.
        const bool forward = sender->Angle != 0 ? !d : d;
        f.InsertPart(d ? i : i + 1, data, forward);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// TMultiPolyLineElement

using MultiLineOps = PartOps<TMultiPolyLineElement>;

bool TMultiPolyLineElement::GetDirection(int32_t i) const { return bits_.Get(i); }
void TMultiPolyLineElement::SetDirection(int32_t i, bool forward) { bits_.Set(i, forward); }
void TMultiPolyLineElement::InsertDirection(int32_t i, bool forward)
{
    MultiLineOps::insertDirection(*this, bits_, i, forward);
}
void TMultiPolyLineElement::ShiftDirectionsDown(int32_t i) { MultiLineOps::shiftDown(*this, bits_, i); }

// Inserting first is required, because insertDirection reads the count including the new part.
void TMultiPolyLineElement::InsertPart(int32_t i, TElement* part, bool forward)
{
    Insert(i, part);
    InsertDirection(i, forward);
}

void TMultiPolyLineElement::AddPart(TElement* part, bool forward)
{
    AddAndExtend(part);
    // The appended part is at Count()-1 only after AddAndExtend, so the order of these two lines
    // matters.
    SetDirection(Count() - 1, forward);
}

// Every way out of the list shifts the bits, so each part keeps its own direction.
void TMultiPolyLineElement::ElementToRemove(TElement* element)
{
    // The shift runs before the base call because shiftDown needs the leaving part still listed,
    // and IndexOf needs it present to find i.
    if (const int32_t i = IndexOf(element); element && i >= 0) ShiftDirectionsDown(i);
    TPolyLineElement::ElementToRemove(element);
}
void TMultiPolyLineElement::RemoveAt(int index)
{
    if (index >= 0 && index < Count()) ShiftDirectionsDown(index);
    TPolyLineElement::RemoveAt(index);
}
void TMultiPolyLineElement::FreeElement(TElement* element)
{
    if (const int32_t i = IndexOf(element); element && i >= 0) ShiftDirectionsDown(i);
    TPolyLineElement::FreeElement(element);
}
void TMultiPolyLineElement::FreeAt(int index)
{
    if (index >= 0 && index < Count()) ShiftDirectionsDown(index);
    TPolyLineElement::FreeAt(index);
}
// After everything is freed, the whole bit string is dropped rather than shifted part by part.
void TMultiPolyLineElement::FreeAll()
{
    TPolyLineElement::FreeAll();
    bits_.Reset();
}

int32_t TMultiPolyLineElement::GetCoordsCount() const { return MultiLineOps::coordsCount(*this); }
T2DCoordinate* TMultiPolyLineElement::GetCoord(int32_t i) const { return MultiLineOps::coord(*this, bits_, i); }

// Sums part lengths. A feature reached again inside its own walk counts as 0, so a self-listing
// feature cannot loop.
double TMultiPolyLineElement::GetLength() const
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return 0;
    double sum = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (const auto* part = as<TPolyElement>(GetElement(i))) sum += part->GetLength();
    return sum;
}

// Returns the first part, in list order, that reports a hit, so with overlapping parts the earlier
// one wins.
TElement* TMultiPolyLineElement::FindHit(double X, double Y, double tolerance)
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return nullptr;
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* part = as<TPolyElement>(GetElement(i)))
            if (TElement* hit = part->FindHit(X, Y, tolerance)) return hit;
    return nullptr;
}

bool TMultiPolyLineElement::HitTest(double X, double Y, double tolerance) const
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return false;
    for (int32_t i = 0; i < Count(); ++i)
        if (const auto* part = as<TGeometry>(GetElement(i)); part && part->HitTest(X, Y, tolerance)) return true;
    return false;
}

void TMultiPolyLineElement::HandleGeometryMessage(TNebixMessage& message, bool&)
{
    MultiLineOps::insertOnMessage(*this, message);
}

// ---------------------------------------------------------------------------------------------------------------
// TAreaElement

TAreaElement::TAreaElement() = default;

// Frees the held holes entity. Any exception is swallowed so that the destructor never throws.
TAreaElement::~TAreaElement()
{
    try {
        holesHolder_.FreeAll();
    } catch (...) {
    }
}

TRectEntity* TAreaElement::GetHoles() const
{
    return holesHolder_.Count() > 0 ? as<TRectEntity>(holesHolder_.GetElement(0)) : nullptr;
}

void TAreaElement::SetHoles(TRectEntity* holes)
{
    // Reassigning the current holes entity returns early; without this check it would be freed by
    // the next lines and then stored again.
    if (holes == GetHoles()) return;
    holesHolder_.FreeAll();
    holesHolder_.ClearList();
    if (!holes) return;
    holesHolder_.NextElement(holes);
    // Only a THolesEntity gets the back link to this area, which GetHoleOwnerArea later follows.
    if (auto* h = as<THolesEntity>(holes)) h->OwnerArea = this;
}

// Only a hole answers. It finds the holes entity that owns it and returns that entity's owning
// area.
TPolyElement* TAreaElement::GetHoleOwnerArea()
{
    if (!IsHole) return nullptr;
    auto* holes = as<THolesEntity>(FindOwnerByClass(&THolesEntity::staticClassInfo()));
    return holes ? holes->OwnerArea.get() : nullptr;
}

double TAreaElement::GetWholeArea()
{
    bool missing = false;
    // Recomputes on every call and caches the signed result in SavedArea.
    SavedArea = ringSum(missing);
    if (missing) reportAreaError();
    return SavedArea;
}

// Each hole subtracts the absolute value of its own area, whatever its winding; the outer ring
// keeps its sign. A clockwise outer of 100 with a hole of -10 gives 90.
double TAreaElement::GetArea()
{
    double area = GetWholeArea();
    if (TRectEntity* holes = GetHoles())
        for (int32_t i = 0; i < holes->Count(); ++i)
            if (auto* hole = as<TAreaElement>(holes->GetElement(i)); hole && hole != this)
                area -= std::fabs(hole->GetWholeArea());
    return area;
}

double TAreaElement::GetFixedArea() { return FixedArea; }
uint8_t TAreaElement::GetFixedAreaIndex() { return FixedAreaIndex; }
bool TAreaElement::GetSameFAI() { return true; }

bool TAreaElement::InsideRing(double X, double Y) { return AnalInt::PointInArea(*this, X, Y); }

TAreaElement* TAreaElement::FindHoleAt(double X, double Y)
{
    TRectEntity* holes = GetHoles();
    if (!holes) return nullptr;
    for (int32_t i = 0; i < holes->Count(); ++i) {
        auto* hole = as<TAreaElement>(holes->GetElement(i));
        // The cheap containment check runs before the full ring test, and the area itself is
        // skipped if it appears among its own holes.
        if (hole && hole != this && hole->ContainsPoint(X, Y) && hole->InsideRing(X, Y)) return hole;
    }
    return nullptr;
}

bool TAreaElement::InsideArea(double X, double Y) { return InsideRing(X, Y) && !FindHoleAt(X, Y); }

// Creates the holes entity on first use; SetHoles then owns it and links it back to this area.
void TAreaElement::AddHole(TAreaElement* hole)
{
    if (!hole) return;
    if (!GetHoles()) {
        auto* holes = new THolesEntity;
        SetHoles(holes);
    }
    GetHoles()->AddAndExtend(hole);
    // Marks the added element as a hole, so that GetHoleOwnerArea will answer for it.
    hole->IsHole = true;
}

void TAreaElement::Mark()
{
    TPolyElement::Mark();
    if (TRectEntity* holes = GetHoles()) {
        // ID -2: the model-file writer writes the holes inline with the area's Holes property.
        holes->Mark();
        holes->ID = -2;
    }
}

bool TAreaElement::HitTest(double X, double Y, double tolerance) const
{
    // The square of side 2*tolerance around the point must pass Encloses first; then the point
    // must be inside the ring and outside every hole. InsideArea is not const, hence the cast.
    return Encloses(X - tolerance, Y - tolerance, X + tolerance, Y + tolerance) &&
           const_cast<TAreaElement*>(this)->InsideArea(X, Y);
}

// ---------------------------------------------------------------------------------------------------------------
// TMultiAreaElement

bool TMultiAreaElement::HitTest(double X, double Y, double tolerance) const
{
    // The box test runs before the guard, so a point far away costs no walk over the parts.
    if (!Encloses(X - tolerance, Y - tolerance, X + tolerance, Y + tolerance)) return false;
    PartWalkGuard guard(this);
    if (!guard.entered()) return false;
    for (int32_t i = 0; i < Count(); ++i)
        if (const auto* part = as<TGeometry>(GetElement(i)); part && part->HitTest(X, Y, tolerance)) return true;
    return false;
}

TElement* TMultiAreaElement::FindHit(double X, double Y, double tolerance)
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return nullptr;
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* part = as<TGeometry>(GetElement(i)))
            if (TElement* hit = part->FindHit(X, Y, tolerance)) return hit;
    return nullptr;
}

// Signed part areas are added as they come, so parts with opposite winding partly cancel.
double TMultiAreaElement::GetArea()
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return 0;
    double sum = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* part = as<TPolyElement>(GetElement(i))) sum += part->GetArea();
    return sum;
}

double TMultiAreaElement::GetFixedArea()
{
    PartWalkGuard guard(this);
    if (!guard.entered()) return 0;
    double sum = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* part = as<TAreaElement>(GetElement(i))) sum += part->GetFixedArea();
    return sum;
}

// The first part decides: an empty list, a first element that is not an area, or the element
// itself gives 0.
uint8_t TMultiAreaElement::GetFixedAreaIndex()
{
    if (Count() == 0) return 0;
    auto* first = as<TAreaElement>(GetElement(0));
    if (!first || first == this) return 0;
    return first->GetFixedAreaIndex();
}

// True only when every area part shares the first part's index, and also true for an empty list.
bool TMultiAreaElement::GetSameFAI()
{
    const uint8_t index = GetFixedAreaIndex();
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* part = as<TAreaElement>(GetElement(i)); part && part != this && part->GetFixedAreaIndex() != index)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// TPolyLineAreaElement

using LineAreaOps = PartOps<TPolyLineAreaElement>;

bool TPolyLineAreaElement::GetDirection(int32_t i) const { return bits_.Get(i); }
void TPolyLineAreaElement::SetDirection(int32_t i, bool forward) { bits_.Set(i, forward); }
void TPolyLineAreaElement::InsertDirection(int32_t i, bool forward)
{
    LineAreaOps::insertDirection(*this, bits_, i, forward);
}
void TPolyLineAreaElement::ShiftDirectionsDown(int32_t i) { LineAreaOps::shiftDown(*this, bits_, i); }

void TPolyLineAreaElement::InsertPart(int32_t i, TElement* part, bool forward)
{
    Insert(i, part);
    InsertDirection(i, forward);
}

void TPolyLineAreaElement::AddPart(TElement* part, bool forward)
{
    AddAndExtend(part);
    SetDirection(Count() - 1, forward);
}

void TPolyLineAreaElement::ElementToRemove(TElement* element)
{
    if (const int32_t i = IndexOf(element); element && i >= 0) ShiftDirectionsDown(i);
    TAreaElement::ElementToRemove(element);
}
void TPolyLineAreaElement::RemoveAt(int index)
{
    if (index >= 0 && index < Count()) ShiftDirectionsDown(index);
    TAreaElement::RemoveAt(index);
}
void TPolyLineAreaElement::FreeElement(TElement* element)
{
    if (const int32_t i = IndexOf(element); element && i >= 0) ShiftDirectionsDown(i);
    TAreaElement::FreeElement(element);
}
void TPolyLineAreaElement::FreeAt(int index)
{
    if (index >= 0 && index < Count()) ShiftDirectionsDown(index);
    TAreaElement::FreeAt(index);
}
void TPolyLineAreaElement::FreeAll()
{
    TAreaElement::FreeAll();
    bits_.Reset();
}

int32_t TPolyLineAreaElement::GetCoordsCount() const { return LineAreaOps::coordsCount(*this); }
T2DCoordinate* TPolyLineAreaElement::GetCoord(int32_t i) const { return LineAreaOps::coord(*this, bits_, i); }

bool TPolyLineAreaElement::HitTest(double X, double Y, double tolerance) const
{
    return TAreaElement::HitTest(X, Y, tolerance);
}

void TPolyLineAreaElement::HandleGeometryMessage(TNebixMessage& message, bool&)
{
    LineAreaOps::insertOnMessage(*this, message);
}

// Joins the parts' coordinates into a single ring, each part read in its direction. Parts A(3
// coordinates, forward) and B(3 coordinates, backward) give A0,A1,A2,B1,B0: after the first part,
// each part's first coordinate in its reading order is skipped.
TAreaElement* TPolyLineAreaElement::ToPlainArea() const
{
    auto* area = new TAreaElement;
    int32_t s = 0;
    PartWalkGuard guard(this);
    // A feature reached again inside its own walk yields an area with no coordinates but still
    // copies the rectangle and reference point.
    for (int32_t i = 0; guard.entered() && i < Count(); ++i) {
        const auto* part = as<TPolyLineElement>(GetElement(i));
        if (!part) continue;
        const int32_t k = part->Count();
        const bool forward = GetDirection(i);
        for (int32_t j = s; j < k; ++j) {
            const auto* c = as<TCoordinate>(part->GetElement(forward ? j : k - 1 - j));
            if (c) area->NextElement(c->Clone());
        }
        s = 1;
    }
    // The new area gets a cloned rectangle and the same relative reference, so it covers the same
    // extent and position as this feature.
    area->SetRectangle(GetRectangle()->Clone());
    area->SetRelRef(GetRelRefX(), GetRelRefY());
    return area;
}

TAreaElement* TPolyLineAreaElement::ToAreaElement()
{
    // Adds the fixed-area values and converts each hole that is itself a part-built area; other
    // holes are not carried over.
    TAreaElement* area = ToPlainArea();
    area->FixedArea = GetFixedArea();
    area->FixedAreaIndex = GetFixedAreaIndex();
    if (TRectEntity* holes = GetHoles())
        for (int32_t i = 0; i < holes->Count(); ++i)
            if (auto* hole = as<TPolyLineAreaElement>(holes->GetElement(i)); hole && hole != this)
                area->AddHole(hole->ToPlainArea());
    return area;
}

bool TPolyLineAreaElement::InsideRing(double X, double Y)
{
    // Builds a temporary plain area on every call and destroys it before returning, so each point
    // test pays for a full conversion.
    TAreaElement* plain = ToAreaElement();
    const bool inside = plain->InsideRing(X, Y);
    destroy(plain);
    return inside;
}

// ---------------------------------------------------------------------------------------------------------------
// Published properties and registration

NBX_PROPERTIES(TGeometry, p)
{
    // IsDone goes through its getter and setter; stored(false) is given to it and to the other
    // computed values below.
    p.prop("IsDone", &TGeometry::GetIsDone, &TGeometry::SetIsDone).stored(false);
    p.field("Angle", &TGeometry::Angle);
    p.field("GIndex", &TGeometry::GIndex);
}
NBX_PROPERTIES(TGeometryString, p) {}
NBX_PROPERTIES(TPointString, p) {}
NBX_PROPERTIES(TTextString, p) {}
NBX_PROPERTIES(TPolyLineString, p) {}
NBX_PROPERTIES(TAreaString, p) {}
NBX_PROPERTIES(TPointElement, p) {}
NBX_PROPERTIES(TTextElement, p) { p.field("Text", &TTextElement::TextValue); }
NBX_PROPERTIES(TPolyElement, p)
{
    // These values are computed on read from the current coordinates.
    p.readOnly("CoordsCount", &TPolyElement::GetCoordsCount).stored(false);
    p.readOnly("Length", &TPolyElement::GetLength).stored(false);
    p.readOnly("LastLength", &TPolyElement::GetLastLength).stored(false);
    p.readOnly("Area", &TPolyElement::GetArea).stored(false);
    p.writeOnly("RecalculateLabelProps", &TPolyElement::SetRecalculateLabelProps).stored(false);
}
NBX_PROPERTIES(TPolyLineElement, p) {}
NBX_PROPERTIES(TMultiPolyLineElement, p)
{
    // Published through getter and setter, next to the per-part direction bits.
    p.prop("LinesOriginesHex", &TMultiPolyLineElement::GetLinesOriginesHex,
           &TMultiPolyLineElement::SetLinesOriginesHex);
}
NBX_PROPERTIES(TAreaElement, p)
{
    // Holes are published through GetHoles and SetHoles, so assigning the property frees any holes
    // entity held before.
    p.prop("Holes", &TAreaElement::GetHoles, &TAreaElement::SetHoles);
    p.field("IsHole", &TAreaElement::IsHole);
    p.readOnly("HoleOwnerArea", &TAreaElement::GetHoleOwnerArea).stored(false);
    p.readOnly("WholeArea", &TAreaElement::GetWholeArea).stored(false);
    p.readOnly("SavedArea", &TAreaElement::GetSavedArea).stored(false);
    p.readOnly("SameFAI", &TAreaElement::GetSameFAIProp).stored(false);
    p.prop("FixedArea", &TAreaElement::GetFixedAreaProp, &TAreaElement::SetFixedArea);
    p.prop("FixedAreaIndex", &TAreaElement::GetFixedAreaIndexProp, &TAreaElement::SetFixedAreaIndex);
}
NBX_PROPERTIES(TMultiAreaElement, p) {}
NBX_PROPERTIES(TPolyLineAreaElement, p)
{
    p.prop("LinesOriginesHex", &TPolyLineAreaElement::GetLinesOriginesHex,
           &TPolyLineAreaElement::SetLinesOriginesHex);
}
NBX_PROPERTIES(THolesEntity, p) { p.readOnly("OwnerArea", &THolesEntity::GetOwnerArea).stored(false); }

// Each listed class is handed to the registry once, in this order.
void registerGeometryClasses(TNebixClasses& registry)
{
    for (const ClassInfo* cls :
         {&TGeometry::staticClassInfo(), &TPointElement::staticClassInfo(), &TTextElement::staticClassInfo(),
          &TPolyElement::staticClassInfo(), &TPolyLineElement::staticClassInfo(),
          &TMultiPolyLineElement::staticClassInfo(), &TAreaElement::staticClassInfo(),
          &TMultiAreaElement::staticClassInfo(), &TPolyLineAreaElement::staticClassInfo(),
          &THolesEntity::staticClassInfo(), &TPointString::staticClassInfo(), &TTextString::staticClassInfo(),
          &TPolyLineString::staticClassInfo(), &TAreaString::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
