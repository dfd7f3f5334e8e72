#include "codelists/ult.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace lhp::UObjemULT {
namespace {

// Heights 10, 15, 20; diameters 10, 14, 18 at step 4. Each table scales the same cells by its own factor.
std::string volumeTable(int factor)
{
    auto v = [&](int x) { return std::to_string(x * factor); };
    return "d\t10\t15\t20\r\n" +
           ("10\t" + v(100) + "\t" + v(150) + "\t" + v(200) + "\r\n") +
           ("\r\n14\t" + v(300) + "\t" + v(400) + "\t" + v(500) + "\r\n") +
           ("18\t\t" + v(700) + "\t" + v(800) + "\r\n   \r\n");
}

class Ult : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeFile("ObjULT/ULT_Dreviny.txt", "JD=JD\nBO=BO\n\n  \nsm=SM\nX1=X1\nX2=X2\nXX=NONE\n");
        dir.writeFile("ObjULT/HT_VV.txt",
            "VV\t10\t15\t20\t25\n"
            "JD_41\t800\t900\t1000\t1100\n"
            "JD_81\t800\t900\t1000\t1100\n"
            "\n"
            "JD_121\t800\t900\t1000\t1100\n"
            "BO_41\t800\t900\t1000\t1100\n"
            "BO_81\t800\t900\t1000\t1100\n"
            "SM\t\t900\t\t\n"
            "X1\t800\t900\n"
            "X2\t\t\t\t1100\n"
            "JD_41\t1\t2\n");
        int factor = 1;
        for (const char* name : {"JD_41", "JD_81", "JD_121", "BO_41", "BO_81"})
            dir.writeFile(std::string("ObjULT/HT_") + name + ".txt", volumeTable(factor++));
        dir.writeFile("ObjULT/HT_SM.txt", "d\t10\t15\t20\n10\t100\tx\t200\n14\t300\t400\t500\n");
        dir.writeFile("ObjULT/HT_X1.txt", "d\t10\t15\n20\t300\t400\n");
        dir.writeFile("ObjULT/HT_X2.txt", "d\t10\n10\t100\n14\t300\n");
        folder = paths::fromNative(dir.path() / "ObjULT");
    }
    double volume(std::string_view code, int age, double d, double h, int* status = nullptr)
    {
        int s = 99;
        const double v = ult.UltVolume(code, age, s, d, h);
        if (status) *status = s;
        return v;
    }

    lhp::test::TempDir dir;
    std::string folder;
    UltTables ult;
};

TEST_F(Ult, ReadsEveryTableInTheOrderOfTheFormHeightList)
{
    ult.LoadTables(folder);
    ASSERT_EQ(ult.tables().size(), 9u);
    EXPECT_EQ(ult.FindTable("JD_41"), 0);
    EXPECT_EQ(ult.FindTable("jd_41"), -1);
    const TDrevinaULT& jd = ult.tables()[0];
    EXPECT_EQ(jd.FileName, "HT_JD_41.txt");
    EXPECT_EQ(jd.MinDiameter, 10);
    EXPECT_EQ(jd.MaxDiameter, 18);
    EXPECT_EQ(jd.DiameterStep, 4);
    EXPECT_EQ(jd.FirstHeight, 10);
    EXPECT_EQ(jd.HeightStep, 5);
    EXPECT_EQ(jd.LastHeight, 20);
    ASSERT_EQ(jd.Rows.size(), 3u);
    EXPECT_EQ(jd.Rows[2].FirstIndex, 1);
    EXPECT_EQ(jd.Rows[2].Values, (std::vector<double>{-1, 7, 8}));
    // The duplicate line adds to the first table of that name only.
    EXPECT_EQ(jd.FormHeights, (std::vector<double>{8, 9, 10, 11, 0.01, 0.02}));
    EXPECT_EQ(jd.FormLastIndex, 5);
    EXPECT_EQ(ult.tables()[5].FormFirstHeight, 15);
    EXPECT_EQ(ult.tables()[8].Name, "JD_41");
    EXPECT_TRUE(ult.tables()[8].FormHeights.empty());
}

TEST_F(Ult, GridPointsGiveTheCellAndTablesFollowTheAge)
{
    ult.LoadTables(folder);
    struct Case {
        const char* code;
        int age;
        double d, h;
        double expected;
    };
    const Case cases[] = {
        {"JD", 50, 10, 10, 1.0}, {"JD", 80, 14, 15, 4.0}, {"jd", 81, 14, 15, 8.0}, {"JD", 120, 10, 20, 4.0},
        {"JD", 121, 14, 20, 15.0}, {"BO", 80, 10, 15, 6.0}, {"BO", 81, 10, 15, 7.5}, {"JD", 1, 18, 20, 8.0},
        {"SM", 1, 10, 15, 0.0}, // a cell that is not a number reads 0
    };
    for (const Case& c : cases) {
        int status = 99;
        EXPECT_NEAR(volume(c.code, c.age, c.d, c.h, &status), c.expected, 1e-9) << c.code << c.age;
        EXPECT_EQ(status, 0);
    }
    // Between grid points: bilinear in the interpolated quantity, so between the neighbours' volumes.
    const double mid = volume("JD", 1, 12, 12.5);
    EXPECT_GT(mid, 1.0);
    EXPECT_LT(mid, 4.0);
}

TEST_F(Ult, OutsideTheTableTheRowsClampAndThickTreesUseTheFormHeights)
{
    ult.LoadTables(folder);
    // Below the last row's first filled column: evaluated at that column's height.
    EXPECT_NEAR(volume("JD", 1, 18, 10), 7.0 * 10 / 15, 1e-9);
    // From the largest diameter plus one step: basal area times form height.
    for (double d : {22.0, 30.0, 101.0})
        EXPECT_NEAR(volume("JD", 1, d, 15), std::numbers::pi * d * d / 40000 * 9, 1e-9) << d;
    // A thin tree uses the first row's values at the first row's diameter.
    EXPECT_NEAR(volume("JD", 1, 5, 10), 1.0 * 25 / 100, 1e-9);
}

TEST_F(Ult, DegenerateTablesAndBadInputGiveZeroNeverACrash)
{
    ult.LoadTables(folder);
    int status = 0;
    EXPECT_EQ(volume("X1", 1, 20, 10, &status), 0.0) << "one row: no diameter step";
    EXPECT_EQ(status, 0);
    const double thick = volume("X2", 1, 30, 12, &status);
    EXPECT_TRUE(std::isfinite(thick));
    EXPECT_EQ(volume("X2", 1, 10, 10), 0.0) << "a row of one filled cell: no height step";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* code;
        double d, h;
    };
    const Case bad[] = {{"XX", 10, 10}, {"ZZ", 10, 10}, {"", 10, 10}, {"JD", 0, 10}, {"JD", 10, 0},
        {"JD", -0.0, 10}, {"JD", -5, 10}, {"JD", nan, 10}, {"JD", 10, nan}, {"JD", inf, 10}, {"JD", 10, inf},
    };
    for (const Case& c : bad) {
        status = 0;
        EXPECT_EQ(volume(c.code, 50, c.d, c.h, &status), 0.0) << c.code << " " << c.d << " " << c.h;
        EXPECT_EQ(status, -1);
    }
    // Beyond any step's resolution the grid collapses: 0, never NaN.
    for (auto [d, h] : {std::pair{1e300, 15.0}, {15.0, 1e300}, {1e300, 1e300}, {1e-300, 1e-300}})
        EXPECT_EQ(volume("JD", 50, d, h), 0.0) << d << " " << h;
}

TEST_F(Ult, AMissingFileStopsTheLoadNamingIt)
{
    for (const char* file : {"HT_VV.txt", "ULT_Dreviny.txt", "HT_BO_81.txt"}) {
        lhp::test::TempDir other;
        std::filesystem::copy(dir.path() / "ObjULT", other.path() / "ObjULT");
        std::filesystem::remove(other.path() / "ObjULT" / file);
        UltTables tables;
        try {
            tables.LoadTables(paths::fromNative(other.path() / "ObjULT"));
            ADD_FAILURE() << file;
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.message().find(file), std::string::npos) << e.message();
            EXPECT_EQ(e.message().rfind("Nelze otev", 0), 0u);
        }
        EXPECT_TRUE(tables.empty());
    }
    // Found without regard to case.
    ult.LoadTables(paths::fromNative(dir.path() / "objult"));
    EXPECT_FALSE(ult.empty());
}

} // namespace
} // namespace lhp::UObjemULT
