// Deep copies of stands, groups, storeys and species rows as new elements, the owner-number walks and the
// containment of tree levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forest/LesniPrvky.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// The small unit's stand made fuller: group "2" gets two storeys with a species row (with damage) and an
// afforestation row each, group "1a" a statute and owner numbers, storey "2" of "1a" a species row, the stand
// three text lines.
void doplnKopirovanyPorost(SmallUnit& u)
{
    // Two storeys, "1" and "2", are added to group "2". Each gets a species row "bo" at 100 with
    // one damage 4/20, and an afforestation row "sm" at 100.
    for (const char* k : {"1", "2"}) {
        auto* e = new TEtaz();
        u.skup2->EtazMN()->NextElement(e);
        e->SetETAZ(k);
        e->VEK = 40;
        auto* d = new TDrevina();
        e->DrevinaMN()->NextElement(d);
        d->SetDR_ZKR("bo");
        d->ZAST = 100;
        auto* p = new TPoskozeni();
        d->PoskozeniMN()->NextElement(p);
        p->SetPOSKOZ_D(4);
        p->POSKOZ_R = 20;
        auto* z = new TZalesneni();
        e->ZalesneniMN()->NextElement(z);
        z->SetZAL_DR("sm");
        z->ZAL_DR_P = 100;
    }
    auto* d2 = new TDrevina();
    u.etaz2->DrevinaMN()->NextElement(d2);
    d2->SetDR_ZKR("md");
    u.sm->ZAST = 70;
    u.bk->ZAST = 30;
    u.skup1a->LT = "3K";
    auto* zvl = new TZvlSt();
    u.skup1a->ZvlStMN()->NextElement(zvl);
    zvl->SetZVL_STATUT("32");
    u.skup1a->SetPridejCislo_TEL("120");
    u.bzl->SetPridejCislo_TEL("5");
    // The stand's three text lines are given as one string joined by "@$&".
    u.por->SetPOR_TEXT_Vse("prvni@$&druhy@$&treti");
    u.por->MAJ_KOD = "17";
}

// Declared ahead because the describers below call it before its definition.
std::string popisSeznamu(TLesniMnozina* seznam, std::string (*popis)(TElement*));

std::string popisPoskozeni(TElement* e)
{
    auto* p = as<TPoskozeni>(e);
    // For example, damage 4 with 20 describes as "P4/20".
    return "P" + std::to_string(p->POSKOZ_D) + "/" + std::to_string(p->POSKOZ_R);
}
std::string popisDreviny(TElement* e)
{
    auto* d = as<TDrevina>(e);
    // A row "bo" at 100 with that damage describes as "Dbo/100[P4/20;]".
    return "D" + d->FDR_ZKR + "/" + std::to_string(d->ZAST) + popisSeznamu(d->PoskozeniMN(), popisPoskozeni);
}
std::string popisZalesneni(TElement* e)
{
    auto* z = as<TZalesneni>(e);
    return "Z" + z->FZAL_DR + "/" + std::to_string(z->ZAL_DR_P);
}
std::string popisEtaze(TElement* e)
{
    auto* et = as<TEtaz>(e);
    return "E" + et->ETAZ + "/" + std::to_string(et->VEK) + popisSeznamu(et->DrevinaMN(), popisDreviny) +
           popisSeznamu(et->ZalesneniMN(), popisZalesneni);
}
std::string popisStatutu(TElement* e) { return "S" + as<TZvlSt>(e)->ZVL_STATUT; }
std::string popisKategorie(TElement* e) { return "K" + as<TKategorie1>(e)->KATEGORIE; }
std::string popisSkupiny(TElement* e)
{
    auto* s = as<TPorostniSkupina>(e);
    // A group's description covers its storeys but not its statutes or owner numbers, so those are
    // checked separately.
    return "G" + s->PSK + "/" + s->LT + popisSeznamu(s->EtazMN(), popisEtaze);
}
// Areas are compared only by name.
std::string popisPlochy(TElement* e) { return e->GetName(); }

std::string popisSeznamu(TLesniMnozina* seznam, std::string (*popis)(TElement*))
{
    // Each item is followed by ';' inside brackets, so an empty list gives "[]".
    std::string t = "[";
    for (TElement* e : seznam->Prvky()) t += popis(e) + ";";
    return t + "]";
}

std::string popisPorostu(TPorost* p)
{
    // Organisation levels and owner numbers are not part of a stand's description; the copy test
    // checks them on its own.
    return "POR" + p->POR + "/" + p->MAJ_KOD + "/" + p->GetPOR_TEXT_Vse() + popisSeznamu(p->ZvlStMN(), popisStatutu) +
           popisSeznamu(p->Kategorie1MN(), popisKategorie) + popisSeznamu(p->PorostniSkupinaMN(), popisSkupiny) +
           popisSeznamu(p->BezlesiMN(), popisPlochy) + popisSeznamu(p->JinyPozemekMN(), popisPlochy) +
           popisSeznamu(p->OstatniMN(), popisPlochy);
}

// Every forest element below (and with) the root, and every set met on the way.
void projdiKopii(TElement* e, std::vector<TObecnyLesniPrvek*>& prvky, std::vector<TLesniMnozina*>& seznamy)
{
    // Sets are walked through their items. Forest elements are walked through Count and
    // GetElement, and any other element is skipped with everything below it.
    if (auto* m = as<TLesniMnozina>(e)) {
        seznamy.push_back(m);
        for (TElement* c : m->Prvky()) projdiKopii(c, prvky, seznamy);
        return;
    }
    auto* p = as<TObecnyLesniPrvek>(e);
    if (p == nullptr) return;
    prvky.push_back(p);
    for (int i = 0; i < p->Count(); ++i) projdiKopii(p->GetElement(i), prvky, seznamy);
}

void ocekavejNovouKopii(TElement* koren)
{
    std::vector<TObecnyLesniPrvek*> prvky;
    std::vector<TLesniMnozina*> seznamy;
    projdiKopii(koren, prvky, seznamy);
    for (TObecnyLesniPrvek* p : prvky) {
        // Every element of a new copy must carry RId -1, Vazba -1 and the marker string in
        // Puvodni_oznaceni.
        EXPECT_EQ(p->RId, -1) << p->GetName();
        EXPECT_EQ(p->Vazba, -1) << p->GetName();
        EXPECT_EQ(p->Puvodni_oznaceni, "+-=+-=") << p->GetName();
    }
    for (TLesniMnozina* m : seznamy) {
        const std::vector<TElement*> v = m->Prvky();
        if (!v.empty()) {
            // In each non-empty set of the copy, the last item must be the current one.
            EXPECT_EQ(m->AktualniPrvek(), v.back()) << m->GetName();
        }
    }
}

}  // namespace

TEST(StandCopies, AStandWithAllItHoldsCopiesAsNew)
{
    SmallUnit u = makeSmallUnit();
    doplnKopirovanyPorost(u);
    const std::string zdroj = popisPorostu(u.por);

    // ElementDeleter frees the copy at scope end. OwnersCount 0 shows the copy is attached to
    // nothing.
    std::unique_ptr<TPorost, ElementDeleter> kopie(u.por->KopieSObsahem());
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->OwnersCount(), 0);
    EXPECT_EQ(popisPorostu(kopie.get()), zdroj);
    EXPECT_EQ(popisPorostu(u.por), zdroj);  // the source unchanged
    EXPECT_EQ(kopie->PorText()->Lines, u.por->PorText()->Lines);
    ocekavejNovouKopii(kopie.get());
    // Only the lists the copy names: no organisation levels, no group statutes or owner numbers.
    EXPECT_EQ(kopie->Org_UrovenMN()->PocetPrvku(), 0);
    auto* skupina = as<TPorostniSkupina>(kopie->PorostniSkupinaMN()->Prvky()[0]);
    EXPECT_EQ(skupina->ZvlStMN()->PocetPrvku(), 0);
    EXPECT_EQ(skupina->CISLO_TELmn()->PocetPrvku(), 0);
    EXPECT_EQ(as<TBezlesi>(kopie->BezlesiMN()->Prvky()[0])->CISLO_TELmn()->PocetPrvku(), 0);
    // The copy is the source's elements nowhere.
    EXPECT_NE(skupina, u.skup1a);
    EXPECT_EQ(u.skup1a->OwnerPorost(), u.por);
}

TEST(StandCopies, GroupsStoreysAndSpeciesCopyTheirOwnLists)
{
    SmallUnit u = makeSmallUnit();
    doplnKopirovanyPorost(u);

    // KopieSEtazemi copies storeys with their rows but not statutes.
    std::unique_ptr<TPorostniSkupina, ElementDeleter> skupina(u.skup1a->KopieSEtazemi());
    EXPECT_EQ(popisSkupiny(skupina.get()), popisSkupiny(u.skup1a));
    EXPECT_EQ(skupina->ZvlStMN()->PocetPrvku(), 0);
    ocekavejNovouKopii(skupina.get());

    // KopieSKategoriemi copies the group with its statute "32", giving "[S32;]", but without
    // storeys.
    std::unique_ptr<TLesniPrvek, ElementDeleter> sKategoriemi(u.skup1a->KopieSKategoriemi());
    auto* g = as<TPorostniSkupina>(sKategoriemi.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(popisSeznamu(g->ZvlStMN(), popisStatutu), "[S32;]");
    EXPECT_EQ(g->EtazMN()->PocetPrvku(), 0);
    EXPECT_EQ(g->PSK, u.skup1a->PSK);

    std::unique_ptr<TEtaz, ElementDeleter> etaz(u.etaz1->KopieSDrevinami());
    EXPECT_EQ(popisEtaze(etaz.get()), popisEtaze(u.etaz1));
    ocekavejNovouKopii(etaz.get());

    std::unique_ptr<TDrevina, ElementDeleter> drevina(u.sm->KopieSPoskozenim());
    EXPECT_EQ(popisDreviny(drevina.get()), popisDreviny(u.sm));
    // KopieSPoskozenim keeps the row's single damage entry.
    EXPECT_EQ(drevina->PoskozeniMN()->PocetPrvku(), 1);
    ocekavejNovouKopii(drevina.get());
}

TEST(StandCopies, AreasKeepEveryProtectionCodeInListsOfTheirOwn)
{
    SmallUnit u = makeSmallUnit();
    doplnKopirovanyPorost(u);
    // kody joins the PO, CHKO, EVL, NPR and NPP codes with '|'. The EVL value is set as one
    // '$'-joined string.
    const auto kody = [](TLesniPlosnyPrvek* p) {
        return std::to_string(p->PO_KOD) + "|" + std::to_string(p->CHKO_KOD) + "|" + p->GetEVL_KOD() + "|" +
               p->GetNPR_KOD() + "|" + p->GetNPP_KOD();
    };
    u.skup1a->PO_KOD = 101;
    u.skup1a->CHKO_KOD = 201;
    u.skup1a->SetEVL_KOD("310001$310002");
    u.skup1a->SetNPR_KOD("501");
    u.skup1a->SetNPP_KOD("401");
    u.bzl->SetEVL_KOD("310002");
    ASSERT_EQ(kody(u.skup1a), "101|201|310001$310002|501|401");

    std::unique_ptr<TPorostniSkupina, ElementDeleter> skupina(u.skup1a->KopieSEtazemi());
    EXPECT_EQ(kody(skupina.get()), kody(u.skup1a));
    std::unique_ptr<TPorost, ElementDeleter> porost(u.por->KopieSObsahem());
    EXPECT_EQ(kody(as<TPorostniSkupina>(porost->PorostniSkupinaMN()->Prvky()[0])), kody(u.skup1a));
    // Only EVL was set on the non-forest area, so the numeric codes are 0 and the other two are
    // empty.
    EXPECT_EQ(kody(as<TBezlesi>(porost->BezlesiMN()->Prvky()[0])), "0|0|310002||");
    // New rows of the copy's own: emptying the copy's list leaves the source's.
    skupina->GetEVL_KODmn()->VymazVse();
    EXPECT_EQ(u.skup1a->GetEVL_KOD(), "310001$310002");
}

TEST(StandWalks, OwnerNumbersEmptiedBeforeAnAreaImport)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->SetPridejCislo_TEL("120");
    u.skup1a->SetPridejCislo_TEL("121");
    u.bzl->SetPridejCislo_TEL("5");
    u.ost->SetPridejCislo_TEL("6");
    auto* druhy = new TPorost();
    u.dil->PorostMN()->NextElement(druhy);
    druhy->SetPOR("b");
    auto* g = new TPorostniSkupina();
    druhy->PorostniSkupinaMN()->NextElement(g);
    g->SetPSK("1");
    g->SetPridejCislo_TEL("9");
    // One call on the compartment must clear owner numbers in every area of every stand, including
    // the second stand's group g. It must also leave each list with no current element.
    u.odd->VymazCisla_Tel();
    for (TLesniPlosnyPrvek* p : {static_cast<TLesniPlosnyPrvek*>(u.skup1a), static_cast<TLesniPlosnyPrvek*>(u.skup2),
                                 static_cast<TLesniPlosnyPrvek*>(u.bzl), static_cast<TLesniPlosnyPrvek*>(u.jp),
                                 static_cast<TLesniPlosnyPrvek*>(u.ost), static_cast<TLesniPlosnyPrvek*>(g)}) {
        EXPECT_EQ(p->GetCISLO_TEL_Lom(), "") << p->GetName();
        EXPECT_EQ(p->CISLO_TELmn()->AktualniPrvek(), nullptr);
    }
}

TEST(StandWalks, TreeLevelContainment)
{
    struct Case {
        uint8_t a, b;
        bool obsahuje;
    };
    // Each row gives two level numbers and whether the first contains the second. {0,0} and
    // {12,12} show that a level contains itself.
    const Case cases[] = {
        {2, 12, true}, {3, 12, false}, {3, 9, true}, {6, 7, false}, {6, 8, true}, {12, 12, true},
        {10, 11, false}, {0, 0, true}, {7, 8, false}, {0, 10, true}, {1, 0, false}, {5, 6, true}, {4, 10, false},
    };
    for (const Case& c : cases) {
        // uint8_t would stream as a character, so the casts print the numbers.
        EXPECT_EQ(E_LesOdd::UrovenObsahuje(c.a, c.b), c.obsahuje) << int(c.a) << "," << int(c.b);
    }
}
