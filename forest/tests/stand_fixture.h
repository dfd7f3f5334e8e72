/*
 * Builds a fixed forest tree for the tests and hands out typed pointers to its elements.
 * makeSmallUnit adds each element to its parent's list, then gives it a key through its setter and
 * the RId, Vazba and original mark a loader would set, with each child's Vazba equal to its
 * parent's RId. Only SmallUnit::unit owns the tree; the other pointers borrow into it.
 */
#pragma once
// A small loaded unit for the stand-tree tests: compartment 7 (RId 70, stored as "7"), sub-compartment "A", stand
// "a" with groups "1a" and "2", group "1a" with storeys "1" and "2", storey "1" with species "sm" (damage 3) and
// "bk", an afforestation row "db", plots BZL 101, JP 501, OST 901, a category, a special status and an
// organisation level; RId/Vazba as a loader sets them.
#include <memory>
#include <string>
#include <vector>

#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"

namespace lhp::test {

struct ElementDeleter {
    // Elements are released with destroy rather than delete.
    void operator()(TElement* e) const { destroy(e); }
};
using UnitPtr = std::unique_ptr<TLHCMoje, ElementDeleter>;

// The raw pointers are valid only while unit holds the tree. Moving a SmallUnit keeps them valid,
// because the elements live on the heap.
struct SmallUnit {
    UnitPtr unit;
    TOddeleni* odd = nullptr;
    TDilec* dil = nullptr;
    TPorost* por = nullptr;
    TPorostniSkupina* skup1a = nullptr;
    TPorostniSkupina* skup2 = nullptr;
    TEtaz* etaz1 = nullptr;
    TEtaz* etaz2 = nullptr;
    TDrevina* sm = nullptr;
    TDrevina* bk = nullptr;
    TPoskozeni* posk = nullptr;
    TZalesneni* zal = nullptr;
    TBezlesi* bzl = nullptr;
    TJinyPozemek* jp = nullptr;
    TOstatni* ost = nullptr;
};

// Marks an element as read from a row.
inline void jakoNacteny(TObecnyLesniPrvek* e, int32_t rid, int32_t vazba, const std::string& oznaceni)
{
    e->RId = rid;
    e->Vazba = vazba;
    e->Puvodni_oznaceni = oznaceni;
}

inline SmallUnit makeSmallUnit()
{
    // The elements are created with new and owned by the list they are added to, so none of them
    // is freed here.
    SmallUnit u;
    u.unit.reset(new TLHCMoje());
    auto* odd = new TOddeleni();
    u.unit->OddeleniMN()->NextElement(odd);
    // ODD is set through its setter to 7, while the original mark keeps the text "7".
    odd->SetODD(7);
    jakoNacteny(odd, 70, 0, "7");
    u.odd = odd;

    auto* dil = new TDilec();
    u.odd->DilecMN()->NextElement(dil);
    dil->SetDIL("A");
    jakoNacteny(dil, 71, 70, "A");
    u.dil = dil;

    auto* por = new TPorost();
    dil->PorostMN()->NextElement(por);
    por->SetPOR("a");
    jakoNacteny(por, 72, 71, "a");
    u.por = por;

    // Adds a group to stand "a" and links it to the stand's RId, 72.
    auto skupina = [&](const std::string& psk, int32_t rid) {
        auto* s = new TPorostniSkupina();
        por->PorostniSkupinaMN()->NextElement(s);
        s->SetPSK(psk);
        // The original mark is read from PSK after the setter, so it holds the stored form of the
        // key.
        jakoNacteny(s, rid, 72, s->PSK);
        return s;
    };
    u.skup1a = skupina("1a", 73);
    u.skup2 = skupina("2", 74);

    auto etaz = [&](const std::string& key, int32_t rid) {
        auto* e = new TEtaz();
        // Both storeys go under group "1a", linked to its RId, 73.
        u.skup1a->EtazMN()->NextElement(e);
        e->SetETAZ(key);
        jakoNacteny(e, rid, 73, e->ETAZ);
        return e;
    };
    u.etaz1 = etaz("1", 75);
    u.etaz2 = etaz("2", 76);

    auto drevina = [&](const std::string& key, int32_t rid) {
        auto* d = new TDrevina();
        u.etaz1->DrevinaMN()->NextElement(d);
        d->SetDR_ZKR(key);
        // Takes the code as stored after the setter, so it is upper case.
        jakoNacteny(d, rid, 75, d->FDR_ZKR);
        return d;
    };
    u.sm = drevina("sm", 77);
    u.bk = drevina("bk", 78);

    auto* posk = new TPoskozeni();
    u.sm->PoskozeniMN()->NextElement(posk);
    posk->SetPOSKOZ_D(3);
    jakoNacteny(posk, 79, 77, "3");
    u.posk = posk;

    auto* zal = new TZalesneni();
    u.etaz1->ZalesneniMN()->NextElement(zal);
    zal->SetZAL_DR("db");
    // The afforestation mark is passed padded, as "DB ", rather than read from the element.
    jakoNacteny(zal, 80, 75, "DB ");
    u.zal = zal;

    auto* bzl = new TBezlesi();
    por->BezlesiMN()->NextElement(bzl);
    bzl->SetBZL(101);
    jakoNacteny(bzl, 81, 72, "101");
    u.bzl = bzl;
    auto* jp = new TJinyPozemek();
    por->JinyPozemekMN()->NextElement(jp);
    jp->SetJP(501);
    jakoNacteny(jp, 82, 72, "501");
    u.jp = jp;
    auto* ost = new TOstatni();
    por->OstatniMN()->NextElement(ost);
    ost->SetOST(901);
    jakoNacteny(ost, 83, 72, "901");
    u.ost = ost;

    auto* ktg = new TKategorie1();
    por->Kategorie1MN()->NextElement(ktg);
    // The category's key and name are set on the element directly, without a setter.
    ktg->KATEGORIE = "10";
    ktg->SetName("KTG 10");
    jakoNacteny(ktg, 84, 72, "10");
    auto* zvl = new TZvlSt();
    por->ZvlStMN()->NextElement(zvl);
    zvl->SetZVL_STATUT("21");
    jakoNacteny(zvl, 85, 72, "21");
    // NovyPrvek adds the level and AktualniPrvek returns it; the cast is checked before the level
    // is filled.
    por->Org_UrovenMN()->NovyPrvek("1");
    if (auto* org = as<TOrg_Uroven>(por->Org_UrovenMN()->AktualniPrvek())) {
        org->ORG_UROVEN = 1;
        jakoNacteny(org, 86, 72, "1");
    }
    return u;
}

} // namespace lhp::test
