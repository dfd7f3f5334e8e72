// The published properties of this library's classes, pinned: the registered ones in registration order, then
// the ones made only through the code-list manager.
#include "codelists_model/Ciselnik.h"
#include "codelists_model/DatabaseClass.h"
#include "codelists_model/Register.h"
#include "codelists_model/Table.h"

#include "framework/E_Class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lhp::codelists::test {
namespace {

void addLines(const ClassInfo& cls, std::vector<std::string>& lines)
{
    const auto& props = cls.props();
    for (std::size_t i = 0; i < props.size(); ++i) {
        const PropInfo& p = props[i];
        const char* stored = p.stored == StoredSpec::never    ? "never"
                             : p.stored == StoredSpec::always ? "always"
                                                              : "dynamic";
        lines.push_back(std::string(cls.name()) + " " + std::to_string(i) + " " + p.name + " " +
            std::to_string(static_cast<int>(p.kind)) + " " + stored + " " + (p.canRead() ? "r" : "") +
            (p.canWrite() ? "w" : ""));
    }
}

std::vector<std::string> actualLines()
{
    TNebixClasses registry;
    registerCodeListClasses(registry);
    std::vector<std::string> lines;
    for (int i = 0; i < registry.Count(); ++i)
        addLines(*static_cast<TNebixClass*>(registry.GetElement(i))->ElementClass(), lines);
    for (const ClassInfo* cls : {&tciselnik::staticClassInfo(), &TVirtualElement::staticClassInfo(),
             &TDatabaseMel_DrevClass::staticClassInfo(), &TTable::staticClassInfo()})
        addLines(*cls, lines);
    return lines;
}

TEST(GoldenProperties, TheCodeListClassesMatchTheCheckedInList)
{
    const std::filesystem::path path = LHP_CODELISTS_GOLDEN;
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << "cannot open " << path;
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') golden.push_back(line);
    const auto actual = actualLines();
    std::ostringstream diff;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(actual.size(), golden.size()) && shown < 20; ++i) {
        const std::string a = i < actual.size() ? actual[i] : "<none>";
        const std::string g = i < golden.size() ? golden[i] : "<none>";
        if (a != g) {
            diff << "line " << i + 1 << ": expected \"" << g << "\", built \"" << a << "\"\n";
            ++shown;
        }
    }
    EXPECT_TRUE(diff.str().empty()) << diff.str();
}

} // namespace
} // namespace lhp::codelists::test
