/*
 * Tests TLesniMnozina behaviour through TTestMnozina and the reference set TLesniMnozinaOdkazu. It
 * covers how added elements are named from the set's prefix, which elements are refused, how the
 * current element follows additions, removals and frees, and how list setters, searches, sums and
 * sorts read element properties by name. The reference set holds another set's elements without
 * owning or renaming them. The helpers prvek and texty build named elements with a Text value and
 * read those values back in list order. A RecorderNotifier shows which calls report messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "forest_base/LesniMnozina.h"
#include "forest_base/Vlastnosti.h"
#include "forest_testsupport/test_elements.h"
#include "framework/ModelFile.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::RecorderNotifier;
using lhp::test::TTestMnozina;
using lhp::test::TTestPrvek;

namespace {

struct Set : ::testing::Test {
    void SetUp() override { test::registerForestTestClasses(); }
};

TTestPrvek* prvek(const std::string& name, const std::string& textValue = "")
{
    auto* e = new TTestPrvek();
    e->SetName(name);
    e->Text = textValue;
    return e;
}

std::vector<std::string> texty(TLesniMnozina& set)
{
    std::vector<std::string> out;
    for (TElement* e : set.Prvky()) out.push_back(e->GetPropertyValue("Text"));
    return out;
}

TEST_F(Set, NamingByPrefixAndKey)
{
    struct Case {
        std::string name, expected;
    };
    // A bare key gains the POR prefix and a space. A name already starting with the prefix is
    // kept, even without the space.
    for (const Case& c : {Case{"12", "POR 12"}, Case{"POR 12", "POR 12"}, Case{"PORx", "PORx"}}) {
        std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
        TTestPrvek* e = prvek(c.name);
        set->NextElement(e);
        EXPECT_EQ(e->GetName(), c.expected);
        EXPECT_EQ(set->AktualniPrvek(), e);
    }
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    set->NovyPrvek("12");
    TElement* first = set->AktualniPrvek();
    // JmenoAktualnihoPrvku gives the key without the prefix.
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "12");
    // A second NovyPrvek with an existing key adds nothing and leaves no current element.
    set->NovyPrvek("12");
    EXPECT_EQ(set->AktualniPrvek(), nullptr);
    EXPECT_EQ(set->PocetPrvku(), 1);
    // NovyNeboAktualniPrvek instead selects the existing element.
    set->NovyNeboAktualniPrvek("12");
    EXPECT_EQ(set->AktualniPrvek(), first);
    set->SetPropertyValue("NovyPrvek", "13");  // the published setter reaches the same rules
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "13");
    // The new key is also noted in JmenoStarehoPrvku.
    EXPECT_EQ(set->JmenoStarehoPrvku, "13");

    std::unique_ptr<TTestMnozina> odd(new TTestMnozina("ODD"));
    // On an empty set, AktualniPrvekVzdy makes an element named with the prefix and Vzdy.
    TElement* vzdy = odd->AktualniPrvekVzdy();
    ASSERT_TRUE(vzdy);
    EXPECT_EQ(vzdy->GetName(), "ODD Vzdy");
}

TEST_F(Set, WrongClassIsRefused)
{
    RecorderNotifier rec;
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    set->SetName("y");
    std::unique_ptr<TStringEntity> foreign(new TStringEntity());
    foreign->SetName("x");
    // The refused element is not taken and keeps its name, and one message names both the element
    // and the set.
    set->NextElement(foreign.get());
    EXPECT_EQ(set->Count(), 0);
    EXPECT_EQ(set->AktualniPrvek(), nullptr);
    EXPECT_EQ(foreign->GetName(), "x");
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"Prvek \"x\" neni typem pro mnozinu \"y\""});
}

TEST_F(Set, CurrentElementNeverPointsAtFreedMemory)
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    TTestPrvek* a = prvek("1");
    set->NextElement(a);
    // ElementToRemove drops a from the list but leaves it current. The current element is held
    // weakly, so it reads nullptr once a is destroyed.
    set->ElementToRemove(a);
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "PrvekNeni");
    EXPECT_EQ(set->AktualniPrvek(), a);  // removed, alive, still current
    destroy(a);
    EXPECT_EQ(set->AktualniPrvek(), nullptr);

    std::unique_ptr<TTestMnozina> other(new TTestMnozina("X"));
    TTestPrvek* b = prvek("2");
    // b is owned by both sets. When the other set frees it after this set has removed it, this
    // set's current element goes empty too.
    set->NextElement(b);
    other->NextElement(b);
    set->ElementToRemove(b);
    other->FreeElement(b);
    EXPECT_EQ(set->AktualniPrvek(), nullptr);
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "PrvekNeni");
}

TEST_F(Set, ListSettersFollowTheSetAsItGrowsOrLetsElementsGo)
{
    struct Case {
        bool keepOne;
        int already;
        std::vector<std::string> texts;
    };
    // An empty set gets one element per value. Two existing elements are overwritten and one is
    // added. With four elements, the fourth keeps an empty Text. With NechavatJenJedenPrvek, only
    // the last value z survives. The trailing separator yields no empty item.
    for (const Case& c : {Case{false, 0, {"x", "y", "z"}}, Case{false, 2, {"x", "y", "z"}},
                          Case{false, 4, {"x", "y", "z", ""}}, Case{true, 0, {"z"}}, Case{true, 1, {"z"}}}) {
        SCOPED_TRACE(testing::Message() << c.keepOne << " " << c.already);
        std::unique_ptr<TTestMnozina> set(new TTestMnozina("P"));
        for (int i = 0; i < c.already; ++i) set->NextElement(prvek(std::to_string(i)));
        set->NechavatJenJedenPrvek = c.keepOne;
        set->NastavPropertyZeSeznamu("Text", "x;y;z;", ";");
        EXPECT_EQ(texty(*set), c.texts);
        set->NastavJmenaZeSeznamu("a;b;c", ";");
        // Names follow the same rule, so the last element is P c, except with four elements, where
        // the fourth keeps P 3.
        EXPECT_EQ(set->Prvky().back()->GetName(), c.keepOne ? "P c" : c.already == 4 ? "P 3" : "P c");
    }
}

TEST_F(Set, AnElementAlwaysAddedIsNamedOnceAndNotesItsKey)
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    set->NovyPrvek("5");
    // NovyPrvekVzdy adds even when the key exists, names the element as NextElement does, and
    // notes the key in JmenoStarehoPrvku.
    set->NovyPrvekVzdy("7");
    EXPECT_EQ(set->AktualniPrvek()->GetName(), "POR 7");
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "7");
    EXPECT_EQ(set->JmenoStarehoPrvku, "7");
    set->NovyPrvekVzdy("POR 8");
    EXPECT_EQ(set->AktualniPrvek()->GetName(), "POR 8");
    set->NovyPrvekVzdy("PORx");
    EXPECT_EQ(set->AktualniPrvek()->GetName(), "PORx");
    set->NovyPrvekVzdy("7");
    // Keys 5, 7, POR 8, PORx and 7 give five elements, the repeated 7 included.
    EXPECT_EQ(set->PocetPrvku(), 5);
    set->NovyNeboAktualniPrvek("5");
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "5");
    // Selecting an existing element leaves JmenoStarehoPrvku unchanged.
    EXPECT_EQ(set->JmenoStarehoPrvku, "7");
}

TEST_F(Set, KeepOneFreesTheOthersButNeverTheElementAdded)
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("P"));
    set->NechavatJenJedenPrvek = true;
    TTestPrvek* a = prvek("a");
    set->NextElement(a);
    const WeakRef<TElement> aRef(a);
    TTestPrvek* b = prvek("b");
    // With NechavatJenJedenPrvek, adding b frees a, which the weak reference shows.
    set->NextElement(b);
    EXPECT_FALSE(aRef.get());
    EXPECT_EQ(set->AktualniPrvek(), b);
    EXPECT_EQ(set->Count(), 1);
    // Adding the kept element again neither duplicates it nor adds an owner.
    set->NextElement(b);
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(set->AktualniPrvek(), b);
    EXPECT_EQ(b->OwnersCount(), 1);
}

TEST_F(Set, OwnMarkListIsNoSetElement)
{
    RecorderNotifier rec;
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("S"));
    set->SetName("S");
    // The mark list becomes a child of the set but is not counted as an element.
    set->VytvorVlastnosti();
    ASSERT_TRUE(set->SeznamVlastnosti());
    EXPECT_EQ(set->PocetPrvku(), 0);
    EXPECT_EQ(set->AktualniPrvekKdyzJe(), nullptr);
    // This makes S Vzdy, which stays in the set with an empty Text; that is why the sort below
    // gives three texts starting with an empty one.
    EXPECT_EQ(set->AktualniPrvekVzdyN()->GetName(), "S Vzdy");
    set->NextElement(prvek("1", "m"));
    set->NextElement(prvek("2", "k"));
    set->NastavNaDalsi();
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "2");  // the last one stays: the list is no next element
    set->SetAktualniPrvek(nullptr);
    // With no current element, AktualniPrvekKdyzJe still gives an element, S 2, once the set has
    // some.
    EXPECT_EQ(set->AktualniPrvekKdyzJe()->GetName(), "S 2");
    set->SetridPodleProperty("Text", true);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(texty(*set), (std::vector<std::string>{"", "k", "m"}));
    // Sorting moves only the elements: the mark list keeps its single owner and is still not
    // counted.
    EXPECT_EQ(set->SeznamVlastnosti()->OwnersCount(), 1);
    EXPECT_EQ(set->PocetPrvku(), 3);
}

TEST_F(Set, SearchesAndSorts)
{
    RecorderNotifier rec;
    auto make = [](std::vector<std::string> values) {
        auto* set = new TTestMnozina("S");
        set->SetName("S");
        int i = 0;
        for (const auto& v : values) set->NextElement(prvek(std::to_string(i++), v));
        return std::unique_ptr<TTestMnozina>(set);
    };
    {
        auto set = make({"3", "7", "7"});
        // Of the two elements holding 7, the first one, S 1, is returned.
        EXPECT_EQ(set->PrvekSMaxHodnotouProperty("Text")->GetName(), "S 1");
    }
    // The blank value is left out of the join.
    EXPECT_EQ(make({"k", " ", "m"})->SpojHodnotyProperty("Text", "/"), "k/m");
    EXPECT_EQ(make({"k", "m", "m", "p"})->IndexPodleHodnotyProperty("Text", "m"), 2);
    EXPECT_EQ(make({"p", "r"})->IndexPodleHodnotyProperty("Text", "m"), 0);
    EXPECT_EQ(make({})->IndexPodleHodnotyProperty("Text", "m"), -1);

    struct Sort {
        std::vector<std::string> in;
        bool ascending;
        std::vector<std::string> out;
    };
    for (const Sort& c : {Sort{{"m", "k", "p"}, true, {"k", "m", "p"}}, Sort{{"m", "k", "p"}, false, {"p", "m", "k"}},
                          Sort{{std::string("čáp"_cz), "Cap ", "dub"}, true,
                               {"Cap ", std::string("čáp"_cz), "dub"}}}) {
        auto set = make(c.in);
        set->SetridPodleProperty("Text", c.ascending);
        EXPECT_EQ(texty(*set), c.out);
        // After any sort, the current element is the last one in the new order.
        EXPECT_EQ(set->AktualniPrvek(), set->Prvky().back());
    }
    {
        auto set = make({"a", "b", "b", "c"});
        std::unique_ptr<TTestMnozina> target(new TTestMnozina("S"));
        // The trailing space in the search value does not prevent matching b. Both matches are
        // shared with target, so each has two owners, and the source keeps all four.
        set->VyberShodnePodleProperty("Text", "b ", target.get());
        ASSERT_EQ(target->PocetPrvku(), 2);
        EXPECT_EQ(target->Prvky()[0]->OwnersCount(), 2);
        EXPECT_EQ(set->PocetPrvku(), 4);
        // Removing target as an owner before ClearList leaves the elements to the source set
        // alone.
        for (TElement* e : target->Prvky()) e->RemoveOwner(target.get());
        target->ClearList();
    }
    {
        auto set = make({});
        for (int v : {1, 3, 3, 5}) {
            // Gives keys 1x, 3x, 3x and 5x; NovyPrvekVzdy allows the repeated 3x.
            set->NovyPrvekVzdy(std::to_string(v) + "x");
            static_cast<TTestPrvek*>(set->AktualniPrvek())->Cislo = v;
        }
        int32_t first = -9, count = -9;
        // For 3, the run of equal values starts at index 1 and holds two elements. For 4 there is
        // no run, and first is index 3, where 5 sits.
        set->IntervalPodleCislaProperty("Cislo", 3, first, count);
        EXPECT_EQ(std::make_pair(first, count), std::make_pair(1, 2));
        set->IntervalPodleCislaProperty("Cislo", 4, first, count);
        EXPECT_EQ(std::make_pair(first, count), std::make_pair(3, 0));
    }
    EXPECT_TRUE(rec.messages().empty());
    {
        auto set = make({"b", "a"});
        // An unknown property leaves the order as it was and reports one message.
        set->SetridPodleProperty("X", true);
        EXPECT_EQ(texty(*set), (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("V prvcích množiny S není properta \"X\""_cz)});
    }
}

TEST_F(Set, ValuesByProperty)
{
    // With a comma as the decimal separator, 1,5 parses as 1.5, so the two values sum to 3.5.
    FormatSettingsOverride comma(',');
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("S"));
    set->NastavPropertyZeSeznamu("Hodnota", "1,5;2;", ";");
    EXPECT_EQ(set->PocetPrvku(), 2);
    EXPECT_DOUBLE_EQ(set->SoucetProperty("Hodnota"), 3.5);
    set->NastavJmenaZeSeznamu("a;b", ";");
    EXPECT_EQ(set->Prvky()[1]->GetName(), "S b");
    // Matching by value ignores case and the surrounding spaces stored here.
    set->NastavPropertyVsem("Text", " Jedle ");
    EXPECT_EQ(set->PocetPodleHodnotyProperty("Text", "jedle"), 2);
    EXPECT_EQ(set->PrvekPodleHodnotyProperty("Text", "JEDLE"), set->AktualniPrvek());
    EXPECT_EQ(set->HodnotaPodleHodnotyProperty("Text", "jedle", "Name"), "S b");
    // A value with no match gives *, and an empty set gives *0.
    EXPECT_EQ(set->HodnotaPodleHodnotyProperty("Text", "buk", "Name"), "*");
    std::unique_ptr<TTestMnozina> empty(new TTestMnozina("S"));
    EXPECT_EQ(empty->HodnotaPodleHodnotyProperty("Text", "buk", "Name"), "*0");
    set->NastavPropertyVsem("Text", "abc");
    try {
        // A Text that is not a number makes the sum throw EConvertError naming the value and the
        // property.
        set->SoucetProperty("Text");
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'abc' není číslo (vlastnost Text)"_cz));
    }
}

TEST_F(Set, ReadBackThroughAModelFileKeepsChildrenNamesAndMarks)
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    set->NovyPrvek("1");
    set->NovyPrvek("2");
    set->VytvorVlastnosti();
    modelfile::SilentEvents silent;
    const std::string bytes = modelfile::writeModel(silent, set.get(), "x.nbx");
    // Written and read with silent events. The read set keeps its prefix, both named children and
    // its mark list.
    std::unique_ptr<TElement> read(modelfile::readModel(silent, bytes, "x.nbx"));
    auto* back = as<TTestMnozina>(read.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PredponaName, "POR");
    EXPECT_EQ(back->PocetPrvku(), 2);
    EXPECT_EQ(back->Prvky()[1]->GetName(), "POR 2");
    ASSERT_TRUE(back->SeznamVlastnosti());
    // PredponaName has a mark of its own, so the set class's own properties are marked too.
    EXPECT_EQ(back->BarvaProperty("PredponaName"), clInfoBk);
}

// A set over elements another set keeps: what the header grid is given, so that showing the unit's header never
// renames it, adds an owner to it or frees it.
TEST_F(Set, AReferenceSetShowsTheKeepersElementsAndNeverFreesOrRenamesThem)
{
    // How the reference set lets go of its elements: every way a set's user can take them out.
    const std::pair<const char*, std::function<void(TLesniMnozinaOdkazu&, TTestPrvek*)>> ways[] = {
        {"FreeElement", [](TLesniMnozinaOdkazu& s, TTestPrvek* e) { s.FreeElement(e); }},
        {"FreeAt", [](TLesniMnozinaOdkazu& s, TTestPrvek*) { s.FreeAt(s.IndexOf(s.AktualniPrvek())); }},
        {"VymazVse", [](TLesniMnozinaOdkazu& s, TTestPrvek*) { s.VymazVse(); }},
        {"FreeAll", [](TLesniMnozinaOdkazu& s, TTestPrvek*) { s.FreeAll(); }},
        {"keep one", [](TLesniMnozinaOdkazu& s, TTestPrvek*) {
             // Adding the first element again under keep-one makes the view let go of the other.
             s.NechavatJenJedenPrvek = true;
             s.NextElement(s.Prvky().front());
         }},
        {"freed", [](TLesniMnozinaOdkazu&, TTestPrvek*) {}},  // the set itself destroyed below
    };
    for (const auto& [way, letGo] : ways) {
        RecorderNotifier rec;
        std::unique_ptr<TTestMnozina> keeper(new TTestMnozina("POR"));
        TTestPrvek* a = prvek("1", "m");
        TTestPrvek* b = prvek("2", "k");
        keeper->NextElement(a);
        keeper->NextElement(b);
        const WeakRef<TElement> aRef(a), bRef(b);

        // Counted before the view exists, so at the end the view and its own mark list must be
        // gone again.
        const std::size_t live = liveObjectCount();
        auto* view = new TLesniMnozinaOdkazu();
        // The view is given its element class and prefix directly.
        view->TridaPrvku = &TTestPrvek::staticClassInfo();
        view->PredponaName = "LHC";
        view->VytvorVlastnosti();  // a part the view owns itself goes with it
        view->NextElement(a);
        view->NextElement(b);
        view->NextElement(b);  // held once
        EXPECT_EQ(view->Prvky(), (std::vector<TElement*>{a, b})) << way;
        EXPECT_EQ(view->AktualniPrvek(), b);
        EXPECT_TRUE(view->ObsahujePrvek(a));
        EXPECT_EQ(a->GetName(), "POR 1") << "not renamed by the view's prefix";
        EXPECT_EQ(a->OwnersCount(), 1);
        EXPECT_EQ(a->GetOwner(0), keeper.get());
        // Sorting reorders only the view; the keeper's order is checked after the view is
        // destroyed.
        view->SetridPodleProperty("Text", true);
        EXPECT_EQ(texty(*view), (std::vector<std::string>{"k", "m"}));

        letGo(*view, b);
        destroy(view);
        // Whichever way the view let go, both elements survive, stay in the keeper in their order,
        // and are listed only once.
        ASSERT_TRUE(aRef.get() && bRef.get()) << way;
        EXPECT_EQ(keeper->Prvky(), (std::vector<TElement*>{a, b})) << way;
        EXPECT_EQ(a->ListingCount(), 1) << way;
        EXPECT_TRUE(rec.messages().empty()) << way;
        EXPECT_EQ(liveObjectCount(), live) << way;  // the view's own parts went with it
        // Only now do the elements go, so the view never freed them.
        keeper.reset();  // the keeper frees them: the view held no claim on them
        EXPECT_FALSE(aRef.get() || bRef.get()) << way;
    }
}

TEST_F(Set, AReferenceSetMakesNoElementAndTakesNoneThatNoOneKeeps)
{
    RecorderNotifier rec;
    const std::size_t live = liveObjectCount();
    TLesniMnozinaOdkazu view;
    view.TridaPrvku = &TTestPrvek::staticClassInfo();
    view.PredponaName = "POR";
    // A reference set makes no element: NovyPrvek, NovyPrvekVzdy and AktualniPrvekVzdy create
    // nothing.
    view.NovyPrvek("1");
    view.NovyPrvekVzdy("2");
    EXPECT_EQ(view.AktualniPrvekVzdy(), nullptr);
    std::unique_ptr<TTestPrvek> unkept(prvek("3"));
    // An element that no other set keeps is refused by both NextElement and Insert, without a
    // message.
    view.NextElement(unkept.get());
    view.Insert(0, unkept.get());
    EXPECT_EQ(view.PocetPrvku(), 0);
    EXPECT_EQ(view.AktualniPrvek(), nullptr);
    EXPECT_EQ(unkept->ListingCount(), 0);
    EXPECT_EQ(liveObjectCount(), live + 2);  // the view and the element the test keeps
    EXPECT_TRUE(rec.messages().empty());
    std::unique_ptr<TStringEntity> foreign(new TStringEntity());
    view.NextElement(foreign.get());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(rec.messages().size(), 1u);  // a foreign class is refused as by any set
}

} // namespace
