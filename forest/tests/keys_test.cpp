/*
 * Checks how the key setters of forest elements normalise what is typed, store it and rebuild the
 * element's name. It also checks how they refuse a key that is empty or already taken in the
 * element's list, and how deleting a child either parks it in a deleted list or frees it at once.
 * Each case builds its own RecorderNotifier and then a fresh SmallUnit from makeSmallUnit. The
 * recorded messages, the beeps and the unit's state therefore start clean in every case. Beeps are
 * counted with pocetPipnuti, and a refused key is expected to give 32 of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/cz.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Counts only the Beep calls among everything the notifier recorded, leaving messages and other
// call kinds out.
int pocetPipnuti(const RecorderNotifier& notifier)
{
    return static_cast<int>(std::count_if(notifier.calls().begin(), notifier.calls().end(), [](const auto& c) {
        return c.type == RecorderNotifier::CallType::Beep;
    }));
}

// Each row gives the property set, the typed value, the stored form and the resulting name. The
// name prefix can differ from the property, as with DREV for DR_ZKR, SKUP for PSK and JINE for JP.
TEST(Keys, NormaliseStoreAndRename)
{
    struct Case {
        const char* property;
        const char* value;
        const char* stored;  // as the key's field holds it
        const char* name;
    };
    // Storey keys are padded to three characters and lower-cased: "3" becomes " 3 ", "12" becomes
    // "12 " and "A" becomes " a ". A group key splits on a backslash and pads each part, so
    // "1a\2b" becomes " 1a/ 2b". Species and afforestation codes are upper-cased and padded to
    // three, and an empty species code becomes three spaces.
    const Case cases[] = {
        {"ETAZ", "3", " 3 ", "ETAZ  3 "},   {"ETAZ", "1a", " 1a", "ETAZ  1a"}, {"ETAZ", "12", "12 ", "ETAZ 12 "},
        {"ETAZ", "A", " a ", "ETAZ  a "},   {"PSK", "1a\\2b", " 1a/ 2b", "SKUP  1a/ 2b"},
        {"DR_ZKR", "jd", "JD ", "DREV JD "}, {"DR_ZKR", "", "   ", "DREV    "}, {"ODD", "12", "12", "ODD 12"},
        {"ZAL_DR", "db", "DB ", "ZAL DB "},  {"POSKOZ_D", "7", "7", "POSK 7"},  {"BZL", "102", "102", "BZL 102"},
        {"JP", "502", "502", "JINE 502"},    {"OP", "902", "902", "OST 902"},  {"POR", "c", "c", "POR c"},
        {"ZVL_STATUT", "22", "22", "ZVLST 22"},
    };
    // A fresh unit per row keeps one row's key from counting as a duplicate in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.value + "'");
        RecorderNotifier notifier;
        SmallUnit u = makeSmallUnit();
        TElement* e = nullptr;
        std::string field = c.property;
        const std::string p = c.property;
        if (p == "ETAZ") e = u.etaz2;
        if (p == "PSK") e = u.skup2;
        // The comma operator makes both assignments part of the one if statement.
        if (p == "DR_ZKR") e = u.bk, field = "FDR_ZKR";
        if (p == "ODD") e = u.odd;
        if (p == "ZAL_DR") e = u.zal;
        if (p == "POSKOZ_D") e = u.posk;
        if (p == "BZL") e = u.bzl;
        if (p == "JP") e = u.jp;
        if (p == "OP") e = u.ost;
        if (p == "POR") e = u.por;
        // The statute is the current element of the stand's statute list, not a named member of
        // the unit.
        if (p == "ZVL_STATUT") e = u.por->ZvlStMN()->AktualniPrvek();
        // A property with no element mapped above stops this row instead of dereferencing null.
        ASSERT_NE(e, nullptr);
        e->SetPropertyValue(c.property, c.value);
        EXPECT_EQ(e->GetName(), c.name);
        // For species and afforestation the stored value is read from the field itself. For OP it
        // is read back through the "OST" property rather than the one that was set.
        if (p == "DR_ZKR") EXPECT_EQ(u.bk->FDR_ZKR, c.stored);
        else if (p == "ZAL_DR") EXPECT_EQ(u.zal->FZAL_DR, c.stored);
        else if (p == "OP") EXPECT_EQ(u.ost->GetPropertyValue("OST"), c.stored);
        else EXPECT_EQ(e->GetPropertyValue(c.property), c.stored);
        // A valid key produces no message at all.
        EXPECT_TRUE(notifier.messages().empty());
    }
}

// Elements that belong to no list still get their key stored and padded. The sub-compartment and
// the group build the prefixed name, while a storey keeps a name set by hand, so "moje" survives
// SetETAZ("1").
TEST(Keys, OutsideASetFixedPrefixesOrNameKept)
{
    TDilec dilec;
    dilec.SetPropertyValue("DIL", "A");
    EXPECT_EQ(dilec.GetName(), "DIL A");
    TEtaz etaz;
    etaz.SetName("moje");
    etaz.SetETAZ("1");
    EXPECT_EQ(etaz.GetName(), "moje");
    EXPECT_EQ(etaz.ETAZ, " 1 ");
    TPorostniSkupina skupina;
    skupina.SetPSK("3");
    EXPECT_EQ(skupina.GetName(), "SKUP  3 ");
}

// A blank stand key is ignored without any notifier call, and the stand keeps "a". Giving group 2
// the key of group 1a (" 1a") is refused with one message and 32 beeps, and the group keeps " 2 ".
TEST(Keys, BlankStandKeyAndDuplicateGroupChangeNothing)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    u.por->SetPropertyValue("POR", "  ");
    EXPECT_EQ(u.por->POR, "a");
    EXPECT_EQ(u.por->GetName(), "POR a");
    EXPECT_TRUE(notifier.calls().empty());

    u.skup2->SetPSK(u.skup1a->PSK);
    EXPECT_EQ(u.skup2->PSK, " 2 ");
    EXPECT_EQ(u.skup2->GetName(), "SKUP  2 ");
    EXPECT_EQ(pocetPipnuti(notifier), 32);
    EXPECT_EQ(notifier.messages(),
              std::vector<std::string>{std::string("Porostní skupina \" 1a\" už existuje. Stávající skupina nebude přejmenována."_cz)});

    // Setting a group to its own key again is not a duplicate: nothing is recorded and the key
    // stays " 2 ".
    notifier.clear();
    u.skup2->SetPropertyValue("PSK_XML", "2");
    u.skup2->SetPSK(u.skup2->PSK);
    EXPECT_TRUE(notifier.calls().empty());
    EXPECT_EQ(u.skup2->PSK, " 2 ");
}

// A renamed element never takes the key of another element of its list, nor an empty key: the key setter announces
// the refusal and the element keeps its key and name (so the older element stays reachable by its name).
TEST(Keys, ADuplicateOrEmptyKeyIsRefusedAndChangesNothing)
{
    // Each row names the key property, a getter for the element under test, a setup that adds a
    // sibling holding the duplicate key, the typed duplicate, the form the message shows and the
    // value that counts as empty.
    struct Case {
        const char* property;
        std::function<TElement*(SmallUnit&)> element;
        // Gives the element's list another element that holds the key `duplicate`.
        std::function<void(SmallUnit&)> sibling;
        const char* duplicate;
        const char* shown;  // the key as the message names it
        const char* empty;  // nullptr: an empty key is a key of its own here
    };
    // The element joins the list before its key is set, so the key setter runs on an element that
    // is already a member.
    auto add = [](TLesniMnozina* list, TElement* e, const char* property, const char* key) {
        list->NextElement(e);
        e->SetPropertyValue(property, key);
    };
    // Compartments have no sibling list here; the unit's OddeleniExistuje callback reports
    // compartment 2 as existing instead. Storey "1" and species "sm" clash with elements the unit
    // already has, so their setups add nothing. The message shows a code in its stored form, so
    // "sm" appears as "SM". For the numeric codes "0" is the empty key.
    const Case cases[] = {
        {"ODD", [](SmallUnit& u) { return u.odd; },
         [](SmallUnit& u) { u.unit->OddeleniExistuje = [](int32_t n) { return n == 2; }; }, "2", "2", "0"},
        {"DIL", [](SmallUnit& u) { return u.dil; },
         [&](SmallUnit& u) { add(u.odd->DilecMN(), new TDilec(), "DIL", "B"); }, "B", "B", ""},
        {"POR", [](SmallUnit& u) { return u.por; },
         [&](SmallUnit& u) { add(u.dil->PorostMN(), new TPorost(), "POR", "b"); }, "b", "b", nullptr},
        {"ETAZ", [](SmallUnit& u) { return u.etaz2; }, [](SmallUnit&) {}, "1", "1", ""},
        {"DR_ZKR", [](SmallUnit& u) { return u.bk; }, [](SmallUnit&) {}, "sm", "SM", nullptr},
        {"ZAL_DR", [](SmallUnit& u) { return u.zal; },
         [&](SmallUnit& u) { add(u.etaz1->ZalesneniMN(), new TZalesneni(), "ZAL_DR", "bk"); }, "bk", "BK", nullptr},
        {"POSKOZ_D", [](SmallUnit& u) { return u.posk; },
         [&](SmallUnit& u) { add(u.sm->PoskozeniMN(), new TPoskozeni(), "POSKOZ_D", "5"); }, "5", "5", "0"},
        {"BZL", [](SmallUnit& u) { return u.bzl; },
         [&](SmallUnit& u) { add(u.por->BezlesiMN(), new TBezlesi(), "BZL", "102"); }, "102", "102", "0"},
        {"JP", [](SmallUnit& u) { return u.jp; },
         [&](SmallUnit& u) { add(u.por->JinyPozemekMN(), new TJinyPozemek(), "JP", "502"); }, "502", "502", "0"},
        {"OST", [](SmallUnit& u) { return u.ost; },
         [&](SmallUnit& u) { add(u.por->OstatniMN(), new TOstatni(), "OST", "902"); }, "902", "902", "0"},
        {"ZVL_STATUT", [](SmallUnit& u) { return u.por->ZvlStMN()->AktualniPrvek(); },
         [&](SmallUnit& u) { add(u.por->ZvlStMN(), new TZvlSt(), "ZVL_STATUT", "22"); }, "22", "22", ""},
        {"CISLO_LongInt",
         [&](SmallUnit& u) {
             // The element under test is created by the getter itself as the list's first member
             // with key "11", so front() returns it.
             add(u.skup1a->GetEVL_KODmn(), new TNasobny_LongInt(), "CISLO_LongInt", "11");
             return u.skup1a->GetEVL_KODmn()->Prvky().front();
         },
         [&](SmallUnit& u) { add(u.skup1a->GetEVL_KODmn(), new TNasobny_LongInt(), "CISLO_LongInt", "12"); }, "12",
         "12", nullptr},
        {"CISLO_TEL",
         [&](SmallUnit& u) {
             add(u.skup1a->CISLO_TELmn(), new TNasobny_Vlastnik(), "CISLO_TEL", "31");
             return u.skup1a->CISLO_TELmn()->Prvky().front();
         },
         [&](SmallUnit& u) { add(u.skup1a->CISLO_TELmn(), new TNasobny_Vlastnik(), "CISLO_TEL", "32"); }, "32", "32",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        RecorderNotifier notifier;
        SmallUnit u = makeSmallUnit();
        // The element is fetched before the sibling is added, because for the multi-value lists
        // the getter creates it and must make it the front element.
        TElement* e = c.element(u);
        ASSERT_NE(e, nullptr);
        c.sibling(u);
        // Name and key are captured after setup so the refusal can be shown to leave both exactly
        // as they were.
        const std::string name = e->GetName();
        const std::string key = e->GetPropertyValue(c.property);
        // Clearing drops the messages from building the sibling, so only the refusal is checked.
        notifier.clear();

        e->SetPropertyValue(c.property, c.duplicate);
        EXPECT_EQ(e->GetName(), name);
        EXPECT_EQ(e->GetPropertyValue(c.property), key);
        EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Označení \""_cz) + c.shown +
                                                               std::string("\" už existuje. Stávající označení zůstává."_cz)});
        EXPECT_EQ(pocetPipnuti(notifier), 32);

        // A null empty field means an empty key is accepted for this property, so the empty-key
        // refusal is not tried.
        if (!c.empty) continue;
        notifier.clear();
        e->SetPropertyValue(c.property, c.empty);
        EXPECT_EQ(e->GetName(), name);
        EXPECT_EQ(e->GetPropertyValue(c.property), key);
        EXPECT_EQ(notifier.messages(),
                  std::vector<std::string>{std::string("Označení nesmí být prázdné. Stávající označení zůstává."_cz)});
    }
}

// An empty group key is refused with the empty-key message. A storey may hold one species row with
// an empty code, but not a second.
TEST(Keys, AnEmptyGroupKeyIsRefusedAndAStoreysEmptySpeciesRowStaysPossible)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    u.skup2->SetPSK("");
    EXPECT_EQ(u.skup2->PSK, " 2 ");
    EXPECT_EQ(u.skup2->GetName(), "SKUP  2 ");
    EXPECT_EQ(notifier.messages(),
              std::vector<std::string>{std::string("Označení nesmí být prázdné. Stávající označení zůstává."_cz)});

    // The one empty species row of a storey; a second one is refused.
    notifier.clear();
    // bk becomes the storey's one empty row, stored as three spaces, without a message.
    u.bk->SetDR_ZKR("");
    EXPECT_EQ(u.bk->FDR_ZKR, "   ");
    EXPECT_TRUE(notifier.messages().empty());
    // sm is now refused because the empty code is already taken, so it keeps "SM " and one message
    // is recorded.
    u.sm->SetDR_ZKR("");
    EXPECT_EQ(u.sm->FDR_ZKR, "SM ");
    EXPECT_EQ(notifier.messages().size(), 1u);
    // The element's own key again, in another case, is no duplicate.
    notifier.clear();
    // The sub-compartment's own key in another case is accepted and stored as typed, here "a",
    // without a message.
    u.dil->SetDIL("a");
    EXPECT_EQ(u.dil->DIL, "a");
    EXPECT_TRUE(notifier.messages().empty());
}

// Removing a child from an element loaded from storage parks it in the owner's deleted list. An
// element created after loading frees the child at once, as liveObjectCount shows.
TEST(Deletion, ParkedUnderStoredOwnersFreedUnderNewOnes)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // Asking creates no list.
    EXPECT_FALSE(u.por->MaSmazany());
    EXPECT_EQ(u.por->Count(), 7);  // groups, three plot kinds, categories, statuses, organisation levels

    u.por->SmazPorostniSkupinu(u.skup2);
    EXPECT_TRUE(u.por->MaSmazany());
    // MaSmazanyRekurz on the compartment sees the group parked two levels down.
    EXPECT_TRUE(u.odd->MaSmazanyRekurz());
    EXPECT_EQ(u.por->SmazanyPorostniSkupinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(u.por->PorostniSkupinaMN()->PocetPrvku(), 1);

    // A stand made after loading frees its removed group.
    auto* novy = new TPorost();
    u.dil->PorostMN()->NextElement(novy);
    novy->SetPOR("b");
    auto* skupina = new TPorostniSkupina();
    novy->PorostniSkupinaMN()->NextElement(skupina);
    // The count is taken after the group joins the new stand, so exactly one object is expected to
    // go.
    const std::size_t alive = liveObjectCount();
    novy->SmazPorostniSkupinu(skupina);
    EXPECT_EQ(liveObjectCount(), alive - 1);
    EXPECT_FALSE(novy->MaSmazany());
    EXPECT_EQ(novy->SmazanyPorostniSkupinaMN()->PocetPrvku(), 0);

    // A compartment never stored (RId -1) frees its sub-compartments.
    UnitPtr other(new TLHCMoje());
    auto* odd = new TOddeleni();
    other->OddeleniMN()->NextElement(odd);
    auto* dil = new TDilec();
    odd->DilecMN()->NextElement(dil);
    const std::size_t before = liveObjectCount();
    odd->SmazDilec(dil);
    EXPECT_EQ(liveObjectCount(), before - 1);
    EXPECT_FALSE(odd->MaSmazanyRekurz());
    EXPECT_FALSE(odd->MaSmazany());

    // Species: the storey is marked edited; a row of another storey is left alone.
    u.etaz1->SmazDrevinu(u.sm);
    EXPECT_TRUE(u.etaz1->BylEditovan);
    EXPECT_TRUE(u.etaz1->MaSmazany());
    auto* cizi = new TDrevina();
    u.etaz2->DrevinaMN()->NextElement(cizi);
    // cizi belongs to storey 2, so asking storey 1 to delete it leaves storey 2's list at one row
    // and storey 1's deleted list at the single sm row.
    u.etaz1->SmazDrevinu(cizi);
    EXPECT_EQ(u.etaz2->DrevinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(u.etaz1->SmazanyDrevinaMN()->PocetPrvku(), 1);
    EXPECT_TRUE(notifier.messages().empty());
}

// NastavBylEditovanRekurz marks every element below the compartment. The current elements of the
// stand's category, statute and organisation-level lists stay unmarked.
TEST(Deletion, EditCascadesCoverTheirLevelsOnly)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    u.odd->NastavBylEditovanRekurz();
    for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{
             u.odd, u.dil, u.por, u.skup1a, u.skup2, u.etaz1, u.etaz2, u.sm, u.bk, u.posk, u.zal, u.bzl, u.jp, u.ost})
        EXPECT_TRUE(e->BylEditovan) << e->GetName();
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->Kategorie1MN()->AktualniPrvek())->BylEditovan);
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->ZvlStMN()->AktualniPrvek())->BylEditovan);
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->Org_UrovenMN()->AktualniPrvek())->BylEditovan);
}

} // namespace
