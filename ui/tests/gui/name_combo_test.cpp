/*
 * Checks that the name combo lists an element set's keys in order, opens on the set's current key,
 * makes a chosen index the set's current element and refreshes its bound form once, and that with
 * no set bound a choice changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "forest_testsupport/test_elements.h"
#include "ui_gui/BoundForm.h"
#include "ui_gui/NameCombo.h"

using namespace lhp;

namespace {

// A bound form with no widgets that only counts refreshForm calls, so the test sees how often a
// choice refreshes it.
struct RefreshCounter : BoundForm {
    QWidget* formWidget() override { return nullptr; }
    QList<QObject*> components() const override { return {}; }
    void refreshForm() override { ++refreshes; }
    int refreshes = 0;
};

TEST(ui_combo, NameComboListsKeysAndMakesTheChosenOneCurrent)
{
    test::registerForestTestClasses();
    auto set = std::make_unique<test::TTestMnozina>("ETAZ");
    for (const char* key : {"1", "2", "3"}) set->NovyPrvek(key);
    set->SetJmenoAktualnihoPrvku("2");
    RefreshCounter form;
    TComboBoxMujName combo;
    combo.setBoundForm(&form);
    combo.SetObLesMN(set.get());
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("1"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("2"));
    combo.Vybrano(2);
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "3");
    EXPECT_EQ(form.refreshes, 1);

    // Unbinding empties the list; the later choice must leave the old set's current key and the
    // refresh count as they were.
    combo.SetObLesMN(nullptr);
    EXPECT_EQ(combo.count(), 0);
    combo.Vybrano(0);
    EXPECT_EQ(set->JmenoAktualnihoPrvku(), "3");
    EXPECT_EQ(form.refreshes, 1);
}

} // namespace
