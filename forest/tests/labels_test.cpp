/*
 * Checks the labels that elements build from their owners' labels plus their own key, in the long
 * GetCeleOznaceni form and the short GetCeleOznaceniKratce form. The long form adds a tag such as
 * " Skup: " or " Etáž: " at each level. Keys are used exactly as stored, so padded storey, group
 * and species codes keep their spaces. The short form concatenates the keys, as in "7Aa1a". A
 * stand with no owner shows only its own part.
 */
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "stand_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::literals;

TEST(Labels, EachElementIsLabelledThroughItsOwners)
{
    test::SmallUnit u = test::makeSmallUnit();
    const std::string odd = u.odd->GetName();
    // The expected labels are built from the owners' labels so each level checks only the part it
    // adds.
    const std::string stand = "Porost: " + odd + "Aa";
    // The keys as the setters store them (padded codes stay padded in the labels).
    const std::string group = stand + " Skup: " + u.skup1a->PSK;
    const std::string storey = group + std::string(" Etáž: "_cz) + u.etaz1->ETAZ;
    struct Case {
        const char* what;
        std::string label;
        std::string expected;
    };
    // Non-forest plots, other land and other areas join the stand's short label with their own tag
    // and code instead of going through a group.
    const Case cases[] = {
        {"sub-compartment", u.dil->GetCeleOznaceni(), odd + "A"},
        {"stand", u.por->GetCeleOznaceni(), stand},
        {"stand group", u.skup1a->GetCeleOznaceni(), group},
        {"storey", u.etaz1->GetCeleOznaceni(), storey},
        {"species", u.sm->GetCeleOznaceni(), storey + " Drev: " + u.sm->GetDR_ZKR()},
        {"damage", u.posk->GetCeleOznaceni(), u.sm->GetCeleOznaceni() + " Posk: 3"},
        {"afforestation", u.zal->GetCeleOznaceni(), u.etaz1->GetCeleOznaceni() + " Zales: " + u.zal->GetZAL_DR()},
        {"non-forest plot", u.bzl->GetCeleOznaceni(), std::string("7Aa Bezlesí: 101"_cz)},
        {"other land", u.jp->GetCeleOznaceni(), "7Aa JinPoz: 501"},
        {"other area", u.ost->GetCeleOznaceni(), "7Aa Ostatni: 901"},
        {"short sub-compartment", u.dil->GetCeleOznaceniKratce(), "7A"},
        {"short stand", u.por->GetCeleOznaceniKratce(), "7Aa"},
        {"short stand group", u.skup1a->GetCeleOznaceniKratce(), "7Aa1a"},
        {"short plot", u.bzl->GetCeleOznaceniKratce(), "7Aa101"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label, c.expected) << c.what;
    }
}

// The stand belongs to no list, so it is freed explicitly with destroy.
TEST(Labels, AStandWithoutItsSubCompartmentShowsItsOwnPart)
{
    TPorost* stand = new TPorost();
    stand->SetPOR("b");
    EXPECT_EQ(stand->GetCeleOznaceni(), "Porost: b");
    EXPECT_EQ(stand->GetCeleOznaceniKratce(), "b");
    destroy(stand);
}
