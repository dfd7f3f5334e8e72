// The ring clipper against Boost.Geometry's polygon-box intersection on smooth concave star rings of 10^5 and
// 10^6 points, half of each outside the rectangle. Before timing, the clipped areas of both must agree within the
// rectangle's width (the clipper's bottom crossings lie one row lower). Without Boost only the clipper runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <thread>
#include <vector>

#include "framework/PlaneGeometry.h"

#ifdef LHP_HAVE_BOOST_GEOMETRY
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#endif

namespace {

using namespace lhp;

// The page: the left half of the star and a margin around it.
const TDeviceRect kRect{-1500000, -1500000, 0, 1500000};

std::vector<TDevicePoint> starRing(int points)
{
    std::vector<TDevicePoint> ring(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi * i / points;
        const double r = 1e6 * (1 + 0.3 * std::sin(12 * t));
        ring[static_cast<std::size_t>(i)] = {static_cast<int32_t>(std::lround(r * std::cos(t))),
                                             static_cast<int32_t>(std::lround(r * std::sin(t)))};
    }
    return ring;
}

const std::vector<TDevicePoint>& ringOfSize(int points)
{
    static std::map<int, std::vector<TDevicePoint>> rings;
    auto& ring = rings[points];
    if (ring.empty()) ring = starRing(points);
    return ring;
}

std::vector<TDevicePoint> clip(const std::vector<TDevicePoint>& ring)
{
    TOrezavacPloch clipper(kRect, ring);
    clipper.Execute();
    std::vector<TDevicePoint> out;
    int32_t count = 0;
    int64_t bytes = 0;
    clipper.GetResult(out, count, bytes);
    return out;
}

void BM_RingClipper(benchmark::State& state)
{
    const auto& ring = ringOfSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto out = clip(ring);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RingClipper)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

#ifdef LHP_HAVE_BOOST_GEOMETRY
namespace bg = boost::geometry;

double shoelace(const std::vector<TDevicePoint>& ring)
{
    double sum = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += (static_cast<double>(ring[j].X) - ring[i].X) * (static_cast<double>(ring[j].Y) + ring[i].Y);
    return std::fabs(sum / 2);
}
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BMulti = bg::model::multi_polygon<BPolygon>;
using BBox = bg::model::box<BPoint>;

BPolygon boostRing(const std::vector<TDevicePoint>& ring)
{
    BPolygon polygon;
    for (const TDevicePoint& p : ring) polygon.outer().push_back(BPoint(p.X, p.Y));
    bg::correct(polygon);
    return polygon;
}

const BBox kBox(BPoint(kRect.Left, kRect.Top), BPoint(kRect.Right, kRect.Bottom));

void BM_BoostIntersection(benchmark::State& state)
{
    const BPolygon polygon = boostRing(ringOfSize(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        BMulti out;
        bg::intersection(polygon, kBox, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BoostIntersection)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool areasAgree()
{
    bool ok = true;
    for (int points : {100000, 1000000}) {
        const auto& ring = ringOfSize(points);
        const double mine = shoelace(clip(ring));
        BMulti out;
        bg::intersection(boostRing(ring), kBox, out);
        const double theirs = bg::area(out);
        const double width = static_cast<double>(kRect.Right) - kRect.Left;
        std::printf("%d points: clipper area %.0f, Boost area %.0f\n", points, mine, theirs);
        ok = ok && std::fabs(mine - theirs) <= width;
    }
    return ok;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
#ifdef LHP_HAVE_BOOST_GEOMETRY
    if (!areasAgree()) {
        std::printf("the clipped areas differ by more than the rectangle's width\n");
        return 1;
    }
#else
    std::printf("Boost.Geometry not found: the clipper runs alone\n");
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
