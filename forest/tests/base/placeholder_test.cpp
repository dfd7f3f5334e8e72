/*
 * Checks the element that AktualniPrvekVzdy makes in an empty set. That element is marked as
 * created by reading and counts as an untouched placeholder until a value, its name, its edit flag
 * or its children change. A set that already holds an element with that name returns it instead of
 * making one. Each case builds and destroys its own set, with a RecorderNotifier in scope.
 */
#include <gtest/gtest.h>

#include "forest_base/LesniMnozina.h"
#include "forest_testsupport/test_elements.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using lhp::test::RecorderNotifier;
using lhp::test::TTestMnozina;
using lhp::test::TTestPrvek;

namespace {

// What turns a read-made element into a real one; the first case changes nothing.
TEST(Placeholder, MadeOnlyWhenVzdyCreatesAndRealOnceWritten)
{
    struct Case {
        const char* what;
        void (*change)(TTestPrvek& e);
        bool untouched;
    };
    // Doing nothing or only ensuring the marks keeps the placeholder untouched. Writing a number
    // or a text, setting the edit flag, renaming, or adding a real child ends it.
    const Case cases[] = {
        {"nothing", [](TTestPrvek&) {}, true},
        {"marks", [](TTestPrvek& e) { e.ZajistiVlastnosti(); }, true},
        {"a number", [](TTestPrvek& e) { e.SetPropertyValue("Cislo", "4"); }, false},
        {"a text", [](TTestPrvek& e) { e.Text = "x"; }, false},
        {"edited", [](TTestPrvek& e) { e.BylEditovan = true; }, false},
        {"renamed", [](TTestPrvek& e) { e.SetName("T 1"); }, false},
        {"a real child", [](TTestPrvek& e) { e.NextElement(new TTestPrvek()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecorderNotifier notifier;
        auto* set = new TTestMnozina("T");
        // The set is empty, so the call makes a new element rather than finding one.
        auto* e = static_cast<TTestPrvek*>(set->AktualniPrvekVzdy());
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->VytvorenCtenim());
        c.change(*e);
        EXPECT_EQ(e->isUntouchedPlaceholder(), c.untouched);
        // The test element is not new on its own: only an edit makes it count as changed.
        EXPECT_EQ(e->BylEditovanNeboNoveVytvorenRekurz(), e->BylEditovan);
        destroy(set);
    }
}

TEST(Placeholder, AnExistingOrAddedElementIsNone)
{
    RecorderNotifier notifier;
    auto* set = new TTestMnozina("T");
    auto* vzdy = new TTestPrvek();
    vzdy->SetName("Vzdy");
    // NextElement gives this element the set's prefix, as for any name, so it matches the element
    // AktualniPrvekVzdy would otherwise create.
    set->NextElement(vzdy);
    set->SetAktualniPrvek(nullptr);
    EXPECT_EQ(set->AktualniPrvekVzdy(), vzdy);  // found, not made
    EXPECT_FALSE(vzdy->VytvorenCtenim());
    set->SetAktualniPrvek(nullptr);
    EXPECT_EQ(set->AktualniPrvekVzdyN(), vzdy);  // the first one
    EXPECT_FALSE(vzdy->isUntouchedPlaceholder());
    destroy(set);
}

} // namespace
