// Mark names the forest code sets: every test of this program runs with the watcher of hlidani_znacek.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flat_row_fixture.h"
#include "forest_testsupport/hlidani_znacek.h"
#include "framework/E_Class.h"
#include "framework/reflect.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;

namespace {

[[maybe_unused]] ::testing::Environment* const hlidani = ::testing::AddGlobalTestEnvironment(new HlidaniZnacek);

// A group of 2 ha with one storey over all of it, every element of the storey keeping marks, the row on it.
struct OznacenaSkupina {
    SmallUnit u = makeSmallUnit();
    TLHCPrezCele radek{u.unit.get()};
    OznacenaSkupina()
    {
        u.skup1a->EtazMN()->FreeElement(u.etaz2);
        u.etaz2 = nullptr;
        u.skup1a->FPlocha = 2.0;
        u.etaz1->PODIL_ET = 100;
        u.etaz1->ETAZ_PS = 2.0;
        u.etaz1->VEK = 50;
        for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{
                 u.por, u.skup1a, u.etaz1, u.sm, u.bk, u.zal, u.posk})
            e->VytvorVlastnosti();
        naEtaz(u, u.skup1a, u.etaz1);
    }
};

} // namespace

// A thinning proposal computes the thinned area, so its mark says computed and the area follows the group; the
// cancelled thinning leaves its mark computed as well.
TEST(MarkNames, AProposedThinnedAreaFollowsTheGroupArea)
{
    for (const char* prikaz : {"NavrhniTVJenPlochu", "NavrhniTVDleVyhlPuv", "NavrhniTVPuv"}) {
        SCOPED_TRACE(prikaz);
        RecorderNotifier notifier;
        OznacenaSkupina s;
        // Typed by hand before: the proposal replaces it.
        s.u.etaz1->NastavBarvuProperty("TV_P_PIM", clAqua);
        s.radek.SetPropertyValue(prikaz, "True");
        EXPECT_DOUBLE_EQ(s.u.etaz1->TV_P, 2.0);
        EXPECT_FALSE(ELesObec::JeModraBarva(s.u.etaz1->BarvaProperty("TV_P_PIM")));
        s.u.skup1a->SetPropertyValue("PSK_P_PIM", "4");
        EXPECT_DOUBLE_EQ(s.u.etaz1->ETAZ_PS, 4.0);
        EXPECT_DOUBLE_EQ(s.u.etaz1->TV_P, 4.0);
    }
    RecorderNotifier notifier;
    OznacenaSkupina s;
    s.u.etaz1->TV_P = 2.0;
    s.u.etaz1->NastavBarvuProperty("TV_P_PIM", clAqua);
    s.u.etaz1->ZrusTV();
    EXPECT_EQ(s.u.etaz1->BarvaProperty("TV_P_PIM"), clInfoBk);
    // A thinning typed again afterwards is the planner's and stays when the group grows.
    s.u.etaz1->TV_P = 1.0;
    s.u.etaz1->NastavBarvuProperty("TV_P_PIM", clAqua);
    s.u.skup1a->SetPropertyValue("PSK_P_PIM", "4");
    EXPECT_DOUBLE_EQ(s.u.etaz1->TV_P, 1.0);
}

// Every command of the row and every cancelling of an intervention, run on elements that keep marks, names only
// marks those elements keep (the watcher fails the test on any other).
TEST(MarkNames, EveryRowCommandNamesMarksTheElementsKeep)
{
    std::vector<std::string> prikazy;
    for (const PropInfo& p : TLHCPrezCele::staticClassInfo().props())
        if (p.read == nullptr && p.write != nullptr && p.typeName == "Boolean") prikazy.push_back(p.name);
    ASSERT_GT(prikazy.size(), 40u);
    neznameZnacky().clear();
    for (const std::string& prikaz : prikazy) {
        SCOPED_TRACE(prikaz);
        RecorderNotifier notifier;
        // The questions about values typed by hand are answered "Ano", so that the commands go on to set marks.
        for (int i = 0; i < 8; ++i) {
            notifier.scriptFormAnswer({true, false});
            notifier.scriptAnswer(Answer::Yes);
        }
        OznacenaSkupina s;
        s.u.etaz1->DrevinaMN()->SetAktualniPrvek(s.u.sm);
        s.u.etaz1->ZalesneniMN()->SetAktualniPrvek(s.u.zal);
        s.u.sm->FDR_ZAS_HA = 300;
        s.u.sm->FDR_ZAS_CEL = 600;
        s.u.sm->ZAST = 70;
        s.u.bk->ZAST = 30;
        for (const char* typed : {"N_ObjemHaTV", "DR_TV", "DR_ZAS_CEL", "ZAST", "BON_A", "DR_TO"})
            s.u.sm->NastavBarvuProperty(typed, clAqua);
        for (const char* typed : {"ZAKM", "HS", "MZDs", "PODIL_ET", "ETAZ_PS", "TO_P_PIM"})
            s.u.etaz1->NastavBarvuProperty(typed, clAqua);
        try {
            s.radek.SetPropertyValue(prikaz, "True");
        } catch (const EFrameworkError&) {
            // A command that refuses this storey has still named its marks up to there.
        } catch (const std::exception&) {
        }
    }
    RecorderNotifier notifier;
    OznacenaSkupina s;
    s.u.etaz1->ZrusPror();
    s.u.etaz1->ZrusTV();
    s.u.etaz1->ZrusTO();
    s.u.etaz1->ZrusZalesneni();
    EXPECT_TRUE(neznameZnacky().empty());
}
