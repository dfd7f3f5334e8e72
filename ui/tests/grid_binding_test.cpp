#include <gtest/gtest.h>

#include <memory>

#include "forest_testsupport/test_elements.h"
#include "ui/GridBinding.h"

using namespace lhp;

namespace {

struct SpeciesSet {
    std::unique_ptr<test::TTestMnozina> set = std::make_unique<test::TTestMnozina>("DR");
    GridBinding grid;
    SpeciesSet()
    {
        test::registerForestTestClasses();
        for (const char* name : {"BK", "JD", "DB"}) {
            set->NovyPrvekVzdy(name);
            auto* e = static_cast<test::TTestPrvek*>(set->AktualniPrvek());
            e->Text = name;
            e->Cislo = 12;
        }
        grid.FObLesMN = set.get();
        grid.VytvorSloupce();
        // Only Text and Cislo, in that order.
        for (TElement* e : grid.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            col->Viditelny = col->JmenoProperty == "Text" || col->JmenoProperty == "Cislo";
        }
        grid.NastavSloupce();
        grid.MnozinaDoGridu();
    }
    int column(const char* property) const { return grid.SloupecDleProperty(property); }
};

TEST(ui_grid_model, GridShowsTheSetAndWritesItsCellsBack)
{
    SpeciesSet s;
    ASSERT_EQ(s.grid.RowCount(), 4);
    ASSERT_EQ(s.grid.ColumnCount(), 2);
    const int text = s.column("TEXT");
    const int cislo = s.column("cislo");
    ASSERT_GE(text, 0);
    ASSERT_GE(cislo, 0);
    EXPECT_EQ(s.column("NENI"), -1);
    EXPECT_EQ(s.grid.Cell(text, 2), "JD");
    EXPECT_EQ(s.grid.Cell(cislo, 3), "12");
    EXPECT_EQ(s.grid.RadekAktualnihoPrvku(), 3);  // the last element added is current

    s.grid.SetCell(cislo, 1, "40");
    s.grid.GridDoMnoziny();
    EXPECT_EQ(static_cast<test::TTestPrvek*>(s.grid.RowElement(1))->Cislo, 40);

    // A cell without rules moves on to the next column; the last column has no target.
    EXPECT_EQ(s.grid.NextColumnTarget("stGrmDrevina", 0), s.grid.CellKey("stGrmDrevina", 1));
    EXPECT_EQ(s.grid.NextColumnTarget("stGrmDrevina", 1), "");
    EXPECT_FALSE(s.grid.PouzeCteni());
}

TEST(ui_grid_model, RowsAreAddedCopiedAndRemoved)
{
    SpeciesSet s;
    EXPECT_EQ(s.grid.UberRadek(3), 2);  // the last of three: the new last row stays current
    EXPECT_EQ(s.grid.RowCount(), 3);
    EXPECT_EQ(s.set->PocetPrvku(), 2);
    EXPECT_EQ(s.grid.PridejRadek(), 3);
    EXPECT_EQ(s.set->PocetPrvku(), 3);
    EXPECT_EQ(s.grid.ZkopirujRadek(1), 4);
    EXPECT_EQ(s.grid.Cell(s.column("Text"), 4), "BK");
    EXPECT_EQ(s.grid.UberRadek(0), -1);  // the title row is no data row
}

TEST(ui_grid_model, OverASetOfAnotherKeepersElementsRowsAreEditedButNeverAddedOrFreed)
{
    SpeciesSet s;
    TLesniMnozinaOdkazu view;
    view.TridaPrvku = &test::TTestPrvek::staticClassInfo();
    view.PredponaName = "LHC";
    auto* kept = static_cast<test::TTestPrvek*>(s.set->Prvky()[1]);
    const WeakRef<TElement> keptRef(kept);
    view.NextElement(kept);
    s.grid.FObLesMN = &view;
    s.grid.MnozinaDoGridu();
    ASSERT_EQ(s.grid.RowCount(), 2);
    EXPECT_EQ(s.grid.RadekAktualnihoPrvku(), 1);
    s.grid.SetCell(s.column("Cislo"), 1, "7");
    s.grid.GridDoMnoziny();
    EXPECT_EQ(kept->Cislo, 7);

    const std::size_t live = liveObjectCount();
    EXPECT_EQ(s.grid.ZkopirujRadek(1), 1);  // the copy is refused and freed, not left behind
    EXPECT_EQ(s.grid.PridejRadek(), 1);
    EXPECT_EQ(liveObjectCount(), live);
    EXPECT_EQ(s.grid.RowCount(), 2);
    EXPECT_EQ(s.grid.UberRadek(1), 0);
    EXPECT_EQ(s.grid.RowCount(), 1);
    ASSERT_TRUE(keptRef.get());
    EXPECT_EQ(s.set->PocetPrvku(), 3);
    EXPECT_EQ(kept->GetName(), "DR JD");
}

TEST(ui_grid_model, WithoutASetOnlyTheTitleRowShowsAndRowOperationsDoNothing)
{
    SpeciesSet s;
    s.grid.FObLesMN = nullptr;
    s.grid.MnozinaDoGridu();
    EXPECT_EQ(s.grid.RowCount(), 1);
    EXPECT_EQ(s.grid.PridejRadek(), -1);
    EXPECT_EQ(s.grid.ZkopirujRadek(1), -1);
    EXPECT_EQ(s.grid.UberRadek(1), -1);
    s.grid.GridDoMnoziny();
    EXPECT_TRUE(s.grid.PouzeCteni());
    EXPECT_EQ(s.set->PocetPrvku(), 3);

    // The set freed while bound: the grid empties rather than reading a dangling set.
    SpeciesSet gone;
    gone.set.reset();
    gone.grid.MnozinaDoGridu();
    EXPECT_EQ(gone.grid.RowCount(), 1);
}

} // namespace
