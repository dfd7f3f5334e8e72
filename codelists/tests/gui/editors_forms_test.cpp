// The code-list editor forms offscreen, driven by mouse and keyboard: the stand-category editor, the grid editors
// and the thinning-table editor.
#include "codelists_gui/FSPCisHS.h"
#include "codelists_gui/FSP_KatPor.h"
#include "codelists_gui/FSP_MzdHs.h"
#include "codelists_gui/FSP_Probir.h"
#include "codelists_gui/FSpKtgZvlOchr.h"
#include "codelists_gui/GridEditors.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/editors/SPKatPor.h"
#include "datasources_picker/Sp_vyhso.h"
#include "editors_gui_fixture.h"
#include "modal_driver.h"
#include "pxlib_rows.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/write_batch.h"
#include "testsupport/refusing_file_ops.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "forest_base/Vlastnosti.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

const std::vector<ColumnSpec> kKategporColumns{
    {"ODD", FieldType::Alpha, 4},        {"DIL", FieldType::Alpha, 1},       {"POR", FieldType::Alpha, 1},
    {"ID", FieldType::Long, 0},          {"KATEGORIE", FieldType::Alpha, 4}, {"Org_Uroven2", FieldType::Alpha, 20},
    {"Poznamka", FieldType::Alpha, 100}, {"SpecOchr", FieldType::Long, 0},   {"PskBzlJp", FieldType::Alpha, 12},
    {"ZONA", FieldType::Long, 0},        {"OchrPrir", FieldType::Alpha, 4},  {"OchrJmeno", FieldType::Alpha, 100},
};
constexpr int kOrgColumn = 5;
constexpr int kKategorieColumn = 4;

std::vector<Value> kategporRow(const char* odd, const char* dil, const char* por, long long id, const char* statute,
                               const char* kind)
{
    return {Value(odd), Value(dil), Value(por), Value(id), Value(), Value(statute),
            Value(),    Value(),    Value(),    Value(),   Value(kind), Value()};
}

class editors_kategpor_gui : public test::EditorForms {
protected:
    void SetUp() override
    {
        EditorForms::SetUp();
        for (const char* kind : {"EVL", "NPR", "NPP", "PO", "CHKO", "NP", "PP", "PR"}) {
            const std::string file = std::string("C_OCHR_") + kind + ".DB";
            create(dir.path() / "ciselnik" / file, {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}}, 1,
                   {{Value("3"), Value(std::string("3 - ") + kind + " prvni")},
                    {Value("4"), Value(std::string("4 - ") + kind + " druha")}});
        }
        SPKatPor::CestaSCHUKatPor =
            create(dir.path() / "rur" / "CisSCHU.db",
                   {{"SCHU_KOD", FieldType::Number, 0}, {"SCHU_NAZEV", FieldType::Alpha, 50}}, 1,
                   {{Value(21.0), Value("Smluvni les")}});
        path = create(dir.path() / "rur" / "KATEGPOR.DB", kKategporColumns, 4,
                      {kategporRow("1", "a", "1", 0, "5", "CHKO"), kategporRow("1", "a", "2", 0, "", "")});
        table = open(path);
    }
    void TearDown() override
    {
        SPKatPor::ClearEditorPaths();
        EditorForms::TearDown();
    }
    std::string path;
    std::unique_ptr<TTable> table;
};

TEST_F(editors_kategpor_gui, TypingReactsOnLeavingAndACombosChoiceIsWritten)
{
    TFSP_KatPor form;
    form.setTable(table.get());
    EXPECT_EQ(form.combos[1]->objectName(), "CobNPRKat");
    EXPECT_EQ(form.combos[1]->count(), 2);
    EXPECT_EQ(form.combos[8]->count(), 1);
    notifier.scriptFormAnswer({true, false}); // "CHKO" becomes "NPR"
    lhp::test::whenModal<TFSP_KatPor>([&](TFSP_KatPor* f) {
        showActive(f);
        EXPECT_EQ(f->windowTitle(), qt::toQString("Kategorie porostů"_cz));
        EXPECT_EQ(f->DBGrid1->model()->headerData(kOrgColumn, Qt::Horizontal), qt::toQString("Zvláštní statut"_cz));
        clickCell(f->DBGrid1, 0, kOrgColumn);
        key(Qt::Key_F2);
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->selectAll();
        typeText("10");
        key(Qt::Key_Return);
        EXPECT_EQ(f->DBGrid1->currentIndex().column(), kOrgColumn + 1);
        // A choice in the NPR combo by keyboard.
        f->combos[1]->setFocus();
        key(Qt::Key_Down);
        saveGrab(f, "fsp_katpor");
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Caption, std::string("Dotaz na změnu."_cz));
    EXPECT_EQ(reload(path, {"ORG_UROVEN2", "OchrPrir", "ZONA", "SpecOchr", "OchrJmeno"})[0], "10|NPR|0|4|4 - NPR druha");
}

TEST_F(editors_kategpor_gui, ButtonsCopyRowsAndAReadOnlyFormWritesNothing)
{
    TFSP_KatPor form;
    form.setTable(table.get());
    showActive(&form);
    clickCell(form.DBGrid1, 0, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(reload(path, {"POR", "ID"}), (std::vector<std::string>{"1|0", "1|1", "2|0"}));
    form.setReadOnly(true);
    for (QPushButton* b : {form.ButDopln, form.Button1, form.ButPripoj, form.ButKopPorost, form.ButKategPorDoPorKTG})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form.combos[0]->isEnabled());
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(reload(path, {"POR", "ID"}).size(), 3u);
    form.setSideTablesUsed(true);
    EXPECT_TRUE(form.LabNepouziva->isVisible());
    form.close();
}

TEST_F(editors_kategpor_gui, AFailingPostAtCloseIsShownAndTheFormCloses)
{
    TFSP_KatPor form;
    form.setTable(table.get());
    lhp::test::RefusingFileOps ops;
    ops.only = [](const std::filesystem::path& p) { return p.filename().string().starts_with("KATEGPOR"); };
    lhp::test::whenModal<TFSP_KatPor>([&](TFSP_KatPor* f) {
        showActive(f);
        context.session().writeState().settings.fileOps = &ops;
        // A combo's choice that cannot be stored is reported, and the form stays.
        clickCell(f->DBGrid1, 0, kKategorieColumn);
        f->combos[1]->setFocus();
        key(Qt::Key_Down);
        EXPECT_EQ(notifier.messages().size(), 1u);
        EXPECT_TRUE(f->isVisible());
        clickCell(f->DBGrid1, 1, kKategorieColumn);
        typeText("77");
        key(Qt::Key_Return);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    context.session().writeState().settings.fileOps = nullptr;
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(reload(path, {"KATEGORIE"}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(table->cursor().state(), tables::CursorState::Browse);
}

// The file chooser of a test: answers with one file.
class ChooseFile : public datasources::VyhledaniSouboru {
public:
    explicit ChooseFile(std::string file) : file_(std::move(file)) {}
    std::string title;
    void vyber(datasources::TS_VyhlSoub1Model& model) override
    {
        title = model.Pozadavek().Titulek;
        model.Vybrat(file_);
    }

private:
    std::string file_;
};

TEST_F(editors_kategpor_gui, MergingAnotherTableAddsItsMissingColumnAndSortingRelabels)
{
    std::vector<ColumnSpec> other(kKategporColumns.begin(), kKategporColumns.begin() + 5);
    other.push_back({"NOVY", FieldType::Alpha, 5});
    const std::string source = create(dir.path() / "OTHER.DB", other, 4,
                                      {{Value("7"), Value("a"), Value("1"), Value(0LL), Value("10"), Value("x")},
                                       {Value("7"), Value("a"), Value("2"), Value(0LL), Value("20"), Value("y")}});
    ChooseFile chooser(source);
    datasources::ScopedVyhledaniSouboru useChooser(chooser);
    TFSP_KatPor form;
    form.setTable(table.get());
    notifier.scriptFormAnswer({true, false});
    lhp::test::whenModal<TFSP_KatPor>([&](TFSP_KatPor* f) {
        showActive(f);
        QTest::mouseClick(f->ButPripoj, Qt::LeftButton);
        QTest::mouseClick(f->ButAbec, Qt::LeftButton);
        EXPECT_EQ(f->LabCis->text(), qt::toQString("Číselníky tříděné abecedně"_cz));
        QTest::mouseClick(f->ButDleCisla, Qt::LeftButton);
        EXPECT_EQ(f->LabCis->text(), qt::toQString("Číselníky tříděné dle čísla"_cz));
        EXPECT_EQ(f->DBGrid1->model()->columnCount(), 13);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    EXPECT_EQ(chooser.title, std::string("Najdi soubor KategPor ze kterého chceš načítat nastavení kontrol"_cz));
    ASSERT_GE(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0], source);
    EXPECT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(reload(path, {"ODD", "POR", "KATEGORIE", "NOVY"}),
              (std::vector<std::string>{"1|1||", "1|2||", "7|1|10|x", "7|2|20|y"}));
}

TEST_F(editors_kategpor_gui, AMergeSourceThatIsNoTableIsReportedAndChangesNothing)
{
    dir.writeFile("NOTABLE.DB", "this is not a Paradox table");
    ChooseFile chooser(paths::fromNative(dir.path() / "NOTABLE.DB"));
    datasources::ScopedVyhledaniSouboru useChooser(chooser);
    TFSP_KatPor form;
    form.setTable(table.get());
    showActive(&form);
    QTest::mouseClick(form.ButPripoj, Qt::LeftButton);
    EXPECT_EQ(notifier.messages().size(), 2u) << "the chosen path, then the error";
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(reload(path, {"ODD"}).size(), 2u);
    form.close();
}

// The bulk fill and a merged table write only their own columns, whichever grid column is current: the column
// reaction of "OchrPrir" would turn every special statute into the code of the row's (empty) kind.
TEST_F(editors_kategpor_gui, BulkWritesKeepTheColumnsTheyDoNotSetWhateverColumnIsCurrent)
{
    constexpr int kOchrPrirColumn = 10;
    path = create(dir.path() / "rur" / "KATEG2.DB", kKategporColumns, 4,
                  {kategporRow("1", "a", "1", 0, "20", ""), kategporRow("1", "a", "2", 0, "3", ""),
                   kategporRow("1", "a", "3", 0, "7", "")});
    table = open(path);
    const std::string source = create(dir.path() / "MERGE.DB", kKategporColumns, 4,
                                      {kategporRow("9", "b", "1", 0, "20", ""), kategporRow("9", "b", "2", 0, "3", "")});
    ChooseFile chooser(source);
    datasources::ScopedVyhledaniSouboru useChooser(chooser);
    const struct {
        const char* button;
        std::vector<std::string> stored;  // ODD|POR|ORG_UROVEN2|OchrPrir|ZONA, in key order
    } cases[] = {
        {"ButDopln", {"1|1|20||0", "1|2|3|NP|2", "1|3|7|CHKO|2"}},
        {"ButPripoj", {"1|1|20||0", "1|2|3|NP|2", "1|3|7|CHKO|2", "9|1|20||", "9|2|3||"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        {
            TFSP_KatPor form;
            form.setTable(table.get());
            showActive(&form);
            for (int row : {0, 2}) {
                clickCell(form.DBGrid1, row, kOchrPrirColumn);
                ASSERT_EQ(form.DBGrid1->selectedIndex(), kOchrPrirColumn);
            }
            QTest::mouseClick(form.findChild<QPushButton*>(c.button), Qt::LeftButton);
            form.close();
        }
        EXPECT_EQ(reload(path, {"ODD", "POR", "ORG_UROVEN2", "OchrPrir", "ZONA"}), c.stored);
        std::vector<std::string> columns{"ODD", "POR", "Org_Uroven2"};
        std::vector<std::string> pxlib;
        for (const std::string& r : c.stored) {
            std::string odd = r.substr(0, r.find('|'));
            std::string rest = r.substr(r.find('|') + 1);
            std::string por = rest.substr(0, rest.find('|'));
            rest = rest.substr(rest.find('|') + 1);
            pxlib.push_back(odd + "|" + por + "|" + rest.substr(0, rest.find('|')) + "|");
        }
        std::sort(pxlib.begin(), pxlib.end());
        EXPECT_EQ(lhp::test::pxlibRows(path, columns), pxlib);
        // The next case starts from the table as stored.
        table = open(path);
    }
    EXPECT_TRUE(notifier.forms().empty());
}

class editors_grids : public test::EditorForms {};

TEST_F(editors_grids, EachGridEditorShowsItsTableTakesTypingAndKeepsEnterInTheLastColumn)
{
    struct Case {
        std::function<TSingleGridEditor*()> make;
        const char* file;
        std::string_view caption;
    };
    const Case cases[] = {
        {[] { return new TFSP_Majet; }, "MAJETKY.DB", "Majetky"},
        {[] { return new TS_OLH; }, "OLH.DB", "Odborní lesní hospodáři"_cz},
        {[] { return new TFSP_Katast; }, "KATASTRY.DB", "Katastry"},
        {[] { return new TFPLT_LT; }, "PLT_LT.DB", "PLT dle lesních typů"_cz},
        {[] { return new TFSmlChrUz; }, "CisSCHU.db", "Smluvně chráněná území"_cz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string p = create(dir.path() / "rur" / c.file,
                                     {{"KOD", FieldType::Long, 0}, {"POPIS", FieldType::Alpha, 40}}, 1,
                                     {{Value(1LL), Value("jedna")}, {Value(2LL), Value("dva")}});
        std::unique_ptr<TSingleGridEditor> form(c.make());
        TTable t(context.session());
        t.SetTableName(p);
        if (!dynamic_cast<TS_OLH*>(form.get())) t.Open();
        form->setTable(&t);
        lhp::test::whenModal<TSingleGridEditor>([&](TSingleGridEditor* f) {
            showActive(f);
            EXPECT_EQ(f->windowTitle(), qt::toQString(c.caption));
            EXPECT_TRUE(t.Active());
            clickCell(f->DBGrid1, 1, 1);
            key(Qt::Key_Return);
            EXPECT_EQ(f->DBGrid1->currentIndex().row(), 1);
            EXPECT_EQ(f->DBGrid1->currentIndex().column(), 1);
            key(Qt::Key_Down); // below the last row: a new row
            typeText("7");
            key(Qt::Key_Return);
            typeText("sedm");
            key(Qt::Key_Return);
            saveGrab(f, f->objectName().toUtf8().constData());
            QTest::keyClick(f, Qt::Key_Escape);
        });
        form->exec();
        EXPECT_EQ(reload(p, {"KOD", "POPIS"}), (std::vector<std::string>{"1|jedna", "2|dva", "7|sedm"}));
        form->setTable(nullptr);
    }
}

TEST_F(editors_grids, OrganisationalUnitsShowThreeLabelledGrids)
{
    std::vector<std::unique_ptr<TTable>> levels;
    for (const char* file : {"ORGUR1.DB", "ORGUR2.DB", "ORGUR3.DB"})
        levels.push_back(open(create(dir.path() / "rur" / file, {{"KOD", FieldType::Long, 0}, {"POPIS", FieldType::Alpha, 20}},
                                     1, {{Value(1LL), Value(file)}})));
    TFSP_OrgUr form;
    form.setTables(levels[0].get(), levels[1].get(), levels[2].get());
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), qt::toQString("Číselník správ a revírů"_cz));
    EXPECT_EQ(form.Label3->text(), qt::toQString("Číselník les. úseků"_cz));
    EXPECT_EQ(form.DBGrid3->cellText(0, 1), "ORGUR3.DB");
    EXPECT_LT(form.DBGrid1->x(), form.DBGrid2->x());
    EXPECT_LT(form.DBGrid2->x(), form.DBGrid3->x());
    clickCell(form.DBGrid2, 0, 1);
    typeText("X");
    key(Qt::Key_Return);
    saveGrab(&form, "fsp_orgur");
    form.close();
    EXPECT_EQ(reload(levels[1]->GetTableName(), {"POPIS"}), (std::vector<std::string>{"X"}));
}

class editors_probir_gui : public test::EditorForms {};

TEST_F(editors_probir_gui, AGeneratorButtonFillsTheGridAndReadOnlyDisablesThem)
{
    const std::string p = rur("probir.DB");
    {
        std::vector<ColumnSpec> columns{{"DREVINA", FieldType::Alpha, 250}, {"PODMINKA", FieldType::Alpha, 250}};
        for (int n = 1; n <= 19; ++n) columns.push_back({"procTV" + std::to_string(n), FieldType::Long, 0});
        create(dir.path() / "rur" / "probir.DB", columns, 0);
    }
    auto t = open(p);
    TFSP_Probir form;
    form.setTable(t.get());
    lhp::test::whenModal<TFSP_Probir>([&](TFSP_Probir* f) {
        showActive(f);
        EXPECT_EQ(f->DBGrid1->model()->headerData(20, Qt::Horizontal), "Vek 100");
        QTest::mouseClick(f->Button1, Qt::LeftButton);
        EXPECT_EQ(f->DBGrid1->model()->rowCount(), 22);
        clickCell(f->DBGrid1, 0, 20);
        key(Qt::Key_Return);
        EXPECT_EQ(f->DBGrid1->currentIndex().column(), 20);
        saveGrab(f, "fsp_probir");
        f->setReadOnly(true);
        EXPECT_FALSE(f->Button5->isEnabled());
        QTest::mouseClick(f->Button5, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    EXPECT_EQ(reload(p, {"DREVINA"}).size(), 22u);
}

} // namespace
} // namespace lhp::codelists

namespace lhp::codelists {
namespace {

class editors_mzd_gui : public test::EditorForms {
protected:
    std::string makeUpper(bool withRows)
    {
        std::vector<std::vector<Value>> rows;
        if (withRows) rows.push_back({Value(5.0), Value("BK"), Value("3B X")});
        return create(dir.path() / "rur" / "MEL_DREV.DB",
                      {{"Cislo_HS", FieldType::Number, 0}, {"Mel_DR1", FieldType::Alpha, 3}, {"LT", FieldType::Alpha, 80}},
                      2, rows);
    }
};

TEST_F(editors_mzd_gui, CreatingAndDeletingTheLowerTableByItsButton)
{
    auto upper = open(makeUpper(false));
    {
        TFSP_MzdHs form;
        form.setRurFolder(rur());
        form.setUpperTable(upper.get());
        form.NastavRozlozeni();
        EXPECT_EQ(form.Button2->text(), qt::toQString("Vytvoř dolní tabulku"_cz));
        EXPECT_EQ(form.Label1->text(),
                  qt::toQString("Horní tabulka prázdná, dolní neexistuje. Mzd se určuje podle natvrdo zabudovaných vyhláškových procent."_cz));
        lhp::test::whenModal<TFSP_MzdHs>([&](TFSP_MzdHs* f) {
            showActive(f);
            QTest::mouseClick(f->Button2, Qt::LeftButton);
            EXPECT_EQ(f->Button2->text(), qt::toQString("Smaž dolní tabulku"_cz));
            EXPECT_EQ(f->DBGrid2->model()->rowCount(), 89);
            EXPECT_EQ(f->DBGrid1->height(), 70);
            // A row typed into the upper table gets its forest types ended with " X".
            clickCell(f->DBGrid1, 0, 0);
            typeText("5");
            key(Qt::Key_Return);
            typeText("BK");
            key(Qt::Key_Return);
            typeText("3b1, 3k");
            key(Qt::Key_Return);
            saveGrab(f, "fsp_mzdhs");
            QTest::keyClick(f, Qt::Key_Escape);
        });
        form.exec();
    }
    EXPECT_EQ(reload(rur("MEL_DREV.DB"), {"Cislo_HS", "LT"}), (std::vector<std::string>{"5|3B1, 3K X"}));
    EXPECT_EQ(reload(rur("MelDRVyhl.DB"), {"oHS"}).size(), 89u);

    TFSP_MzdHs form;
    form.setRurFolder(rur());
    form.setUpperTable(upper.get());
    upper->cursor().first();
    upper->cursor().remove();
    form.NastavRozlozeni();
    EXPECT_EQ(form.Label1->text(),
              qt::toQString("Horní tabulka prázdná, dolní vyplněna. Mzd se určuje podle dolní tabulky"_cz));
    notifier.scriptFormAnswer({true, false});
    showActive(&form);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "rur" / "MelDRVyhl.DB"));
    EXPECT_EQ(form.Button2->text(), qt::toQString("Vytvoř dolní tabulku"_cz));
    form.close();

    TFSP_MzdHs again;
    again.setRurFolder(rur());
    again.setUpperTable(upper.get());
    again.NastavRozlozeni();
    EXPECT_EQ(again.Button2->text(), qt::toQString("Vytvoř dolní tabulku"_cz));
    EXPECT_EQ(again.Label1->text(),
              qt::toQString("Horní tabulka prázdná, dolní neexistuje. Mzd se určuje podle natvrdo zabudovaných vyhláškových procent."_cz));
}

} // namespace
} // namespace lhp::codelists

namespace lhp::codelists {
namespace {

class editors_side : public test::EditorForms {
protected:
    void SetUp() override
    {
        EditorForms::SetUp();
        create(dir.path() / "ciselnik" / "C_OCHR_NP.DB", {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}},
               1, {{Value("1"), Value("1 - Krkonose")}, {Value("2"), Value("2 - Sumava")}});
        manager.reset(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
        path = create(dir.path() / "rur" / "PorNP.DB",
                      {{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1}, {"POROST", FieldType::Alpha, 1},
                       {"PSKBzlJP", FieldType::Alpha, 12}, {"ID", FieldType::Long, 0}, {"NP_KOD", FieldType::Number, 0},
                       {"NP_Z_KOD", FieldType::Long, 0}, {"NAZEV", FieldType::Alpha, 30}},
                      5, {{Value(4LL), Value("a"), Value("1"), Value(), Value(0LL)}});
        np = open(path, "Tb_PorNP");
        np->cursor().hooks().beforePost = [this](tables::Cursor&) { modulePosts.push_back(true); };
    }
    struct Destroy {
        void operator()(tciselnik* m) const { ::lhp::destroy(m); }
    };
    std::unique_ptr<tciselnik, Destroy> manager;
    std::string path;
    std::unique_ptr<TTable> np;
    std::vector<bool> modulePosts;
};

TEST_F(editors_side, ANationalParkIsChosenStoredUnderItsNameAndTheModuleGetsItsRuleBack)
{
    TFSpKtgZvlOchr form;
    form.setManager(manager.get());
    std::array<TTable*, TFSpKtgZvlOchr::kPages> tablesByPage{};
    tablesByPage[4] = np.get();
    form.setTables(tablesByPage);
    form.setSideTablesUsed(true);
    lhp::test::whenModal<TFSpKtgZvlOchr>([&](TFSpKtgZvlOchr* f) {
        showActive(f);
        EXPECT_FALSE(f->LabNotice1->isVisible());
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);
        QTabBar* tabs = f->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
        EXPECT_EQ(f->PageControl1->tabText(4), qt::toQString("Národní park"_cz));
        TDBGrid* grid = f->grids[4];
        clickCell(grid, 0, 7);
        // The NP combo's second item by keyboard: code and item text into the row, stored at once.
        f->combos[5]->setFocus();
        key(Qt::Key_Down);
        EXPECT_EQ(reload(path, {"NP_KOD", "NAZEV"}), (std::vector<std::string>{"2|2 - Sumava"}));
        // A name typed over is replaced by the code table's text when the row is stored; a new row's empty ID
        // becomes the first free one.
        clickCell(grid, 0, 7);
        typeText("jiny");
        key(Qt::Key_Return);
        key(Qt::Key_Down);
        typeText("4");
        key(Qt::Key_Return);
        typeText("a");
        key(Qt::Key_Return);
        typeText("1");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeText("1");
        key(Qt::Key_Return);
        saveGrab(f, "fsp_ktgzvlochr");
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    EXPECT_EQ(reload(path, {"ODDELENI", "ID", "NP_KOD", "NAZEV"}),
              (std::vector<std::string>{"4|0|2|2 - Sumava", "4|1|1|1 - Krkonose"}));
    EXPECT_TRUE(modulePosts.empty()) << "the form's rule stood in for the module's";
    form.setSideTablesUsed(false);
    EXPECT_FALSE(form.LabNotice1->isHidden());

    np->cursor().first();
    np->cursor().edit();
    np->cursor().fieldByName("NAZEV").setString("vlastni");
    np->cursor().post();
    EXPECT_EQ(modulePosts.size(), 1u);
    EXPECT_EQ(reload(path, {"NAZEV"})[0], "vlastni");
}

} // namespace
} // namespace lhp::codelists

namespace lhp::codelists {
namespace {

class editors_grids_measures : public test::EditorForms {
protected:
    void SetUp() override
    {
        EditorForms::SetUp();
        test::fillMeasures(lists, {"5", "5", "7"});
    }
    TCiselNebix lists;
};

TEST_F(editors_grids_measures, TheMeasuresGridRemovesASetFromTheOverviewAndAsksBeforeSaving)
{
    TFSPCisHS form;
    form.setLists(&lists);
    form.setRurFolder(rur());
    GridBinding& b = form.StGrmHSZasahRur->Binding;
    ASSERT_EQ(b.ColumnCount(), 12);
    EXPECT_EQ(b.Column(0)->Popis, std::string("Číslo@$&HS"_cz));
    EXPECT_EQ(b.Column(5)->Popis, std::string("Povol.tezba@$& pod 80@$&dle obmýtí"_cz));
    EXPECT_EQ(b.Column(1)->Sirka, 280);
    EXPECT_EQ(b.Column(11)->JmenoProperty, "ODVOZ_TEZ");
    notifier.scriptFormAnswer({false, false});
    lhp::test::whenModal<TFSPCisHS>([&](TFSPCisHS* f) {
        showActive(f);
        TStringGridMuj* grid = f->StGrmHSZasahRur;
        EXPECT_EQ(grid->Binding.RowCount(), 3);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0, 1).center());
        EXPECT_EQ(grid->Row(), 1);
        QTest::mouseClick(f->ButUber, Qt::LeftButton);
        saveGrab(f, "fspcishs");
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    ASSERT_EQ(lists.HospSoubRurMN()->Prvky().size(), 1u);
    const auto* row = static_cast<const THospSoubRur*>(lists.HospSoubRurMN()->Prvky()[0]);
    EXPECT_EQ(row->SlHospSoub[0], "7");
    EXPECT_EQ(row->SlHospSoub[1], "");
    EXPECT_EQ(row->SlHospSoub[2], "7");
    EXPECT_EQ(lists.CisHsMN()->Prvky().size(), 1u);
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Caption, std::string("Dotaz na uložení."_cz));
    EXPECT_TRUE(notifier.forms()[0].FocusAno);
    EXPECT_TRUE(form.reloadRequested());
}

TEST_F(editors_grids_measures, ClosingUnchangedAsksNothingAndYesWritesTheFiles)
{
    {
        TFSPCisHS form;
        form.setLists(&lists);
        form.setRurFolder(rur());
        lhp::test::whenModal<TFSPCisHS>([&](TFSPCisHS* f) {
            showActive(f);
            QTest::keyClick(f, Qt::Key_Escape);
        });
        form.exec();
        EXPECT_TRUE(notifier.forms().empty());
        EXPECT_FALSE(form.reloadRequested());
    }
    const std::string tabHs = create(dir.path() / "rur" / "TAB_HS.DB",
                                     {{"CISLO_HS", FieldType::Short, 0}, {"NAZEV_HS", FieldType::Alpha, 30},
                                      {"OBMYTI", FieldType::Number, 0}, {"OBN_DOBA", FieldType::Number, 0},
                                      {"POC_OBNOVY", FieldType::Number, 0}, {"POC_PROR", FieldType::Long, 0},
                                      {"POC_MYTKLID", FieldType::Long, 0}, {"POD_MEL_DR", FieldType::Long, 0},
                                      {"ODVOZ_TEZ", FieldType::Alpha, 1}},
                                     1);
    auto tabHsTable = open(tabHs, "Tb_HS");
    std::unique_ptr<tciselnik> manager(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
    manager->SetTable(tableSlot("Tb_HS"), tabHsTable.get());
    TFSPCisHS form;
    form.setLists(&lists);
    form.setRurFolder(rur());
    form.setManager(manager.get());
    notifier.scriptFormAnswer({true, false});
    lhp::test::whenModal<TFSPCisHS>([&](TFSPCisHS* f) {
        showActive(f);
        QTest::mouseClick(f->ButPridej, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    form.exec();
    EXPECT_FALSE(form.reloadRequested());
    EXPECT_EQ(notifier.forms().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rur" / "CisHsRur.Nbx"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rur" / "HsRur.Nbx"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "rur" / "RUR.POM"));
    TCiselNebix loaded;
    loaded.LoadRurTables(rur(), false);
    ASSERT_NE(loaded.CisHsMN(), nullptr);
    EXPECT_EQ(loaded.CisHsMN()->Prvky().size(), 3u);
    EXPECT_EQ(reload(tabHs, {"CISLO_HS"}).size(), 3u);
}

} // namespace
} // namespace lhp::codelists
