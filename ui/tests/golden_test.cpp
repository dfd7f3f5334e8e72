/*
 * Checks that the properties of the classes registerUiClasses registers match the properties.txt
 * list under LHP_GOLDEN_DIR, printing the differing lines when they do not.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/E_Class.h"
#include "framework_testsupport/golden.h"
#include "ui/Registration.h"

using namespace lhp;

namespace {

TEST(ui_golden, UiClassesMatchTheCheckedInList)
{
    TNebixClasses registry;
    registerUiClasses(registry);
    const auto path = std::filesystem::path(LHP_GOLDEN_DIR) / "properties.txt";
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    const std::string diff = test::describeDifferences(test::propertyLines(registry), test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}

} // namespace
