/*
 * Tests of the forest element tree that makeSmallUnit builds: the names of its elements in tree
 * order, the owner accessors that climb from a leaf to the unit, index and key look-ups on element
 * lists, and the constructor defaults of several element types. The stand's cadastre rows are
 * tested too. Most tests install a RecorderNotifier first so that any message raised while the
 * tree is built or changed is caught. The first and last tests compare what it recorded.
 */
#include <gtest/gtest.h>

#include "stand_fixture.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Names of the forest elements below `entity`, visited before their children; sets and mark lists not listed.
void sberJmena(const TEntity* entity, std::vector<std::string>& out)
{
    // An entity without a child list answers null here, and then it adds no names.
    const auto* items = entity->Items();
    if (!items) return;
    for (TElement* child : *items) {
        if (!child) continue;
        // A child that passes both casts is named before its own children are visited, which gives
        // the visit-before-children order of the expected list.
        if (as<TLesniPrvek>(child)) out.push_back(child->GetName());
        if (auto* sub = as<TEntity>(child)) sberJmena(sub, out);
    }
}

// Checks the names in tree order, the owner chain from leaves up to the unit, and the unit code
// and name read through a compartment after they are set on the unit. Building the unit must raise
// no message.
TEST(StandTree, NamesOwnersAndListsOfALoadedUnit)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    std::vector<std::string> names;
    sberJmena(u.unit.get(), names);
    // The names keep padded forms such as "SKUP  1a" and "ETAZ  1 ", so the comparison also checks
    // the exact spacing GetName produces.
    const std::vector<std::string> expected{"ODD 7",    "DIL A",    "POR a",    "SKUP  1a", "ETAZ  1 ", "DREV SM ",
                                            "POSK 3",   "DREV BK ", "ZAL DB ",  "ETAZ  2 ", "SKUP  2 ", "BZL 101",
                                            "JINE 501", "OST 901",  "KTG 10",   "ZVLST 21", "ORGU 1"};
    EXPECT_EQ(names, expected);

    EXPECT_EQ(u.sm->OwnerEtaz(), u.etaz1);
    EXPECT_EQ(u.zal->OwnerEtaz(), u.etaz1);
    EXPECT_EQ(u.posk->OwnerDrevina(), u.sm);
    EXPECT_EQ(u.etaz1->OwnerPorostniSkupina(), u.skup1a);
    EXPECT_EQ(u.bzl->OwnerPorost(), u.por);
    EXPECT_EQ(u.por->OwnerDilec(), u.dil);
    EXPECT_EQ(u.dil->OwnerOddeleni(), u.odd);
    EXPECT_EQ(u.posk->OwnerLHC(), u.unit.get());
    // The compartment reads 0 before the unit's code is set and 123 after, so it reads the owning
    // unit's value at call time.
    EXPECT_EQ(u.odd->GetOwnerLHC_KOD(), 0);
    u.unit->LHC_KOD = 123;
    u.unit->LHC_NAZ = "Kaplice";
    EXPECT_EQ(u.odd->GetOwnerLHC_KOD(), 123);
    EXPECT_EQ(u.odd->GetOwnerLHC_NAZ(), "Kaplice");

    // Two calls of DilecMN, and two reads of the "Dilec" property, must give equal answers.
    EXPECT_EQ(u.odd->DilecMN(), u.odd->DilecMN());
    EXPECT_EQ(u.odd->GetPropertyValue("Dilec"), u.odd->GetPropertyValue("Dilec"));
    EXPECT_EQ(u.odd->Dilec(), u.dil);
    EXPECT_EQ(u.etaz1->Drevina(), u.bk);  // the last one added is current
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(StandTree, IndexAccessorsCountOwnElementsAndRefuseOutside)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // Mark lists are made on the storey and on its species list before indexing, so the accessors
    // must count only the two species rows SM and BK; index 2 and index -1 then fall outside them.
    u.etaz1->ZajistiVlastnosti();  // a mark list beside the lists must not count
    u.etaz1->DrevinaMN()->ZajistiVlastnosti();
    EXPECT_EQ(u.etaz1->DrevinaPodleIndexu(0), u.sm);
    EXPECT_EQ(u.etaz1->DrevinaPodleIndexu(1), u.bk);
    EXPECT_EQ(u.skup1a->EtazPodleIndexu(1), u.etaz2);
    EXPECT_EQ(u.por->OstatniPodleIndexu(0), u.ost);
    EXPECT_THROW(u.etaz1->DrevinaPodleIndexu(2), EListError);
    EXPECT_THROW(u.etaz1->DrevinaPodleIndexu(-1), EListError);
    // A compartment with one sub-compartment and a spruce with one damage row each refuse index 1.
    EXPECT_THROW(u.odd->DilecPodleIndexu(1), EListError);
    EXPECT_THROW(u.sm->PoskozeniPodleIndexu(1), EListError);
}

// A storey that is given a species list through NextElement, as a model-file reader adds it, must
// take that list as its own. DrevinaMN must answer it on repeated calls, and the storey must hold
// only that one child.
TEST(StandTree, StoreyAdoptsASpeciesListReadFromAModelFile)
{
    auto* etaz = new TEtaz();
    auto* read = new TDrevinaMN();
    etaz->NextElement(read);
    read->NextElement(new TDrevina());
    EXPECT_EQ(etaz->DrevinaMN(), read);
    EXPECT_EQ(etaz->DrevinaMN(), read);
    EXPECT_EQ(etaz->Count(), 1);
    destroy(etaz);
}

TEST(StandTree, StoreyDoesNotAdoptItsParkedTwin)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // A storey whose list was freed by other means makes a new one and leaves the twin alone.
    TDrevinaMN* twin = u.etaz1->SmazanyDrevinaMN();
    u.etaz1->SmazDrevinu(u.bk);
    u.etaz1->FreeElement(u.etaz1->DrevinaMN());
    TDrevinaMN* again = u.etaz1->DrevinaMN();
    EXPECT_NE(again, twin);
    EXPECT_EQ(again->PocetPrvku(), 0);
    EXPECT_EQ(twin->PocetPrvku(), 1);
}

// Key look-ups must not move the current element, whether the key is found ("B") or not ("X").
TEST(StandTree, LookUpByKeyRestoresTheCurrentElement)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    auto* b = new TDilec();
    u.odd->DilecMN()->NextElement(b);
    // The key is set after the element has joined the list, so the look-up must read keys at call
    // time.
    b->SetDIL("B");
    u.odd->DilecMN()->SetAktualniPrvek(u.dil);
    EXPECT_EQ(u.odd->DilecJmenem("B"), b);
    EXPECT_EQ(u.odd->Dilec(), u.dil);
    EXPECT_EQ(u.odd->DilecJmenem("X"), nullptr);
    EXPECT_EQ(u.odd->Dilec(), u.dil);
    // The stand named "POR a" is found by the plain key "a".
    EXPECT_EQ(u.dil->PorostJmenem("a"), u.por);
}

TEST(StandTree, ListsNormaliseKeysAndOrganisationLevelsDuplicate)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // Setting the current element by "1" finds the storey "ETAZ  1 ", and "1A" finds the group
    // "1a".
    u.skup1a->EtazMN()->SetJmenoAktualnihoPrvku("1");
    EXPECT_EQ(u.skup1a->Etaz(), u.etaz1);
    u.por->PorostniSkupinaMN()->SetJmenoAktualnihoPrvku("1A");
    EXPECT_EQ(u.por->PorostniSkupina(), u.skup1a);
    u.skup1a->EtazMN()->NovyPrvek("2");  // exists: nothing made, none current
    EXPECT_EQ(u.skup1a->EtazMN()->PocetPrvku(), 2);
    TOrg_UrovenMN* org = u.por->Org_UrovenMN();
    // For organisation levels an existing key still makes a second element: the count rises to 2,
    // and the current element keeps the name "ORGU 1".
    org->NovyPrvek("1");
    EXPECT_EQ(org->PocetPrvku(), 2);
    EXPECT_EQ(org->AktualniPrvek()->GetName(), "ORGU 1");
}

TEST(StandTree, ConstructorDefaults)
{
    TPorostniSkupina skupina;
    // A group built on its own answers the same value for PSK_P and Plocha, has area 1.0 and RId
    // -1, and counts as newly made and fully read. A compartment built the same way does not count
    // as newly made.
    EXPECT_EQ(skupina.GetPropertyValue("PSK_P"), skupina.GetPropertyValue("Plocha"));
    EXPECT_DOUBLE_EQ(skupina.GetPlocha(), 1.0);
    EXPECT_TRUE(skupina.BylNoveVytvoren());
    EXPECT_EQ(skupina.RId, -1);
    EXPECT_TRUE(skupina.JeNactenCely);
    TOddeleni oddeleni;
    EXPECT_FALSE(oddeleni.BylNoveVytvoren());
    EXPECT_EQ(oddeleni.Puvodni_oznaceni, "-1");
    TEtaz etaz;
    EXPECT_EQ(etaz.FM_TEZ_PROC, -1);  // not stored: reads the regeneration percentage
    EXPECT_EQ(etaz.GetPropertyInt("M_TEZ_PROC"), etaz.GetPROC_HS());
    EXPECT_EQ(etaz.GetPropertyValue("ZAL_DRUH"), "-");
    EXPECT_EQ(etaz.PODIL_ET, 100);
    TLHC lhc;
    EXPECT_EQ(lhc.ZpusobVyplneniPovinnehoMZD, 2);
    EXPECT_FALSE(lhc.ExportProZUR);
    // A null owner gives a null category list.
    EXPECT_EQ(Kategorie1MN(nullptr), nullptr);
}

TEST(StandTree, CadastreRowsGrowOnDemandAndCutLongClassifiers)
{
    RecorderNotifier notifier;
    TPorost porost;
    TFPole* pole = porost.FPole();
    EXPECT_EQ(pole, porost.FPole());
    // A fresh stand's table starts with 40 rows; asking for row 41 adds that row. Rows are
    // 1-based, so row 0 throws.
    EXPECT_EQ(pole->PocetRadku(), 40);
    ASSERT_NE(pole->Radek(41), nullptr);
    EXPECT_EQ(pole->PocetRadku(), 41);
    EXPECT_THROW(pole->Radek(0), EListError);
    TRadekPole* r = pole->Radek(1);
    // A classifier of 30 characters is stored without a message. One of 31 characters is cut to 30
    // and raises exactly one warning.
    r->SetKlasifikator(std::string(30, 'k'));
    EXPECT_TRUE(notifier.messages().empty());
    r->SetKlasifikator(std::string(31, 'k'));
    EXPECT_EQ(r->Klasifikator(), std::string(30, 'k'));
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Pozor uřezávám Klasifikátor"_cz)});
}

} // namespace
