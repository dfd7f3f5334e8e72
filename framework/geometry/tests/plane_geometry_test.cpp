/*
 * Pins down the plane-geometry helpers: Mathlib's angles, distances, projections and segment
 * intersections, AnalInt's rectangle outcodes, line clipping and point-in-area test, and the
 * TOrezavacPloch ring clipper. PlaneRing turns a vector of points into an entity of 2-D
 * coordinates, so PointInArea and the plain evenOddInside reference can be given the same ring.
 * clipRing runs the clipper's construct, Execute, GetResult sequence. The random tests compare
 * PointInArea with the reference only at points kept off vertex levels and edges, and check that
 * clipped rings stay in the rectangle and keep their inner vertices in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "framework/PlaneGeometry.h"
#include "framework/Rectangles.h"
#include "platform/errors.h"

using namespace lhp;

namespace {

constexpr double kPiG = std::numbers::pi;
// NaN and infinity drive the cases that check each routine gives a defined answer on non-finite
// input.
constexpr double kNaNG = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfG = std::numeric_limits<double>::infinity();

// A ring of 2-D coordinates owned by an entity, as an area lists its vertices.
struct PlaneRing {
    TEntity entity;
    explicit PlaneRing(const std::vector<TRealPoint>& points)
    {
        for (const TRealPoint& p : points) {
            // Each point becomes a new T2DCoordinate handed to the entity with NextElement, in the
            // vector's order.
            auto* c = new T2DCoordinate;
            c->SetX(p.X);
            c->SetY(p.Y);
            entity.NextElement(c);
        }
    }
};

// The textbook even-odd count, for points away from the boundary and from vertex levels.
bool evenOddInside(const std::vector<TRealPoint>& ring, double x, double y)
{
    bool inside = false;
    // j starts at the last index, so the first edge examined is the closing edge from the last
    // vertex back to the first.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const TRealPoint a = ring[i], b = ring[j];
        // An edge counts when exactly one end is strictly above y; that makes b.Y - a.Y nonzero,
        // so the division is defined. Unit square at (0.5, 0.5): only the edges on x = 0 and x = 1
        // straddle, and only the crossing at x = 1 lies right of the point, so the result is
        // inside.
        if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
    }
    return inside;
}

// bytes, when given, receives the size GetResult reports; the ring tests compare it with 8 bytes
// per point.
std::vector<TDevicePoint> clipRing(const TDeviceRect& rect, std::vector<TDevicePoint> ring, int64_t* bytes = nullptr)
{
    TOrezavacPloch clipper(rect, std::move(ring));
    clipper.Execute();
    std::vector<TDevicePoint> out;
    int32_t count = 0;
    int64_t size = 0;
    clipper.GetResult(out, count, size);
    // The reported point count must match the points actually returned.
    EXPECT_EQ(count, static_cast<int32_t>(out.size()));
    if (bytes) *bytes = size;
    return out;
}

} // namespace

TEST(Mathlib, VectorAngleRunsFromAboveZeroToTwoPi)
{
    struct Case {
        double a, b, angle;
    };
    // Angles run counterclockwise in (0, 2π]: direction (1, 0) and the zero vector both give 2π
    // rather than 0, and (1, -1) gives 7π/4.
    const Case cases[] = {{1, 0, 2 * kPiG},      {0, 0, 2 * kPiG},      {0, 1, kPiG / 2},
                          {-1, 0, kPiG},         {1, -1, 7 * kPiG / 4}, {0, -1, 3 * kPiG / 2},
                          {-1, -1, 5 * kPiG / 4}, {1, 1, kPiG / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_DOUBLE_EQ(Mathlib::VectorAngle(c.a, c.b), c.angle);
    }
    // A NaN component propagates into the angle.
    EXPECT_TRUE(std::isnan(Mathlib::VectorAngle(kNaNG, 1)));
}

TEST(Mathlib, DistancesNearnessAndPointsAlongSegments)
{
    EXPECT_DOUBLE_EQ(Mathlib::PointDistance(0, 0, 3, 4), 5);
    EXPECT_TRUE(Mathlib::PointsNear(0, 0, 3, 4, 5));  // exactly the tolerance apart
    // Points 5 apart are near at tolerance 5 but not at 4.999, so the comparison includes
    // equality.
    EXPECT_FALSE(Mathlib::PointsNear(0, 0, 3, 4, 4.999));
    EXPECT_FALSE(Mathlib::PointsNear(0, 0, 0.9, 0.9, 1));  // within the box, not the circle
    EXPECT_FALSE(Mathlib::PointsNear(kNaNG, 0, 0, 0, 1));

    // Outputs start at -7 so a call that left them unwritten would show.
    double x = -7, y = -7;
    // A distance of 10 along a segment 5 long yields the segment's end (3, 4).
    Mathlib::PointAlongSegment(0, 0, 3, 4, 10, 0, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    Mathlib::PointAlongSegment(0, 0, 3, 4, 2.5, 1, x, y);  // (1.5, 2) snapped, halves to even
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    Mathlib::PointAlongSegment(0, 0, 0, 0, 1, 0, x, y);  // a zero-length segment answers its end
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Snapping stays in double: values far beyond any integer type pass through.
    Mathlib::PointAlongSegment(0, 0, 1e150, -1e150, 1e151, 0.5, x, y);
    EXPECT_EQ(x, 1e150);
    EXPECT_EQ(y, -1e150);
    // With 1e-300 as the sixth argument the x result comes out infinite rather than at the
    // segment's end.
    Mathlib::PointAlongSegment(0, 0, 1e150, 0, 1e151, 1e-300, x, y);
    EXPECT_TRUE(std::isinf(x));
    Mathlib::PointAlongSegment(kNaNG, 0, 1, 1, 0.5, 1, x, y);  // no distance: the second point
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(Mathlib, SegmentIntersections)
{
    double x = 0, y = 0;
    bool parallel = false, onFirst = false, onSecond = false;
    // The diagonals of the square (0,0)-(2,2) cross at (1, 1), which lies on both segments.
    Mathlib::IntersectSegments(0, 0, 2, 2, 0, 2, 2, 0, x, y, parallel, onFirst, onSecond);
    EXPECT_FALSE(parallel);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_TRUE(onFirst);
    EXPECT_TRUE(onSecond);

    // Horizontal segments at y = 0 and y = 1 are parallel, and both on-segment flags come back
    // false.
    Mathlib::IntersectSegments(0, 0, 5, 0, 0, 1, 5, 1, x, y, parallel, onFirst, onSecond);
    EXPECT_TRUE(parallel);
    EXPECT_FALSE(onFirst);
    EXPECT_FALSE(onSecond);

    // A horizontal first segment against a vertical second one, crossing beyond the first's end.
    Mathlib::IntersectSegments(10, 5, 12, 5, 15, 0, 15, 10, x, y, parallel, onFirst, onSecond);
    EXPECT_FALSE(parallel);
    EXPECT_DOUBLE_EQ(x, 15);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_FALSE(onFirst);
    EXPECT_TRUE(onSecond);

    // Collinear non-horizontal segments count as parallel; U and V stay as they were.
    double u = 42, v = 43;
    Mathlib::IntersectLines(1, 0, 1, 0, u, v, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(u, 42);
    EXPECT_EQ(v, 43);
    // A huge first argument still reports parallel, but here u is written as 0.
    Mathlib::IntersectLines(1e18, 0, 0, 0, u, v, parallel);
    EXPECT_TRUE(parallel);
    EXPECT_EQ(u, 0);
    Mathlib::IntersectSegments(kNaNG, 0, 1, 1, 0, 1, 1, 0, x, y, parallel, onFirst, onSecond);
    // A NaN coordinate must not report a point lying on both segments.
    EXPECT_FALSE(onFirst && onSecond);
}

TEST(Mathlib, PointOnSegmentBoxFirstThenLine)
{
    // A point 0.00005 above the diagonal passes the bounding-box test but fails PointOnSegment, so
    // the line test after the box is tighter than that.
    EXPECT_TRUE(Mathlib::InSegmentBox(1, 1.00005, 0, 0, 2, 2));
    EXPECT_FALSE(Mathlib::PointOnSegment(1, 1.00005, 0, 0, 2, 2));
    EXPECT_TRUE(Mathlib::PointOnSegment(1, 1, 0, 0, 2, 2));
    EXPECT_TRUE(Mathlib::PointOnSegment(0, 1, 0, 0, 0, 2));   // vertical
    EXPECT_FALSE(Mathlib::PointOnSegment(0, 3, 0, 0, 0, 2));  // beyond the end
    EXPECT_TRUE(Mathlib::PointOnSegment(0, 0, 0, 0, 0, 0));   // a zero-length segment at the point

    double fx = 0, fy = 0, d = 0;
    bool on = false;
    // Projecting (1, 1) onto (0,0)-(2,0) gives the foot (1, 0) at distance 1, inside the segment.
    Mathlib::ProjectOntoSegment(1, 1, 0, 0, 2, 0, on, fx, fy, d);
    EXPECT_TRUE(on);
    EXPECT_DOUBLE_EQ(fx, 1);
    EXPECT_DOUBLE_EQ(fy, 0);
    EXPECT_DOUBLE_EQ(d, 1);
    // The foot from (2, 0) onto the line through (0, 0) and (2, 2) is (1, 1); NEAR allows
    // rounding.
    Mathlib::PerpendicularFoot(0, 0, 2, 2, 2, 0, fx, fy);
    EXPECT_NEAR(fx, 1, 1e-12);
    EXPECT_NEAR(fy, 1, 1e-12);
}

TEST(AnalInt, OutcodesAndClassification)
{
    const TDeviceRect r{0, 0, 10, 10};
    int32_t code = 0;
    // The opposite corners (-1, 11) and (11, -1) get codes 5 and 10, which share no bit.
    AnalInt::RectOutcode(r, -1, 11, code);
    EXPECT_EQ(code, 5);
    AnalInt::RectOutcode(r, 11, -1, code);
    EXPECT_EQ(code, 10);

    struct Case {
        double x1, y1, x2, y2;
        bool inside, partial;
    };
    // Both ends inside gives inside; one end out, or a line through both sides, gives partial;
    // both ends left of x = 0 gives neither, whatever their y span.
    const Case cases[] = {{1, 1, 9, 9, true, false},
                          {-5, 5, 5, 5, false, true},
                          {-5, -5, -1, 20, false, false},
                          {-5, 5, 15, 5, false, true}};
    for (const Case& c : cases) {
        bool inside = false, partial = false;
        AnalInt::ClassifyLine(r, c.x1, c.y1, c.x2, c.y2, inside, partial);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(partial, c.partial);
    }
}

TEST(AnalInt, ClipLineToRect)
{
    const TDeviceRect r{0, 0, 10, 10};
    struct Case {
        double x1, y1, x2, y2;
        bool visible;
        int32_t X1, Y1, X2, Y2;  // compared only when visible
    };
    const Case cases[] = {
        {2, 2, 8, 8, true, 2, 2, 8, 8},        // inside: unchanged
        {-10, 5, 5, 5, true, 0, 5, 5, 5},      // partial, outside end first
        {5, 5, -10, 5, true, 0, 5, 5, 5},      // partial from the other end: the ends come swapped
        {-10, -10, -1, 20, false, 0, 0, 0, 0}, // outside
        {5, -20, 5, 30, true, 5, 0, 5, 10},    // vertical through both edges
        {-5, 5, 5, -5, true, 0, 0, 0, 0},      // grazing the corner
        {-10, 5, 20, 5, true, 0, 5, 10, 5},    // through both sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        // Outputs start at -1 and visible at the opposite of the expectation, so an unwritten
        // result fails.
        int32_t X1 = -1, Y1 = -1, X2 = -1, Y2 = -1;
        bool visible = !c.visible;
        AnalInt::ClipLineToRect(r, c.x1, c.y1, c.x2, c.y2, X1, Y1, X2, Y2, visible);
        EXPECT_EQ(visible, c.visible);
        if (!c.visible) continue;
        // Either orientation of the result is a correct piece of the line.
        const bool same = X1 == c.X1 && Y1 == c.Y1 && X2 == c.X2 && Y2 == c.Y2;
        const bool swapped = X1 == c.X2 && Y1 == c.Y2 && X2 == c.X1 && Y2 == c.Y1;
        EXPECT_TRUE(same || swapped) << X1 << "," << Y1 << " - " << X2 << "," << Y2;
    }

    // NaN, the infinities, and values just outside int32 (2147483648 and -2147483649) or far
    // beyond it each raise ERangeError from either endpoint and from ClassifyLine.
    const double bad[] = {kNaNG, kInfG, -kInfG, 1e12, 2147483648.0, -2147483649.0};
    for (double b : bad) {
        int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool visible = false;
        EXPECT_THROW(AnalInt::ClipLineToRect(r, b, 5, 5, 5, X1, Y1, X2, Y2, visible), ERangeError) << b;
        EXPECT_THROW(AnalInt::ClipLineToRect(r, 5, 5, 5, b, X1, Y1, X2, Y2, visible), ERangeError) << b;
        bool inside = false, partial = false;
        EXPECT_THROW(AnalInt::ClassifyLine(r, 5, b, 5, 5, inside, partial), ERangeError) << b;
    }
}

TEST(AnalInt, PointInAreaOnTheUnitSquare)
{
    PlaneRing square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    struct Case {
        double x, y;
        bool inside;
    };
    // Points on the square's edges and corners come out outside, as do NaN and infinite
    // coordinates.
    const Case cases[] = {{0.5, 0.5, true}, {0.5, 0, false},  {1, 0.5, false},  {1, 1, false},
                          {0, 0, false},    {-1, 1, false},   {-1, 0, false},   {2, 0.5, false},
                          {0.5, 1.5, false}, {kNaNG, 0.5, false}, {0.5, kInfG, false}};
    for (const Case& c : cases) EXPECT_EQ(AnalInt::PointInArea(square.entity, c.x, c.y), c.inside) << c.x << "," << c.y;
    // Left of the square at the height of its inside: the ray crosses twice.
    EXPECT_FALSE(AnalInt::PointInArea(square.entity, -1, 0.5));

    // A two-point ring, a ring with all points on one line, and a ring with a NaN vertex enclose
    // nothing.
    PlaneRing two({{0, 0}, {1, 1}});
    EXPECT_FALSE(AnalInt::PointInArea(two.entity, 0.5, 0.2));
    PlaneRing flat({{0, 0}, {5, 0}, {10, 0}});
    EXPECT_FALSE(AnalInt::PointInArea(flat.entity, -1, 0));
    PlaneRing withNaN({{0, 0}, {10, 0}, {10, kNaNG}, {0, 10}});
    EXPECT_FALSE(AnalInt::PointInArea(withNaN.entity, 1, 1));

    // A vertex on the ray's line: the boundary passes through it (counts once) or touches it (counts not).
    PlaneRing diamond({{0, 0}, {2, 2}, {4, 0}, {2, -2}});
    // From (1, 0) the ray meets vertex (4, 0), where the boundary passes through: one crossing,
    // inside. From (-1, 0) it also meets (0, 0): two crossings, outside.
    EXPECT_TRUE(AnalInt::PointInArea(diamond.entity, 1, 0));
    EXPECT_FALSE(AnalInt::PointInArea(diamond.entity, -1, 0));
    PlaneRing notch({{0, 0}, {4, 0}, {4, 4}, {3, 2}, {2, 4}, {0, 4}});  // (3, 2) touches the ray from above
    // The vertex (3, 2) has both neighbours above, so it does not count; the edge at x = 4 gives
    // the single crossing.
    EXPECT_TRUE(AnalInt::PointInArea(notch.entity, 1, 2));
    // A run along the ray's line, starting at V0, crossed from below to above.
    PlaneRing run({{2, 1}, {3, 1}, {3, 3}, {0, 3}, {0, -1}, {2, -1}});
    // The run (2,1)-(3,1) is entered from (2, -1) below and left towards (3, 3) above, so it
    // counts once; from (4, 1) the ray misses everything.
    EXPECT_TRUE(AnalInt::PointInArea(run.entity, 1, 1));
    EXPECT_FALSE(AnalInt::PointInArea(run.entity, 4, 1));
}

TEST(AnalInt, PointInAreaAgreesWithEvenOddOnRandomRings)
{
    // A fixed seed makes every run draw the same rings and points.
    std::mt19937 rng(27);
    std::uniform_real_distribution<double> coord(-100, 100);
    int checked = 0;
    for (int ringNo = 0; ringNo < 100; ++ringNo) {
        // Ring sizes cycle through 3 to 19 vertices.
        std::vector<TRealPoint> points(3 + ringNo % 17);
        for (TRealPoint& p : points) p = {coord(rng), coord(rng)};
        PlaneRing ring(points);
        for (int k = 0; k < 100; ++k) {
            const double x = coord(rng), y = coord(rng);
            bool clear = true;
            for (std::size_t i = 0; i < points.size() && clear; ++i) {
                const TRealPoint a = points[i], b = points[(i + 1) % points.size()];
                // Points within 1e-6 of any vertex's level or 1e-3 of an edge are skipped, since
                // the reference is only meant for points away from both.
                clear = std::fabs(a.Y - y) > 1e-6;
                double fx = 0, fy = 0, d = 0;
                bool on = false;
                Mathlib::ProjectOntoSegment(x, y, a.X, a.Y, b.X, b.Y, on, fx, fy, d);
                if (on && d < 1e-3) clear = false;
            }
            if (!clear) continue;
            ++checked;
            ASSERT_EQ(AnalInt::PointInArea(ring.entity, x, y), evenOddInside(points, x, y))
                << "ring " << ringNo << " at " << x << "," << y;
        }
    }
    // At least 9000 of the 10000 samples must survive the filter, so the comparison is not
    // vacuous.
    EXPECT_GT(checked, 9000);
}

TEST(RingClip, RingsInsideAndOutside)
{
    const TDeviceRect r{2, 2, 8, 8};
    int64_t bytes = 0;
    const std::vector<TDevicePoint> inside{{3, 3}, {7, 3}, {7, 7}};
    // All vertices lie strictly inside, so the ring comes back unchanged.
    EXPECT_EQ(clipRing(r, inside, &bytes), inside);
    EXPECT_EQ(bytes, 24);  // no pass ran: the input's own size

    // A ring wholly left of the rectangle, and an empty ring, both give no points.
    EXPECT_TRUE(clipRing(r, {{-5, 3}, {0, 3}, {0, 7}}, &bytes).empty());
    EXPECT_TRUE(clipRing(r, {}, &bytes).empty());
}

TEST(RingClip, BottomCrossingsOnePixelBelow)
{
    const TDeviceRect r{2, 2, 8, 8};
    int64_t bytes = 0;
    const auto out = clipRing(r, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, &bytes);
    // The bottom crossings sit at y = 9, one past Bottom, and the first corner repeats to close
    // the ring; only membership is checked, not order.
    const std::vector<TDevicePoint> expected{{2, 2}, {8, 2}, {8, 9}, {2, 9}, {2, 2}};
    ASSERT_EQ(out.size(), expected.size());
    for (const TDevicePoint& p : expected) EXPECT_NE(std::find(out.begin(), out.end(), p), out.end()) << p.X << "," << p.Y;
    // The reported size is a multiple of 8 and covers at least 8 bytes per returned point.
    EXPECT_EQ(bytes % 8, 0);
    EXPECT_GE(bytes, static_cast<int64_t>(out.size()) * 8);
}

TEST(RingClip, CrossingsAreExactAtTheEdgesOfThe32BitPlane)
{
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const TDeviceRect r{0, 0, 100, 100};
    // A triangle spanning the plane whose edges cross the rectangle: what the page shows is all inside.
    const auto out = clipRing(r, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}});
    ASSERT_FALSE(out.empty());
    for (const TDevicePoint& p : out) {
        EXPECT_GE(p.X, 0);
        EXPECT_LE(p.X, 100);
        EXPECT_GE(p.Y, 0);
        // Y may reach 101, one past Bottom, as in the crossing test above.
        EXPECT_LE(p.Y, 101);
    }
    // A thin sliver from far left to far right through the middle: the exact crossing keeps y = 50.
    const auto sliver = clipRing(r, {{lo, 50}, {hi, 50}, {hi, 60}, {lo, 60}});
    for (const TDevicePoint& p : sliver) EXPECT_TRUE(p.Y == 50 || p.Y == 60) << p.Y;
    // Crossings at x = 0 that fall on halves go to the even coordinate whichever way the edge runs.
    constexpr int32_t k = 1 << 30;
    // The second ring lists the same points in reverse, so each edge is walked the other way.
    for (const auto& ring : {std::vector<TDevicePoint>{{-k, 0}, {k, 1}, {k, 3}, {-k, 2}},
                             std::vector<TDevicePoint>{{-k, 2}, {k, 3}, {k, 1}, {-k, 0}}}) {
        const auto diagonal = clipRing({0, -5, 10, 5}, ring);
        EXPECT_NE(std::find(diagonal.begin(), diagonal.end(), TDevicePoint{0, 0}), diagonal.end());
        EXPECT_NE(std::find(diagonal.begin(), diagonal.end(), TDevicePoint{0, 2}), diagonal.end());
    }
}

TEST(RingClip, RandomRingsStayInTheRectangleAndKeepInnerVertices)
{
    std::mt19937 rng(1148);
    // Coordinates reach 200 beyond the rectangle on each side, so most rings cross it.
    std::uniform_int_distribution<int32_t> coord(-200, 300);
    const TDeviceRect r{0, 0, 100, 100};
    for (int ringNo = 0; ringNo < 200; ++ringNo) {
        std::vector<TDevicePoint> ring(3 + ringNo % 23);
        for (TDevicePoint& p : ring) p = {coord(rng), coord(rng)};
        const auto out = clipRing(r, ring);
        for (const TDevicePoint& p : out) {
            ASSERT_GE(p.X, r.Left);
            ASSERT_LE(p.X, r.Right);
            ASSERT_GE(p.Y, r.Top);
            // Bottom + 1 is allowed, matching the one-pixel-below crossings.
            ASSERT_LE(p.Y, r.Bottom + 1);
        }
        // Strictly inner vertices survive, in their cyclic order.
        std::size_t at = 0;
        for (const TDevicePoint& p : ring) {
            if (!(p.X > 0 && p.X < 100 && p.Y > 0 && p.Y < 100)) continue;
            while (at < out.size() && !(out[at] == p)) ++at;
            ASSERT_LT(at, out.size()) << "ring " << ringNo << " lost " << p.X << "," << p.Y;
        }
    }
}

TEST(RingClip, TooManyPointsRaise)
{
    // One point over MaxPoints raises at construction; exactly MaxPoints does not.
    std::vector<TDevicePoint> ring(TOrezavacPloch::MaxPoints + 1);
    EXPECT_THROW(TOrezavacPloch({0, 0, 10, 10}, std::move(ring)), ERangeError);
    std::vector<TDevicePoint> most(TOrezavacPloch::MaxPoints, TDevicePoint{5, 5});
    EXPECT_NO_THROW(TOrezavacPloch({0, 0, 10, 10}, std::move(most)));
}
