/*
 * Supplies plane geometry in three layers. Mathlib holds stateless double-precision helpers for
 * angles, distances, line and segment intersection and perpendicular projection. AnalInt uses them
 * to test and clip lines against an integer device rectangle, and to decide whether a point lies
 * inside a polygon given as an entity of 2D coordinates. TOrezavacPloch clips an integer ring
 * against a device rectangle one side at a time, moving points between an input ring and an output
 * buffer that NextPass swaps between passes. Once its failed flag is set, every later step does
 * nothing and GetResult returns nothing; callers construct it, then call Execute before GetResult.
 */
#include "framework/PlaneGeometry.h"

#include <cmath>
#include <new>
#include <numbers>
#include <utility>

#include "framework/Elements.h"
#include "framework/Rectangles.h"
#include "platform/errors.h"

namespace lhp {

namespace {

constexpr double kPi = std::numbers::pi;

// Every range failure in this file goes through here, so all of them share one exception type and
// message.
[[noreturn]] void raiseRange() { throw ERangeError("Range check error"); }

// Rounds halves to even into 32 bits; NaN, an infinity or a value out of range raises the range error.
int32_t round32(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseRange();
    return static_cast<int32_t>(r);
}

// True when v lies in the closed interval between a and b in either order, e.g. between(1, 2, 0)
// is true; a NaN anywhere gives false.
bool between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Mathlib

double Mathlib::VectorAngle(double A, double B)
{
    // Gives the direction of (A, B) in radians within (0, 2π]. The atan of the slope is shifted by
    // π for A < 0 and by 2π otherwise, then one turn is taken off if it passed 2π. Example A = -1,
    // B = 1: atan(-1) = -π/4, plus π gives 3π/4. A = 0 is handled apart so nothing is divided by
    // zero.
    double t;
    if (A != 0)
        t = std::atan(B / A);
    else if (B == 0)
        t = 0;
    else
        t = B > 0 ? kPi / 2 : -kPi / 2;
    t += A < 0 ? kPi : 2 * kPi;
    if (t > 2 * kPi) t -= 2 * kPi;
    return t;
}

double Mathlib::PointDistance(double X1, double Y1, double X2, double Y2)
{
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    return std::sqrt(dx * dx + dy * dy);
}

bool Mathlib::PointsNear(double X1, double Y1, double X2, double Y2, double Tolerance)
{
    // Asked as "within", so that a NaN anywhere is never near.
    if (!(std::fabs(X1 - X2) <= Tolerance)) return false;
    if (!(std::fabs(Y1 - Y2) <= Tolerance)) return false;
    // The per-axis checks reject far points before the square root is taken. The final test makes
    // the tolerance a circle: (0,0) and (1,1) with Tolerance 1 pass both axis checks but are not
    // near, since their distance is about 1.414.
    return PointDistance(X1, Y1, X2, Y2) <= Tolerance;
}

void Mathlib::PointAlongSegment(double X1, double Y1, double X2, double Y2, double Distance, double Grid, double& X,
                                double& Y)
{
    // Moves Distance from the first point toward the second. A zero-length segment, or a Distance
    // that reaches or passes the length, yields the second point. Example: (0,0) to (3,4) has d =
    // 5, and Distance 2 gives (1.2, 1.6).
    const double d = PointDistance(X1, Y1, X2, Y2);
    if (d > 0 && Distance < d) {
        X = X1 + (X2 - X1) * Distance / d;
        Y = Y1 + (Y2 - Y1) * Distance / d;
    } else {
        X = X2;
        Y = Y2;
    }
    // With a non-zero Grid both results snap to the nearest multiple of Grid. Example with Grid
    // 0.5: 1.2 becomes 1.0 (2.4 rounds to 2) and 1.6 becomes 1.5 (3.2 rounds to 3).
    if (Grid != 0) {
        // Stays in double: a huge or NaN value passes through instead of overflowing an integer.
        X = Grid * std::nearbyint(X / Grid);
        Y = Grid * std::nearbyint(Y / Grid);
    }
}

// Intersects two lines written as x = K·y + Q, the form IntersectSegments builds, so V is the y of
// the crossing and U its x. From K1·V + Q1 = K2·V + Q2 follows V = (Q2 − Q1)/(K1 − K2) and U =
// K1·V + Q1 = (K1·Q2 − K2·Q1)/(K1 − K2).
void Mathlib::IntersectLines(double K1, double Q1, double K2, double Q2, double& U, double& V, bool& Parallel)
{
    const double dK = K1 - K2;
    // A slope difference above 1e17 comes from at least one huge K. It is reported as parallel,
    // with both results zeroed.
    if (std::fabs(dK) > 1e17) {
        U = 0;
        V = 0;
        Parallel = true;
    } else if (1e20 * std::fabs(dK) > std::fabs(Q2 - Q1) && 1e20 * std::fabs(dK) > std::fabs(K1 * Q2 - K2 * Q1)) {
        V = (Q2 - Q1) / dK;
        U = (K1 * Q2 - K2 * Q1) / dK;
        Parallel = false;
    } else {
        Parallel = true;
    }
}

// Finds where the lines through segments 1-2 and 3-4 meet, and whether that point lies within each
// segment's range. Example: (0,0)-(2,2) and (0,2)-(2,0) give K1 = 1, Q1 = 0, K2 = -1, Q2 = 2, so V
// = 1 and U = 1: the point (1,1), which lies on both.
void Mathlib::IntersectSegments(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                                double Y4, double& X, double& Y, bool& Parallel, bool& OnFirst, bool& OnSecond)
{
    OnFirst = false;
    OnSecond = false;
    // All coordinates are shifted so the first point is the origin, which keeps the differences
    // and the K·y + Q products small. The shift is added back to X and Y at the end.
    const double sx = X1;
    const double sy = Y1;
    X1 -= sx, X2 -= sx, X3 -= sx, X4 -= sx;
    Y1 -= sy, Y2 -= sy, Y3 -= sy, Y4 -= sy;
    // A segment counts as horizontal when its y-extent is 1e-20 or less, or NaN. It then has no x
    // = K·y + Q form, and its own y fixes the crossing instead.
    const bool flat1 = !(std::fabs(Y2 - Y1) > 1e-20);
    const bool flat2 = !(std::fabs(Y4 - Y3) > 1e-20);
    double K1 = 0, Q1 = 0, K2 = 0, Q2 = 0;
    if (!flat1) {
        K1 = (X2 - X1) / (Y2 - Y1);
        Q1 = X1 - K1 * Y1;
    }
    if (!flat2) {
        K2 = (X4 - X3) / (Y4 - Y3);
        Q2 = X3 - K2 * Y3;
    }
    if (flat1 && flat2) {
        Parallel = true;
    } else {
        // With one horizontal segment, the crossing lies at its y, and the other segment's line
        // gives x.
        if (flat1) {
            Y = Y1;
            X = K2 * Y + Q2;
            Parallel = false;
        } else if (flat2) {
            Y = Y3;
            X = K1 * Y + Q1;
            Parallel = false;
        } else {
            IntersectLines(K1, Q1, K2, Q2, X, Y, Parallel);
        }
        if (!Parallel) {
            // The range test uses x for a horizontal segment and y otherwise. For a horizontal
            // segment y cannot place a point along it, and for a vertical one x does not vary.
            OnFirst = flat1 ? between(X, X1, X2) : between(Y, Y1, Y2);
            OnSecond = flat2 ? between(X, X3, X4) : between(Y, Y3, Y4);
        }
    }
    X += sx;
    Y += sy;
}

// A box test with a 1e-4 slack on every side. Each coordinate pair is ordered first, so the
// endpoints may come in either order.
bool Mathlib::InSegmentBox(double X, double Y, double X1, double Y1, double X2, double Y2)
{
    SortPair(X1, X2);
    SortPair(Y1, Y2);
    const auto passes = [](double v, double low, double high) {
        return (v > low || std::fabs(v - low) < 1e-4) && (v < high || std::fabs(v - high) < 1e-4);
    };
    return passes(X, X1, X2) && passes(Y, Y1, Y2);
}

bool Mathlib::PointOnSegment(double X, double Y, double X1, double Y1, double X2, double Y2)
{
    // After the box test, measures how far Y is from the line at X, within 1e-9. A segment whose
    // x-extent is below 1e-9 is treated as vertical, and only X is compared.
    if (!InSegmentBox(X, Y, X1, Y1, X2, Y2)) return false;
    const double dx = X2 - X1;
    if (std::fabs(dx) < 1e-9) return std::fabs(X - X1) < 1e-9;
    return std::fabs((Y - Y1) - (Y2 - Y1) * (X - X1) / dx) < 1e-9;
}

// Gives the foot of the perpendicular from P to the infinite line through the two points.
// Axis-parallel lines are handled apart because k or m = -1/k would be infinite. Example: line
// (0,0)-(2,2) and P = (2,0) give k = 1 and m = -1, so FX = (0 - 0 - 2 - 0)/(-2) = 1 and FY = (0 -
// 2 - 0 + 0)/(-2) = 1.
void Mathlib::PerpendicularFoot(double X1, double Y1, double X2, double Y2, double PX, double PY, double& FX,
                                double& FY)
{
    if (std::fabs(X2 - X1) < 1e-9) {
        FX = X1;
        FY = PY;
    } else if (std::fabs(Y2 - Y1) < 1e-9) {
        FX = PX;
        FY = Y1;
    } else {
        const double k = (Y2 - Y1) / (X2 - X1);
        const double m = -1 / k;
        FX = (Y1 - PY + m * PX - k * X1) / (m - k);
        FY = (X1 - PX - k * PY + m * Y1) / (m - k);
    }
}

void Mathlib::ProjectOntoSegment(double PX, double PY, double X1, double Y1, double X2, double Y2, bool& OnSegment,
                                 double& FX, double& FY, double& Distance)
{
    PerpendicularFoot(X1, Y1, X2, Y2, PX, PY, FX, FY);
    // OnSegment uses the box test, so a foot up to 1e-4 past an end still counts. Distance is
    // measured to the foot even when the foot falls off the segment.
    OnSegment = InSegmentBox(FX, FY, X1, Y1, X2, Y2);
    Distance = PointDistance(PX, PY, FX, FY);
}

void Mathlib::SwapDouble(double& a, double& b) { std::swap(a, b); }

void Mathlib::SortPair(double& a, double& b)
{
    if (a > b) std::swap(a, b);
}

// ---------------------------------------------------------------------------------------------------------------
// AnalInt

void AnalInt::SortPair(double& a, double& b) { Mathlib::SortPair(a, b); }

// Cohen–Sutherland outcode with device y growing downward. Bit 1 is left of Left, 2 right of
// Right, 4 below Bottom (y > Bottom) and 8 above Top; 0 means inside, edges included.
void AnalInt::RectOutcode(const TDeviceRect& rect, int32_t x, int32_t y, int32_t& code)
{
    code = x < rect.Left ? 1 : (x > rect.Right ? 2 : 0);
    if (y > rect.Bottom)
        code |= 4;
    else if (y < rect.Top)
        code |= 8;
}

void AnalInt::ClassifyLine(const TDeviceRect& rect, double x1, double y1, double x2, double y2, bool& Inside,
                           bool& Partial)
{
    int32_t c1 = 0, c2 = 0;
    // Endpoints are rounded to integers first, so a coordinate that does not fit 32 bits raises
    // the range error.
    RectOutcode(rect, round32(x1), round32(y1), c1);
    RectOutcode(rect, round32(x2), round32(y2), c2);
    Inside = c1 == 0 && c2 == 0;
    // Partial means only that the two ends are not outside the same side. A line cutting past a
    // corner can therefore be Partial and still miss the rectangle.
    Partial = !Inside && (c1 & c2) == 0;
}

void AnalInt::ClipLineToRect(const TDeviceRect& rect, double x1, double y1, double x2, double y2, int32_t& X1,
                             int32_t& Y1, int32_t& X2, int32_t& Y2, bool& Visible)
{
    // Cohen–Sutherland clipping. Each round moves an outside endpoint onto the rectangle side its
    // outcode names. Rounds continue until both ends are inside (visible), or both share an
    // outside bit (rejected).
    Visible = false;
    // In exact arithmetic each end moves at most twice; the cap ends a floating-point oscillation at a corner.
    constexpr int kMaxMoves = 8;
    for (int moves = 0;; ++moves) {
        int32_t c1 = 0, c2 = 0;
        RectOutcode(rect, round32(x1), round32(y1), c1);
        RectOutcode(rect, round32(x2), round32(y2), c2);
        if (c1 == 0 && c2 == 0) {
            Visible = true;
            break;
        }
        if ((c1 & c2) != 0 || moves >= kMaxMoves) break;
        // The point being moved must be outside; swapping keeps that true, which means the two
        // output ends may come back in the other order.
        if (c1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(c1, c2);
        }
        const double dx = x2 - x1;
        // A vertical line cannot be outside only on the left or right here. Both ends would share
        // that bit and be rejected above, so only the top and bottom cases need handling.
        if (dx != 0) {
            const double m = (y2 - y1) / dx;
            if (c1 & 1) {
                // Example: with Left 0, the line (-5,5)-(5,10) has m = 0.5, so y1 becomes 5 +
                // 0.5·5 = 7.5 and x1 becomes 0.
                y1 += m * (rect.Left - x1);
                x1 = rect.Left;
            } else if (c1 & 2) {
                y1 += m * (rect.Right - x1);
                x1 = rect.Right;
            } else if (c1 & 4) {
                x1 += (rect.Bottom - y1) / m;
                y1 = rect.Bottom;
            } else if (c1 & 8) {
                x1 += (rect.Top - y1) / m;
                y1 = rect.Top;
            }
        } else if (c1 & 4) {
            y1 = rect.Bottom;
        } else if (c1 & 8) {
            y1 = rect.Top;
        }
    }
    // Results are rounded even when Visible is false, so they then hold the last partly moved
    // coordinates.
    X1 = round32(x1);
    Y1 = round32(y1);
    X2 = round32(x2);
    Y2 = round32(y2);
}

// Casts a ray from (PX, PY) toward +x along y = PY and counts how often it crosses the polygon's
// edges; an odd count means inside. The polygon closes from the last vertex back to the first.
bool AnalInt::PointInArea(const TEntity& area, double PX, double PY)
{
    const int32_t n = area.Count();
    // Fewer than three vertices, any NaN, and a point on an edge all answer false.
    if (n < 3) return false;
    std::vector<TRealPoint> v(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Elements that are not T2DCoordinate leave their slot default-constructed.
        if (const auto* c = as<T2DCoordinate>(area.GetElement(i))) v[static_cast<std::size_t>(i)] = {c->GetX(), c->GetY()};
    }
    if (std::isnan(PX) || std::isnan(PY)) return false;
    for (const TRealPoint& p : v)
        if (std::isnan(p.X) || std::isnan(p.Y)) return false;

    int crossings = 0;
    // When the first vertex lies on the ray, the approach to it comes at the end of the loop. The
    // crossing there is therefore settled after the loop, from startLeave and lastOff.
    const bool startOnRay = v[0].Y == PY && PX <= v[0].X;
    bool onLine = startOnRay;
    bool approachAbove = true;
    bool leaveSeen = false;
    // Both start on the ray's line, so a ring that never leaves it adds no crossing at V0.
    double startLeave = PY;
    double lastOff = PY;
    for (int32_t i = 0; i < n; ++i) {
        const TRealPoint a = v[static_cast<std::size_t>(i)];
        const TRealPoint b = v[static_cast<std::size_t>((i + 1) % n)];
        if (Mathlib::PointOnSegment(PX, PY, a.X, a.Y, b.X, b.Y)) return false;
        bool hit = false;
        bool onEdge = false;
        // An edge wholly left of the point, or wholly above or below the ray's line, cannot cross
        // the ray. Such an edge also ends any run of vertices lying on that line.
        if ((a.X < PX && b.X < PX) || (a.Y > PY && b.Y > PY) || (a.Y < PY && b.Y < PY)) {
            onLine = false;
        } else {
            double x = 0, y = 0;
            bool parallel = false, onRay = false;
            // The ray is a segment reaching x = 1e20. OnFirst tells whether the crossing is right
            // of the point, and OnSecond whether it lies within the edge.
            Mathlib::IntersectSegments(PX, PY, 1e20, PY, a.X, a.Y, b.X, b.Y, x, y, parallel, onRay, onEdge);
            hit = onRay;
            // An edge ending on the ray's line does not count, but the side it came from is kept.
            // The edge that then leaves the line counts only if it leaves to the other side: a
            // touched vertex adds nothing and one passed through adds one. With PY = 0, edges
            // (1,1)-(2,0)-(3,1) add none, while (1,1)-(2,0)-(3,-1) add one.
            if (b.Y == PY) {
                hit = false;
                if (!onLine) {
                    approachAbove = a.Y > PY;
                    onLine = true;
                }
            } else if (onLine) {
                onLine = false;
                if (startOnRay && !leaveSeen) {
                    leaveSeen = true;
                    startLeave = b.Y;
                    hit = false;
                }
                if ((approachAbove && b.Y > PY) || (!approachAbove && b.Y < PY)) hit = false;
            }
        }
        if (hit && onEdge) ++crossings;
        if (startOnRay && b.Y != PY) lastOff = b.Y;
    }
    // Settles the first vertex: it adds one crossing when the ring leaves it on one side and last
    // came from the other.
    if (startOnRay && ((startLeave > PY && lastOff < PY) || (startLeave < PY && lastOff > PY))) ++crossings;
    // Example: for the square (1,-1),(3,-1),(3,1),(1,1) and P = (2,0), only the edge (3,-1)-(3,1)
    // crosses to the right. The count is 1, so the point is inside.
    return crossings % 2 == 1;
}

// ---------------------------------------------------------------------------------------------------------------
// TOrezavacPloch

namespace {

// a + (t - s) * (b - a) / (e - s), the other coordinate of the crossing of an edge from s to e (s != e) at t,
// rounded half to even in integers. |t - s| <= |e - s|, so the result lies between a and b and fits 32 bits.
int32_t crossing(int32_t s, int32_t e, int32_t t, int32_t a, int32_t b)
{
    __int128 num = static_cast<__int128>(static_cast<int64_t>(t) - s) * (static_cast<int64_t>(b) - a);
    __int128 den = static_cast<int64_t>(e) - s;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Floor division, then half-to-even rounding of q + a. Example s=0, e=10, t=5, a=0, b=3: num
    // is 15 and den 10, so q is 1 and r is 5, an exact half; whole is 1, which is odd, giving 2.
    // The reverse edge s=10, e=0, a=3, b=0 gives num -15 and den 10, so q is -2 and r is 5; whole
    // is 1, also giving 2.
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {  // floor division
        q -= 1;
        r += den;
    }
    // Halves go to the even whole coordinate, not to the even offset, so both directions of an edge agree.
    __int128 whole = q + a;
    if (2 * r > den || (2 * r == den && (whole & 1) != 0)) whole += 1;
    return static_cast<int32_t>(whole);
}

} // namespace

// Takes the ring by value and flags each side of the rectangle that some point lies beyond;
// Execute runs passes only for flagged sides. More than MaxPoints points raise the range error.
TOrezavacPloch::TOrezavacPloch(const TDeviceRect& rect, std::vector<TDevicePoint> ring) : rect_(rect)
{
    if (ring.size() > MaxPoints) raiseRange();
    in_ = std::move(ring);
    // The reported byte size counts 8 per point.
    inBytes_ = static_cast<int64_t>(in_.size()) * 8;
    for (const TDevicePoint& p : in_) {
        left_ = left_ || p.X < rect_.Left;
        top_ = top_ || p.Y < rect_.Top;
        right_ = right_ || p.X > rect_.Right;
        bottom_ = bottom_ || p.Y > rect_.Bottom;
    }
}

// Makes the previous pass's output the next input, then reserves room for twice that many points.
// Within a pass, each input point yields at most two output points.
void TOrezavacPloch::NextPass()
{
    if (failed_) return;
    if (passOutput_) {
        in_ = std::move(out_);
        // From here on the byte size follows the reserved capacity, which is twice the previous
        // input count, not the number of points kept.
        inBytes_ = static_cast<int64_t>(outCapacity_) * 8;
    }
    out_ = {};
    outCapacity_ = 2 * in_.size();
    passOutput_ = true;
    try {
        out_.reserve(outCapacity_);
    } catch (const std::bad_alloc&) {
        failed_ = true;
        in_ = {};
        outCapacity_ = 0;
    }
}

void TOrezavacPloch::AddPoint(TDevicePoint p)
{
    if (failed_) return;
    // Going past the reserved capacity also ends the clip as failed, and frees both buffers.
    if (out_.size() >= outCapacity_) {
        failed_ = true;
        in_ = {};
        out_ = {};
        return;
    }
    out_.push_back(p);
}

void TOrezavacPloch::CloseRing()
{
    if (failed_) return;
    // Closes the ring by repeating its first point, when it has more than two points and is not
    // closed already.
    if (out_.size() > 2 && !(out_.back() == out_.front())) AddPoint(out_.front());
}

template <class Inside, class Cross> void TOrezavacPloch::pass(Inside inside, Cross cross)
{
    // A Sutherland–Hodgman pass over one side. Starting from the last point covers the ring's
    // closing edge. Entering or leaving the kept half-plane emits the crossing point, and each
    // kept point follows any crossing that leads into it.
    if (failed_ || in_.empty()) return;
    TDevicePoint prev = in_.back();
    bool prevIn = inside(prev);
    for (const TDevicePoint cur : in_) {
        const bool curIn = inside(cur);
        if (curIn != prevIn) AddPoint(cross(prev, cur));
        if (curIn) AddPoint(cur);
        prev = cur;
        prevIn = curIn;
    }
}

void TOrezavacPloch::ClipLeft()
{
    const int32_t edge = rect_.Left;
    pass([edge](TDevicePoint p) { return p.X >= edge; },
         [edge](TDevicePoint p, TDevicePoint c) { return TDevicePoint{edge, crossing(p.X, c.X, edge, p.Y, c.Y)}; });
}

void TOrezavacPloch::ClipTop()
{
    const int32_t edge = rect_.Top;
    pass([edge](TDevicePoint p) { return p.Y >= edge; },
         [edge](TDevicePoint p, TDevicePoint c) { return TDevicePoint{crossing(p.Y, c.Y, edge, p.X, c.X), edge}; });
}

void TOrezavacPloch::ClipRight()
{
    const int32_t edge = rect_.Right;
    pass([edge](TDevicePoint p) { return p.X <= edge; },
         [edge](TDevicePoint p, TDevicePoint c) { return TDevicePoint{edge, crossing(p.X, c.X, edge, p.Y, c.Y)}; });
}

void TOrezavacPloch::ClipBottom()
{
    // The pass runs only when some point lies below Bottom, so Bottom + 1 still fits.
    const int32_t edge = rect_.Bottom;
    pass([edge](TDevicePoint p) { return p.Y <= edge; },
         [edge](TDevicePoint p, TDevicePoint c) {
             return TDevicePoint{crossing(p.Y, c.Y, edge, p.X, c.X), edge + 1};
         });
}

void TOrezavacPloch::Execute()
{
    if (failed_) return;
    // The first NextPass sets up the output buffer for the constructor's ring. After each pass,
    // CloseRing finishes the output and NextPass makes it the next input. The sides run left, top,
    // right, bottom, each working on the previous one's result.
    NextPass();
    using Pass = void (TOrezavacPloch::*)();
    const std::pair<bool, Pass> passes[] = {{left_, &TOrezavacPloch::ClipLeft},
                                            {top_, &TOrezavacPloch::ClipTop},
                                            {right_, &TOrezavacPloch::ClipRight},
                                            {bottom_, &TOrezavacPloch::ClipBottom}};
    for (const auto& [flag, run] : passes) {
        // Stops once the clip has failed or a pass left no points, e.g. when the ring lies wholly
        // outside one side.
        if (failed_ || in_.empty()) break;
        if (!flag) continue;
        (this->*run)();
        CloseRing();
        NextPass();
    }
    // The result lives in in_; the now empty output buffer is released.
    out_ = {};
    outCapacity_ = 0;
}

// On failure all three outputs are empty or zero; otherwise the points are copied out.
void TOrezavacPloch::GetResult(std::vector<TDevicePoint>& points, int32_t& count, int64_t& byteSize) const
{
    if (failed_) {
        points.clear();
        count = 0;
        byteSize = 0;
        return;
    }
    points = in_;
    count = static_cast<int32_t>(in_.size());
    byteSize = inBytes_;
}

} // namespace lhp
