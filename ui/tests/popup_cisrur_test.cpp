// The code-list items of the "Číselníky RUR" popup over a loaded generated data set: the tables each item opens,
// upgrades, creates and positions, and what it does once its form has closed.
#include <gtest/gtest.h>

#include <fstream>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "pxlib_rows.h"
#include "tables/errors.h"
#include "tables/file_ops.h"
#include "tables/schema.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "ui/CiselnikyRur.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::ciselnikyrur::Polozka;
using lhp::ciselnikyrur::PripravaPolozky;
namespace fs = std::filesystem;

namespace popup_cisrur_tests {

std::vector<std::string> columnNames(const std::string& path, int* keys = nullptr)
{
    std::vector<std::string> names;
    for (const tables::ColumnSpec& c : tables::tableColumns(path, keys)) names.push_back(c.name);
    return names;
}

// A change refused because the table is read-only (an empty table gets a new row, any other its first row edited).
bool refusesChange(codelists::TTable& table)
{
    tables::Cursor& c = table.cursor();
    try {
        if (c.isEmpty()) {
            c.append();
        } else {
            c.first();
            c.edit();
        }
        c.post();
    } catch (const tables::TableError& e) {
        c.cancel();
        return e.kind() == tables::ErrorKind::ReadOnly;
    }
    return false;
}

// Every rename refused: a schema change's commit fails and is rolled back.
class PopupRenameRefused : public tables::FileOps {
public:
    void writeFile(const fs::path& p, std::span<const uint8_t> b) override { tables::systemFileOps().writeFile(p, b); }
    void syncFolder(const fs::path& f) override { tables::systemFileOps().syncFolder(f); }
    void link(const fs::path& e, const fs::path& n) override { tables::systemFileOps().link(e, n); }
    void rename(const fs::path&, const fs::path& to) override
    {
        throw tables::FileOpError("rename refused: " + to.string(), 5);
    }
    void remove(const fs::path& p) override { tables::systemFileOps().remove(p); }
};

// A loaded unit of a small generated data set (optionally of the older columns) with its data module.
class PopupCisRur : public ::testing::Test {
public:
    PopupCisRur() : fx(true, options()) {}
    void SetUp() override
    {
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
        unit->NactiCelek();
        ASSERT_NE(unit->GetLHC()->PorostKdyzJe(), nullptr);
        notes.clear();
    }
    static tools::DatasetOptions options()
    {
        tools::DatasetOptions o;
        o.large = true;
        o.unit = 4711;
        o.counts = {2, 3, 4, 6, 8, 12, 0, 0, 6};
        return o;
    }
    // The table as an older data set has it: without the columns that came later (the module's copy closed
    // meanwhile).
    void withoutColumns(const char* file, const char* component, std::initializer_list<const char*> columns)
    {
        codelists::TTable* modul = module().table(component);
        const bool open = modul->Active();
        modul->Close();
        for (const char* c : columns) tables::dropColumn(module().session(), rurTable(file), c);
        if (open) modul->Open();
    }
    void olderOlh() { withoutColumns("OLH.DB", "TB_OLH", {"OLH_ID", "OLH_PRAV_TIT"}); }
    void olderKategpor()
    {
        withoutColumns("KATEGPOR.DB", "TB_porKTG1", {"SpecOchr", "PskBzlJp", "ZONA", "OchrPrir", "OchrJmeno"});
    }
    std::string rur() const { return paths::fromNative(fx.root / "RUR"); }
    std::string rurTable(const char* file) const { return rur() + "\\" + file; }
    datasources::TOvr98& module() { return unit->Ovr98(); }
    // Rows appended through the module's session (the tables are closed again).
    void appendRows(const char* file, const std::vector<tables::Values>& rows)
    {
        codelists::TTable t(module().session());
        t.SetTableName(rurTable(file));
        t.Open();
        for (const tables::Values& row : rows) {
            t.cursor().append();
            for (std::size_t i = 0; i < row.size(); ++i) t.cursor().field(static_cast<int>(i)).setValue(row[i]);
            t.cursor().post();
        }
        t.Close();
    }

    test::UnitFixture fx;
    forest::ScopedForestSwitches switches{forest::switches()};
    test::RecorderNotifier notes;
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit = fx.unit();
};

TEST(popup_cisrur, CaptionsAndThePopupsPoint)
{
    std::vector<std::string_view> captions;
    for (Polozka p : ciselnikyrur::kPolozky) captions.push_back(ciselnikyrur::Popisek(p));
    EXPECT_EQ(captions, (std::vector<std::string_view>{
                            "Číselníky hosp.souborů"_cz, "MZD dle LT a HS"_cz, "Seznam kategorií porostů"_cz,
                            "Číselník majetků"_cz, "Číselník OLH"_cz, "Číselník katastrů"_cz,
                            "Číselník správ a revírů"_cz, "Meze bezlesí, jiných a ost. "_cz, "Probírky"_cz,
                            "PLT dle  LT"_cz, "Smluv.chr.území"_cz, "Ktg, zvlst a ochr. prir."_cz}));
    // Window at (150, 64), panel 26 down, the button at (645, 32) and 16 high.
    EXPECT_EQ(ciselnikyrur::BodPopupu(150, 64, 26, 645, 32, 16), (ciselnikyrur::BodNabidky{695, 158}));
}

// Blocked changes: every table an item opens itself refuses a change, its form is read-only and the OLH table
// keeps the columns it has.
TEST_F(PopupCisRur, BlockedChangesOpenEveryOwnTableReadOnly)
{
    olderOlh();
    const std::vector<std::string> olhBefore = columnNames(rurTable("OLH.DB"));
    ASSERT_EQ(std::count(olhBefore.begin(), olhBefore.end(), "OLH_PRAV_TIT"), 0);
    const std::pair<Polozka, std::size_t> items[] = {{Polozka::MzdDleLtAHs, 1}, {Polozka::KategoriePorostu, 1},
                                                      {Polozka::Majetky, 1},     {Polozka::OLH, 1},
                                                      {Polozka::Katastry, 1},    {Polozka::SpravyARevire, 3}};
    for (const auto& [item, count] : items) {
        SCOPED_TRACE(std::string(ciselnikyrur::Popisek(item)));
        PripravaPolozky p(item, *unit, true);
        p.Priprav();
        EXPECT_TRUE(p.FormularJenProCteni());
        ASSERT_EQ(p.Tabulky().size(), count);
        for (codelists::TTable* t : p.Tabulky()) {
            EXPECT_TRUE(t->Active());
            EXPECT_TRUE(refusesChange(*t)) << t->GetTableName();
        }
        p.PoZavreni();
    }
    EXPECT_EQ(columnNames(rurTable("OLH.DB")), olhBefore);
    EXPECT_EQ(notes.messages(), std::vector<std::string>{});
}

TEST_F(PopupCisRur, OlhGainsItsColumnsAndTheModulesTableIsOpenAgain)
{
    olderOlh();
    codelists::TTable& modul = module()["TB_OLH"];
    ASSERT_TRUE(modul.Active());
    const int rows = modul.cursor().recordCount();
    PripravaPolozky p(Polozka::OLH, *unit, false);
    p.Priprav();
    const std::vector<std::string> columns = columnNames(rurTable("OLH.DB"));
    EXPECT_EQ(std::vector<std::string>(columns.end() - 2, columns.end()),
              (std::vector<std::string>{"OLH_ID", "OLH_PRAV_TIT"}));
    EXPECT_TRUE(modul.Active());
    EXPECT_NE(modul.cursor().findField("OLH_PRAV_TIT"), nullptr);
    EXPECT_EQ(p.Tabulka()->cursor().recordCount(), rows);
    EXPECT_FALSE(p.FormularJenProCteni());
    p.PoZavreni();
    EXPECT_FALSE(p.Tabulka()->Active());
    EXPECT_TRUE(modul.Active());
}

// The category table of the older layout gains its five columns in order with its rows kept, and stands on the row
// nearest to the current stand with ID 0; the module's copy is closed for the alteration and open after the form.
TEST_F(PopupCisRur, KategporGainsItsColumnsAndStandsOnTheCurrentStand)
{
    olderKategpor();
    TLHC* lhc = unit->GetLHC();
    const std::string odd = std::to_string(lhc->OddeleniKdyzJe()->ODD);
    const std::string dil = lhc->DilecKdyzJe()->DIL;
    const std::string por = lhc->PorostKdyzJe()->POR;
    appendRows("KATEGPOR.DB", {{odd, dil, por, 1, "10a"}, {odd, dil, por, 3, "10b"}, {"0", "A", "1", 0, "21"}});
    std::vector<std::string> pxColumns{"ODD", "DIL", "POR", "ID", "KATEGORIE"};
    const std::vector<std::string> rowsBefore = test::pxlibRows(rurTable("KATEGPOR.DB"), pxColumns);
    codelists::TTable& modul = module()["TB_porKTG1"];
    modul.Open();
    forest::switches().DoplnovatKtgZvlOchrZeSamostTabulek = true;

    PripravaPolozky p(Polozka::KategoriePorostu, *unit, false);
    p.Priprav();
    EXPECT_FALSE(modul.Active());
    const std::vector<std::string> columns = columnNames(rurTable("KATEGPOR.DB"));
    ASSERT_GE(columns.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(columns.end() - 5, columns.end()),
              (std::vector<std::string>{"SpecOchr", "PskBzlJp", "ZONA", "OchrPrir", "OchrJmeno"}));
    EXPECT_EQ(test::pxlibRows(rurTable("KATEGPOR.DB"), pxColumns), rowsBefore);
    tables::Cursor& c = p.Tabulka()->cursor();
    EXPECT_EQ(c.fieldByName("KATEGORIE").asString(), "10a");
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 1);
    EXPECT_NE(c.findField("OchrJmeno"), nullptr);
    EXPECT_FALSE(p.FormularJenProCteni());
    EXPECT_TRUE(p.SamostatneTabulky());
    EXPECT_EQ(codelists::SPKatPor::CestaSCHUKatPor, rur() + "\\CisSCHU.db");
    EXPECT_EQ(codelists::SPKatPor::AdresarRURKatPor, rur());
    EXPECT_EQ(p.Manazer(), unit->Ciselnik());
    p.PoZavreni();
    EXPECT_TRUE(modul.Active());
    EXPECT_NE(modul.cursor().findField("SpecOchr"), nullptr);
    EXPECT_EQ(notes.messages(), std::vector<std::string>{});
}

// Each column a statement adds is looked for by itself: a table that lacks one of them, the other of the same
// statement there, gets just that one, at its end, its rows kept (read again from the file and by pxlib), and the
// form stays writable. The category editor's bulk fill then writes OchrPrir, ZONA and OchrJmeno.
TEST_F(PopupCisRur, AColumnMissingAloneIsAddedByItself)
{
    struct Case {
        Polozka item;
        const char* file;
        const char* component;
        const char* lacking;
    };
    const Case cases[] = {
        {Polozka::KategoriePorostu, "KATEGPOR.DB", "TB_porKTG1", "SpecOchr"},
        {Polozka::KategoriePorostu, "KATEGPOR.DB", "TB_porKTG1", "PskBzlJp"},
        {Polozka::KategoriePorostu, "KATEGPOR.DB", "TB_porKTG1", "ZONA"},
        {Polozka::KategoriePorostu, "KATEGPOR.DB", "TB_porKTG1", "OchrPrir"},
        {Polozka::KategoriePorostu, "KATEGPOR.DB", "TB_porKTG1", "OchrJmeno"},
        {Polozka::OLH, "OLH.DB", "TB_OLH", "OLH_ID"},
        {Polozka::OLH, "OLH.DB", "TB_OLH", "OLH_PRAV_TIT"},
    };
    TLHC* lhc = unit->GetLHC();
    const std::string odd = std::to_string(lhc->OddeleniKdyzJe()->ODD);
    // The special statute 10 is a national nature reserve.
    appendRows("KATEGPOR.DB", {{odd, lhc->DilecKdyzJe()->DIL, lhc->PorostKdyzJe()->POR, 1, "10a", "10"}});
    appendRows("OLH.DB", {{"Z01", "hajny", "L1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lacking);
        notes.clear();
        withoutColumns(c.file, c.component, {c.lacking});
        std::vector<std::string> kept = columnNames(rurTable(c.file));
        std::vector<std::string> expected = kept;
        expected.push_back(c.lacking);
        if (c.item == Polozka::KategoriePorostu) std::erase_if(kept, [](const std::string& n) {
            return n == "OchrPrir" || n == "ZONA" || n == "OchrJmeno";
        });
        const std::vector<std::string> rowsBefore = test::pxlibRows(rurTable(c.file), kept);
        {
            PripravaPolozky p(c.item, *unit, false);
            p.Priprav();
            EXPECT_FALSE(p.FormularJenProCteni());
            EXPECT_NE(p.Tabulka()->cursor().findField(c.lacking), nullptr);
            if (c.item == Polozka::KategoriePorostu)
                codelists::SPKatPor::BulkFill(*p.Tabulka(), as<codelists::tciselnik>(p.Manazer()));
            p.PoZavreni();
        }
        EXPECT_EQ(columnNames(rurTable(c.file)), expected);
        EXPECT_EQ(test::pxlibRows(rurTable(c.file), kept), rowsBefore);
        if (c.item == Polozka::KategoriePorostu) {
            std::vector<std::string> filled{"KATEGORIE", "OchrPrir", "ZONA"};
            const std::vector<std::string> rows = test::pxlibRows(rurTable(c.file), filled);
            EXPECT_NE(std::find(rows.begin(), rows.end(), "10a|NPR|0|"), rows.end()) << ::testing::PrintToString(rows);
        }
        EXPECT_EQ(notes.messages(), std::vector<std::string>{});
    }
}

// An alteration whose commit fails: one message naming the table and the columns it lacks, the file unchanged and
// the form read-only (it writes those columns).
TEST_F(PopupCisRur, AFailedAlterationIsToldAndTheCategoryFormOnlyShows)
{
    olderKategpor();
    const fs::path file = fx.root / "RUR" / "KATEGPOR.DB";
    const std::string before = test::TempDir::readFile(file);
    PopupRenameRefused refused;
    module().session().writeState().settings.fileOps = &refused;
    PripravaPolozky p(Polozka::KategoriePorostu, *unit, false);
    p.Priprav();
    module().session().writeState().settings.fileOps = nullptr;
    EXPECT_EQ(notes.messages(),
              std::vector<std::string>{"Tabulku "_cz.data() + rurTable("KATEGPOR.DB") +
                                       " nelze doplnit o sloupce SpecOchr, PskBzlJp, ZONA, OchrPrir, OchrJmeno."_cz.data()});
    EXPECT_EQ(test::TempDir::readFile(file), before);
    EXPECT_TRUE(p.FormularJenProCteni());
    EXPECT_TRUE(refusesChange(*p.Tabulka()));
}

TEST_F(PopupCisRur, AMissingOrgur3IsMadeBeforeItsFormOpens)
{
    // The module opens ORGUR3 at creation where the RUR folder has it; the file goes with the module's copy closed.
    module().table("Tb_OrgUr3")->Close();
    for (const auto& e : fs::directory_iterator(fx.root / "RUR"))
        if (text::sameText(paths::fromNative(e.path().stem()), "ORGUR3")) fs::remove(e.path());
    PripravaPolozky p(Polozka::SpravyARevire, *unit, false);
    p.Priprav();
    int keys = 0;
    EXPECT_EQ(tables::tableColumns(rurTable("ORGUR3.DB"), &keys),
              (std::vector<tables::ColumnSpec>{{"KOD", tables::FieldType::Long, 0},
                                               {"POPIS", tables::FieldType::Alpha, 20}}));
    EXPECT_EQ(keys, 1);
    ASSERT_EQ(p.Tabulky().size(), 3u);
    EXPECT_TRUE(p.Tabulka(2)->cursor().isEmpty());
    p.PoZavreni();
    for (codelists::TTable* t : p.Tabulky()) EXPECT_FALSE(t->Active());
}

// The cadastre table stands on the current stand group's cadastre (or the next one up), on its first row without a
// stand group; the owners' table on the stand's owner.
TEST_F(PopupCisRur, CadastreAndOwnerRowsFollowTheCurrentPosition)
{
    appendRows("KATASTRY.DB", {{900001, "prvni"}, {900005, "pata"}, {900009, "devata"}});
    appendRows("MAJETKY.DB", {{"ZZZ1", "jedna"}, {"ZZZ3", "tri"}});
    TLHC* lhc = unit->GetLHC();
    TPorost* por = lhc->PorostKdyzJe();
    ASSERT_NE(lhc->PorostniSkupinaKdyzJe(), nullptr);
    lhc->PorostniSkupinaKdyzJe()->SetKU_KOD(900004);
    por->MAJ_KOD = "ZZZ2";
    {
        PripravaPolozky p(Polozka::Katastry, *unit, false);
        p.Priprav();
        EXPECT_EQ(p.Tabulka()->cursor().fieldByName("KOD").asInteger(), 900005);
        p.PoZavreni();
        EXPECT_TRUE(p.Tabulka()->Active());  // kept until the item goes
    }
    {
        PripravaPolozky p(Polozka::Majetky, *unit, false);
        p.Priprav();
        EXPECT_EQ(p.Tabulka()->cursor().fieldByName("MAJ_KOD").asString(), "ZZZ3");
    }
    por->PorostniSkupinaMN()->FreeAll();
    PripravaPolozky p(Polozka::Katastry, *unit, false);
    p.Priprav();
    tables::Cursor& c = p.Tabulka()->cursor();
    const int32_t standing = c.fieldByName("KOD").asInteger();
    c.first();
    EXPECT_EQ(standing, c.fieldByName("KOD").asInteger());
}

TEST_F(PopupCisRur, TheThinningBoxesAreWrittenToTheSwitchesAndRurIni)
{
    forest::switches().probirky_Z_Tabulky = true;
    forest::switches().ZasetrovatHodnotnePrimesy = false;
    PripravaPolozky p(Polozka::Probirky, *unit, false);
    p.Priprav();
    EXPECT_TRUE(p.ProbirkyZTabulky);
    EXPECT_FALSE(p.ZasetrovatHodnotnePrimesy);
    EXPECT_EQ(p.Tabulka(), &module()["Tb_probir"]);
    EXPECT_TRUE(p.Tabulka()->Active());
    p.ProbirkyZTabulky = false;
    p.ZasetrovatHodnotnePrimesy = true;
    p.PoZavreni();
    EXPECT_FALSE(forest::switches().probirky_Z_Tabulky);
    EXPECT_TRUE(forest::switches().ZasetrovatHodnotnePrimesy);
    const IniFile ini(rur() + "\\RUR.INI");
    EXPECT_EQ(ini.readString("ObecneParametry", "probirky_Z_Tabulky", ""), "NE");
    EXPECT_EQ(ini.readString("ObecneParametry", "ZasetrovatHodnotnePrimesy", ""), "ANO");
}

// A missing thinning table is made; a damaged one is reported with the open's error and keeps its bytes.
TEST_F(PopupCisRur, AMissingThinningTableIsMadeAndADamagedOneKept)
{
    const fs::path file = *paths::resolve(rurTable("Probir.DB"));
    fs::remove(file);
    {
        PripravaPolozky p(Polozka::Probirky, *unit, false);
        p.Priprav();
        std::vector<std::string> expected{"DREVINA", "PODMINKA"};
        for (int i = 1; i <= 19; ++i) expected.push_back("procTV" + std::to_string(i));
        EXPECT_EQ(columnNames(rurTable("Probir.DB")), expected);
        EXPECT_TRUE(p.Tabulka()->Active());
        p.Tabulka()->Close();
    }
    const std::string damaged = "not a Paradox table at all";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    PripravaPolozky p(Polozka::Probirky, *unit, false);
    EXPECT_THROW(p.Priprav(), tables::TableError);
    EXPECT_EQ(test::TempDir::readFile(file), damaged);
}

TEST_F(PopupCisRur, DeclinedManagementSetsAreReadAgain)
{
    for (bool declined : {false, true}) {
        SCOPED_TRACE(declined);
        notes.clear();
        PripravaPolozky p(Polozka::CiselnikyHS, *unit, false);
        p.Priprav();
        EXPECT_EQ(p.CiselNebix(), unit->CiselNebix());
        p.NacistZnovu = declined;
        p.PoZavreni();
        // The data set has no model files of its sets: reading them again reports the missing ones.
        const std::vector<std::string> m = notes.messages();
        EXPECT_EQ(std::any_of(m.begin(), m.end(),
                              [](const std::string& s) { return s.find("CisHsRur.Nbx") != std::string::npos; }),
                  declined);
    }
}

// A row that cannot be stored when the form closes is reported; the table is closed all the same.
TEST_F(PopupCisRur, APostErrorAtCloseIsShown)
{
    appendRows("MAJETKY.DB", {{"ZZZ1", "jedna"}});
    PripravaPolozky p(Polozka::Majetky, *unit, false);
    p.Priprav();
    tables::Cursor& c = p.Tabulka()->cursor();
    c.append();
    c.fieldByName("MAJ_KOD").setString("ZZZ1");
    c.fieldByName("MAJ_NAZ").setString("podruhe");
    p.PoZavreni();
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_FALSE(p.Tabulka()->Active());
}

} // namespace popup_cisrur_tests
