// The keys of the code-list grid editors after a refused text, with the program's real boxes: the box names the
// column as the grid shows it, and once it is closed from the keyboard the next keys go into the refused cell.
#include "codelists_gui/FSP_KatPor.h"
#include "codelists_gui/FSP_MzdHs.h"
#include "codelists_gui/FSP_Probir.h"
#include "codelists_gui/FSpKtgZvlOchr.h"
#include "codelists_gui/GridEditors.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/editors/SPKatPor.h"
#include "editors_gui_fixture.h"
#include "modal_driver.h"
#include "real_boxes.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"


#include <array>
#include <functional>

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// Before each test, adds the protected-area code lists and the small-use-area table that the
// category editors read, and a code-list manager. The tables each case opens are kept in tables_
// for the whole test.
class editors_refusal_keys : public test::EditorForms {
protected:
    void SetUp() override
    {
        EditorForms::SetUp();
        // Each of the eight code lists is keyed on Kod and holds one row, code "3" described as "3
        // - <kind>".
        for (const char* kind : {"EVL", "NPR", "NPP", "PO", "CHKO", "NP", "PP", "PR"})
            create(dir.path() / "ciselnik" / (std::string("C_OCHR_") + kind + ".DB"),
                   {{"Kod", FieldType::Alpha, 10}, {"POPIS", FieldType::Alpha, 40}}, 1,
                   {{Value("3"), Value(std::string("3 - ") + kind)}});
        // The small-use-area table path is stored in SPKatPor before any editor is opened.
        // TearDown calls ClearEditorPaths before the base TearDown resets the settings.
        SPKatPor::CestaSCHUKatPor = create(dir.path() / "rur" / "CisSCHU.db",
                                           {{"SCHU_KOD", FieldType::Number, 0}, {"SCHU_NAZEV", FieldType::Alpha, 50}}, 1);
        // The manager is made through its class info rather than new. The Destroy deleter then
        // releases it with lhp::destroy.
        manager.reset(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
    }
    void TearDown() override
    {
        SPKatPor::ClearEditorPaths();
        EditorForms::TearDown();
    }
    // A table of one row in the RUR folder, opened under `name` and kept for the test.
    TTable* table(const char* file, const std::vector<ColumnSpec>& columns, int keys,
                  const std::vector<std::vector<Value>>& rows, const char* name = "Table1")
    {
        // The table objects stay in tables_ until the fixture ends, so they outlive the forms each
        // loop iteration deletes; the raw pointer returned stays valid that long.
        tables_.push_back(open(create(dir.path() / "rur" / file, columns, keys, rows), name));
        return tables_.back().get();
    }

    struct Destroy {
        void operator()(tciselnik* m) const { ::lhp::destroy(m); }
    };
    std::unique_ptr<tciselnik, Destroy> manager;
    std::vector<std::unique_ptr<TTable>> tables_;
};

// The focus is in the grid or in an editor of its cell.
bool focusIn(TDBGrid* grid)
{
    // Walking the parent chain counts a cell editor as "in the grid" whenever the grid is one of
    // its ancestors.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == grid) return true;
    return false;
}

TEST_F(editors_refusal_keys, ARefusedTextIsNamedByItsColumnTitleAndTheNextKeysGoIntoItsCell)
{
    // In this table, column 3 is the field procTV2, while its grid shows the title "Vek 15". The
    // box is therefore expected to name the title and not the field.
    std::vector<ColumnSpec> probir{{"DREVINA", FieldType::Alpha, 250}, {"PODMINKA", FieldType::Alpha, 250}};
    for (int n = 1; n <= 19; ++n) probir.push_back({"procTV" + std::to_string(n), FieldType::Long, 0});
    const std::vector<ColumnSpec> codes{{"KOD", FieldType::Long, 0}, {"POPIS", FieldType::Alpha, 40}};
    const std::vector<ColumnSpec> kategpor{{"ODD", FieldType::Long, 0}, {"DIL", FieldType::Alpha, 1},
                                           {"POR", FieldType::Alpha, 1}, {"ID", FieldType::Long, 0},
                                           {"KATEGORIE", FieldType::Alpha, 4}};
    const std::vector<ColumnSpec> melDrev{{"Cislo_HS", FieldType::Number, 0}, {"LT", FieldType::Alpha, 80}};
    const std::vector<ColumnSpec> porKtg{{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                                         {"KTG", FieldType::Alpha, 1}, {"ID", FieldType::Long, 0}};
    using Grid = std::pair<TCodeListEditorForm*, TDBGrid*>;
    const struct Case {
        const char* file;
        // Held by reference to the column vectors above, which live through the whole loop.
        const std::vector<ColumnSpec>& columns;
        int keys;
        std::vector<Value> row;
        int column;            // typed into
        std::string_view title; // shown over it
        std::string_view kind;  // what "x" is not
        std::function<Grid(TTable*)> open;
    } cases[] = {
        {"probir.DB", probir, 0, {Value("SM"), Value("vse")}, 3, "Vek 15", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFSP_Probir;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"MAJETKY.DB", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFSP_Majet;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"OLH.DB", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TS_OLH;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"KATASTRY.DB", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFSP_Katast;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"PLT_LT.DB", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFPLT_LT;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"CisSCHU2.db", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFSmlChrUz;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"ORGUR2.DB", codes, 1, {Value(1LL), Value("jedna")}, 0, "KOD", "celé číslo"_cz,
         [](TTable* t) {
             // Only the second-level table is given; the first and third are null, and the case
             // types into DBGrid2.
             auto* f = new TFSP_OrgUr;
             f->setTables(nullptr, t, nullptr);
             return Grid{f, f->DBGrid2};
         }},
        {"KATEGPOR.DB", kategpor, 4, {Value(1LL), Value("a"), Value("1"), Value(0LL), Value("10")}, 0,
         "Oddělení"_cz, "celé číslo"_cz,
         [](TTable* t) {
             auto* f = new TFSP_KatPor;
             f->setTable(t);
             return Grid{f, f->DBGrid1};
         }},
        {"MEL_DREV.DB", melDrev, 1, {Value(5.0), Value("3B X")}, 0, "Cislo_HS", "desetinné číslo"_cz,
         [this](TTable* t) {
             // Cislo_HS is a Number field here, so the refusal names a decimal number rather than
             // an integer. The form receives its RUR folder and upper table before NastavRozlozeni
             // is called.
             auto* f = new TFSP_MzdHs;
             f->setRurFolder(rur());
             f->setUpperTable(t);
             f->NastavRozlozeni();
             return Grid{f, f->DBGrid1};
         }},
        {"PorKtg.db", porKtg, 3, {Value(4LL), Value("a"), Value("L"), Value(0LL)}, 0, "ODDELENI", "celé číslo"_cz,
         [this](TTable* t) {
             auto* f = new TFSpKtgZvlOchr;
             // Only page 0 receives a table; every other page slot stays null.
             f->setManager(manager.get());
             std::array<TTable*, TFSpKtgZvlOchr::kPages> pages{};
             pages[0] = t;
             f->setTables(pages);
             return Grid{f, f->grids[0]};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TTable* t = table(c.file, c.columns, c.keys, {c.row});
        // open returns a raw form, which is put under the unique_ptr at once.
        auto [made, grid] = c.open(t);
        std::unique_ptr<TCodeListEditorForm> form(made);
        // The cell text before any typing, compared after the refusal to show that "x" was not
        // kept.
        const std::string before = qt::fromQString(grid->cellText(0, c.column));
        // The Return pressed after "x" closes the box, and the box's text is collected in
        // boxes.texts.
        lhp::test::BoxesClosedByReturn boxes;
        std::string after;
        bool focused = false;
        // The callback runs once the form is modal under exec below. Its results leave through the
        // captured variables because the checks after exec need them.
        lhp::test::whenModal<TCodeListEditorForm>([&](TCodeListEditorForm* f) {
            showActive(f);
            EXPECT_EQ(qt::fromQString(grid->model()->headerData(c.column, Qt::Horizontal).toString()), c.title);
            clickCell(grid, 0, c.column);
            typeText("x");
            key(Qt::Key_Return);
            // The window manager makes the window under the box active again (offscreen nobody does): its own
            // focus widget gets the keys.
            showActive(f);
            focused = focusIn(grid);
            after = qt::fromQString(grid->cellText(0, c.column));
            // Digits typed now go into the same cell; Return stores them.
            typeText("42");
            key(Qt::Key_Return);
            // Escape sent to the form closes the dialog, so exec returns.
            QTest::keyClick(f, Qt::Key_Escape);
        });
        form->exec();
        // For MAJETKY.DB this is the single text 'x' nelze převést na celé číslo (pole "KOD").
        EXPECT_EQ(boxes.texts, std::vector<std::string>{std::string("'x' nelze převést na "_cz) + std::string(c.kind) +
                                                        " (pole \"" + std::string(c.title) + "\")"});
        EXPECT_TRUE(focused) << "the refused cell's grid has the focus after the box";
        EXPECT_EQ(after, before) << "the refused text is not kept";
        // The stored value is "42": the refused "x" never reached the table, and the digits typed
        // after the box replaced the row's value.
        EXPECT_EQ(reload(t->GetTableName(), {c.columns[static_cast<size_t>(c.column)].name.c_str()}),
                  std::vector<std::string>{"42"});
        // Detaches the grid from its table before the form is destroyed at the end of the
        // iteration; the table itself lives on in tables_.
        grid->setTable(nullptr);
    }
}

// Leaving the refused cell by Tab, by a move to another row or by a click into another row keeps the planner in it
// as well, and nothing of the row left is stored in the other.
TEST_F(editors_refusal_keys, LeavingARefusedCellAnyWayStaysInIt)
{
    std::vector<ColumnSpec> probir{{"DREVINA", FieldType::Alpha, 250}, {"PODMINKA", FieldType::Alpha, 250}};
    for (int n = 1; n <= 19; ++n) probir.push_back({"procTV" + std::to_string(n), FieldType::Long, 0});
    // Each way has its own file, so every iteration starts from a fresh two-row table.
    const struct {
        const char* file;
        std::function<void(TDBGrid*)> leave;
    } ways[] = {
        {"tab.DB", [](TDBGrid*) { key(Qt::Key_Tab); }},
        {"down.DB", [](TDBGrid*) { key(Qt::Key_Down); }},
        {"click.DB", [](TDBGrid* grid) { clickCell(grid, 1, 4); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.file);
        // Two rows with only DREVINA set: "SM" then "BK".
        TTable* t = table(way.file, probir, 0, {{Value("SM")}, {Value("BK")}});
        TFSP_Probir form;
        form.setTable(t);
        lhp::test::BoxesClosedByReturn boxes;
        QModelIndex at;
        lhp::test::whenModal<TFSP_Probir>([&](TFSP_Probir* f) {
            showActive(f);
            clickCell(f->DBGrid1, 0, 3);
            typeText("x");
            // Tab, Down, or a click on row 1, column 4.
            way.leave(f->DBGrid1);
            showActive(f);
            // Recorded after the box, before "7" is typed; it must still be row 0, column 3.
            at = f->DBGrid1->currentIndex();
            typeText("7");
            key(Qt::Key_Return);
            QTest::keyClick(f, Qt::Key_Escape);
        });
        form.exec();
        // Exactly one box for each way of leaving the cell.
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(at.row(), 0);
        EXPECT_EQ(at.column(), 3);
        // "SM|7|" shows the 7 landed in procTV2 and not in procTV3 after Tab. "BK||" shows the
        // second row got nothing.
        EXPECT_EQ(reload(t->GetTableName(), {"DREVINA", "procTV2", "procTV3"}),
                  (std::vector<std::string>{"SM|7|", "BK||"}));
        form.DBGrid1->setTable(nullptr);
    }
}

} // namespace
} // namespace lhp::codelists
