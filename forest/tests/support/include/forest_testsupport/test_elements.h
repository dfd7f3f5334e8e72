#pragma once
// Small forest classes for tests: an element with one property of each common kind, a set of them, a stand-in for
// the loaded forest unit (it decides its own data-source kind) and a stand-in for the unit's header row.
#include <cstdint>
#include <string>

#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

namespace lhp::test {

class TTestPrvek : public TObecnyLesniPrvek {
    NBX_CLASS(TTestPrvek, TObecnyLesniPrvek, "ForestTest")
public:
    int32_t Cislo = 0;
    double Hodnota = 0;
    std::string Text;
    std::string MZDi;
    // Pending deletions, as the stand-tree lists report them.
    bool smazane = false;
    bool MaSmazany() override { return smazane; }
};

class TTestMnozina : public TLesniMnozina {
    NBX_CLASS(TTestMnozina, TLesniMnozina, "ForestTest")
public:
    TTestMnozina();
    explicit TTestMnozina(const std::string& prefix) : TTestMnozina() { PredponaName = prefix; }
};

class TestUnit : public TObecnyLesniPrvek {
    NBX_CLASS(TestUnit, TObecnyLesniPrvek, "ForestTest")
public:
    TestUnit() = default;
    explicit TestUnit(TDruhZdroje kind) { SetDruhZdroje(kind); }
    void setKind(TDruhZdroje kind) { SetDruhZdroje(kind); }
};

class TestLHC : public TOwnerEntity {
    NBX_CLASS(TestLHC, TOwnerEntity, "ForestTest")
public:
    int32_t LHC_KOD = 0;
};

// Registers the forest base classes and these test classes once (model files find classes in the registry).
void registerForestTestClasses();

} // namespace lhp::test
