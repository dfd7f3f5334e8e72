// The published properties of this library's classes, pinned: the registered ones in registration order, then
// the ones made only through the code-list manager.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/DatabaseClass.h"
#include "codelists_model/Register.h"
#include "codelists_model/Table.h"

#include "framework/E_Class.h"
#include "framework_testsupport/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lhp::codelists::test {
namespace {

std::vector<std::string> actualLines()
{
    // A fresh registry holds only this library's registered classes, so the first lines come from
    // them alone.
    TNebixClasses registry;
    registerCodeListClasses(registry);
    std::vector<std::string> lines = lhp::test::propertyLines(registry);
    // Each listed class's properties are appended after the registry's lines, in the order given
    // here.
    for (const ClassInfo* cls : {&tciselnik::staticClassInfo(), &TVirtualElement::staticClassInfo(),
             &TDatabaseMel_DrevClass::staticClassInfo(), &TTable::staticClassInfo(), &TKodPopis::staticClassInfo(),
             &TKodPopisMN::staticClassInfo(), &TOrgUr::staticClassInfo(), &TOrgUrMN::staticClassInfo(),
             &TTypRozhodnuti::staticClassInfo(), &TTypRozhodnutiMN::staticClassInfo(), &TKodPlocha::staticClassInfo(),
             &TKodPlochaZAST::staticClassInfo(), &TKodPlochaZASTMN::staticClassInfo(), &TCisSCHU::staticClassInfo(),
             &TCisSCHUMN::staticClassInfo(), &TMZDHospSoub::staticClassInfo(), &TMZDHospSoubMN::staticClassInfo(),
             &TCiselNebix::staticClassInfo()})
        lhp::test::appendPropertyLines(*cls, lines);
    return lines;
}

TEST(GoldenProperties, TheCodeListClassesMatchTheCheckedInList)
{
    const std::filesystem::path path = LHP_CODELISTS_GOLDEN;
    // A missing golden file stops the test here instead of reporting every line as a difference.
    ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
    // The difference text is empty when the lines match. Adding, removing or renaming a published
    // property therefore needs the golden file updated.
    const std::string diff = lhp::test::describeDifferences(actualLines(), lhp::test::readGoldenLines(path));
    EXPECT_TRUE(diff.empty()) << diff;
}

} // namespace
} // namespace lhp::codelists::test
