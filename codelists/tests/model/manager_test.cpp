/*
 * Tests tciselnik, a manager created through its class info that opens a fixed range of code-list
 * tables lazily, each on the first Table(slot) call. Slots below kLazyTableCount are lazy. The
 * remaining slots up to kTableCount stay null until something binds them. A table bound with
 * SetTable, or through the published property, is answered without any open and is not freed by
 * the manager. The session's held-image count shows what the manager has opened and later
 * released. EnsureManager finds or appends the manager among a unit's children, and ciselnikOf
 * reaches it from the unit or from any of its elements.
 */
#include "codelists_model/Ciselnik.h"
#include "fixture.h"

#include "framework/Elements.h"

#include "forest_testsupport/test_elements.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lhp::codelists::test {
namespace {

using Manager = ProgramFolder;

// The manager is made through the class registry and is owned by the returned pointer; the cast
// relies on create() producing a tciselnik.
std::unique_ptr<tciselnik> newManager()
{
    return std::unique_ptr<tciselnik>(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
}

TEST_F(Manager, WithoutTheFolderEveryLazyTableIsNilAndIsNotTriedAgain)
{
    auto manager = newManager();
    // Each lazy slot gets one open attempt per manager. Once that attempt fails, the slot stays
    // null even after the files appear.
    for (int slot = 0; slot < kTableCount; ++slot) EXPECT_EQ(manager->Table(slot), nullptr) << slot;
    // The folder appearing later changes nothing for this manager: each table had its one attempt.
    makeCodeLists();
    for (int slot = 0; slot < kLazyTableCount; ++slot) EXPECT_EQ(manager->Table(slot), nullptr) << slot;
    // Every open failed, so the session holds nothing.
    EXPECT_EQ(context.session().heldImageCount(), 0u);
    // A new manager tries anew.
    EXPECT_NE(newManager()->Table(tableSlot("Tb_LT")), nullptr);
}

TEST_F(Manager, WithTheFolderEveryLazyTableOpensItsFile)
{
    makeCodeLists();
    auto manager = newManager();
    for (int slot = 0; slot < kLazyTableCount; ++slot) {
        TTable* table = manager->Table(slot);
        ASSERT_NE(table, nullptr) << kLazyTables[static_cast<size_t>(slot)].property;
        EXPECT_TRUE(table->Active());
        // The database name stays empty; the file is given by the table name, as the suffix checks
        // show.
        EXPECT_EQ(table->GetDatabaseName(), "");
        // A second call answers the same object instead of opening the file again.
        EXPECT_EQ(manager->Table(slot), table) << "one object per manager";
    }
    for (int slot = kLazyTableCount; slot < kTableCount; ++slot) EXPECT_EQ(manager->Table(slot), nullptr);
    const std::string statZkr = manager->Table(tableSlot("tb_ZVL_StatZkr"))->GetTableName();
    // Without ZVL_St_Zkr.DB, the short-list slot falls back to ZVL_STAT.DB, whose name is 11
    // characters long.
    EXPECT_EQ(statZkr.substr(statZkr.size() - 11), "ZVL_STAT.DB");
    // Freeing the manager releases what it opened.
    EXPECT_GT(context.session().heldImageCount(), 0u);
    manager.reset();
    // Destroying the manager brings the held count back to zero.
    EXPECT_EQ(context.session().heldImageCount(), 0u);
}

TEST_F(Manager, TheShortStatuteListIsPreferredWhenItExists)
{
    makeCodeLists();
    std::filesystem::copy_file(dir.path() / "CISELNIK" / "ZVL_STAT.DB", dir.path() / "CISELNIK" / "ZVL_St_Zkr.DB");
    auto manager = newManager();
    const std::string name = manager->Table(tableSlot("tb_ZVL_StatZkr"))->GetTableName();
    // When the copy exists, the short-list slot uses it (a 13-character name), while the full-list
    // slot keeps ZVL_STAT.DB.
    EXPECT_EQ(name.substr(name.size() - 13), "ZVL_St_Zkr.DB");
    const std::string full = manager->Table(tableSlot("tb_ZVL_Stat"))->GetTableName();
    EXPECT_EQ(full.substr(full.size() - 11), "ZVL_STAT.DB");
}

TEST_F(Manager, ABoundTableAnswersWithoutAnyOpenAndIsNeverFreedByTheManager)
{
    makeCodeLists();
    auto bound = openTable("CIS_LT.DB");
    auto bound2 = openTable("KATEGORI.DB");
    const size_t held = context.session().heldImageCount();
    {
        auto manager = newManager();
        for (std::string_view property : {"Tb_LT", "Tb_PorKtg1"}) {
            // The same bound table may serve two slots.
            manager->SetTable(tableSlot(property), bound.get());
            EXPECT_EQ(manager->Table(tableSlot(property)), bound.get());
        }
        EXPECT_EQ(context.session().heldImageCount(), held) << "nothing opened";
        manager->SetTable(tableSlot("Tb_Ktg"), bound2.get());
        bound2.reset();
        // Once its owner has freed it, the bound table is no longer answered. The held count drops
        // by the one image that the owner released.
        EXPECT_EQ(manager->Table(tableSlot("Tb_Ktg")), nullptr) << "the owner freed it";
        EXPECT_EQ(context.session().heldImageCount(), held - 1);
    }
    EXPECT_TRUE(bound->Active());
    // Destroying the manager neither closes nor frees the bound tables, so the count stays where
    // it was.
    EXPECT_EQ(context.session().heldImageCount(), held - 1);
}

TEST_F(Manager, ADamagedCodeTableIsNilAndItsLookUpsAnswerMarkers)
{
    makeCodeLists();
    // CIS_LT.DB is cut to 300 bytes and its .PX file is removed. KATEGORI.DB is overwritten with a
    // few stray bytes.
    std::filesystem::resize_file(dir.path() / "CISELNIK" / "CIS_LT.DB", 300);
    std::filesystem::remove(dir.path() / "CISELNIK" / "CIS_LT.PX");
    std::ofstream(dir.path() / "CISELNIK" / "KATEGORI.DB", std::ios::binary | std::ios::trunc) << "\x05garbage";
    auto manager = newManager();
    EXPECT_EQ(manager->Table(tableSlot("Tb_LT")), nullptr);
    EXPECT_EQ(manager->Table(tableSlot("Tb_Ktg")), nullptr);
    // The null answer from the damaged slot flows into LookupValue as the "*zz1*" marker.
    EXPECT_EQ(LookupValue(manager->Table(tableSlot("Tb_LT")), "KOD", "1", false, "POPIS"), "*zz1*1");
    // The damage stays local: other tables still open.
    EXPECT_NE(manager->Table(tableSlot("tb_HZ")), nullptr);
    EXPECT_EQ(manager->ElementClass(3)->Count(), 0) << "the class over the damaged file";
}

TEST_F(Manager, TablesAreReachedByTheirPublishedNames)
{
    makeCodeLists();
    auto manager = newManager();
    TTable* lt = manager->Table(tableSlot("Tb_LT"));
    ASSERT_NE(lt, nullptr);
    // The property's value is the table's handle written as decimal text, and a path can reach
    // into the table's own TableName.
    EXPECT_EQ(manager->GetPropertyValue("Tb_LT"), std::to_string(lt->Handle()));
    EXPECT_EQ(manager->GetPathValue("Tb_LT.TableName"), lt->GetTableName());
    // The setter binds through the property too.
    auto other = openTable("CIS_TETY.DB");
    // Setting the property to a handle's text binds that table to the slot.
    manager->SetPropertyValue("Tb_PorPO", std::to_string(other->Handle()));
    EXPECT_EQ(manager->Table(tableSlot("Tb_PorPO")), other.get());
}

TEST_F(Manager, EnsureManagerAnswersTheLastManagerChildOrAppendsOne)
{
    TOwnerEntity unit;
    tciselnik& first = EnsureManager(unit);
    // A second call finds the existing manager instead of appending another one.
    EXPECT_EQ(&EnsureManager(unit), &first);
    EXPECT_EQ(unit.Count(), 1);
    auto* second = static_cast<tciselnik*>(tciselnik::staticClassInfo().create());
    unit.NextElement(second);
    // With two manager children, the last one is answered.
    EXPECT_EQ(&EnsureManager(unit), second);
    EXPECT_EQ(second->ClassName(), "tciselnik");
}

TEST_F(Manager, AForestElementReachesTheManagerOfItsUnit)
{
    lhp::test::TestUnit unit;
    auto* stand = new lhp::test::TTestPrvek;
    unit.NextElement(stand);
    // Before the unit has a manager, an element reaches none.
    EXPECT_EQ(ciselnikOf(*stand), nullptr);
    tciselnik& manager = EnsureManager(unit);
    EXPECT_EQ(ciselnikOf(unit), &manager);
    EXPECT_EQ(ciselnikOf(*stand), &manager);
}

} // namespace
} // namespace lhp::codelists::test
