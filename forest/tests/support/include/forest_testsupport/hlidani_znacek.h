#pragma once
// Marks are found by name: a name that the element's mark list does not hold is set nowhere, so the slip shows
// only later, as a value that no longer follows what it was computed from. A test program that registers this
// environment (one line in one of its files) fails every test that sets a colour or an error number under a name
// that no element of that class is made with.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "framework/Elements.h"

namespace lhp::test {

// The names reported since the last clear(), "<class> \"<name>\"".
inline std::vector<std::string>& neznameZnacky()
{
    static std::vector<std::string> jmena;
    return jmena;
}

// Whether the name is one of the marks an element of that class is made with: a list that a test built by hand,
// or one read from an older file, may lack a mark the class has, and setting that one is no slip of the name.
inline bool znackaTridy(const TObecnyLesniPrvek& prvek, std::string_view jmeno)
{
    TPersistent* novy = prvek.classInfo().create();
    auto* vzor = as<TObecnyLesniPrvek>(novy);
    if (vzor == nullptr) {
        delete novy;
        return false;
    }
    vzor->VytvorVlastnosti();
    TVlastnostiMN* seznam = vzor->SeznamVlastnosti();
    const bool ma = seznam != nullptr && seznam->FindElementByNameParts({seznam->PredponaName, " ", jmeno}) != nullptr;
    destroy(vzor);
    return ma;
}

inline void hlasNeznamouZnacku(TObecnyLesniPrvek& prvek, std::string_view jmeno)
{
    if (znackaTridy(prvek, jmeno)) return;
    const std::string popis = std::string(prvek.ClassName()) + " \"" + std::string(jmeno) + "\"";
    neznameZnacky().push_back(popis);
    ADD_FAILURE() << "mark " << popis << " is not one of the marks of its class";
}

class HlidaniZnacek : public ::testing::Environment {
public:
    void SetUp() override { ELesObec::NastavHlidaceZnacek(&hlasNeznamouZnacku); }
    void TearDown() override { ELesObec::NastavHlidaceZnacek(nullptr); }
};

} // namespace lhp::test
