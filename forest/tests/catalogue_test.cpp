/*
 * Checks the forest class catalogue against a checked-in golden list, hand-kept property counts
 * and a list of pending names. catalogueLines builds property lines from a registry filled by
 * registerForestClasses, then appends lines for the classes of forestClasses() past the first
 * kRegisteredForestClasses. The first two tests compare those lines with golden/properties.txt
 * through describeDifferences. ownCount counts only the properties whose declaredIn is the class
 * itself, and the per-class table is checked against those counts. The remaining tests check the
 * stand group's single SLT, aliased properties and every name listed in pending_bodies.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "forest/LesniPrvky.h"
#include "framework/E_Class.h"
#include "framework_testsupport/golden.h"

using namespace lhp;

namespace {

// The directory comes from the LHP_FOREST_TESTS_DIR macro, and both golden/properties.txt and
// pending_bodies.txt are read relative to it.
const std::filesystem::path kTestsDir(LHP_FOREST_TESTS_DIR);

// The registered classes in registration order, then every other class of the stand tree.
std::vector<std::string> catalogueLines()
{
    TNebixClasses registry;
    registerForestClasses(registry);
    const auto all = forestClasses();
    auto lines = test::propertyLines(registry);
    // The slice relies on forestClasses() listing the registered classes first,
    // kRegisteredForestClasses of them, so each class appears exactly once in the result.
    const auto others = test::propertyLines(std::vector<const ClassInfo*>(all.begin() + kRegisteredForestClasses, all.end()));
    lines.insert(lines.end(), others.begin(), others.end());
    return lines;
}

TEST(ForestCatalogue, MatchesTheCheckedInList)
{
    const auto path = kTestsDir / "golden" / "properties.txt";
    // ASSERT ends the test before any reading, so a missing file is reported by its path rather
    // than as a long diff.
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    const std::string diff = test::describeDifferences(catalogueLines(), test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}

TEST(ForestCatalogue, SwappedLinesAreReportedReadably)
{
    auto lines = catalogueLines();
    auto golden = lines;
    // Two adjacent golden lines are swapped, so the catalogue must have at least 102 lines. The
    // readable report must quote the line at index 100 itself.
    std::swap(golden[100], golden[101]);
    const std::string diff = test::describeDifferences(lines, golden);
    EXPECT_NE(diff.find(lines[100]), std::string::npos) << diff;
}

// Own properties of a class: those its table declares beyond its parent's.
int ownCount(const ClassInfo* cls)
{
    int own = 0;
    // Inherited entries keep their declaring class in declaredIn, so they do not count here.
    for (const PropInfo& p : cls->props())
        if (p.declaredIn == cls) ++own;
    return own;
}

TEST(ForestCatalogue, OwnCountsPerClassAddUpTo1538)
{
    const std::map<std::string, int> expected{
        {"TLesniPrvek", 18},       {"TLesniSlozenyPrvek", 2},
        {"TLHC", 48},              {"TOddeleni", 8},
        {"TDilec", 3},             {"TPorost", 79},
        {"TLesniPlosnyPrvek", 87}, {"TPorostniSkupina", 69},
        {"TLesniPlosnyNeporostniPrvek", 5}, {"TBezlesi", 38},
        {"TJinyPozemek", 41},      {"TOstatni", 39},
        {"TEtaz", 152},            {"TDrevina", 123},
        {"TPoskozeni", 10},        {"TZalesneni", 12},
        {"TKategorie1", 3},        {"TZvlSt", 8},
        {"TOrg_Uroven", 2},        {"TNasobny_LongInt", 1},
        {"TNasobny_Vlastnik", 1},  {"TDrevinaMN", 4},
        {"TZalesneniMN", 5},       {"TKategorie1MN", 6},
        {"TZvlStMN", 5},           {"TKolonkaDotazu", 6},
        {"TKolonkaDotazuMN", 2},   {"TLHCPrezCele", 647},
        {"TRadekLHEvidence", 35},  {"TRadekLHEvidenceMN", 1},
        {"TMesicKurovce", 3},      {"TRadekRozhodnuti", 24},
        {"TpolozkaSeznamuCelku", 34}, {"TpolozkaSeznamuCelkuMN", 6},
        {"TAdresarRastru", 3},     {"TObdelniky", 2},
        {"TOddDilPorSkABlokMapy", 6}};
    int total = 0;
    for (const ClassInfo* cls : forestClasses()) {
        const auto it = expected.find(std::string(cls->name()));
        const int own = ownCount(cls);
        // A class missing from the table must declare no property of its own.
        if (it == expected.end()) {
            // Only the table's redeclared SLT may make a class look like it adds one.
            EXPECT_EQ(own, 0) << cls->name();
            continue;
        }
        // SLT of the stand group keeps its ancestor's line.
        EXPECT_EQ(own + (cls->name() == "TPorostniSkupina" ? 1 : 0), it->second) << cls->name();
        // The total adds table values for the classes present in forestClasses(), so a table entry
        // naming no such class would leave 1538 unmet.
        total += it->second;
    }
    EXPECT_EQ(total, 1538);
}

TEST(ForestCatalogue, StandGroupSltIsOneLineAtTheAncestorsIndex)
{
    const ClassInfo& skupina = TPorostniSkupina::staticClassInfo();
    const ClassInfo& plosny = TLesniPlosnyPrvek::staticClassInfo();
    int count = 0;
    // The comparison adds 1 for each entry named SLT, so a duplicate entry would make the count 2.
    for (const PropInfo& p : skupina.props()) count += p.name == "SLT";
    EXPECT_EQ(count, 1);
    // Equal indices show the group's SLT reuses its parent's slot instead of adding one.
    EXPECT_EQ(skupina.indexOfProp("SLT"), plosny.indexOfProp("SLT"));
    // A negative index means the class has no property of that name.
    EXPECT_LT(TBezlesi::staticClassInfo().indexOfProp("MAJ_KOD_BZL"), 0);
    EXPECT_LT(TBezlesi::staticClassInfo().indexOfProp("MAJ_DRUH_BZL"), 0);
}

TEST(ForestCatalogue, AliasesReadTheSameValueAndStoredWritesMarkNothing)
{
    TPorostniSkupina skupina;
    // Values use a decimal comma: "2,5" is read as 2.5, as the check on Plocha0 below shows.
    skupina.SetPropertyValue("Plocha0", "2,5");
    skupina.SetPropertyValue("Plocha", "3,25");
    EXPECT_EQ(skupina.GetPropertyValue("PSK_P"), skupina.GetPropertyValue("Plocha"));
    EXPECT_EQ(skupina.GetPropertyValue("PSK_P0"), skupina.GetPropertyValue("Plocha0"));
    EXPECT_DOUBLE_EQ(skupina.Plocha0, 2.5);
    // Writes by property name leave BylEditovan unset on all three elements.
    EXPECT_FALSE(skupina.BylEditovan);
    TOstatni ostatni;
    ostatni.SetPropertyInt("OST", 901);
    EXPECT_EQ(ostatni.GetPropertyInt("OP"), 901);
    ostatni.SetPropertyValue("OP_V", "1,5");
    EXPECT_EQ(ostatni.GetPropertyValue("OST_V"), ostatni.GetPropertyValue("Vymera"));
    TDrevina drevina;
    drevina.SetPropertyInt("ZAS_TAB_HA", 250);
    drevina.SetPropertyInt("ZAST", 40);
    EXPECT_EQ(drevina.GetPropertyInt("DR_ZAS_TAB"), 250);
    EXPECT_FALSE(drevina.BylEditovan);
    EXPECT_FALSE(ostatni.BylEditovan);

    // A tiny value written through the alias must leave FPlocha at 3.25, while the "4" below is
    // taken.
    skupina.SetPropertyValue("PSK_P", "0,001");
    EXPECT_EQ(skupina.GetPropertyValue("PSK_P"), skupina.GetPropertyValue("Plocha"));
    EXPECT_DOUBLE_EQ(skupina.FPlocha, 3.25);
    skupina.SetPropertyValue("PSK_P", "4");
    EXPECT_DOUBLE_EQ(skupina.FPlocha, 4.0);
    skupina.SetPropertyValue("LT", "3k1a");
    skupina.SetPropertyValue("DAN", "x");
    // LT and DAN are stored in upper case whatever case is written.
    EXPECT_EQ(skupina.LT, "3K1A");
    EXPECT_EQ(skupina.DAN, "X");
}

TEST(ForestCatalogue, EveryPendingNameIsDeclared)
{
    // Each line is "Class.Property", optionally ending in " (write)". Empty lines and lines
    // starting with '#' are skipped.
    std::ifstream in(kTestsDir / "pending_bodies.txt");
    ASSERT_TRUE(in);
    std::map<std::string, const ClassInfo*> byName;
    for (const ClassInfo* cls : forestClasses()) byName[std::string(cls->name())] = cls;
    int listed = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto dot = line.find('.');
        ASSERT_NE(dot, std::string::npos) << line;
        const std::string cls = line.substr(0, dot);
        std::string name = line.substr(dot + 1);
        // " (write)" is 8 characters, and size > 8 makes sure a name remains once it is cut off.
        const bool write = name.size() > 8 && name.ends_with(" (write)");
        if (write) name.resize(name.size() - 8);
        ASSERT_TRUE(byName.count(cls)) << line;
        const int i = byName[cls]->indexOfProp(name);
        ASSERT_GE(i, 0) << line;
        const PropInfo* p = byName[cls]->prop(i);
        // A name with the suffix must be writable; one without must be readable.
        EXPECT_TRUE(write ? p->canWrite() : p->canRead()) << line;
        ++listed;
    }
    EXPECT_GE(listed, 0);
}

} // namespace
