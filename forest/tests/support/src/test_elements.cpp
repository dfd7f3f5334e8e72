#include "forest_testsupport/test_elements.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"

namespace lhp::test {

TTestMnozina::TTestMnozina() { TridaPrvku = &TTestPrvek::staticClassInfo(); }

void registerForestTestClasses()
{
    // A static flag makes later calls return at once, so each class is registered once per
    // process.
    static bool done = false;
    if (done) return;
    done = true;
    registerFrameworkClasses();
    registerForestBaseClasses();
    for (const ClassInfo* cls : {&TTestPrvek::staticClassInfo(), &TTestMnozina::staticClassInfo(),
                                 &TestUnit::staticClassInfo(), &TestLHC::staticClassInfo()})
        E_Class::RegisterElementClass(cls);
}

NBX_PROPERTIES(TTestPrvek, p)
{
    p.field("Cislo", &TTestPrvek::Cislo);
    p.field("Hodnota", &TTestPrvek::Hodnota);
    p.field("Text", &TTestPrvek::Text);
    p.field("MZDi", &TTestPrvek::MZDi);
}
NBX_PROPERTIES(TTestMnozina, p) {}
NBX_PROPERTIES(TestUnit, p) {}
NBX_PROPERTIES(TestLHC, p) { p.field("LHC_KOD", &TestLHC::LHC_KOD); }

} // namespace lhp::test
