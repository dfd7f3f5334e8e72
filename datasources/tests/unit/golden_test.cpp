/*
 * Registers the data-source classes in a TNebixClasses registry, turns their properties and
 * TLesniCelek's into text lines, and compares them with properties.txt under LHP_GOLDEN_DIR; any
 * difference is printed as the failure message.
 */
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "framework/E_Class.h"
#include "framework_testsupport/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace lhp;

TEST(GoldenProperties, DataSourceClassesMatchTheCheckedInList)
{
    TNebixClasses registry;
    datasources::registerDataSourceClasses(registry);
    std::vector<std::string> lines = test::propertyLines(registry);
    test::appendPropertyLines(datasources::TLesniCelek::staticClassInfo(), lines);
    const auto path = std::filesystem::path(LHP_GOLDEN_DIR) / "properties.txt";
    // ASSERT stops the test, so a missing file is reported as such instead of as a difference
    // against no lines.
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    const std::string diff = test::describeDifferences(lines, test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}
