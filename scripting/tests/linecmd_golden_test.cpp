#include <gtest/gtest.h>

#include <filesystem>

#include "framework/E_Class.h"
#include "framework_testsupport/golden.h"
#include "scripting/CommandLine.h"

using namespace lhp;

// The published properties of the scripting classes: the registered ones in registration order, then the frames
// and element variables, which scripts meet but cannot create.
TEST(linecmd_golden, PublishedPropertiesMatchTheCheckedInList)
{
    TNebixClasses registry;
    registerScriptingClasses(registry);
    ASSERT_EQ(registry.Count(), 2);
    std::vector<const ClassInfo*> classes(2);
    for (int i = 0; i < registry.Count(); ++i) {
        auto* entry = static_cast<TNebixClass*>(registry.GetElement(i));
        classes[static_cast<std::size_t>(entry->ID)] = entry->ElementClass();
    }
    classes.push_back(&TFlowInfo::staticClassInfo());
    classes.push_back(&TElementVar::staticClassInfo());
    const auto path = std::filesystem::path(LHP_LINECMD_DATA_DIR).parent_path() / "golden" / "properties.txt";
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    const std::string diff = test::describeDifferences(test::propertyLines(classes), test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}
