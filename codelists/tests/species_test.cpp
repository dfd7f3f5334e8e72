// Species codes and groups in both tables, the site index and the relative site class.
#include "codelists/bonita.h"
#include "codelists/ctipreh.h"
#include "codelists/reference_tables.h"

#include <testsupport/recorder_notifier.h>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace lhp;

TEST(SpeciesCodes, GroupsClassesAndThinningRows)
{
    const struct {
        const char* code;
        int bonitaGroup;
        int growthClass;
        int thinningRow;
        int thinningGroup;
    } cases[] = {
        {"sm", 0, 0, 1, 0},
        {" SM", 0, 4, 1, 0},   // the growth-model look-up keeps the blank
        {"S M", 0, 4, 1, 0},
        {"SM ", 0, 0, 1, 0},
        {"BOB", 1, 4, 83, 14}, // normalised through BOX; not in the group table itself
        {"PIN", 1, 4, 83, 14},
        {"VRK", 9, 4, 83, 14}, // through LMX
        {"SOU", 14, 4, 82, 0}, // no normalisation row
        {"JX", 0, 0, 28, 13},
        {"KJ", 5, 2, 78, 13},
        {"SOL", 4, 4, 83, 14},
        {"BR", 7, 2, 51, 7},
        {"KR", 13, 4, 81, 13},
        {"XYZ", 14, 4, 83, 14},
        {"\xC8\xC8\xC8", 14, 4, 83, 14},
        {"SMXY", 0, 4, 7, 0}, // a short code keeps its first three characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(bonita::SpeciesGroupOfCode(c.code), c.bonitaGroup);
        EXPECT_EQ(bonita::GrowthModelClassOfCode(c.code), c.growthClass);
        EXPECT_EQ(ctipreh::SpeciesTableIndex(c.code), c.thinningRow);
        EXPECT_EQ(ctipreh::SpeciesGroupOfCode(c.code), c.thinningGroup);
    }
}

// The look-ups as plain scans of the tables, row by row: the precomputed indexes must answer the same.

// The first three characters without blanks, ASCII letters in upper case.
std::string cleanCode(const std::string& code)
{
    std::string clean;
    for (char c : code.substr(0, 3)) {
        if (c != ' ') {
            clean += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        }
    }
    return clean;
}

int scanGroup(std::string code)
{
    const std::string clean = cleanCode(code);
    std::string normalised;
    for (const auto& row : codelists::kSpeciesNormalisation) {
        if (row.code == clean) {
            normalised = row.normalised; // the last equal row wins
        }
    }
    if (normalised.size() == 2) {
        normalised += ' ';
    }
    for (const auto& row : codelists::kSpeciesGroups) {
        if (row.code == normalised) {
            return row.group; // the first equal row wins
        }
    }
    return 14;
}

int scanThinningRow(std::string code)
{
    std::string clean = cleanCode(code);
    if (clean.size() == 2) {
        clean += ' ';
    }
    for (std::size_t i = 0; i < codelists::kThinningSpecies.size(); ++i) {
        if (codelists::kThinningSpecies[i].code == clean) {
            return int(i) + 1;
        }
    }
    return 83;
}

TEST(SpeciesCodes, IndexesAgreeWithScansOfTheTables)
{
    test::RecorderNotifier quiet; // one-letter codes make the thinning look-up complain
    std::vector<std::string> codes;
    for (const auto& row : codelists::kSpeciesNormalisation) {
        codes.emplace_back(row.code);
    }
    for (const auto& row : codelists::kSpeciesGroups) {
        codes.emplace_back(row.code);
    }
    const std::size_t tableCodes = codes.size();
    for (std::size_t i = 0; i < tableCodes; ++i) {
        std::string lower = codes[i];
        for (char& c : lower) {
            c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        }
        codes.push_back(lower);
        codes.push_back(" " + codes[i]);
        codes.push_back(codes[i].substr(0, 1));
    }
    for (const auto& code : codes) {
        EXPECT_EQ(bonita::SpeciesGroupOfCode(code), scanGroup(code)) << "[" << code << "]";
        EXPECT_EQ(ctipreh::SpeciesTableIndex(code), scanThinningRow(code)) << "[" << code << "]";
    }
}

TEST(SpeciesCodes, Normalisation)
{
    EXPECT_EQ(bonita::NormaliseSpeciesCode(" b o b "), "BOX");
    EXPECT_EQ(bonita::NormaliseSpeciesCode("dbj"), "DBX");
    EXPECT_EQ(bonita::NormaliseSpeciesCode("SM"), "SM");
    EXPECT_EQ(bonita::NormaliseSpeciesCode("SOU"), "");
    EXPECT_EQ(bonita::NormaliseSpeciesCode("SMXY"), "");

    test::RecorderNotifier notes;
    std::string code = "s m";
    ctipreh::NormaliseSpeciesCode(code);
    EXPECT_EQ(code, "SM ");
    code = "dbzx"; // a short code: its first three characters
    ctipreh::NormaliseSpeciesCode(code);
    EXPECT_EQ(code, "DBZ");
    EXPECT_TRUE(notes.messages().empty());
}

TEST(SpeciesCodes, ShortThinningCodeShowsOneMessagePerCall)
{
    test::RecorderNotifier notes;
    for (const char* input : {"", "a"}) {
        std::string code = input;
        ctipreh::NormaliseSpeciesCode(code);
        EXPECT_EQ(code, input == std::string("a") ? "A" : "");
    }
    ASSERT_EQ(notes.messages().size(), 2u);
    EXPECT_EQ(notes.messages()[0], "Chybn\xE9 zad\xE1n\xED d\xF8" "eviny");
    EXPECT_EQ(ctipreh::SpeciesTableIndex(" "), 83);
    EXPECT_EQ(notes.messages().size(), 3u);
}

TEST(SpeciesGroups, ClassesAbbreviationsAndManagementSets)
{
    const std::pair<int, int> classes[] = {{0, 0}, {1, 1}, {2, 5}, {3, 4}, {4, 14}, {128 + 2, 5}};
    for (auto [cls, group] : classes) {
        EXPECT_EQ(bonita::GroupOfGrowthModelClass(static_cast<std::uint8_t>(cls)), group) << cls;
    }
    EXPECT_THROW(bonita::GroupOfGrowthModelClass(5), std::logic_error);

    std::string abbreviation = "old";
    bonita::GroupAbbreviation(0, abbreviation);
    EXPECT_EQ(abbreviation, "SM ");
    bonita::GroupAbbreviation(128 + 14, abbreviation);
    EXPECT_EQ(abbreviation, "XXX");
    bonita::GroupAbbreviation(15, abbreviation);
    EXPECT_EQ(abbreviation, "XXX"); // unchanged

    EXPECT_EQ(bonita::TargetHsFromHs(1431), 43);
    EXPECT_EQ(bonita::TargetHsFromHs(431), 43);
    EXPECT_EQ(bonita::TargetHsFromHs(-431), -43);
}

TEST(SiteIndex, BestFittingCurve)
{
    const struct {
        const char* code;
        int age;
        int height;
        int index;
        double best; // negative: not checked
    } cases[] = {
        {"SM", 50, 17, 26, 0.508528},
        {"SM", 50, 18, 26, 0.491472},
        {"SM", 80, 30, 32, -1},
        {"BO", 60, 20, 24, 0.003709},
        {"BK", 100, 30, 30, 0},
        {"SM", 100, 26, 26, 0},
        {"DB", 120, 25, 24, -1},
        {"DG", 40, 20, 38, -1},
        {"HB", 30, 5, 10, -1},
        {"BR", 8, 2, 22, -1},
        {"SM", 8, 2, 28, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.age) + "/" + std::to_string(c.height));
        double best = -5;
        EXPECT_EQ(bonita::SiteIndexOfStand(c.code, c.age, c.height, best), c.index);
        if (c.best >= 0) {
            EXPECT_NEAR(best, c.best, 1e-6);
        }
    }
}

TEST(SiteIndex, NoSearchLeavesBestAlone)
{
    for (auto [code, age] : {std::pair {"SM", 7}, {"SM", 0}, {"SM", -100}, {"KR", 50}, {"XYZ", 50}}) {
        double best = 123;
        EXPECT_EQ(bonita::SiteIndexOfStand(code, age, 20, best), 0) << code << age;
        EXPECT_EQ(best, 123);
    }
    // Absurd heights and ages still give a candidate or 0, never a trap.
    double best = 0;
    const int huge = std::numeric_limits<int>::max();
    for (auto [age, height] : {std::pair {huge, 20}, {50, huge}, {50, -huge}, {huge, huge}}) {
        const int index = bonita::SiteIndexOfStand("SM", age, height, best);
        EXPECT_TRUE(index == 0 || (index >= 14 && index <= 38)) << age << "/" << height;
    }
}

TEST(SiteIndex, RelativeAndAbsoluteClass)
{
    EXPECT_EQ(bonita::RelativeSiteClass(0, 40), 1);
    EXPECT_EQ(bonita::RelativeSiteClass(0, 10), 9);
    EXPECT_EQ(bonita::RelativeSiteClass(10, 19), 2.5);
    EXPECT_EQ(bonita::RelativeSiteClass(128 + 10, 19), 2.5);
    EXPECT_EQ(bonita::RelativeSiteClass(13, 10), 1);
    EXPECT_EQ(bonita::RelativeSiteClass(14, -30), 9);
    EXPECT_EQ(bonita::RelativeSiteClass(0, std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(bonita::AbsoluteSiteIndex(13, 3), 0);
    EXPECT_EQ(bonita::AbsoluteSiteIndex(12, 3), 34);
    EXPECT_EQ(bonita::AbsoluteSiteIndex(0, 10), 16); // not clamped
}

} // namespace
