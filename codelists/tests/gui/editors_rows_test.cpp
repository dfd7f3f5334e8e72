// Every grid of the code-list editors as a planner types in it: typing reaches the row, Ctrl+Delete deletes the
// current row after a question (a read-only grid refuses), Down from the last row posts it and appends an empty one,
// and an empty row left untouched is not stored. What the editors store is read back by a fresh session and by
// pxlib.
#include "codelists_gui/FSPCisHS.h"
#include "codelists_gui/FSP_KatPor.h"
#include "codelists_gui/FSP_MzdHs.h"
#include "codelists_gui/FSP_Probir.h"
#include "codelists_gui/FSpKtgZvlOchr.h"
#include "codelists_gui/GridEditors.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/editors/SPKatPor.h"
#include "editors_gui_fixture.h"
#include "platform/cz.h"
#include "pxlib_rows.h"
#include "ui_gui/BoundGrid.h"

#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace lhp::codelists {
namespace {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// A form over the case's table and the grid of it that the case types into.
struct Opened {
    // The form owns everything the grid belongs to.
    std::unique_ptr<TCodeListEditorForm> form;
    // Points into the form, so it is valid only while form lives.
    TDBGrid* grid = nullptr;
};

struct GridCase {
    const char* name;
    const char* file;
    std::vector<ColumnSpec> columns;
    int keys;
    std::vector<std::vector<Value>> rows;  // three rows
    int typedColumn;                       // typed into in the second row
    const char* typed;
    const char* newRow;                    // typed into the first column of the appended row
    // "first|typed column" of each stored row afterwards, in key order (file order without a key)
    std::vector<std::string> stored;
    // Builds the form over the given table, with the case's folder as its RUR folder string and
    // the given read-only switch.
    std::function<Opened(TTable*, const std::string& rur, bool readOnly)> open;
};

// The read-only switch is set before the table is bound. The RUR folder is not used.
template <class Form> Opened single(TTable* table, const std::string&, bool readOnly)
{
    auto form = std::make_unique<Form>();
    form->setReadOnly(readOnly);
    form->setTable(table);
    TDBGrid* grid = form->DBGrid1;
    return {std::move(form), grid};
}

// Puts the table at the given level and `other` in the two remaining slots, and returns the grid
// of that level. For example, level 1 gives setTables(other, table, other) and DBGrid2.
Opened orgUr(int level, TTable* table, TTable* other)
{
    auto form = std::make_unique<TFSP_OrgUr>();
    TTable* t[3] = {other, other, other};
    t[level] = table;
    form->setTables(t[0], t[1], t[2]);
    TDBGrid* grids[3] = {form->DBGrid1, form->DBGrid2, form->DBGrid3};
    TDBGrid* grid = grids[level];
    return {std::move(form), grid};
}

// The form is switched to the case's page so that its grid is the one shown, as the visibility
// assertion in the test requires.
Opened sidePage(int page, TTable* table, bool readOnly)
{
    auto form = std::make_unique<TFSpKtgZvlOchr>();
    form->setReadOnly(readOnly);
    std::array<TTable*, TFSpKtgZvlOchr::kPages> byPage{};
    byPage[static_cast<size_t>(page)] = table;
    form->setTables(byPage);
    form->PageControl1->setCurrentIndex(page);
    TDBGrid* grid = form->grids[static_cast<size_t>(page)];
    return {std::move(form), grid};
}

// The soil-improving species editor over the case's table as its upper one, and its upper or its own lower grid.
Opened mzdHs(TTable* upper, const std::string& rur, bool readOnly, bool lowerGrid)
{
    auto form = std::make_unique<TFSP_MzdHs>();
    form->setReadOnly(readOnly);
    form->setRurFolder(rur);
    form->setUpperTable(upper);
    form->NastavRozlozeni();
    TDBGrid* grid = lowerGrid ? form->DBGrid2 : form->DBGrid1;
    return {std::move(form), grid};
}

std::vector<Value> keyed(long long kod, const char* text) { return {Value(kod), Value(text)}; }

// With keys = 1, KOD is the key, so stored rows come back ordered by code.
const std::vector<ColumnSpec> kCodeColumns{{"KOD", FieldType::Long, 0}, {"POPIS", FieldType::Alpha, 40}};

std::vector<GridCase> gridCases()
{
    const std::vector<std::vector<Value>> codeRows{keyed(1, "jedna"), keyed(2, "dva"), keyed(3, "tri")};
    // The expected rows follow from the steps: row 1 is deleted by Ctrl+Delete, row 2's POPIS
    // becomes "psano", and the appended row stores KOD 9 with an empty POPIS.
    const std::vector<std::string> codeStored{"2|psano", "3|tri", "9|"};
    std::vector<GridCase> cases{
        {"owners", "MAJETKY.DB", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored, single<TFSP_Majet>},
        {"forest managers", "OLH.DB", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored, single<TS_OLH>},
        {"cadastral areas", "KATASTRY.DB", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored,
         single<TFSP_Katast>},
        {"PLT by forest type", "PLT_LT.DB", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored, single<TFPLT_LT>},
        {"contractually protected areas", "CisSCHU.db", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored,
         single<TFSmlChrUz>},
    };
    // One case for each of the three levels, all over ORGUR.DB. Here the read-only switch is set
    // after the tables are bound.
    for (int level = 0; level < 3; ++level) {
        GridCase c{"organisational units", "ORGUR.DB", kCodeColumns, 1, codeRows, 1, "psano", "9", codeStored,
                   nullptr};
        c.open = [level](TTable* t, const std::string&, bool readOnly) {
            Opened o = orgUr(level, t, nullptr);
            o.form->setReadOnly(readOnly);
            return o;
        };
        cases.push_back(c);
    }
    {
        std::vector<ColumnSpec> columns{
            {"ODD", FieldType::Alpha, 4},        {"DIL", FieldType::Alpha, 1},       {"POR", FieldType::Alpha, 1},
            {"ID", FieldType::Long, 0},          {"KATEGORIE", FieldType::Alpha, 4}, {"Org_Uroven2", FieldType::Alpha, 20},
            {"SpecOchr", FieldType::Long, 0},    {"ZONA", FieldType::Long, 0},       {"OchrPrir", FieldType::Alpha, 4},
            {"OchrJmeno", FieldType::Alpha, 100}};
        auto row = [](const char* odd, const char* kat) {
            return std::vector<Value>{Value(odd), Value("a"), Value("1"), Value(0LL), Value(kat)};
        };
        // Keyed on ODD, DIL, POR and ID, with ODD an Alpha field. Each row sets only the first
        // five of the ten columns, and "99" is typed into KATEGORIE.
        cases.push_back({"stand categories", "KATEGPOR.DB", columns, 4, {row("1", "10"), row("2", "20"), row("3", "30")},
                         4, "99", "9", {"2|99", "3|30", "9|"}, [](TTable* t, const std::string&, bool readOnly) {
                             auto form = std::make_unique<TFSP_KatPor>();
                             form->setReadOnly(readOnly);
                             form->setTable(t);
                             TDBGrid* grid = form->DBGrid1;
                             return Opened{std::move(form), grid};
                         }});
    }
    // Keyed on Cislo_HS and Mel_DR1. Typed "5b" is expected to be stored in LT as "5B X", and the
    // untouched new row's LT as " X", so the editor's own handling of LT is part of what is
    // checked.
    cases.push_back({"soil-improving species, upper table", "MEL_DREV.DB",
                     {{"Cislo_HS", FieldType::Long, 0}, {"Mel_DR1", FieldType::Alpha, 3}, {"LT", FieldType::Alpha, 80}},
                     2,
                     {{Value(1LL), Value("BK"), Value("1A X")},
                      {Value(2LL), Value("BK"), Value("2A X")},
                      {Value(3LL), Value("BK"), Value("3A X")}},
                     2, "5b", "9", {"2|5B X", "3|3A X", "9| X"}, [](TTable* t, const std::string& rur, bool readOnly) {
                         return mzdHs(t, rur, readOnly, false);
                     }});
    cases.push_back({"soil-improving species, lower table", "MelDRVyhl.DB",
                     {{"oHS", FieldType::Long, 0},
                      {"LT", FieldType::Alpha, 255},
                      {"hDR", FieldType::Alpha, 3},
                      {"p", FieldType::Long, 0},
                      {"DR", FieldType::Alpha, 255}},
                     0,
                     {{Value(1LL), Value("1A"), Value("BK"), Value(20LL), Value("JD")},
                      {Value(2LL), Value("2A"), Value("BK"), Value(20LL), Value("JD")},
                      {Value(3LL), Value("3A"), Value("BK"), Value(20LL), Value("JD")}},
                     2, "LP", "9", {"2|LP", "3|BK", "9|"}, [](TTable* upper, const std::string& rur, bool readOnly) {
                         // The lower table is the form's own, opened from the folder; the case's table object
                         // stands in for the upper one.
                         return mzdHs(upper, rur, readOnly, true);
                     }});
    {
        std::vector<ColumnSpec> columns{{"DREVINA", FieldType::Alpha, 250}, {"PODMINKA", FieldType::Alpha, 250}};
        for (int n = 1; n <= 19; ++n) columns.push_back({"procTV" + std::to_string(n), FieldType::Long, 0});
        // No key, so rows come back in file order. "(ZAKM=7)" is typed into PODMINKA, and the new
        // row's DREVINA is "DB".
        cases.push_back({"thinning", "probir.DB", columns, 0,
                         {{Value("SM"), Value("(ZAKM>9)")}, {Value("JD"), Value("(ZAKM=9)")}, {Value("BO"), Value("(ZAKM=8)")}},
                         1, "(ZAKM=7)", "DB", {"JD|(ZAKM=7)", "BO|(ZAKM=8)", "DB|"},
                         [](TTable* t, const std::string&, bool readOnly) {
                             auto form = std::make_unique<TFSP_Probir>();
                             form->setReadOnly(readOnly);
                             form->setTable(t);
                             TDBGrid* grid = form->DBGrid1;
                             return Opened{std::move(form), grid};
                         }});
    }
    // One code field per page of the side-table form, used as the fifth column of that page's
    // table.
    const char* codeColumns[TFSpKtgZvlOchr::kPages] = {"KTG",     "ZVL_KOD", "PO_KOD", "EVL_KOD", "NP_KOD",  "CHKO_KOD",
                                                       "NPP_KOD", "NPR_KOD", "PP_KOD", "PR_KOD",  "SCHU_KOD"};
    // Each page is its own case over PorSide.db, keyed on its first four columns, with "7" typed
    // into the code column.
    for (int page = 0; page < TFSpKtgZvlOchr::kPages; ++page) {
        std::vector<ColumnSpec> columns{{"ODDELENI", FieldType::Long, 0}, {"DILEC", FieldType::Alpha, 1},
                                        {"POROST", FieldType::Alpha, 1},  {"ID", FieldType::Long, 0},
                                        {codeColumns[page], FieldType::Long, 0}};
        auto row = [](long long odd, long long code) {
            return std::vector<Value>{Value(odd), Value("a"), Value("1"), Value(0LL), Value(code)};
        };
        cases.push_back({"category and protection side tables", "PorSide.db", columns, 4,
                         {row(1, 11), row(2, 22), row(3, 33)}, 4, "7", "9", {"2|7", "3|33", "9|"},
                         [page](TTable* t, const std::string&, bool readOnly) { return sidePage(page, t, readOnly); }});
    }
    return cases;
}

class editors_rows_gui : public test::EditorForms {
protected:
    // The stored rows as pxlib reads them: each "first|typed column" (an empty text is NULL there), sorted.
    static std::vector<std::string> pxlib(const std::string& path, const GridCase& c)
    {
        std::vector<std::string> columns{c.columns[0].name, c.columns[static_cast<size_t>(c.typedColumn)].name};
        return lhp::test::pxlibRows(path, columns);
    }
    // Rewrites each expected row the way pxlibRows reports it, with each empty part shown as
    // "<null>" and a trailing bar: "9|" becomes "9|<null>|" and "2|psano" becomes "2|psano|".
    static std::vector<std::string> asPxlibSees(std::vector<std::string> rows)
    {
        for (std::string& r : rows) {
            const size_t bar = r.find('|');
            std::string first = r.substr(0, bar);
            std::string second = r.substr(bar + 1);
            r = (first.empty() ? "<null>" : first) + "|" + (second.empty() ? "<null>" : second) + "|";
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(editors_rows_gui, EveryGridTakesTypingDeletesWithCtrlDeleteAndAppendsOnDown)
{
    int n = 0;
    for (const GridCase& c : gridCases()) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(n));
        // Every case gets its own folder, so cases sharing a file name such as ORGUR.DB or
        // PorSide.db start from fresh tables.
        const std::filesystem::path folder = dir.path() / ("case" + std::to_string(n++));
        std::filesystem::create_directories(folder);
        const std::string rurFolder = paths::fromNative(folder);
        const std::string p = create(folder / c.file, c.columns, c.keys, c.rows);
        // The soil-improving species' lower table is the form's own; the case's table object is the upper one.
        const bool lower = std::string(c.file) == "MelDRVyhl.DB";
        // For the lower table, a one-key MEL_DREV.DB is created as the upper table handed to the
        // form. The case's own file p is still the one read back at the end.
        const std::string tablePath =
            lower ? create(folder / "MEL_DREV.DB", {{"Cislo_HS", FieldType::Long, 0}, {"LT", FieldType::Alpha, 80}}, 1)
                  : p;
        TTable t(context.session());
        t.SetName(std::string(c.file) == "PorSide.db" ? "Tb_Side" : "Table1");
        t.SetTableName(tablePath);
        // Every table except OLH.DB is opened here; the OLH one reaches its form unopened.
        if (std::string(c.file) != "OLH.DB") t.Open();
        Opened o = c.open(&t, rurFolder, false);
        showActive(o.form.get());
        TDBGrid* grid = o.grid;
        ASSERT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->model()->rowCount(), 3);
        // Typing into the second row.
        clickCell(grid, 1, c.typedColumn);
        typeText(c.typed);
        key(Qt::Key_Return);
        // Ctrl+Delete on the first row, yes to the question.
        clickCell(grid, 0, 0);
        // The scripted answer is the yes to the deletion question, which is checked to be the only
        // form shown.
        notifier.scriptFormAnswer({true, false});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(notifier.forms().size(), 1u);
        EXPECT_EQ(notifier.forms()[0].Label1, "Smazat záznam?"_cz);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // Down from the last row: an empty row; typed into and left by Down, it is stored and another follows.
        clickCell(grid, grid->model()->rowCount() - 1, 0);
        key(Qt::Key_Down);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        typeText(c.newRow);
        key(Qt::Key_Down);
        // Typing into the appended row and leaving it by Down posts it and appends another. Four
        // rows follow, with the bound row at index 3, the new empty one.
        EXPECT_EQ(grid->model()->rowCount(), 4);
        EXPECT_EQ(grid->boundRow(), 3);
        // n has already been incremented, so the first case saves rows_1.png.
        saveGrab(o.form.get(), (std::string("rows_") + std::to_string(n)).c_str());
        // Closing leaves the untouched empty row out.
        o.form->close();
        // For the lower table the grid is bound to the form's own table, so its cursor is checked
        // instead of t's.
        const tables::Cursor& cursor = lower ? grid->table()->cursor() : t.cursor();
        EXPECT_EQ(cursor.state(), tables::CursorState::Browse);

        const std::string first = c.columns[0].name;
        const std::string typedName = c.columns[static_cast<size_t>(c.typedColumn)].name;
        // Both readers must see the same rows, with the untouched fourth row absent.
        EXPECT_EQ(reload(p, {first.c_str(), typedName.c_str()}), c.stored);
        EXPECT_EQ(pxlib(p, c), asPxlibSees(c.stored));
        // Clearing the notifier makes the next case's counts of forms start from zero.
        notifier.clear();
        o.form.reset();
    }
}

TEST_F(editors_rows_gui, AReadOnlyGridRefusesCtrlDeleteAndDownAddsNoRow)
{
    int n = 0;
    for (const GridCase& c : gridCases()) {
        SCOPED_TRACE(c.name);
        // n counts every case, including skipped ones, so the many PorSide.db cases each get a
        // distinct "ro" folder.
        ++n;
        if (std::string(c.file) != "MAJETKY.DB" && std::string(c.file) != "KATEGPOR.DB" &&
            std::string(c.file) != "PorSide.db")
            continue;
        const std::filesystem::path folder = dir.path() / ("ro" + std::to_string(n));
        std::filesystem::create_directories(folder);
        const std::string p = create(folder / c.file, c.columns, c.keys, c.rows);
        TTable t(context.session());
        t.SetTableName(p);
        t.Open();
        Opened o = c.open(&t, paths::fromNative(folder), true);
        showActive(o.form.get());
        // (The category editor reports the protected-area code lists this folder lacks.)
        const std::size_t before = notifier.messages().size();
        clickCell(o.grid, 2, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        key(Qt::Key_Down);
        EXPECT_TRUE(notifier.forms().empty());
        // Only one new message in total: Ctrl+Delete is refused with a message and no question,
        // and Down from the last row adds neither a row nor a message.
        ASSERT_EQ(notifier.messages().size(), before + 1);
        EXPECT_EQ(notifier.messages().back(), "Tabulka je otevřena jen pro čtení, řádek nelze smazat."_cz);
        EXPECT_EQ(o.grid->model()->rowCount(), 3);
        o.form->close();
        // All three rows are still on disk after the form closes.
        EXPECT_EQ(reload(p, {c.columns[0].name.c_str()}).size(), 3u);
        notifier.clear();
        o.form.reset();
    }
}

// The management-set editor's grid is a forest set's, not a table's: typing there reaches the set once its
// read-only switch, set before the set is bound, is off.
class editors_rows_measures : public test::EditorForms {
protected:
    void SetUp() override
    {
        EditorForms::SetUp();
        // Row 1 of the overview names set 5 only.
        test::fillMeasures(lists, {"5"});
    }
    // One set of lists serves both passes of the test, so what the read-only pass leaves is what
    // the writable pass starts from.
    TCiselNebix lists;
};

TEST_F(editors_rows_measures, TheMeasuresGridTakesTypingUnlessItIsReadOnly)
{
    // The read-only pass runs first: it must leave "soubor 7" in place before the writable pass
    // renames the set.
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        TFSPCisHS form;
        form.setReadOnly(readOnly);
        form.setLists(&lists);
        form.setRurFolder(rur());
        showActive(&form);
        TStringGridMuj* grid = form.StGrmHSZasahRur;
        EXPECT_EQ(grid->EditingAllowed(), !readOnly);
        // The name of the second set, then Enter: the value is written and the cursor moves along the row.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(1, 2).center());
        typeText("Bukove");
        key(Qt::Key_Return);
        // Return is expected to move the cursor to column 2 of the same row, where "1" is typed
        // next.
        EXPECT_EQ(grid->Col(), 2);
        typeText("1");
        key(Qt::Key_Return);
        // Index 1 is set 7, the second one added by fillMeasures.
        const auto* second = static_cast<const TCisHs*>(lists.CisHsMN()->Prvky()[1]);
        EXPECT_EQ(second->NAZEV_HS, readOnly ? "soubor 7" : "Bukove");
        // Only the writable pass asks a question on closing, and it is answered by the scripted
        // form.
        if (!readOnly) notifier.scriptFormAnswer({true, false});
        form.close();
        EXPECT_EQ(notifier.forms().size(), readOnly ? 0u : 1u);
        notifier.clear();
    }
    // Loaded afresh from the RUR folder: the two sets are still there, and the second carries the
    // name written in the writable pass.
    TCiselNebix loaded;
    loaded.LoadRurTables(rur(), false);
    ASSERT_NE(loaded.CisHsMN(), nullptr);
    ASSERT_EQ(loaded.CisHsMN()->Prvky().size(), 2u);
    EXPECT_EQ(static_cast<const TCisHs*>(loaded.CisHsMN()->Prvky()[1])->NAZEV_HS, "Bukove");
}

} // namespace
} // namespace lhp::codelists
