#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/E_Class.h"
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
    std::vector<std::string> actual;
    for (const ClassInfo* cls : classes) {
        const auto lines = E_Class::PropertyLines(*cls);
        actual.insert(actual.end(), lines.begin(), lines.end());
    }

    std::ifstream in(std::filesystem::path(LHP_LINECMD_DATA_DIR).parent_path() / "golden" / "properties.txt");
    ASSERT_TRUE(in.good());
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') golden.push_back(line);
    EXPECT_EQ(actual, golden);
}
