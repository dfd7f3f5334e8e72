// Merging the stand groups a list names, re-lettering the stands around an inserted one, the searches by a group's
// designation and by its take list, and the first free stand letter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// A sub-compartment "A" of compartment 7 with stands of the given letters.
struct SlucDilec {
    // The unit is the root of the tree the constructor builds; dil and every stand handed out
    // point into that tree, so they are used only while this object lives.
    UnitPtr unit{new TLHCMoje()};
    TDilec* dil = nullptr;

    // Builds unit, compartment 7 and sub-compartment "A", then appends one stand per letter in the
    // given order; the tests index Prvky() on the assumption that this order is kept.
    explicit SlucDilec(const std::vector<std::string>& porosty)
    {
        auto* odd = new TOddeleni();
        unit->OddeleniMN()->NextElement(odd);
        odd->SetODD(7);
        dil = new TDilec();
        odd->DilecMN()->NextElement(dil);
        dil->SetDIL("A");
        for (const std::string& p : porosty) pridejPorost(p);
    }

    // Appends a stand at the end of the sub-compartment's list and sets its letter; the tests use
    // "-" for a stand that VlozPorostPred is still to place and re-letter.
    TPorost* pridejPorost(const std::string& por)
    {
        auto* p = new TPorost();
        dil->PorostMN()->NextElement(p);
        p->SetPOR(por);
        return p;
    }

    // Reads the letters back in list order, so comparing whole vectors checks both the letters and
    // their order.
    std::vector<std::string> pismena() const
    {
        std::vector<std::string> v;
        for (TElement* e : dil->PorostMN()->Prvky()) v.push_back(as<TPorost>(e)->POR);
        return v;
    }
};

// Adds a group with designation psk to stand p, with one storey per key in the given order, and
// returns it so that a test can keep the group or watch its storeys.
TPorostniSkupina* skupinaSEtazemi(TPorost* p, const std::string& psk, const std::vector<std::string>& etaze)
{
    auto* s = new TPorostniSkupina();
    p->PorostniSkupinaMN()->NextElement(s);
    s->SetPSK(psk);
    for (const std::string& k : etaze) {
        auto* e = new TEtaz();
        s->EtazMN()->NextElement(e);
        e->SetETAZ(k);
    }
    return s;
}

// Storey keys of a group in list order, with blanks removed by RemoveBlanks so that stored keys
// compare with plain ones such as "1".
std::vector<std::string> etazeSkupiny(TPorostniSkupina* s)
{
    std::vector<std::string> v;
    for (TElement* e : s->EtazMN()->Prvky()) v.push_back(mat1::RemoveBlanks(as<TEtaz>(e)->ETAZ));
    return v;
}

}  // namespace

TEST(GroupMerging, MergesTheNamedGroupsOfTheFirstStandThatHasTheFirst)
{
    SlucDilec d({"a", "b"});
    TPorost* prvni = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    TPorost* druhy = as<TPorost>(d.dil->PorostMN()->Prvky()[1]);
    TPorostniSkupina* g = skupinaSEtazemi(prvni, "1a", {"1", "2"});
    // WeakRef lets the test see that the merge frees the merged-in groups: get() turns null once
    // they are gone.
    WeakRef<TPorostniSkupina> h1 = skupinaSEtazemi(prvni, "1b", {"3", "4"});
    WeakRef<TPorostniSkupina> h2 = skupinaSEtazemi(prvni, "1c", {"5"});
    // The second stand repeats the designations "1a" and "1b" to show that only the first stand
    // holding "1a" is merged.
    TPorostniSkupina* pozdejsi = skupinaSEtazemi(druhy, "1a", {"7"});
    skupinaSEtazemi(druhy, "1b", {"8"});

    // No "/" in the list: nothing.
    d.dil->SlucPorostniSkupiny("1a", false);
    // The count is unchanged at 3: a list without "/" merges nothing.
    EXPECT_EQ(prvni->PorostniSkupinaMN()->PocetPrvku(), 3);

    RecorderNotifier rec;
    d.dil->SlucPorostniSkupiny("1a/1b/1c", false);
    ASSERT_EQ(prvni->PorostniSkupinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(h1.get(), nullptr);
    EXPECT_EQ(h2.get(), nullptr);
    EXPECT_EQ(prvni->SmazanyPorostniSkupinaMN()->PocetPrvku(), 0);  // freed, not parked
    // g keeps its own storeys first, then takes "4","3" from the 1b group, in that order, and then
    // "5" from the 1c group.
    EXPECT_EQ(etazeSkupiny(g), (std::vector<std::string>{"1", "2", "4", "3", "5"}));
    // Every moved storey must now report g as its owner, not the freed group.
    for (TElement* e : g->EtazMN()->Prvky()) EXPECT_EQ(as<TEtaz>(e)->OwnerPorostniSkupina(), g);
    // The designation is recomputed from the merged storeys, and the name follows as "SKUP " plus
    // the new PSK.
    EXPECT_EQ(g->PSK, g->GetPSKzEtazi3());
    EXPECT_EQ(g->GetName(), "SKUP " + g->PSK);
    EXPECT_EQ(prvni->PorostniSkupina(), g);
    // The list was used up by the first stand.
    EXPECT_EQ(druhy->PorostniSkupinaMN()->PocetPrvku(), 2);
    EXPECT_EQ(etazeSkupiny(pozdejsi), (std::vector<std::string>{"7"}));
    // A merge with no conflicts raises no message.
    EXPECT_TRUE(rec.messages().empty());
}

TEST(GroupMerging, RefusedDesignationKeepsTheOldOneUnderTheGroupPrefix)
{
    SlucDilec d({"a"});
    TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    TPorostniSkupina* g = skupinaSEtazemi(p, "1a", {"1"});
    skupinaSEtazemi(p, "1b", {"2"});
    // Another group already holds the designation the merged storeys give.
    TPorostniSkupina* drzitel = skupinaSEtazemi(p, "9", {});
    // A throwaway group with storeys "1" and "2" yields, through GetPSKzEtazi3, the same
    // designation the merged group will compute; it is freed right after.
    skupinaSEtazemi(p, "x", {"1", "2"});
    auto* pomocna = as<TPorostniSkupina>(p->PorostniSkupinaMN()->Prvky().back());
    const std::string obsazene = pomocna->GetPSKzEtazi3();
    p->PorostniSkupinaMN()->FreeElement(pomocna);
    drzitel->SetPSK(obsazene);
    // SetPSK stores the normalized form, so the collision is on the exact key the merge compares.
    ASSERT_EQ(drzitel->PSK, mat1::NormalizePSK(obsazene));
    const std::string stare = g->PSK;

    RecorderNotifier rec;
    // The refused-key counter is global, so the test checks that it grows by exactly one instead
    // of checking its value.
    const uint64_t odmitnute = PocetOdmitnutychKlicu();
    d.dil->SlucPorostniSkupiny("1a/1b", false);
    EXPECT_EQ(PocetOdmitnutychKlicu(), odmitnute + 1);
    ASSERT_EQ(rec.messages().size(), 1u);
    // The storeys still merge, but g keeps its old designation and name, and exactly one message
    // reports the refusal.
    EXPECT_EQ(g->PSK, stare);
    EXPECT_EQ(g->GetName(), "SKUP " + stare);
    EXPECT_EQ(etazeSkupiny(g), (std::vector<std::string>{"1", "2"}));
}

TEST(GroupMerging, RecomputesAreaAndStockingsWhenAsked)
{
    struct Case {
        double ppG, ppH;
        int32_t zakmG, zakmH;
        double plocha;
        int32_t novaG, novaH;
    };
    // First case: the new area 1.5 is the sum of the storey areas 1.0 and 0.5. The expected
    // stockings fit each storey's share of it: 8·1.0/1.5 ≈ 5.3 becomes 5, and 8·0.5/1.5 ≈ 2.7
    // becomes 3.
    const Case cases[] = {
        {1.0, 0.5, 8, 8, 1.5, 5, 3},
        {0.0, 0.0, 8, 7, 0.0, 8, 7},  // no storey area: the stockings stay
    };
    for (const Case& c : cases) {
        SlucDilec d({"a"});
        TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
        TPorostniSkupina* g = skupinaSEtazemi(p, "1a", {"1"});
        TPorostniSkupina* h = skupinaSEtazemi(p, "1b", {"2"});
        // The group's old area of 4.0 is set so the test can see it replaced; with zero storey
        // area it becomes 0.0.
        g->FPlocha = 4.0;
        g->Etaz()->ETAZ_PP = c.ppG;
        g->Etaz()->ZAKM = c.zakmG;
        h->Etaz()->ETAZ_PP = c.ppH;
        h->Etaz()->ZAKM = c.zakmH;
        // true asks the merge to recompute area and stockings; with false (other tests) neither
        // changes.
        d.dil->SlucPorostniSkupiny("1a/1b", true);
        ASSERT_EQ(g->EtazMN()->PocetPrvku(), 2);
        EXPECT_DOUBLE_EQ(g->GetPlocha(), c.plocha) << c.ppG;
        EXPECT_DOUBLE_EQ(g->Plocha0, c.plocha);
        EXPECT_DOUBLE_EQ(g->Vymera, c.plocha);
        EXPECT_EQ(g->EtazPodleIndexu(0)->ZAKM, c.novaG);
        EXPECT_EQ(g->EtazPodleIndexu(1)->ZAKM, c.novaH);
        // Each storey's ETAZ_PS gets the group's new area.
        for (TElement* e : g->EtazMN()->Prvky()) EXPECT_DOUBLE_EQ(as<TEtaz>(e)->ETAZ_PS, c.plocha);
    }
}

TEST(GroupMerging, BadListsNeverCrash)
{
    std::string dlouhy = "1a";
    // 201 entries cycling "0b".."6b"; only "1b" exists, and it recurs many times, so the list is
    // long and full of missing and duplicate names.
    for (int i = 0; i < 200; ++i) dlouhy += "/" + std::to_string(i % 7) + "b";
    // Empty list, a lone slash, leading empty entries, and the long list.
    for (const std::string& seznam : {std::string(), std::string("/"), std::string("//1a"), dlouhy}) {
        SlucDilec d({"a"});
        TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
        skupinaSEtazemi(p, "1a", {"1"});
        skupinaSEtazemi(p, "1b", {"2"});
        RecorderNotifier rec;
        d.dil->SlucPorostniSkupiny(seznam, true);
        int etaze = 0;
        for (TElement* e : p->PorostniSkupinaMN()->Prvky()) etaze += as<TPorostniSkupina>(e)->EtazMN()->PocetPrvku();
        EXPECT_EQ(etaze, 2) << seznam.substr(0, 10);  // no storey lost
    }
}

// A new stand "-" is appended, then placed before stand pred. Each stand from pred onward takes
// the letter of the stand that followed it, and the last one takes the next letter. Worked: a,b,h
// before index 1 gives a,[new]=b,b→h,h→i.
TEST(StandReLettering, ShiftsTheLettersAndAsksBeforeIAndL)
{
    struct Case {
        std::vector<std::string> porosty;
        std::size_t pred;                     // index of the stand the new one goes before
        std::optional<bool> odpoved;          // the answer when a question is expected
        std::vector<std::string> vysledek;
    };
    // A question comes only when the last letter would become lower-case "i" or "l"; a yes skips
    // it ("i"→"j", "l"→"m"). Upper-case "H"→"I" asks nothing, and "z" simply moves on to the next
    // character "{".
    const Case cases[] = {
        {{"a", "b", "h"}, 1, false, {"a", "b", "h", "i"}},
        {{"a", "b", "h"}, 1, true, {"a", "b", "h", "j"}},
        {{"a", "b", "c"}, 0, std::nullopt, {"a", "b", "c", "d"}},
        {{"a", "k"}, 1, false, {"a", "k", "l"}},
        {{"a", "k"}, 1, true, {"a", "k", "m"}},
        {{"a", "H"}, 1, std::nullopt, {"a", "H", "I"}},
        {{"a", "z"}, 1, std::nullopt, {"a", "z", "{"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.porosty) + " before " + std::to_string(c.pred));
        SlucDilec d(c.porosty);
        std::vector<TPorost*> puvodni;
        for (TElement* e : d.dil->PorostMN()->Prvky()) puvodni.push_back(as<TPorost>(e));
        TPorost* novy = d.pridejPorost("-");
        RecorderNotifier rec;
        // An answer is scripted only when a question is expected; the unusedFormAnswers check then
        // proves that it was consumed.
        if (c.odpoved) rec.scriptFormAnswer({*c.odpoved, false});
        d.dil->PorostMN()->VlozPorostPred(puvodni[c.pred]);
        EXPECT_EQ(d.pismena(), c.vysledek);
        EXPECT_EQ(rec.forms().size(), c.odpoved ? 1u : 0u);
        EXPECT_EQ(rec.unusedFormAnswers(), 0u);
        const std::vector<TElement*> poradi = d.dil->PorostMN()->Prvky();
        // The new stand ends at pred, which is the place of the stand it was inserted before, and
        // becomes the list's current element.
        EXPECT_EQ(poradi[c.pred], novy);
        EXPECT_EQ(d.dil->PorostMN()->AktualniPrvek(), novy);
        for (std::size_t i = 0; i < poradi.size(); ++i) {
            auto* p = as<TPorost>(poradi[i]);
            // Only the new stand and the re-lettered ones after it are marked edited; stands
            // before pred stay unmarked.
            EXPECT_EQ(p->BylEditovan, i >= c.pred) << i;
            // The display name is refreshed to "POR " plus the new letter.
            EXPECT_EQ(p->GetName(), "POR " + p->POR);
        }
    }
}

TEST(StandReLettering, QuestionFormAsShown)
{
    // With a,b,h and insertion before b, the last letter comes out as "i", which triggers the
    // question.
    SlucDilec d({"a", "b", "h"});
    TPorost* b = as<TPorost>(d.dil->PorostMN()->Prvky()[1]);
    d.pridejPorost("-");
    RecorderNotifier rec;
    rec.scriptFormAnswer({false, false});
    d.dil->PorostMN()->VlozPorostPred(b);
    ASSERT_EQ(rec.forms().size(), 1u);
    const QuestionForm f = rec.forms()[0];
    EXPECT_EQ(f.Caption, std::string("Dotaz na ozna\xe8ov\xe1n\xed porostu."));
    EXPECT_EQ(f.Label1, std::string("Ozna\xe8" "en\xed posledn\xedho porostu vych\xe1z\xed na \"i\"."));
    EXPECT_EQ(f.Label2, std::string("M\xe1m toto p\xedsmeno p\xf8" "esko\xe8it?"));
    EXPECT_EQ(f.Label3, "");
    // The default focus is on the yes button, and no "to all" buttons are shown.
    EXPECT_TRUE(f.FocusAno);
    EXPECT_FALSE(f.ShowAnoVsem);
    EXPECT_FALSE(f.ShowNeVsem);
}

TEST(StandReLettering, WithoutItsPreconditionsNothingChanges)
{
    SlucDilec d({"a", "b"});
    TPorost* a = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    RecorderNotifier rec;
    // No new stand.
    d.dil->PorostMN()->VlozPorostPred(a);
    EXPECT_EQ(d.pismena(), (std::vector<std::string>{"a", "b"}));
    // The new stand itself, a stand of another list, none.
    TPorost* novy = d.pridejPorost("-");
    TPorost cizi;
    // The new stand itself, a stand that belongs to no list here, and null are each refused, and
    // the "-" stand stays last.
    for (TPorost* x : {novy, &cizi, static_cast<TPorost*>(nullptr)}) {
        d.dil->PorostMN()->VlozPorostPred(x);
        EXPECT_EQ(d.pismena(), (std::vector<std::string>{"a", "b", "-"}));
    }
    EXPECT_FALSE(a->BylEditovan);
    // Not even a question form was shown: the notifier recorded no call at all.
    EXPECT_TRUE(rec.calls().empty());
}

TEST(StandSearches, GroupByDesignationWithoutBlanks)
{
    SlucDilec d({"a"});
    TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    TPorostniSkupina* s1a = skupinaSEtazemi(p, "1a", {});
    TPorostniSkupina* s2 = skupinaSEtazemi(p, "2", {});
    // Blanks are removed from the key, so " 1 a" finds "1a"; case is kept, so "1A" finds nothing.
    EXPECT_EQ(p->PorostniSkupinaDlePSK(" 1 a"), s1a);
    EXPECT_EQ(p->PorostniSkupinaDlePSK("1a"), s1a);
    EXPECT_EQ(p->PorostniSkupinaDlePSK("1A"), nullptr);  // case counts
    EXPECT_EQ(p->PorostniSkupinaDlePSK("3"), nullptr);
    s2->PSK = s1a->PSK;  // two equal designations, as an older reader may leave them: the last
    EXPECT_EQ(p->PorostniSkupinaDlePSK("1a"), s2);
}

TEST(StandSearches, TakeListsNameOtherGroups)
{
    struct Case {
        std::string poznamka;
        std::string klic;
        bool shoda;
        bool chyba;
    };
    const std::string take = "tak\xe9::";
    // A matching key is compared without blanks and lower-cased ("2 A" finds "2a"). chyba is set,
    // and one message raised, for a blank inside the marker or for a list with no closing
    // semicolon. A list without a semicolon yields no match.
    const Case cases[] = {
        {take + " 2a, 3b ;", "2a", true, false},
        {take + " 2a, 3b ;", "2 A", true, false},
        {take + " 2a, 3b ;", "3b", true, false},
        {take + " 2a, 3b ;", "4c", false, false},
        {"ta k\xe9::2a;", "2a", true, true},   // a blank inside the marker: matched and reported
        {take + "2a", "2a", false, true},       // no semicolon
        {"TAKE::2a;", "2a", true, false},
        {"TAK\xc9::2a;", "2a", false, false},   // only A-Z are lowered
        {"bez seznamu 2a;", "2a", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poznamka + " / " + c.klic);
        SlucDilec d({"a"});
        TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
        TPorostniSkupina* s = skupinaSEtazemi(p, "1a", {});
        s->PSK_TEXT = c.poznamka;
        RecorderNotifier rec;
        bool chyba = false;
        EXPECT_EQ(s->JeVSeznamuTake(c.klic, chyba), c.shoda);
        EXPECT_EQ(chyba, c.chyba);
        EXPECT_EQ(rec.messages().size(), c.chyba ? 1u : 0u);
    }

    // The two messages, byte for byte.
    SlucDilec d({"a"});
    TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    TPorostniSkupina* s = skupinaSEtazemi(p, "1a", {});
    RecorderNotifier rec;
    bool chyba = false;
    s->PSK_TEXT = "ta ke::2a";
    EXPECT_FALSE(s->JeVSeznamuTake("2a", chyba));
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0], std::string("V porostn\xed skupin\xec ") + s->GetCeleOznaceni() +
                                     " ,nesm\xed b\xfdt ve slov\xec \"take::\" mezery.");
    EXPECT_EQ(rec.messages()[1], std::string("Chyba u ") + s->GetCeleOznaceni() +
                                     ". Seznam porostn\xed" "ch skupin za \"Take::\" mus\xed b\xfdt ukon\xe8" "en st\xf8" "edn\xedkem.");
}

TEST(StandSearches, LongNotesWithStrayMarkersNeverCrash)
{
    SlucDilec d({"a"});
    TPorost* p = as<TPorost>(d.dil->PorostMN()->Prvky()[0]);
    TPorostniSkupina* s = skupinaSEtazemi(p, "1a", {});
    std::string poznamka;
    while (poznamka.size() < 2000) poznamka += "x take:: ;;,\xff\x00 TAK\xc9:: t a k e :: ";
    // Cutting at exactly 2000 characters leaves a fragment broken in the middle.
    poznamka.resize(2000);
    // The variants are: a marker at the very end, a marker alone, an empty list, and a list of
    // only commas. None of them names "2a".
    for (const std::string& n : {poznamka, poznamka + "take::", std::string("take::"), std::string("take::;"),
                                 std::string("take::,,;")}) {
        s->PSK_TEXT = n;
        RecorderNotifier rec;
        bool chyba = false;
        EXPECT_FALSE(s->JeVSeznamuTake("2a", chyba)) << n.size();
        EXPECT_LE(rec.messages().size(), 2u);
    }
}

TEST(StandSearches, GroupByTakeListOverTheStands)
{
    SlucDilec d({"a", "b", "c"});
    const std::vector<TElement*> porosty = d.dil->PorostMN()->Prvky();
    TPorostniSkupina* prvni = skupinaSEtazemi(as<TPorost>(porosty[0]), "2", {});
    TPorostniSkupina* druha = skupinaSEtazemi(as<TPorost>(porosty[1]), "3", {});
    TPorostniSkupina* vadna = skupinaSEtazemi(as<TPorost>(porosty[2]), "4", {});
    prvni->PSK_TEXT = "tak\xe9::1a;";
    druha->PSK_TEXT = "pozn. take::5b,1a;";
    vadna->PSK_TEXT = "take::1a";
    RecorderNotifier rec;
    bool jedina = true, chyba = false;
    // Both prvni and druha list "1a", and the search returns druha, the later one, with jedina
    // false. The broken note of vadna sets chyba.
    EXPECT_EQ(d.dil->PorostMN()->PorostniSkupinaDleTake("1a", jedina, chyba), druha);
    EXPECT_FALSE(jedina);
    EXPECT_TRUE(chyba);
    // Only druha lists "5b", so jedina is true again.
    EXPECT_EQ(d.dil->PorostMN()->PorostniSkupinaDleTake("5b", jedina, chyba), druha);
    EXPECT_TRUE(jedina);
    EXPECT_EQ(d.dil->PorostMN()->PorostniSkupinaDleTake("9z", jedina, chyba), nullptr);
    EXPECT_TRUE(jedina);
}

TEST(StandSearches, FirstFreeLetterStopsAtTheLastCharacter)
{
    // Letters run from 'a' through character 255, so every candidate letter after 'a' is taken.
    std::unique_ptr<TPorostMN, ElementDeleter> list(new TPorostMN());
    for (int c = 'a'; c <= 255; ++c) {
        const std::string key(1, static_cast<char>(c));
        // NovyPrvekVzdy appends a stand that becomes AktualniPrvek, which is why the next line can
        // set its letter.
        list->NovyPrvekVzdy("POR " + key);
        as<TPorost>(list->AktualniPrvek())->POR = key;
    }
    // With no free letter left, PrvniVolnePOR throws ERangeError and does not wrap around.
    EXPECT_THROW(list->PrvniVolnePOR(), ERangeError);
}
