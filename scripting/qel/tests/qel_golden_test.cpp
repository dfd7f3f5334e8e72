/*
 * Checks that the reflected properties of the listed Qel classes, read in property-index order,
 * match the checked-in golden list line by line, so any added, removed or reordered property shows
 * up as a difference.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework_testsupport/golden.h"
#include "scripting/qel/QelDebug.h"
#include "scripting/qel/QelScanner.h"
#include "scripting/qel/QelVariables.h"

using namespace lhp;

// Every Qel class that publishes a property (none is registered), in property-index order.
TEST(qel_golden, PublishedPropertiesMatchTheCheckedInList)
{
    const std::vector<const ClassInfo*> classes = {
        &TVarInfo::staticClassInfo(),         &TQelProc::staticClassInfo(),
        &TQelProgram::staticClassInfo(),      &TNormalVariable::staticClassInfo(),
        &TPropVariable::staticClassInfo(),    &TElementOperator::staticClassInfo(),
        &TElementByNumberOperator::staticClassInfo(), &TToolInputInfo::staticClassInfo(),
        &TLineMessage::staticClassInfo(),     &TErrorMessage::staticClassInfo(),
        &TPreCompiler::staticClassInfo(),
    };
    const auto path = std::filesystem::path(LHP_QEL_GOLDEN_DIR) / "properties.txt";
    // The existence check comes first so that a missing file is reported by its path rather than
    // as a long diff.
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    const std::string diff = test::describeDifferences(test::propertyLines(classes), test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}
