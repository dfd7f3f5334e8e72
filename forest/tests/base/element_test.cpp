/*
 * Tests the shared behaviour of forest elements: how an element learns its source kind, unit
 * header and code lists from its owners, and how the recursive flags, owner searches and name
 * upper-casing walk the tree. Elements are linked with NextElement, and several tests unlink them
 * with ElementToRemove before their unique_ptrs go out of scope. Other tests cover what
 * KopieJakoNovy keeps and the ELesObec helpers for change-type names, string lists, sums and
 * joins.
 */
#include <gtest/gtest.h>

#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"
#include "forest_base/Vlastnosti.h"
#include "forest_testsupport/test_elements.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::RecorderNotifier;
using lhp::test::TestLHC;
using lhp::test::TestUnit;
using lhp::test::TTestPrvek;

namespace lhp::test {
// Stand-ins for the code-list classes of the library above: found by the class name in the parent chain.
class tciselnik : public TOwnerEntity {
    NBX_CLASS(tciselnik, TOwnerEntity, "ForestTest")
};
class TDruhyCiselnik : public tciselnik {
    NBX_CLASS(TDruhyCiselnik, tciselnik, "ForestTest")
};
NBX_PROPERTIES(tciselnik, p) {}
NBX_PROPERTIES(TDruhyCiselnik, p) {}
} // namespace lhp::test

namespace {

struct Forest : ::testing::Test {
    // Registers the forest test classes before every test in this file.
    void SetUp() override { test::registerForestTestClasses(); }
};

TEST_F(Forest, PlainElementStartsUndeterminedStoredAndNotNew)
{
    std::unique_ptr<TTestPrvek> e(new TTestPrvek());
    // A fresh element with no owners keeps the undetermined kind, and its bool property reads back
    // as the text "False".
    EXPECT_EQ(e->DruhZdroje(), druh_zdroje::Neurceny);
    EXPECT_EQ(e->RId, 0);
    EXPECT_EQ(e->Vazba, 0);
    EXPECT_EQ(e->Puvodni_oznaceni, "");
    EXPECT_FALSE(e->BylNoveVytvoren());
    EXPECT_EQ(e->GetPropertyValue("BylNoveVytvoren"), "False");
    e->Puvodni_oznaceni = "+-=+-= ";
    EXPECT_FALSE(e->BylNoveVytvoren());  // compared exactly
}

TEST_F(Forest, KindComesFromTheOwnersAndStays)
{
    std::unique_ptr<TestUnit> unit2(new TestUnit(druh_zdroje::Paradox98));
    std::unique_ptr<TestUnit> unit4(new TestUnit(druh_zdroje::StandardSPor));
    auto* middle = new TTestPrvek();
    auto* leaf = new TTestPrvek();
    unit2->NextElement(middle);
    middle->NextElement(leaf);
    // The leaf gets its kind through middle, from unit2.
    EXPECT_EQ(leaf->DruhZdroje(), druh_zdroje::Paradox98);
    middle->ElementToRemove(leaf);
    unit4->NextElement(leaf);
    // After moving under a StandardSPor unit, the leaf still answers Paradox98, so the kind it has
    // determined does not follow later owners.
    EXPECT_EQ(leaf->DruhZdroje(), druh_zdroje::Paradox98);
}

TEST_F(Forest, FirstOwnerWinsAndADirectOwnersByteBeatsADeeperAnswer)
{
    std::unique_ptr<TestUnit> deep(new TestUnit(druh_zdroje::OracleLHP));
    std::unique_ptr<TTestPrvek> undetermined(new TTestPrvek());
    deep->NextElement(undetermined.get());
    std::unique_ptr<TestUnit> direct(new TestUnit(druh_zdroje::StaryParadox));
    std::unique_ptr<TestUnit> other(new TestUnit(druh_zdroje::Standard2000));
    {
        std::unique_ptr<TTestPrvek> e(new TTestPrvek());
        undetermined->NextElement(e.get());  // asked first, knows the kind only through its own owner
        direct->NextElement(e.get());
        // undetermined was linked first and could answer OracleLHP through deep, but the direct
        // owner's own StaryParadox wins.
        EXPECT_EQ(e->DruhZdroje(), druh_zdroje::StaryParadox);
        undetermined->ElementToRemove(e.get());
        direct->ElementToRemove(e.get());
    }
    {
        std::unique_ptr<TTestPrvek> e(new TTestPrvek());
        direct->NextElement(e.get());
        other->NextElement(e.get());
        // With two direct owners that each have a kind, the first one linked wins over
        // Standard2000.
        EXPECT_EQ(e->DruhZdroje(), druh_zdroje::StaryParadox);
        direct->ElementToRemove(e.get());
        other->ElementToRemove(e.get());
    }
    deep->ElementToRemove(undetermined.get());
}

TEST_F(Forest, LastOwnersAnswerWinsForTheUnitHeader)
{
    std::unique_ptr<TestUnit> first(new TestUnit());
    auto* lhc = new TestLHC();
    lhc->SetName("TLHC");
    lhc->LHC_KOD = 4711;
    first->NextElement(lhc);
    std::unique_ptr<TestUnit> second(new TestUnit());
    std::unique_ptr<TTestPrvek> e(new TTestPrvek());
    first->NextElement(e.get());
    EXPECT_EQ(e->LHCOwnEnt(), lhc);
    EXPECT_EQ(e->LHC_KODOwnEnt(), 4711);
    second->NextElement(e.get());
    // A second owner without an LHC clears the answer: the header comes from the last owner, and
    // the code reads -1 when there is none.
    EXPECT_EQ(e->LHCOwnEnt(), nullptr);
    EXPECT_EQ(e->LHC_KODOwnEnt(), -1);
    first->ElementToRemove(e.get());
    second->ElementToRemove(e.get());
}

TEST_F(Forest, OwnerSearchesOnNoElementAndInACycle)
{
    RecorderNotifier rec;
    EXPECT_EQ(OwnerDleTridy(nullptr, &TestUnit::staticClassInfo()), nullptr);
    // A null element gives nullptr and reports exactly one message through the notifier.
    ASSERT_EQ(rec.messages(), std::vector<std::string>{"cau"});

    std::unique_ptr<TTestPrvek> a(new TTestPrvek());
    std::unique_ptr<TTestPrvek> b(new TTestPrvek());
    a->NextElement(b.get());
    b->NextElement(a.get());  // a script can build this
    // Each recursive walk below must end despite the a-b cycle and answer nothing found, false or
    // no change.
    EXPECT_EQ(OwnerDleTridy(a.get(), &TestUnit::staticClassInfo()), nullptr);
    EXPECT_EQ(a->DruhZdroje(), druh_zdroje::Neurceny);
    EXPECT_EQ(a->LHCOwnEnt(), nullptr);
    EXPECT_EQ(a->Ciselnik(), nullptr);
    EXPECT_EQ(a->SeznamExportStandard(), nullptr);
    EXPECT_FALSE(a->BylEditovanNeboNoveVytvorenRekurz());
    EXPECT_FALSE(a->MaSmazanyRekurz());
    a->ZrusBylEditovanRekurz();
    ELesObec::JmenaVelkymiRekurz(a.get());
    // Undoes the cycle before a and b are destroyed at scope end.
    a->ElementToRemove(b.get());
    b->ElementToRemove(a.get());
    // With no owners left, b finds no TTestPrvek owner, and the search does not return b itself.
    EXPECT_EQ(OwnerDleTridy(b.get(), &TTestPrvek::staticClassInfo()), nullptr);
}

TEST_F(Forest, PendingDeletionsAndEditsBelow)
{
    std::unique_ptr<TTestPrvek> parent(new TTestPrvek());
    auto* child = new TTestPrvek();
    parent->NextElement(child);
    child->smazane = true;
    child->BylEditovan = true;
    // The child's flags count for the parent.
    EXPECT_TRUE(parent->MaSmazanyRekurz());
    EXPECT_TRUE(parent->BylEditovanNeboNoveVytvorenRekurz());
    parent->Puvodni_oznaceni = std::string(kNovyKlic);
    EXPECT_FALSE(parent->MaSmazanyRekurz());  // a new element has nothing stored to delete
    // Clears the edited flag down to the child.
    parent->ZrusBylEditovanRekurz();
    EXPECT_FALSE(child->BylEditovan);
}

TEST_F(Forest, CopyAsNewKeepsColoursButNotErrorsOwnersOrChildren)
{
    std::unique_ptr<TestUnit> owner(new TestUnit());
    auto* source = new TTestPrvek();
    owner->NextElement(source);
    source->Text = "abc";
    source->RId = 12;
    source->Vazba = 3;
    source->NextElement(new TTestPrvek());
    source->VytvorVlastnosti();
    source->NastavBarvuProperty("Text", clAqua);
    source->NastavBarvuProperty("MZDi", clYellow);
    source->NastavChybuProperty("Text", 7);
    // The copy keeps property values and colours but drops the error mark, resets RId and Vazba to
    // -1 and gets the new-element key.
    std::unique_ptr<TObecnyLesniPrvek> copy(source->KopieJakoNovy());
    ASSERT_TRUE(copy);
    auto* c = as<TTestPrvek>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Text, "abc");
    EXPECT_EQ(c->BarvaProperty("Text"), clAqua);
    EXPECT_EQ(c->BarvaProperty("MZDi"), clYellow);
    // Cislo was never coloured, so it reads the default clInfoBk.
    EXPECT_EQ(c->BarvaProperty("Cislo"), clInfoBk);
    EXPECT_EQ(c->ChybaProperty("Text"), 0);
    EXPECT_EQ(c->RId, -1);
    EXPECT_EQ(c->Vazba, -1);
    EXPECT_EQ(c->Puvodni_oznaceni, "+-=+-=");
    EXPECT_TRUE(c->BylNoveVytvoren());
    // The copy is not linked to source's owner.
    EXPECT_EQ(c->OwnersCount(), 0);
    EXPECT_EQ(c->Count(), 1);  // its own new mark list only
    // source's child TTestPrvek is not copied.
    EXPECT_EQ(c->CountOfClass(&TTestPrvek::staticClassInfo()), 0);
}

TEST_F(Forest, ChangeTypeNames)
{
    RecorderNotifier rec;
    std::string t = "x";
    ELesObec::TypZmenyNaText(2, t);
    EXPECT_EQ(t, "BudeSmazan");
    // An unknown code such as 9 writes the same text as 2, and t's earlier value is replaced.
    ELesObec::TypZmenyNaText(9, t);
    EXPECT_EQ(t, "BudeSmazan");
    EXPECT_EQ(ELesObec::TextNaTypZmeny("BudeSmazan"), 2);
    // The text lookup ignores case.
    EXPECT_EQ(ELesObec::TextNaTypZmeny("BYLNOVEZAVEDEN"), 1);
    EXPECT_TRUE(rec.messages().empty());
    // Unknown text returns 0 and reports a message, which is the only one recorded in this test.
    EXPECT_EQ(ELesObec::TextNaTypZmeny("xyz"), 0);
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Neznám typZmeny =\"xyz\""_cz)});
}

TEST_F(Forest, StringListHelpers)
{
    TStringList list;
    ELesObec::PridejHodnotuKdyzNeni(list, "7", "a");
    ELesObec::PridejHodnotuKdyzNeni(list, "7", "b");
    // The second call with key 7 adds nothing, and the stored line shows the key as "  7".
    EXPECT_EQ(list.Lines, std::vector<std::string>{"  7=a"});
    ELesObec::PridejKdyzNeni(list, std::string("řepa"_cz));
    ELesObec::PridejKdyzNeni(list, std::string("Řepa"_cz));
    // The list already holds one line, so a size of 2 means "Řepa" counted as a duplicate of
    // "řepa": the check ignores case, Czech letters included.
    EXPECT_EQ(list.Lines.size(), 2u);

    // A null list gives no element.
    EXPECT_EQ(ELesObec::StringListNaElement(nullptr), nullptr);
    TStringList lines({"a=b", "", "c"});
    std::unique_ptr<TStringListElement> element(ELesObec::StringListNaElement(&lines));
    ASSERT_EQ(element->Count(), 3);
    EXPECT_EQ(element->GetItemName(0), "a=b");
    EXPECT_EQ(element->GetItemName(2), "c");  // the empty line stays an item
}

TEST_F(Forest, NamesUpperCasedDownTheTree)
{
    std::unique_ptr<TTestPrvek> root(new TTestPrvek());
    auto* a = new TTestPrvek();
    a->SetName(std::string("por ča"_cz));
    root->NextElement(a);
    auto* b = new TTestPrvek();
    b->SetName("x1");
    a->NextElement(b);
    ELesObec::JmenaVelkymiRekurz(root.get());
    // Only the ASCII letters are upper-cased here: p, o, r and a change, while č stays lower case.
    EXPECT_EQ(a->GetName(), std::string("POR čA"_cz));
    // b is two levels below root, so the upper-casing recurses.
    EXPECT_EQ(b->GetName(), "X1");
}

TEST_F(Forest, SumAndJoinOverTheSubtree)
{
    // Values are parsed with ',' as the decimal separator.
    FormatSettingsOverride comma(',');
    struct Case {
        std::vector<std::string> values;
        int32_t sum;
    };
    // The total is rounded, not each value: 2.5 + 1 = 3.5 gives 4, where rounding each value first
    // would give 3. 2.5 gives 2 and 3.5 gives 4, so a half goes to the even integer.
    for (const Case& c : {Case{{"2,5", "1"}, 4}, Case{{"2,5"}, 2}, Case{{"3,5"}, 4}}) {
        std::unique_ptr<TTestPrvek> root(new TTestPrvek());
        for (const auto& v : c.values) {
            auto* e = new TTestPrvek();
            e->SetPropertyValue("Hodnota", v);
            root->NextElement(e);
        }
        EXPECT_EQ(root->SumaPodleProperty("Hodnota"), c.sum);
    }
    std::unique_ptr<TTestPrvek> root(new TTestPrvek());
    auto* big = new TTestPrvek();
    big->Hodnota = 3e9;
    root->NextElement(big);
    // 3e9 does not fit the int32_t result, so the sum throws EInvalidOp.
    EXPECT_THROW(root->SumaPodleProperty("Hodnota"), EInvalidOp);
    big->Text = "AB";
    auto* a = new TTestPrvek();
    a->Text = "A";
    big->NextElement(a);
    // The join takes big and then its child a, separated by ",".
    EXPECT_EQ(root->RetezecPodleProperty("Text", ","), "AB,A");
}

TEST_F(Forest, CodeListsAndNamedChildrenFromTheOwners)
{
    std::unique_ptr<TestUnit> unit(new TestUnit());
    auto* first = new test::tciselnik();
    auto* last = new test::TDruhyCiselnik();
    unit->NextElement(first);
    unit->NextElement(last);
    auto* nebix = new TOwnerEntity();
    nebix->SetName("CiselNebix");
    unit->NextElement(nebix);
    auto* export_ = new TOwnerEntity();
    export_->SetName("seznamexportstandard");
    unit->NextElement(export_);
    auto* wrongCase = new TOwnerEntity();
    wrongCase->SetName("ciselnebix");
    // Same name in lower case, so the exact-name lookup must not pick it.
    unit->NextElement(wrongCase);
    auto* e = new TTestPrvek();
    unit->NextElement(e);
    // Both code lists derive from tciselnik, and the one linked last, TDruhyCiselnik, is returned.
    EXPECT_EQ(e->Ciselnik(), last);
    EXPECT_EQ(e->ciselNebixOwnEnt(), nebix);  // compared exactly
    EXPECT_EQ(e->SeznamExportStandard(), export_);  // found by name, any case
    // The element's Ciselnik property reads the same text as its owner's.
    EXPECT_EQ(e->GetPropertyValue("Ciselnik"), unit->GetPropertyValue("Ciselnik"));
    std::unique_ptr<TTestPrvek> alone(new TTestPrvek());
    EXPECT_EQ(alone->Ciselnik(), nullptr);
    // Finds the direct TestUnit owner.
    EXPECT_EQ(OwnerDleTridy(e, &TestUnit::staticClassInfo()), unit.get());
    EXPECT_EQ(OwnerDleTridy(alone.get(), &TestUnit::staticClassInfo()), nullptr);
}

} // namespace
