// A row keeps the colours of its stock and thinning marks between recomputations, and a storey the list of its rows.
// Whatever changes a mark, a mark list, a storey's rows or where a row stands, the next recomputation must answer as
// one on a unit that never computed before.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "forest/LesniPrvky.h"
#include "forest_base/Vlastnosti.h"
#include "framework/ModelFile.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// Every storey of the unit in tree order.
std::vector<TEtaz*> zmEtaze(TLHC* lhc)
{
    std::vector<TEtaz*> out;
    for (TElement* o : lhc->OddeleniMN()->Prvky())
        for (TElement* d : as<TOddeleni>(o)->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky()) out.push_back(as<TEtaz>(e));
    return out;
}

std::vector<TDrevina*> zmRadky(TEtaz* etaz)
{
    std::vector<TDrevina*> out;
    for (TElement* e : etaz->DrevinaMN()->Prvky()) out.push_back(as<TDrevina>(e));
    return out;
}

// The values a recomputation starts from, by storey and species, whatever the steps did before.
void zmVstupy(TEtaz* e)
{
    {
        const bool prvni = e->ETAZ == "1";
        e->ETAZ_PS = prvni ? 2.0 : 1.5;
        e->ETAZ_PP = prvni ? 1.6 : 1.2;
        e->ZAKM = prvni ? 8 : 6;
        e->TV_P = prvni ? 0.5 : 0.3;
        e->TO_P = 1.0;  // the whole of group "1a", a third of group "2"
        for (TDrevina* d : zmRadky(e)) {
            const bool smrk = d->FDR_ZKR == "SM";
            d->TLOUSTKA = smrk ? 30 : 28;
            d->VYSKA = smrk ? 25 : 24;
            d->ZAST = smrk ? 60 : 40;
            d->FZAS_TAB_HA = smrk ? 300 : 250;
            d->FDR_ZAS_HA = smrk ? 240 : 200;
            d->FDR_ZAS_CEL = smrk ? 500 : 330;
            d->POCET_KMENU = smrk ? 300 : 250;
            d->VYCETNI_ZAKLADNA = smrk ? 20 : 15;
            d->N_ProcentoTV = smrk ? 10 : 12;
            d->FN_ObjemHaTV = smrk ? 30 : 25;
            d->FDR_TV = smrk ? 40 : 35;
            d->FDR_TO = 1;
        }
    }
}

// A storey recomputed from the same start, and what came out.
std::string zmPrepocet(TEtaz* e)
{
    zmVstupy(e);
    e->PrepocitejZasoby();
    std::ostringstream out;
    out << "etaz " << e->ETAZ << " ZAKM " << e->ZAKM << "\n";
    for (TDrevina* d : zmRadky(e))
        out << "  " << d->FDR_ZKR << " ZAST " << d->ZAST << " HA " << d->FDR_ZAS_HA << " CEL " << d->FDR_ZAS_CEL
            << " KMENU " << d->POCET_KMENU << " KZ " << d->VYCETNI_ZAKLADNA << " PROC " << d->N_ProcentoTV
            << " OBJHA " << d->FN_ObjemHaTV << " TV " << d->FDR_TV << " ZPTV " << d->ZpZadTV << " TO " << d->FDR_TO
            << "\n";
    return out.str();
}

// Every storey of the unit so.
std::string zmPrepocet(TLHC* lhc)
{
    std::string out;
    for (TEtaz* e : zmEtaze(lhc)) out += zmPrepocet(e);
    return out;
}

struct ZmJednotka {
    SmallUnit u = makeSmallUnit();
    ZmJednotka()
    {
        u.skup2->FPlocha = 3.0;
        for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{u.etaz1, u.etaz2, u.sm, u.bk})
            e->ZajistiVlastnosti();
    }
};

TVlastnosti* zmZnacka(TDrevina* d, const char* jmeno)
{
    return as<TVlastnosti>(d->SeznamVlastnosti()->FindElementByName(jmeno));
}

TDrevina* zmNovyRadek(TEtaz* etaz, const std::string& kod)
{
    auto* d = new TDrevina();
    etaz->DrevinaMN()->NextElement(d);
    d->SetDR_ZKR(kod);
    return d;
}

TVlastnosti* zmNovaZnacka(const char* jmeno, TColor barva)
{
    auto* z = new TVlastnosti();
    z->SetName(jmeno);
    z->SetUklBarva(barva);
    return z;
}

TEST(StockRecomputeMarks, EveryChangeReachesTheNextRecomputation)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches prepinace;
    struct Krok {
        const char* popis;
        std::function<void(SmallUnit&)> zmena;
    };
    const std::vector<Krok> kroky{
        {"a mark's colour set on the mark", [](SmallUnit& u) { zmZnacka(u.sm, "VLAS DR_ZAS_CEL")->SetUklBarva(clAqua); }},
        {"a colour written through the published property",
         [](SmallUnit& u) { zmZnacka(u.bk, "VLAS ZAST")->SetPropertyInt("UklBarva", static_cast<int32_t>(clAqua)); }},
        {"a thinning mark coloured by name", [](SmallUnit& u) { u.sm->NastavBarvuProperty("DR_TV", clAqua); }},
        {"a mark added before the others",
         [](SmallUnit& u) { u.bk->SeznamVlastnosti()->Insert(0, zmNovaZnacka("VLAS POCET_KMENU", clAqua)); }},
        {"that mark freed",
         [](SmallUnit& u) {
             TVlastnostiMN* s = u.bk->SeznamVlastnosti();
             s->FreeElement(s->GetElement(0));
         }},
        {"a coloured mark renamed", [](SmallUnit& u) { zmZnacka(u.sm, "VLAS DR_ZAS_CEL")->SetName("VLAS STARA"); }},
        {"the first mark of a name renamed away and a coloured one given its name",
         [](SmallUnit& u) {
             zmZnacka(u.sm, "VLAS VYCETNI_ZAKLADNA")->SetName("VLAS PRVNI");
             zmZnacka(u.sm, "VLAS STARA")->SetName("VLAS VYCETNI_ZAKLADNA");
         }},
        {"the row takes another row's mark list", [](SmallUnit& u) { u.sm->VlastnostiMN = u.bk->SeznamVlastnosti(); }},
        {"the row given its own list back", [](SmallUnit& u) { u.sm->VlastnostiMN = nullptr; }},
        {"a mark list freed and made again",
         [](SmallUnit& u) {
             u.bk->FreeElement(u.bk->SeznamVlastnosti());
             u.bk->ZajistiVlastnosti();
             u.bk->NastavBarvuProperty("DR_ZAS_HA", clAqua);
         }},
        {"a row moved to the other storey",
         [](SmallUnit& u) {
             u.etaz1->DrevinaMN()->ElementToRemove(u.bk);
             u.etaz2->DrevinaMN()->NextElement(u.bk);
         }},
        {"the other storey moved to the other group",
         [](SmallUnit& u) {
             u.skup1a->EtazMN()->ElementToRemove(u.etaz2);
             u.skup2->EtazMN()->NextElement(u.etaz2);
         }},
        {"the other group moved under a selection-forest stand",
         [](SmallUnit& u) {
             auto* vyberovy = new TPorost();
             u.dil->PorostMN()->NextElement(vyberovy);
             vyberovy->SetPOR("b");
             vyberovy->Vyb_Les = "A";
             u.por->PorostniSkupinaMN()->ElementToRemove(u.skup2);
             vyberovy->PorostniSkupinaMN()->NextElement(u.skup2);
         }},
        {"the stand made a selection forest", [](SmallUnit& u) { u.por->Vyb_Les = "A"; }},
        {"the prefix of a row's mark list written by name",
         [](SmallUnit& u) { u.sm->SeznamVlastnosti()->SetPropertyValue("PredponaName", "JINA"); }},
        {"a row added to a storey", [](SmallUnit& u) { zmNovyRadek(u.etaz1, "jd"); }},
        {"that row freed",
         [](SmallUnit& u) {
             for (TDrevina* d : zmRadky(u.etaz1))
                 if (d->FDR_ZKR.starts_with("JD")) u.etaz1->DrevinaMN()->FreeElement(d);
         }},
        {"a storey's species list freed and made again with another row",
         [](SmallUnit& u) {
             u.etaz1->FreeElement(u.etaz1->DrevinaMN());
             zmNovyRadek(u.etaz1, "bo");
         }},
    };
    ZmJednotka znovu;
    std::string predchozi = zmPrepocet(znovu.u.unit.get());
    for (std::size_t i = 0; i < kroky.size(); ++i) {
        SCOPED_TRACE(kroky[i].popis);
        std::string ocekavany;
        {
            ZmJednotka cerstva;
            for (std::size_t j = 0; j <= i; ++j) kroky[j].zmena(cerstva.u);
            ocekavany = zmPrepocet(cerstva.u.unit.get());
        }
        // Asked again unchanged, right before the step: what the rows keep is up to date with every mark, so
        // only what the step changes can make it stale.
        EXPECT_EQ(zmPrepocet(znovu.u.unit.get()), predchozi);
        kroky[i].zmena(znovu.u);
        const uint64_t stav = TVlastnostiMN::StavZnacek();
        const std::string vysledek = zmPrepocet(znovu.u.unit.get());
        EXPECT_EQ(TVlastnostiMN::StavZnacek(), stav) << "a recomputation changes no mark";
        EXPECT_EQ(vysledek, ocekavany);
        EXPECT_NE(vysledek, predchozi) << "the step changes nothing the recomputation reads";
        predchozi = vysledek;
    }
}

// Marks read from a model file come through the published colour: a storey read back computes as the one written,
// also after the written one computed with other colours, and each keeps its own afterwards.
TEST(StockRecomputeMarks, AStoreyReadBackFromAModelFileComputesAsTheOneWritten)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches prepinace;
    registerForestClasses();
    ZmJednotka j;
    const std::string bezBarev = zmPrepocet(j.u.etaz1);
    j.u.sm->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    j.u.bk->NastavBarvuProperty("N_ObjemHaTV", clAqua);
    const std::string sBarvami = zmPrepocet(j.u.etaz1);
    ASSERT_NE(sBarvami, bezBarev);

    // The group with its storeys, so that the storey read back has a group whose area the felling reads.
    modelfile::SilentEvents tichy;
    const std::string bajty = modelfile::writeModel(tichy, j.u.skup1a, "skupina.nbx");
    std::unique_ptr<TElement, ElementDeleter> nactena(modelfile::readModel(tichy, bajty, "skupina.nbx"));
    ASSERT_TRUE(as<TPorostniSkupina>(nactena.get()));
    TEtaz* etaz = nullptr;
    for (TElement* seznam : *as<TEntity>(nactena.get())->Items())
        if (auto* etazMN = as<TEtazMN>(seznam); etazMN && !etaz)
            for (TElement* e : etazMN->Prvky())
                if (as<TEtaz>(e)->ETAZ == j.u.etaz1->ETAZ) etaz = as<TEtaz>(e);
    ASSERT_TRUE(etaz);
    ASSERT_EQ(etaz->OwnerPorostniSkupina(), nactena.get());
    EXPECT_EQ(zmPrepocet(etaz), sBarvami);
    const std::vector<TDrevina*> radky = zmRadky(etaz);
    ASSERT_EQ(radky.size(), 2u);
    radky[0]->NastavBarvuProperty("DR_ZAS_CEL", clInfoBk);
    radky[1]->NastavBarvuProperty("N_ObjemHaTV", clInfoBk);
    EXPECT_EQ(zmPrepocet(etaz), bezBarev);
    EXPECT_EQ(zmPrepocet(j.u.etaz1), sBarvami);
}

} // namespace
