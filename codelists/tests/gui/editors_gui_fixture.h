/*
 * Sets up a throw-away program folder for each test and gives the editor-form tests helpers to
 * build, open and re-read tables and to drive widgets with simulated clicks and keys. SetUp points
 * the program folder at a temporary directory and creates its "ciselnik" and "rur" subfolders;
 * TearDown resets the path settings. Tables are created and filled through the context's session
 * and are read back through a separate session. fillMeasures fills a TCiselNebix with two
 * management sets and one overview row.
 */
#pragma once
// A program folder with protected-area code lists and a RUR folder of small tables, for the editor forms offscreen.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/Table.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/DBGrid.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lhp::codelists::test {

class EditorForms : public ::testing::Test {
protected:
    // The program folder is set before the subfolders are created under it, so every path helper
    // below resolves inside the temporary directory.
    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        std::filesystem::create_directories(dir.path() / "ciselnik");
        std::filesystem::create_directories(dir.path() / "rur");
    }
    // Resetting the settings keeps this test's program folder from reaching the next test.
    void TearDown() override { paths::resetSettings(); }

    // With no file this returns the RUR folder itself. Either way the path is converted by
    // fromNative into the program's form.
    std::string rur(const char* file = nullptr) const
    {
        return paths::fromNative(file ? dir.path() / "rur" / file : dir.path() / "rur");
    }
    // The first `keys` columns form the key. Value i goes into field i, so a row shorter than the
    // column list sets only its leading fields: in the probir table, {Value("SM")} sets DREVINA
    // and nothing else. The returned path is the converted one, ready for SetTableName.
    std::string create(const std::filesystem::path& path, const std::vector<tables::ColumnSpec>& columns, int keys,
                       const std::vector<std::vector<tables::Value>>& rows = {})
    {
        const std::string p = paths::fromNative(path);
        tables::createTable(context.session(), p, columns, keys);
        tables::Cursor c(context.session());
        c.setTableName(p);
        c.open();
        for (const auto& row : rows) {
            c.append();
            for (size_t i = 0; i < row.size(); ++i) c.field(static_cast<int>(i)).setValue(row[i]);
            c.post();
        }
        return p;
    }
    // The TTable shares the context's session and is owned by the caller.
    std::unique_ptr<TTable> open(const std::string& path, const char* name = "Table1")
    {
        auto t = std::make_unique<TTable>(context.session());
        t->SetName(name);
        t->SetTableName(path);
        t->Open();
        return t;
    }
    // Reads through a new TableSession of its own, not the context's, and joins each row's named
    // fields with "|". For example, fields DREVINA, procTV2 and procTV3 holding SM, 7 and nothing
    // give "SM|7|".
    static std::vector<std::string> reload(const std::string& path, std::initializer_list<const char*> fields)
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        std::vector<std::string> rows;
        for (c.first(); !c.eof(); c.next()) {
            std::string r;
            for (const char* f : fields) r += (r.empty() ? "" : "|") + c.fieldByName(f).asString();
            rows.push_back(r);
        }
        return rows;
    }
    // scrollTo comes first so that visualRect gives a point inside the viewport; the click lands
    // at the centre of the cell.
    static void clickCell(TDBGrid* grid, int row, int column)
    {
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Keys go where a user's keys go: to the focused widget.
    static void typeText(const char* text)
    {
        // The focus widget is looked up again for each character, so if a key moves the focus, the
        // rest of the text follows it.
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static void saveGrab(QWidget* w, const char* name)
    {
        // The PNG is named after `name` and written into the directory given by
        // LHP_GUI_TEST_OUTPUT_DIR.
        w->grab().save(QString::fromUtf8(LHP_GUI_TEST_OUTPUT_DIR) + "/" + QString::fromUtf8(name) + ".png");
    }
    static void showActive(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        w->activateWindow();
        // Processing events here lets the show and activation take effect before the caller clicks
        // or types.
        QApplication::processEvents();
    }

    // Members are built in this order and destroyed in reverse: the temporary folder outlives the
    // context, and the context outlives useContext.
    lhp::test::TempDir dir;
    CodeListContext context;
    ScopedCodeListContext useContext{context};
    lhp::test::RecorderNotifier notifier;
};

// Management sets 5 and 7, and the overview's row 1 naming the given sets in its first columns, as the measures
// editor's grids find them: nothing marked edited.
inline void fillMeasures(TCiselNebix& lists, std::initializer_list<const char*> overviewRow)
{
    // Sets are appended in the order 5, 7, so the set at index 1 of CisHsMN is set 7.
    for (int n : {5, 7}) {
        auto* hs = new TCisHs;
        hs->CISLO_HS = n;
        hs->NAZEV_HS = "soubor " + std::to_string(n);
        lists.CisHsMN()->NextElement(hs);
    }
    THospSoubRurMN* overview = lists.HospSoubRurMN();
    // The overview list is created and attached only when the lists do not already hold one.
    if (!overview) {
        overview = new THospSoubRurMN;
        lists.NextElement(overview);
    }
    auto* row = new THospSoubRur;
    row->CisRad1 = 1;
    size_t column = 0;
    // The given names fill SlHospSoub from column 0 onward, in the order passed.
    for (const char* set : overviewRow) row->SlHospSoub[column++] = set;
    overview->NextElement(row);
    // This runs last, after every element has been added, so the additions made here are cleared
    // as well.
    lists.CisHsMN()->ZrusBylEditovanRekurz();
}

} // namespace lhp::codelists::test
