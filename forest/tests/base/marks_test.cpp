/*
 * Checks the marks an element builds for its forest properties, the colour codes those marks
 * store, and the column descriptions built from a class. Each test first registers the forest test
 * classes. It then drives a TTestPrvek, or a plot derived from it, through ZajistiVlastnosti or
 * VytvorVlastnosti and reads the marks back by property name. A RecorderNotifier captures
 * warnings, so an empty message list is what shows that a call stayed quiet.
 */
#include <gtest/gtest.h>

#include "forest_base/Vlastnosti.h"
#include "forest_testsupport/test_elements.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::RecorderNotifier;
using lhp::test::TTestPrvek;

namespace {

struct Marks : ::testing::Test {
    // Runs before each test, so the test classes are registered before any element is created.
    void SetUp() override { test::registerForestTestClasses(); }
};

TEST_F(Marks, BaseRuleMarksEveryForestPropertyByName)
{
    RecorderNotifier rec;
    std::unique_ptr<TTestPrvek> e(new TTestPrvek());
    // Before any marks exist, the lookup falls back to cl3DLight.
    EXPECT_EQ(e->BarvaProperty("Text"), cl3DLight);
    e->ZajistiVlastnosti();
    TVlastnostiMN* list = e->SeznamVlastnosti();
    ASSERT_TRUE(list);
    const ClassInfo& cls = TTestPrvek::staticClassInfo();
    // Marks cover only the properties declared after LastIndex. With LastIndex at index 4 of 10
    // properties, first is 5 and five marks are expected.
    const int first = cls.indexOfProp("LastIndex") + 1;
    ASSERT_EQ(list->PocetPrvku(), cls.propCount() - first);
    for (int i = first; i < cls.propCount(); ++i) {
        // Marks sit in the list in the same order as the class's properties, so mark i - first
        // belongs to property i.
        auto* mark = as<TVlastnosti>(list->Prvky()[static_cast<std::size_t>(i - first)]);
        EXPECT_EQ(mark->GetName(), "VLAS " + cls.prop(i)->name);
        EXPECT_EQ(mark->GetUklBarva(), clInfoBk);
    }
    // The lookup ignores case: mzdi finds the mark named for MZDi and makes it the list's current
    // element.
    EXPECT_EQ(e->BarvaProperty("mzdi"), clInfoBk);
    EXPECT_EQ(list->AktualniPrvek()->GetName(), "VLAS MZDi");
    EXPECT_EQ(e->BarvaProperty("Name"), cl3DLight);  // a framework property has no mark
    // A lookup that finds no mark clears the current element instead of leaving the previous one.
    EXPECT_EQ(list->AktualniPrvek(), nullptr);
    // An unknown property name is ignored, so no mark turns blue.
    e->NastavBarvuProperty("Neni", clAqua);
    EXPECT_FALSE(e->MaModrouBarvu());
    // Setting a colour also matches the name without regard to case.
    e->NastavBarvuProperty("text", clAqua);
    EXPECT_TRUE(e->MaModrouBarvu());
    EXPECT_EQ(e->GetPropertyValue("RId"), "0");
    // The mark stores the colour as its code, clAqua being code 5, while the element's own RId
    // stays 0.
    EXPECT_EQ(as<TVlastnosti>(list->FindElementByName("VLAS Text"))->GetPropertyValue("barva_cis"), "5");
    // Resets the marks' colours, so none is blue any more.
    e->VynulujBarvy();
    EXPECT_FALSE(e->MaModrouBarvu());
    EXPECT_TRUE(rec.messages().empty());

    // Building the marks a second time warns once and adds a second mark list, which
    // SeznamVlastnosti then returns instead of the first.
    e->VytvorVlastnosti();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Pozor, Vlastnosti už jsou vytvořené"_cz)});
    EXPECT_EQ(e->CountOfClass(&TVlastnostiMN::staticClassInfo()), 2);
    EXPECT_NE(e->SeznamVlastnosti(), list);
}

TEST_F(Marks, ListFreedElsewhereIsForgottenThenFoundByName)
{
    std::unique_ptr<TTestPrvek> e(new TTestPrvek());
    e->VytvorVlastnosti();
    TVlastnostiMN* first = e->SeznamVlastnosti();
    auto* second = new TVlastnostiMN();
    e->NextElement(second);
    e->FreeElement(first);
    EXPECT_EQ(e->SeznamVlastnosti(), nullptr);
    EXPECT_EQ(e->SeznamVlastnosti(), second);
}

TEST_F(Marks, ColourCodesRoundTrip)
{
    RecorderNotifier rec;
    // Codes 0, 1, 2, 5 and -1 come back unchanged after a trip to a colour and back.
    for (int32_t code : {0, 1, 2, 5, -1}) EXPECT_EQ(ELesObec::BarvaNaCislo(ELesObec::CisloNaBarvu(code)), code);
    // Codes 3 and 4 are left out of the round trip because both give cl3DLight.
    EXPECT_EQ(ELesObec::CisloNaBarvu(3), cl3DLight);
    EXPECT_EQ(ELesObec::CisloNaBarvu(4), cl3DLight);
    // A colour with no code gives -1.
    EXPECT_EQ(ELesObec::BarvaNaCislo(0x123456), -1);
    EXPECT_TRUE(ELesObec::JeModraBarva(clAqua));
    EXPECT_FALSE(ELesObec::JeModraBarva(cl3DLight));
    EXPECT_TRUE(ELesObec::JeVypoctenaBarva(clYellow));
    EXPECT_FALSE(ELesObec::JeVypoctenaBarva(clAqua));
    // Known colours are classified without any message, while an unknown colour below makes each
    // classifier answer false and record one message.
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_FALSE(ELesObec::JeModraBarva(0x123456));
    EXPECT_FALSE(ELesObec::JeVypoctenaBarva(0x123456));
    const std::string odd("To je ale divná barva políčka."_cz);
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{odd, odd}));
}

// Plot whose VytvorVlastnosti builds the base marks first and then adds the nature protection
// marks, which need a mark list already in place.
class TMarkedPlot : public TTestPrvek {
    NBX_CLASS(TMarkedPlot, TTestPrvek, "ForestTest")
public:
    void VytvorVlastnosti() override
    {
        TTestPrvek::VytvorVlastnosti();
        DoplnOchranuPrirody();
    }
    // Calls DoplnOchranuPrirody while no mark list exists, to reach its warning path.
    void doplnBezSeznamu() { DoplnOchranuPrirody(); }
};

TEST_F(Marks, NatureProtectionMarksNeedAList)
{
    RecorderNotifier rec;
    std::unique_ptr<TMarkedPlot> e(new TMarkedPlot());
    // Without a list, the only effect the test sees is the single warning.
    e->doplnBezSeznamu();
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{std::string("Pozor, vlastnosti nejdou doplnit, protože jsou nil"_cz)});
    // Ensuring the marks goes through the override, so mng_rezim gets a mark with the default
    // colour.
    e->ZajistiVlastnosti();
    EXPECT_EQ(e->BarvaProperty("mng_rezim"), clInfoBk);
}

TEST_F(Marks, ColumnsFromAClass)
{
    std::unique_ptr<TVlastnostiSloupcuMN> cols(new TVlastnostiSloupcuMN());
    // One column is made per property after LastIndex, in class order.
    cols->CreateZTridy(&TTestPrvek::staticClassInfo());
    const ClassInfo& cls = TTestPrvek::staticClassInfo();
    const int first = cls.indexOfProp("LastIndex") + 1;
    const auto prvky = cols->Prvky();
    ASSERT_EQ(static_cast<int>(prvky.size()), cls.propCount() - first);
    for (std::size_t i = 0; i < prvky.size(); ++i) {
        auto* c = static_cast<TVlastnostiSloupcu*>(prvky[i]);
        // Each column is named after its property with the SLOUP prefix and labelled with the
        // property name. It is numbered by position and starts 80 wide, visible and printed on the
        // left.
        EXPECT_EQ(c->GetName(), "SLOUP " + cls.prop(first + static_cast<int>(i))->name);
        EXPECT_EQ(c->Popis, c->JmenoProperty);
        EXPECT_EQ(c->Poradi, static_cast<int32_t>(i));
        EXPECT_EQ(c->IndexProperty, first + static_cast<int>(i));
        EXPECT_EQ(c->Sirka, 80);
        EXPECT_TRUE(c->Viditelny);
        EXPECT_EQ(c->PoziceTisku, TPoziceTisku::naLevo);
    }
    // Hiding the first and third columns relies on TTestPrvek having at least four such
    // properties, since order[3] is read below.
    TVlastnostiSloupcu::SetViditelny(static_cast<TVlastnostiSloupcu*>(prvky[0]), false);
    TVlastnostiSloupcu::SetViditelny(static_cast<TVlastnostiSloupcu*>(prvky[2]), false);
    // Renumbering gives hidden columns -1 and numbers the visible ones 0, 1, ... in list order.
    // With four columns, hidden, shown, hidden, shown gives -1, 0, -1, 1.
    cols->PrecislujViditelne();
    EXPECT_EQ(cols->PocetViditelnych, static_cast<int32_t>(prvky.size()) - 2);
    std::vector<int32_t> order;
    for (TElement* e : prvky) order.push_back(TVlastnostiSloupcu::GetPoradi(static_cast<TVlastnostiSloupcu*>(e)));
    EXPECT_EQ(order[0], -1);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], -1);
    EXPECT_EQ(order[3], 1);

    // The static accessors accept a null column: the setters do nothing, and the getters return
    // neni, -1 and false.
    TVlastnostiSloupcu::SetSirka(nullptr, 5);
    TVlastnostiSloupcu::SetPopis(nullptr, "x");
    EXPECT_EQ(TVlastnostiSloupcu::GetPopis(nullptr), "neni");
    EXPECT_EQ(TVlastnostiSloupcu::GetSirka(nullptr), -1);
    EXPECT_FALSE(TVlastnostiSloupcu::GetViditelny(nullptr));
}

// Declares no properties beyond those TMarkedPlot inherits.
NBX_PROPERTIES(TMarkedPlot, p) {}

} // namespace
