#pragma once
// Computational geometry of the framework: analytic geometry on model coordinates (Mathlib), line clipping and the
// even-odd point-in-area test on device coordinates (AnalInt), and the ring clipper that cuts a closed ring of
// device points to a rectangle before a device fills it (TOrezavacPloch).
//
// Every routine answers on any input: degenerate segments, collinear runs, NaN and values far outside the page give
// a defined result or ERangeError ("Range check error"), never a trap or a hang.
#include <cstdint>
#include <vector>

#include "framework/Projections.h"

namespace lhp {

class TEntity;

// Device (pixel) points and rectangles, y growing downwards: the page's own types.
using TDevicePoint = TPoint;
using TDeviceRect = TRect;

namespace Mathlib {

// The angle of the vector (A, B) from the first axis towards the second, in (0, 2*pi]: the positive first axis
// and the zero vector answer 2*pi.
double VectorAngle(double A, double B);
double PointDistance(double X1, double Y1, double X2, double Y2);
// A distance equal to the tolerance is near.
bool PointsNear(double X1, double Y1, double X2, double Y2, double Tolerance);
// The point at Distance from the first point towards the second (the second itself when Distance reaches it),
// snapped to Grid (halves to even) unless Grid is 0.
void PointAlongSegment(double X1, double Y1, double X2, double Y2, double Distance, double Grid, double& X,
                       double& Y);
// The lines U = K1 * V + Q1 and U = K2 * V + Q2. When they count as parallel because the crossing lies beyond
// the guards, U and V are left as they were.
void IntersectLines(double K1, double Q1, double K2, double Q2, double& U, double& V, bool& Parallel);
// The crossing of the lines through two segments, and whether it lies on each (ends included, no tolerance).
void IntersectSegments(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                       double& X, double& Y, bool& Parallel, bool& OnFirst, bool& OnSecond);
bool InSegmentBox(double X, double Y, double X1, double Y1, double X2, double Y2);  // tolerance 1e-4
bool PointOnSegment(double X, double Y, double X1, double Y1, double X2, double Y2);
void PerpendicularFoot(double X1, double Y1, double X2, double Y2, double PX, double PY, double& FX, double& FY);
void ProjectOntoSegment(double PX, double PY, double X1, double Y1, double X2, double Y2, bool& OnSegment,
                        double& FX, double& FY, double& Distance);
void SwapDouble(double& a, double& b);
void SortPair(double& a, double& b);

} // namespace Mathlib

namespace AnalInt {

void SortPair(double& a, double& b);
// 1 left of Left, else 2 right of Right; or-ed with 4 below Bottom, else 8 above Top.
void RectOutcode(const TDeviceRect& rect, int32_t x, int32_t y, int32_t& code);
// Inside: both ends inside. Partial: not inside and the ends share no outside half-plane. Neither: not visible.
// A coordinate that does not round into 32 bits raises ERangeError.
void ClassifyLine(const TDeviceRect& rect, double x1, double y1, double x2, double y2, bool& Inside, bool& Partial);
// The visible piece of the line (Cohen-Sutherland on a double copy). NaN, an infinity or a coordinate that does
// not round into 32 bits raises ERangeError; the caller then only moves the pen.
void ClipLineToRect(const TDeviceRect& rect, double x1, double y1, double x2, double y2, int32_t& X1, int32_t& Y1,
                    int32_t& X2, int32_t& Y2, bool& Visible);
// Whether (PX, PY) lies inside the closed ring of the area's elements in list order (even-odd rule). A point on
// the boundary is outside; an element that is not a 2-D coordinate reads as the origin; NaN answers false.
bool PointInArea(const TEntity& area, double PX, double PY);

} // namespace AnalInt

namespace ClipArea {
inline int32_t ClampRound(double value) { return E_proje::ClampRound(value); }
} // namespace ClipArea

// Clips a closed ring of device points to a rectangle, one Sutherland-Hodgman pass per edge that some point lies
// beyond. Crossings are computed exactly in integers, so rings with vertices anywhere in the 32-bit plane clip
// without overflow. The bottom pass emits its crossings one pixel below Bottom.
class TOrezavacPloch {
public:
    static constexpr std::size_t MaxPoints = 2500001;

    // Takes the ring; more than MaxPoints points raise ERangeError.
    TOrezavacPloch(const TDeviceRect& rect, std::vector<TDevicePoint> ring);

    void Execute();
    // The clipped ring, its point count and the byte size of the buffer it came in (8 bytes a point: after a pass
    // room for twice the points that pass read, without one the input's size). Empty and 0, 0 after a failure.
    void GetResult(std::vector<TDevicePoint>& points, int32_t& count, int64_t& byteSize) const;
    bool Failed() const { return failed_; }

    bool ClipsLeft() const { return left_; }
    bool ClipsTop() const { return top_; }
    bool ClipsRight() const { return right_; }
    bool ClipsBottom() const { return bottom_; }

    // The steps of one clip.
    void NextPass();
    void ClipLeft();
    void ClipTop();
    void ClipRight();
    void ClipBottom();
    void CloseRing();
    void AddPoint(TDevicePoint p);

private:
    template <class Inside, class Cross> void pass(Inside inside, Cross cross);

    TDeviceRect rect_;
    bool left_ = false, top_ = false, right_ = false, bottom_ = false;
    std::vector<TDevicePoint> in_;
    int64_t inBytes_ = 0;
    std::vector<TDevicePoint> out_;
    std::size_t outCapacity_ = 0;
    bool passOutput_ = false;  // whether out_ is a pass's output (the first NextPass has none yet)
    bool failed_ = false;
};

} // namespace lhp
