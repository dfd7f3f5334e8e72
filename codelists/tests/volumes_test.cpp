// Volume equations, basal area and regeneration-felling percentage.
#include "codelists/vrattab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using lhp::vrattab::RegenFellingPercent;
using lhp::vrattab::TableBasalAreaHa;
using lhp::vrattab::TableVolumes;

struct Volumes {
    double V, V1, G, S;
};

Volumes volumes(const char* code, double d, double h)
{
    Volumes v {-1, -1, -1, -1};
    TableVolumes(code, d, h, v.V, v.V1, v.G, v.S);
    return v;
}

void expectVolumes(const char* code, double d, double h, Volumes want)
{
    SCOPED_TRACE(std::string(code) + " d=" + std::to_string(d) + " h=" + std::to_string(h));
    const Volumes got = volumes(code, d, h);
    EXPECT_NEAR(got.V, want.V, 1e-6);
    EXPECT_NEAR(got.V1, want.V1, 1e-6);
    EXPECT_NEAR(got.G, want.G, 1e-6);
    EXPECT_NEAR(got.S, want.S, 1e-6);
}

TEST(TableVolumes, EveryGroupAtThirtyCentimetresAndTwentyFiveMetres)
{
    const struct {
        const char* code;
        Volumes want;
    } cases[] = {
        {"SM", {0.795024, 0.800021, 525.989588, 522.703911}},
        {"BO", {0.776963, 0.781015, 438.901259, 436.624512}},
        {"MD", {0.803534, 0.807414, 474.053042, 471.774529}},
        {"JD", {0.872074, 0.875788, 571.671720, 569.247553}},
        {"DB", {0.879300, 0.848658, 379.269299, 392.963049}},
        {"BK", {0.876749, 0.833456, 378.419763, 398.076556}},
        {"JS", {0.818180, 0.749110, 290.325049, 317.093645}},
        {"BR", {0.699085, 0.665435, 323.799755, 340.173645}},
        {"OL", {0.744855, 0.747957, 297.945870, 296.710439}},
        {"TP", {0.876734, 0.836479, 319.216946, 334.579099}},
        {"HB", {1.629199, 1.249337, 328.138462, 427.909247}},
        {"AK", {0.903849, 0.771246, 313.988855, 367.973767}},
        {"DG", {0.872074, 0.875788, 499.810676, 497.691235}},
    };
    for (const auto& c : cases) {
        expectVolumes(c.code, 30, 25, c.want);
    }
}

TEST(TableVolumes, StockPolynomialIsCappedAndContinuedLinearly)
{
    // Spruce at 50 m: the polynomial at 45 m plus 38 per metre above.
    EXPECT_NEAR(volumes("SM", 30, 50).G, 1437.560159, 1e-6);
    const double at45 = volumes("SM", 30, 45).G;
    EXPECT_NEAR(volumes("SM", 30, 50).G - at45, 38 * 5, 1e-9);
    // Pine, oak and beech caps at 40 m with their slopes.
    EXPECT_NEAR(volumes("BO", 30, 42).G - volumes("BO", 30, 40).G, 23 * 2, 1e-9);
    EXPECT_NEAR(volumes("DB", 30, 42).G - volumes("DB", 30, 40).G, 23 * 2, 1e-9);
    EXPECT_NEAR(volumes("BK", 30, 42).G - volumes("BK", 30, 40).G, 32 * 2, 1e-9);
}

TEST(TableVolumes, ThresholdsOfDiameterAndHeight)
{
    for (auto [d, h] : {std::pair {5.0, 30.0}, {9.9, 5.9}, {5.9, 100.0}, {100.0, 3.9}, {-30.0, 25.0}, {30.0, -25.0}}) {
        SCOPED_TRACE(std::to_string(d) + "/" + std::to_string(h));
        const Volumes v = volumes("SM", d, h);
        EXPECT_EQ(v.V, 0);
        EXPECT_EQ(v.V1, 0);
        EXPECT_EQ(v.G, 0);
        EXPECT_EQ(v.S, 0);
    }
    EXPECT_GT(volumes("SM", 10, 4).V1, 0);
    EXPECT_GT(volumes("SM", 6, 6).V1, 0);
}

TEST(TableVolumes, BirchBelowFourAndAHalfMetres)
{
    // Thick and low: computed as d = 10, h = 5.
    expectVolumes("BR", 14, 4.4, {0.001720, 0.013668, 29.573610, 3.721314});
    expectVolumes("BR", 10, 5, {0.001720, 0.013668, 29.573610, 3.721314});
    // No substitution and below 4.5 m: no volume instead of a power of a negative base.
    expectVolumes("BR", 10, 4, {0, 0.010191, 21.465955, 0});
    EXPECT_EQ(volumes("BR", 10, 4.5).V, 0);
    EXPECT_EQ(volumes("BR", 11.4, 4.4).V, 0);
}

TEST(TableVolumes, AshGuardKeepsTheStockFinite)
{
    // The V1 formula turns non-positive for a thick, low ash: V1 := 1e-5.
    const Volumes v = volumes("JS", 187, 4);
    EXPECT_EQ(v.V1, 1e-5);
    EXPECT_NEAR(v.S, 4.5e6, 0.1e6);
}

TEST(TableVolumes, GroupsWithoutEquationsAndBadInput)
{
    for (const char* code : {"KR", "XYZ", "", "SOU", "\xC8\xC8"}) {
        const Volumes v = volumes(code, 30, 25);
        EXPECT_EQ(v.V + v.V1 + v.G + v.S, 0) << code;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [d, h] : {std::pair {nan, 25.0}, {30.0, nan}, {inf, 25.0}, {30.0, inf}, {1e300, 1e300}}) {
        for (const char* code : {"SM", "BO", "MD", "JD", "DB", "BK", "JS", "BR", "OL", "TP", "HB", "AK", "DG"}) {
            const Volumes v = volumes(code, d, h);
            EXPECT_TRUE(std::isfinite(v.V) && std::isfinite(v.V1) && std::isfinite(v.G) && std::isfinite(v.S))
                << code << " " << d << "/" << h;
            EXPECT_GE(v.V, 0);
            EXPECT_GE(v.S, 0);
        }
    }
}

TEST(TableBasalAreaHa, StockOverTreeVolumeTimesBasalArea)
{
    EXPECT_NEAR(TableBasalAreaHa("SM", 30, 25), 46.473754, 1e-6);
    EXPECT_EQ(TableBasalAreaHa("SM", 5, 30), 0);
    EXPECT_EQ(TableBasalAreaHa("BR", 10, 4), 0); // V = 0
    EXPECT_EQ(TableBasalAreaHa("KR", 30, 25), 0);
}

TEST(RegenFellingPercent, AgeBracketAndRoundedPeriod)
{
    EXPECT_EQ(RegenFellingPercent(100, 110, 30), 30);
    EXPECT_EQ(RegenFellingPercent(100, 110, 70), 0);
    // Periods rounded half to even: 5 -> 0, 15 -> 2, 25 -> 2, 35 -> 4, 65 -> 6, 66 -> 7.
    const std::pair<int, int> periods[] = {{5, 0}, {6, 12}, {15, 25}, {25, 25}, {35, 29}, {64, 22}, {65, 22}, {66, 0}};
    for (auto [period, want] : periods) {
        EXPECT_EQ(RegenFellingPercent(100, 110, period), want) << period;
    }
    EXPECT_EQ(RegenFellingPercent(200, 100, 60), 100); // bracket clamped to 7
    EXPECT_EQ(RegenFellingPercent(0, 100, 60), 0);     // bracket clamped to 0
    EXPECT_EQ(RegenFellingPercent(-2147483647 - 1, 2147483647, 30), 0);
    EXPECT_EQ(RegenFellingPercent(2147483647, -2147483647 - 1, 30), 100);
}

} // namespace
