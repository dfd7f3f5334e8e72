/*
 * Checks the generated large unit. Element counts follow the requested counts, every stand's owner
 * is in the code-list owner list and can be read through a whole-unit row, and the same seed
 * reproduces the storey ages while another seed changes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Owners.h"
#include "forest/LHCPrezCele.h"
#include "forest_unitsupport/synthetic_unit.h"

using namespace lhp;

namespace {

TEST(SyntheticUnit, ShapeOwnersAndSeed)
{
    tools::LargeUnitCounts n;
    n.compartments = 3;
    n.subCompartments = 5;
    n.stands = 8;
    n.standGroups = 13;
    n.storeys = 21;
    n.species = 50;
    n.proposals = 60;
    n.damages = 17;
    test::SyntheticUnit u = test::makeSyntheticUnit(n, 7);
    EXPECT_EQ(u.unit->OddeleniMN()->PocetPrvku(), 3);
    ASSERT_EQ(u.etaze.size(), 21u);
    int dreviny = 0, poskozeni = 0, zalesneni = 0;
    codelists::TmajetkyMN* majetky = u.unit->GetciselNebix()->MajetkyMN();
    // Species, damages and afforestation rows are checked as totals over all storeys; only those
    // totals are given to the generator.
    for (TEtaz* e : u.etaze) {
        EXPECT_NE(e->SeznamVlastnosti(), nullptr);
        dreviny += e->DrevinaMN()->PocetPrvku();
        zalesneni += e->ZalesneniMN()->PocetPrvku();
        for (TElement* d : e->DrevinaMN()->Prvky()) poskozeni += as<TDrevina>(d)->PoskozeniMN()->PocetPrvku();
    }
    EXPECT_EQ(dreviny, 50);
    EXPECT_EQ(poskozeni, 17);
    EXPECT_GT(zalesneni, 0);

    // Every stand's owner is in the owner list, and a row over the unit reads it.
    TLHCPrezCele row(u.unit.get());
    for (TElement* o : u.unit->OddeleniMN()->Prvky())
        for (TElement* d : as<TOddeleni>(o)->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky()) {
                auto* por = as<TPorost>(p);
                EXPECT_EQ(por->BezlesiMN()->PocetPrvku(), 1);
                EXPECT_EQ(por->JinyPozemekMN()->PocetPrvku(), 1);
                EXPECT_EQ(por->OstatniMN()->PocetPrvku(), 1);
                ASSERT_NE(majetky->FindOwner(std::to_string(por->MAJ_DRUH), por->MAJ_KOD), nullptr);
                // The current compartment, sub-compartment and stand are set down to this stand
                // before the whole-unit row reads its owner name.
                u.unit->OddeleniMN()->SetAktualniPrvek(o);
                as<TOddeleni>(o)->DilecMN()->SetAktualniPrvek(d);
                as<TDilec>(d)->PorostMN()->SetAktualniPrvek(p);
                EXPECT_NE(row.GetPropertyValue("JmePrijm_C"), "");
            }

    test::SyntheticUnit same = test::makeSyntheticUnit(n, 7);
    test::SyntheticUnit other = test::makeSyntheticUnit(n, 8);
    std::string a, b, c;
    // Joining the ages into one string compares whole sequences at once: seed 7 twice must match,
    // and seed 8 must differ.
    for (std::size_t i = 0; i < u.etaze.size(); ++i) {
        a += std::to_string(u.etaze[i]->VEK) + ",";
        b += std::to_string(same.etaze[i]->VEK) + ",";
        c += std::to_string(other.etaze[i]->VEK) + ",";
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
