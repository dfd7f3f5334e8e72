// Codes and numbers as a damaged data set may hold them: every look-up answers one of its defined values (the
// absent group 14, the absent row 83, 99, "" and -1, zeros) and never a NaN, a trap or a crash. Runs under the
// sanitizers in CI, which turn an integer overflow into a failure.
#include "codelists/bonita.h"
#include "codelists/ctipreh.h"
#include "codelists/vrattab.h"

#include <testsupport/recorder_notifier.h>

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace lhp;

std::vector<std::string> damagedCodes()
{
    std::vector<std::string> codes = {"", " ", "   ", std::string(1, '\0'), std::string("S\0M", 3), ",", ",SM,",
                                      std::string(300, 'S'), std::string(300, '\xFF'), std::string(1000, ' ') + "SM",
                                      "\xC8\xC8\xC8\xC8", "3K1,4K,", "sm\xA0"};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        codes.push_back(std::string(1, c));
        codes.push_back(std::string("S") + c);
        codes.push_back(std::string("SM") + c);
        codes.push_back(std::string(1, c) + "K1");
    }
    return codes;
}

TEST(BadInput, DamagedCodesGiveDefinedAnswers)
{
    test::RecorderNotifier quiet; // short codes make the thinning look-up complain once per call
    const vrattab::MzdTables tables;
    for (const std::string& code : damagedCodes()) {
        SCOPED_TRACE(testing::PrintToString(code));
        EXPECT_LE(bonita::SpeciesGroupOfCode(code), 14);
        EXPECT_LE(bonita::GrowthModelClassOfCode(code), 4);
        const int row = ctipreh::SpeciesTableIndex(code);
        EXPECT_TRUE(row >= 1 && row <= 83) << row;
        EXPECT_LE(ctipreh::SpeciesGroupOfCode(code), 14);

        double best = 7;
        const int index = bonita::SiteIndexOfStand(code, 50, 20, best);
        EXPECT_TRUE(index >= 0 && index <= 50 && index % 2 == 0) << index;
        EXPECT_FALSE(std::isnan(best));

        const int percent = ctipreh::ThinningPercent(code, 10, 45, true, '\xFF', 0, 80, 20);
        EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;

        double V = -1, V1 = -1, G = -1, S = -1;
        vrattab::TableVolumes(code, 30, 25, V, V1, G, S);
        EXPECT_TRUE(std::isfinite(V) && std::isfinite(V1) && std::isfinite(G) && std::isfinite(S));
        EXPECT_GE(V, 0);
        EXPECT_GE(S, 0);
        EXPECT_TRUE(std::isfinite(vrattab::TableBasalAreaHa(code, 30, 25)));

        // The code as a forest type and as a main species.
        for (auto [type, main] : {std::pair {code, std::string("SM")}, std::pair {std::string("3K1"), code}}) {
            std::string species = "untouched";
            int share = 0;
            tables.MzdByLtAndSpecies(type, main, species, share);
            EXPECT_TRUE((species.empty() && share == -1) || (!species.empty() && share >= 0 && share <= 100))
                << species << " " << share;
            (void)tables.IsMzdSpecies(code, type, main);
        }
    }
}

TEST(BadInput, ExtremeNumbersGiveDefinedAnswers)
{
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0, 1, 7, 8, 10, 11, 99, 1000, INT_MAX - 1, INT_MAX};
    for (const char* code : {"SM", "BK", "BR", "AK", "DB", "LP", "JX", "XYZ"}) {
        for (int a : extremes) {
            for (int b : extremes) {
                SCOPED_TRACE(std::string(code) + " " + std::to_string(a) + " " + std::to_string(b));
                double best = 7;
                const int index = bonita::SiteIndexOfStand(code, a, b, best);
                EXPECT_TRUE(index >= 0 && index <= 50) << index;
                EXPECT_FALSE(std::isnan(best));

                // stocking, age; then site index, rest share and share at their extremes
                for (int percent : {ctipreh::ThinningPercent(code, a, b, true, 'B', 0, 80, 20),
                                    ctipreh::ThinningPercent(code, 10, a, false, 'A', b, a, b),
                                    ctipreh::ThinningPercent(code, 10, 45, true, 'B', a, b, a)}) {
                    EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
                }
                const int regen = vrattab::RegenFellingPercent(a, b, a);
                EXPECT_TRUE(regen >= 0 && regen <= 100) << regen;
            }
        }
    }
    for (int group = 0; group < 256; ++group) {
        for (double value : {-1e308, -1.0, 0.0, 1e308, std::numeric_limits<double>::infinity()}) {
            const double cls = bonita::RelativeSiteClass(static_cast<std::uint8_t>(group), value);
            EXPECT_TRUE(cls >= 1 && cls <= 9) << group << " " << value;
            EXPECT_FALSE(std::isnan(bonita::AbsoluteSiteIndex(static_cast<std::uint8_t>(group), value)));
        }
    }
}

} // namespace
