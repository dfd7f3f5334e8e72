// The table window offscreen: its caption and label, and rows typed into its grid reach the table file.
#include "datasources_gui/Utabulka.h"

#include "codelists_model/Table.h"
#include "modal_driver.h"
#include "real_boxes.h"
#include "ui_gui/DBGrid.h"

#include "datasources/Ovr98.h"
#include "codelists/vrattab.h"
#include "dataset_generator.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::datasources;

namespace {

struct ProgramFolder {
    test::TempDir dir;
    std::filesystem::path root = dir.path() / "lhp";
    ProgramFolder()
    {
        std::filesystem::create_directories(root);
        tools::makeDataset(root);
        paths::setProgramDir(root);
        dir.writeFile("lhp/kel.ini", "[DATABASE]\r\nDATA=PATH=" + paths::fromNative(root / "ZDROJ") + "\r\n");
    }
    ~ProgramFolder() { paths::resetSettings(); }
};

// Keys go where a user's keys go: to the focused widget.
void keys(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        else  // a letter of the Czech keyboard: no key of its own in the test's table
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
void showActive(QWidget* w)
{
    QApplication::setActiveWindow(w);
    w->activateWindow();
    QApplication::processEvents();
}

} // namespace

TEST(TabulkaForm, TheModuleShowsANewCodeTableAndTypedRowsReachTheFile)
{
    ProgramFolder fx;
    {
        tables::TableSession s;
        tables::deleteTable(s, paths::fromNative(fx.root / "RUR" / "ORGUR2.DB"));
    }
    installVyplnTabulku(&UkazTabulku);
    QString caption, label;
    int rowsShown = -1;
    // The modal window is filled by typing into its grid, then closed by Esc: the row being typed is stored.
    lhp::test::whenModal<TTabulkaForm>([&](TTabulkaForm* form) {
        showActive(form);
        caption = form->windowTitle();
        label = form->Label1->text();
        TDBGrid& grid = *form->DBGrid1;
        rowsShown = grid.model()->rowCount();
        ASSERT_EQ(grid.model()->columnCount(), 2);
        EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "KOD");
        keys("7");
        key(Qt::Key_Return);
        keys(QString::fromUtf8("Revír Horní"));
        key(Qt::Key_Return);
        key(Qt::Key_Down);  // stores the row and starts the next
        keys("3");
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
    });
    tables::TableSession session;
    vrattab::MzdTables mzd;
    {
        TOvr98 m(2, session, mzd);
        m.FormCreate();
        EXPECT_EQ(m.ChybaVytvoreni(), "");
    }
    installVyplnTabulku({});
    EXPECT_EQ(caption, "Tabulka");
    EXPECT_EQ(label, QString::fromUtf8("Zapiš čiselník revírů"));
    EXPECT_EQ(rowsShown, 0);

    tables::TableSession fresh;
    tables::Cursor check(fresh);
    check.setTableName(paths::fromNative(fx.root / "RUR" / "ORGUR2.DB"));
    check.open();
    ASSERT_EQ(check.recordCount(), 2);
    check.last();
    EXPECT_EQ(check.fieldByName("KOD").asInteger(), 7);
    EXPECT_EQ(check.fieldByName("POPIS").asString(), std::string("Revír Horní"_cz));
}

TEST(TabulkaForm, ARefusedRowIsShownAndLeavesTheTableAsItWas)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string path = paths::fromNative(dir.path() / "ORGUR1.DB");
    tables::createTable(session, path, {{"KOD", tables::FieldType::Long, 0}, {"POPIS", tables::FieldType::Alpha, 40}}, 1);
    codelists::TTable table(session);
    table.SetTableName(path);
    table.Open();
    test::RecorderNotifier recorder;
    {
        TTabulkaForm form;
        form.bind(table);
        form.show();
        showActive(&form);
        keys("5");
        key(Qt::Key_Down);
        // A second row with the same key is refused when it is left, and again when the window closes.
        keys("5");
        key(Qt::Key_Down);
        EXPECT_EQ(recorder.messages().size(), 1u);
        form.close();
    }
    EXPECT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(table.cursor().recordCount(), 1);
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Browse);
}

// The table window's grid is the code-list editors' own: a refused text is named by its column and the planner's
// next keys go into the refused cell.
TEST(TabulkaForm, ARefusedTextKeepsTheKeysInItsCell)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string path = paths::fromNative(dir.path() / "ORGUR2.DB");
    tables::createTable(session, path, {{"KOD", tables::FieldType::Long, 0}, {"POPIS", tables::FieldType::Alpha, 40}}, 1);
    codelists::TTable table(session);
    table.SetTableName(path);
    table.Open();
    test::BoxesClosedByReturn boxes;
    {
        TTabulkaForm form;
        form.bind(table);
        form.show();
        showActive(&form);
        keys("x");
        key(Qt::Key_Return);
        // The window manager makes the window active again once the box is gone.
        showActive(&form);
        keys("12");
        key(Qt::Key_Return);
        form.close();
    }
    EXPECT_EQ(boxes.texts, std::vector<std::string>{std::string("'x' nelze převést na celé číslo (pole \"KOD\")"_cz)});
    tables::TableSession fresh;
    tables::Cursor check(fresh);
    check.setTableName(path);
    check.open();
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.fieldByName("KOD").asInteger(), 12);
}
