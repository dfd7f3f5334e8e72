// The table window offscreen: its caption and label, and rows typed into its grid reach the table file.
#include "datasources_gui/Utabulka.h"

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
#include <QTableView>
#include <QTimer>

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

bool typeInto(QTableView& grid, int row, int column, const QString& text)
{
    return grid.model()->setData(grid.model()->index(row, column), text, Qt::EditRole);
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
    // The modal window is filled by "typing" into its grid, then closed.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TTabulkaForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        caption = form->windowTitle();
        label = form->Label1->text();
        QTableView& grid = *form->DBGrid1;
        rowsShown = grid.model()->rowCount();
        ASSERT_EQ(grid.model()->columnCount(), 2);
        EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "KOD");
        EXPECT_TRUE(typeInto(grid, 0, 0, "7"));
        EXPECT_TRUE(typeInto(grid, 0, 1, QString::fromUtf8("Revír Horní")));
        EXPECT_TRUE(typeInto(grid, 1, 0, "3"));
        // Row 3 sorts before row 7 in the key order.
        EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0), Qt::DisplayRole).toString(), "3");
        EXPECT_EQ(grid.model()->rowCount(), 3);
        form->accept();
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
    EXPECT_EQ(rowsShown, 1); // the empty row that appends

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
    tables::Cursor c(session);
    c.setTableName(path);
    c.open();
    test::RecorderNotifier recorder;
    TTabulkaForm form;
    form.bind(c);
    QTableView& grid = *form.DBGrid1;
    ASSERT_TRUE(typeInto(grid, 0, 0, "5"));
    // A second row with the same key is refused.
    EXPECT_FALSE(typeInto(grid, 1, 0, "5"));
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(c.recordCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(c.state(), tables::CursorState::Browse);
}
