#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "codelists/mat1.h"
#include "forest_testsupport/test_elements.h"
#include "pxlib_rows.h"
#include "testsupport/recorder_notifier.h"
#include "ui/GridBinding.h"
#include "ui/LesniCelekStore.h"
#include "unit_fixture.h"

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

// A key the element refuses is said once: the cell shows the key the element keeps and the mark it had before the
// typing, so the next store (the next leave of the grid) writes nothing refused again.
TEST(ui_grid_model, ARefusedCellShowsWhatItsElementKeepsAndIsNotRefusedAgain)
{
    registerForestBaseClasses();
    registerForestClasses();
    test::RecorderNotifier notes;
    std::unique_ptr<TPorostniSkupina, test::UnitDeleter> skupina(new TPorostniSkupina);
    TEtazMN* patra = skupina->EtazMN();
    for (const char* k : {"1", "2"}) {
        patra->NovyPrvekVzdy(k);
        as<TEtaz>(patra->AktualniPrvek())->SetETAZ(k);
    }
    auto* prvni = as<TEtaz>(patra->Prvky()[0]);
    prvni->ZajistiVlastnosti();
    GridBinding grid;
    grid.FObLesMN = patra;
    grid.VytvorSloupce();
    for (TElement* e : grid.FSloupceMN()->Prvky()) {
        auto* col = static_cast<TVlastnostiSloupcu*>(e);
        col->Viditelny = col->JmenoProperty == "ETAZ";
    }
    grid.NastavSloupce();
    grid.MnozinaDoGridu();
    const int etaz = grid.SloupecDleProperty("ETAZ");
    ASSERT_GE(etaz, 0);
    const std::string drzeny = grid.Cell(etaz, 1);
    const TColor barva = prvni->BarvaProperty("ETAZ");
    // Typed as the grid types: the state before is kept, then the cell is marked as entered by hand.
    grid.ZapamatujPredPsanim(etaz, 1);
    prvni->NastavBarvuProperty("ETAZ", clAqua);
    prvni->BylEditovan = true;
    grid.SetCell(etaz, 1, "2");
    notes.clear();
    const uint64_t odmitnuto = PocetOdmitnutychKlicu();
    grid.GridDoMnoziny();
    grid.GridDoMnoziny();
    EXPECT_EQ(PocetOdmitnutychKlicu(), odmitnuto + 1);
    EXPECT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(grid.Cell(etaz, 1), drzeny);
    EXPECT_EQ(prvni->ETAZ, " 1 ");
    EXPECT_EQ(prvni->BarvaProperty("ETAZ"), barva);
    EXPECT_FALSE(prvni->BylEditovan);

    // An accepted key keeps the typing's mark.
    grid.ZapamatujPredPsanim(etaz, 1);
    prvni->NastavBarvuProperty("ETAZ", clAqua);
    grid.SetCell(etaz, 1, "3");
    grid.GridDoMnoziny();
    EXPECT_EQ(prvni->ETAZ, " 3 ");
    EXPECT_EQ(prvni->BarvaProperty("ETAZ"), clAqua);
    EXPECT_EQ(PocetOdmitnutychKlicu(), odmitnuto + 1);
}

// A row copied in a grid of stand groups is protected as its source is, the codes an area holds several of
// included, and keeps them through a save: in the reload and in the group table as a second reader reads it.
TEST(ui_grid_model, ACopiedGroupRowKeepsEveryProtectionCodeThroughASave)
{
    test::UnitFixture fx;
    test::RecorderNotifier notes;
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit = fx.unit();
    tools::writeDemoUnit(fx.root);
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    TOddeleni* odd = unit->NactiOddeleni(1);
    ASSERT_NE(odd, nullptr);
    unit->GetLHC()->OddeleniMN()->NextElement(odd);
    odd->DilecMN()->NastavNaPrvniRekurz();
    TPorost* por = unit->GetLHC()->PorostKdyzJe();
    ASSERT_NE(por, nullptr);
    TPorostniSkupinaMN* skupiny = por->PorostniSkupinaMN();
    ASSERT_GE(skupiny->PocetPrvku(), 1);
    auto* zdroj = as<TPorostniSkupina>(skupiny->Prvky()[0]);
    zdroj->PO_KOD = 101;
    zdroj->CHKO_KOD = 201;
    zdroj->SetEVL_KOD("310001$310002");
    zdroj->SetNPR_KOD("501");
    zdroj->SetNPP_KOD("401");
    zdroj->BylEditovan = true;
    const auto ochrana = [](TLesniPlosnyPrvek* p) {
        return std::to_string(p->PO_KOD) + "|" + std::to_string(p->CHKO_KOD) + "|" + p->GetEVL_KOD() + "|" +
               p->GetNPR_KOD() + "|" + p->GetNPP_KOD();
    };
    const std::string kody = "101|201|310001$310002|501|401";
    ASSERT_EQ(ochrana(zdroj), kody);

    GridBinding grid;
    grid.FObLesMN = skupiny;
    grid.VytvorSloupce();
    for (TElement* e : grid.FSloupceMN()->Prvky()) {
        auto* col = static_cast<TVlastnostiSloupcu*>(e);
        col->Viditelny = col->JmenoProperty == "PSK";
    }
    grid.NastavSloupce();
    grid.MnozinaDoGridu();
    const int psk = grid.SloupecDleProperty("PSK");
    ASSERT_GE(psk, 0);
    const int radek = grid.ZkopirujRadek(1);
    ASSERT_EQ(radek, skupiny->PocetPrvku());
    auto* kopie = as<TPorostniSkupina>(grid.RowElement(radek));
    ASSERT_NE(kopie, nullptr);
    ASSERT_NE(kopie, zdroj);
    EXPECT_EQ(ochrana(kopie), kody);
    // The copy's lists are its own: emptying one leaves the source's.
    EXPECT_NE(kopie->GetEVL_KODmn(), zdroj->GetEVL_KODmn());
    // The planner names the copy in its row.
    grid.SetCell(psk, radek, "7");
    grid.GridDoMnoziny();
    ASSERT_EQ(mat1::RemoveBlanks(kopie->PSK), "7");
    EXPECT_TRUE(notes.messages().empty());

    ASSERT_TRUE(LesniCelekStore(unit.get()).SaveCurrent());
    ASSERT_GE(kopie->RId, 0);
    const int32_t vazba = por->RId;
    std::unique_ptr<TOddeleni, test::UnitDeleter> znovu(unit->NactiOddeleni(1));
    ASSERT_NE(znovu, nullptr);
    std::vector<std::string> nactene;
    for (TElement* d : znovu->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            if (as<TPorost>(p)->RId == vazba)
                for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    nactene.push_back(mat1::RemoveBlanks(as<TPorostniSkupina>(s)->PSK) + ":" +
                                      ochrana(as<TPorostniSkupina>(s)));
    const std::string zdrojovy = mat1::RemoveBlanks(zdroj->PSK) + ":" + kody;
    EXPECT_EQ(std::count(nactene.begin(), nactene.end(), zdrojovy), 1);
    EXPECT_EQ(std::count(nactene.begin(), nactene.end(), "7:" + kody), 1);

    std::vector<std::string> columns{"VAZBA", "PSK", "PO_KOD", "CHKO_KOD", "EVL_KOD", "NPR_KOD", "NPP_KOD"};
    const std::vector<std::string> rows = test::pxlibRows(fx.zdroj() + "\\PS.DB", columns);
    const std::string radekKopie = std::to_string(vazba) + "|" + kopie->PSK + "|101|201|310001$310002|501|401|";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), radekKopie), 1) << ::testing::PrintToString(rows);
}

} // namespace
