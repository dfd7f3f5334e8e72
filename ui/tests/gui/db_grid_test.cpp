// The data grid over a table object: painting through its own cursor, following and moving the bound cursor,
// typing, Enter, appending and refused posts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include <filesystem>

#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/DBGrid.h"

using namespace lhp;
using namespace lhp::literals;
using tables::FieldType;

namespace {

// Each test gets its own temporary folder with a freshly built 50-row table. The grid is bound to
// `table` only inside show(), so a test can move or edit the bound cursor before the grid first
// sees it.
class editors_grids_db_grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table file lives in the per-test temporary folder, so no test sees rows another test
        // added or deleted.
        path = (dir.path() / "MAJETKY.DB").string();
        tables::createTable(session, path,
                            {{"KOD", FieldType::Long, 0}, {"NAZEV", FieldType::Alpha, 20}, {"POZN", FieldType::Alpha, 6}},
                            1);
        // A cursor of its own on the fixture's session fills the file before the grid's table
        // object opens it.
        tables::Cursor c(session);
        c.setTableName(path);
        c.open();
        // Row r (counted from 0) holds KOD r+1 and NAZEV "Majitel r+1"; e.g. grid row 2 is KOD 3.
        // That is why the tests check storedName(row + 1).
        for (int i = 1; i <= 50; ++i) {
            c.append();
            c.fieldByName("KOD").setInteger(i);
            c.fieldByName("NAZEV").setString("Majitel " + std::to_string(i));
            c.post();
        }
    }

    // The order matters: the table is opened before the grid is bound to it, and read-only is set
    // before any key can reach the grid.
    void show(bool readOnly = false)
    {
        table.SetTableName(path);
        table.Open();
        grid.setTable(&table);
        grid.setReadOnly(readOnly);
        grid.resize(420, 300);
        grid.show();
        // Activating and focusing the grid makes QTest key clicks land on it and makes
        // QApplication::focusWidget() return it, or the cell editor once one is open.
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        // Pending show and layout events are handled here, so the visual rectangles that clickCell
        // measures are already final.
        QApplication::processEvents();
    }

    // Down from the last row, its first column current: the key that starts a new row at the end.
    void downFromTheLastRow()
    {
        // Moving the bound cursor to the last record makes the grid follow to row 49 once events
        // are processed. Column 0 is then made current, so the typing that follows starts in KOD.
        table.cursor().last();
        QApplication::processEvents();
        grid.setSelectedIndex(0);
        QTest::keyClick(&grid, Qt::Key_Down);
    }

    // The row as a fresh session reads it from the file.
    std::string storedName(int kod)
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        if (!c.findKey({tables::Value(static_cast<long long>(kod))})) return "<none>";
        return c.fieldByName("NAZEV").asString();
    }
    // Counts the rows in the file, again through a separate session, so an appended but unposted
    // row is not counted.
    int storedCount()
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(path);
        c.open();
        return c.recordCount();
    }

    void clickCell(int row, int column)
    {
        // The target row is scrolled into view first. Otherwise visualRect of a row below the
        // visible area (e.g. row 20 in a 300-pixel-high grid) would lie outside the viewport and
        // the click would miss.
        grid.scrollTo(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(row, column)).center());
    }
    // Keys go where a user's keys go: to the focused widget (the cell editor once the first key opened it).
    static void typeText(const char* text)
    {
        // Each character is sent to whatever widget has focus at that moment. The first key opens
        // an editor and moves focus into it, so the later keys follow it there.
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    }
    void saveGrab(const char* name)
    {
        // The screenshots go to the test output folder for inspection only. Nothing is asserted on
        // them.
        grid.grab().save(QString::fromUtf8(LHP_GUI_TEST_OUTPUT_DIR) + "/" + QString::fromUtf8(name) + ".png");
    }

    // Members are destroyed in reverse order: the grid before the table it shows, the table before
    // its session, and the temporary folder last.
    test::TempDir dir;
    tables::TableSession session;
    test::RecorderNotifier recorder;
    std::string path;
    codelists::TTable table{session};
    TDBGrid grid;
};

TEST_F(editors_grids_db_grid, PaintingLeavesTheBoundRowAndItsPendingEditAlone)
{
    table.SetTableName(path);
    table.Open();
    tables::Cursor& bound = table.cursor();
    // recNo counts from 0, so moving by 9 from the first record lands on KOD 10 (see
    // storedName(10) below). The new NAZEV stays a pending, unposted edit.
    bound.moveBy(9);
    bound.edit();
    bound.fieldByName("NAZEV").setString("Rozepsaný"_cz);
    table.SetDisplayLabel("NAZEV", std::string("Název"_cz));
    show();
    saveGrab("db_grid_50_rows");
    // Scrolling through every seventh row and repainting makes the grid paint most of the table.
    // It paints through its own cursor, so the bound cursor must keep its record, its state and
    // its edit.
    for (int row = 0; row < 50; row += 7) grid.scrollTo(grid.model()->index(row, 0)), grid.repaint();
    grid.scrollTo(grid.model()->index(49, 0));
    grid.grab();

    EXPECT_EQ(bound.state(), tables::CursorState::Edit);
    EXPECT_EQ(bound.recNo(), 9);
    EXPECT_EQ(bound.fieldByName("NAZEV").asString(), "Rozepsaný"_cz);
    EXPECT_EQ(grid.boundRow(), 9);
    // The bound row shows the pending text, not the stored one, while storedName(10) below shows
    // that the file still has the old name.
    EXPECT_EQ(grid.cellText(9, 1), qt::toQString("Rozepsaný"_cz));
    EXPECT_EQ(grid.cellText(48, 1), QStringLiteral("Majitel 49"));
    EXPECT_EQ(grid.model()->rowCount(), 50);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal), qt::toQString("Název"_cz));
    EXPECT_EQ(storedName(10), "Majitel 10");
}

TEST_F(editors_grids_db_grid, TypedTextReachesTheFileWhenTheRowIsLeft)
{
    show();
    // Clicking row 2 moves the bound cursor there (recNo 2, KOD 3). The typed text goes into NAZEV
    // through the editor the first key opens.
    clickCell(2, 1);
    EXPECT_EQ(table.cursor().recNo(), 2);
    typeText("Novak");
    // Enter commits the editor's text into the cursor and moves to column 2. The row stays in Edit
    // and the file is unchanged until the row is left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().column(), 2) << "Enter goes to the next column";
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Edit);
    EXPECT_EQ(storedName(3), "Majitel 3") << "not posted while the row is current";

    // Leaving the row with Down posts the pending edit, which a fresh session can then read.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.cursor().recNo(), 3);
    EXPECT_EQ(storedName(3), "Novak");

    // The bound cursor moved elsewhere: the grid follows.
    table.cursor().moveBy(10);
    EXPECT_EQ(grid.currentIndex().row(), 13);
}

TEST_F(editors_grids_db_grid, EnterInTheLastColumnKeepsTheSelection)
{
    show();
    // Column 2 is the last of the three fields, so Enter has no next column to go to.
    clickCell(4, 2);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().row(), 4);
    EXPECT_EQ(grid.currentIndex().column(), 2);
}

TEST_F(editors_grids_db_grid, MovingDownFromTheLastRowAppendsOne)
{
    show();
    downFromTheLastRow();
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Insert);
    EXPECT_EQ(grid.model()->rowCount(), 51);
    EXPECT_EQ(grid.currentIndex().row(), 50);
    // Leaving the new row untouched drops it; coming back down starts another.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 50);
    EXPECT_EQ(grid.currentIndex().row(), 49);
    EXPECT_EQ(table.cursor().recNo(), 49);
    // The first Down appends a new row again. The second Down, on that still-untouched new row,
    // must not add a 52nd.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down); // an untouched new row gets no second one below it
    EXPECT_EQ(grid.model()->rowCount(), 51);
    EXPECT_EQ(grid.currentIndex().row(), 50);
    // Column 0 is current, so "77" goes into KOD; Enter moves to NAZEV for "Dolni".
    typeText("77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText("Dolni");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    saveGrab("db_grid_appended");
    // Clicking row 0 leaves the new row, which posts it: 51 stored rows, KOD 77 named "Dolni".
    clickCell(0, 0);
    EXPECT_EQ(storedCount(), 51);
    EXPECT_EQ(storedName(77), "Dolni");
}

TEST_F(editors_grids_db_grid, DownFromARowTypedAtTheEndPostsItAndTheNextTypingGoesIntoANewRow)
{
    show();
    downFromTheLastRow();
    typeText("81");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText("Lesy");
    // Down straight from the cell being typed: the text belongs to the row it was typed in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(storedName(81), "Lesy");
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Insert);
    EXPECT_EQ(grid.model()->rowCount(), 52);
    EXPECT_EQ(grid.currentIndex().row(), 51);
    typeText("82");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText("Obec");
    // The same again for KOD 82. The fresh row appended after it is untouched and unposted, so the
    // file holds 52 rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(storedName(81), "Lesy");
    EXPECT_EQ(storedName(82), "Obec");
    EXPECT_EQ(storedCount(), 52);

    // Between rows, a cell left by an arrow without Enter keeps its text too.
    clickCell(3, 1);
    typeText("Upraveno");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(storedName(4), "Upraveno");
    EXPECT_EQ(storedName(3), "Majitel 3");
}

TEST_F(editors_grids_db_grid, CtrlDeleteAsksAndDeletesTheCurrentRow)
{
    // One row of the table of cases run against the same grid. Each case ends by restoring KOD 3
    // to "Majitel 3", so every case starts from fifty rows.
    struct Case {
        const char* name;
        bool readOnly;
        bool answer;
        bool fromEditor;  // the key pressed while a cell is being typed
        int count;        // rows stored afterwards
        const char* third;  // the stored name of KOD 3
    };
    const Case cases[] = {
        {"yes", false, true, false, 49, "<none>"},
        {"no", false, false, false, 50, "Majitel 3"},
        {"yes while typing", false, true, true, 49, "<none>"},
        {"no while typing keeps the text", false, false, true, 50, "Psano"},
        {"read-only", true, true, false, 50, "Majitel 3"},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setReadOnly(c.readOnly);
        grid.setFocus();
        // The recorder accumulates over all cases, so each case compares against counts taken at
        // its own start.
        const std::size_t asked = recorder.forms().size();
        const std::size_t told = recorder.messages().size();
        clickCell(2, 1);
        if (c.fromEditor) typeText("Psano");
        // An answer is scripted only where a question is expected. A read-only grid instead shows
        // a message (checked below), and the final unusedFormAnswers check proves every scripted
        // answer was consumed.
        if (!c.readOnly) recorder.scriptFormAnswer({c.answer, false});
        // Sent to the focused widget: the grid, or the cell editor when the case typed first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        if (c.readOnly) {
            EXPECT_EQ(recorder.forms().size(), asked);
            EXPECT_EQ(recorder.messages().size(), told + 1);
        } else {
            ASSERT_EQ(recorder.forms().size(), asked + 1);
            EXPECT_EQ(recorder.forms().back().Caption, "Dotaz na smazání."_cz);
            EXPECT_EQ(recorder.forms().back().Label1, "Smazat záznam?"_cz);
            EXPECT_FALSE(recorder.forms().back().FocusAno);
        }
        // Clicking row 10 leaves row 2. In "no while typing" the kept edit is posted here, which
        // is why KOD 3 is then stored as "Psano".
        clickCell(10, 0);  // leaves the row: a kept edit is posted
        EXPECT_EQ(storedCount(), c.count);
        EXPECT_EQ(storedName(3), c.third);
        EXPECT_EQ(grid.model()->rowCount(), c.count);
        // Back to fifty rows for the next case.
        tables::Cursor& b = table.cursor();
        if (b.findKey({tables::Value(3LL)})) {
            b.edit();
        } else {
            b.append();
            b.fieldByName("KOD").setInteger(3);
        }
        b.fieldByName("NAZEV").setString("Majitel 3");
        b.post();
    }
    EXPECT_EQ(recorder.unusedFormAnswers(), 0u);
}

TEST_F(editors_grids_db_grid, CtrlDeleteOnARowBeingAppendedDropsIt)
{
    show();
    table.cursor().last();
    QApplication::processEvents();
    // The grid is left in whatever column was current, so "90" may land in any field. The point is
    // that the row is never posted.
    QTest::keyClick(&grid, Qt::Key_Down);
    typeText("90");
    // A yes answer to the delete question on a row still in Insert drops it: the cursor returns to
    // Browse and nothing reaches the file.
    recorder.scriptFormAnswer({true, false});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Browse);
    EXPECT_EQ(grid.model()->rowCount(), 50);
    EXPECT_EQ(storedCount(), 50);
    EXPECT_EQ(storedName(90), "<none>");
}

TEST_F(editors_grids_db_grid, ARefusedPostShowsItsErrorAndTheSelectionStays)
{
    show();
    // Every post now throws a key violation carrying its message, so any attempt to leave an
    // edited row fails.
    table.cursor().hooks().beforePost = [](tables::Cursor& c) {
        throw tables::TableError(tables::ErrorKind::KeyViolation, c.tableName(), "KOD", std::string("Klíč je již použit."_cz));
    };
    clickCell(5, 1);
    typeText("X");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Clicking row 20 tries to post row 5. The refusal shows the error's text, and both the cursor
    // and the grid stay on row 5 in Edit.
    clickCell(20, 1);
    ASSERT_FALSE(recorder.messages().empty());
    EXPECT_EQ(recorder.messages().back(), "Klíč je již použit."_cz);
    EXPECT_EQ(table.cursor().recNo(), 5);
    EXPECT_EQ(grid.currentIndex().row(), 5);
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Edit);
    // The hook is cleared before cancelling, so the cursor returns to Browse and nothing
    // afterwards posts through the throwing hook.
    table.cursor().hooks().beforePost = nullptr;
    table.cursor().cancel();
}

// The title of the current column is drawn bold: a title wider than its column's values gets the room its bold
// letters need, in the current column and in every other.
TEST_F(editors_grids_db_grid, EveryTitleHasTheRoomOfItsBoldLetters)
{
    show();
    table.SetDisplayLabel("POZN", std::string("Oddělení"_cz));
    // A display width of 2 is far narrower than the title "Oddělení", so the header alone has to
    // provide the room.
    table.SetDisplayWidth("POZN", 2);
    table.SetDisplayLabel("NAZEV", std::string("Název majetku"_cz));
    // Binding the table again makes the grid pick up the labels and widths set after show().
    grid.setTable(&table);
    QHeaderView* header = grid.horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    // PM_HeaderMargin applies on both sides of a section, hence twice the margin.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < 3; ++column) {
        // Each column is made current in turn, because only the current column's title is drawn
        // bold. Each one must fit both while it is current and while another column is.
        grid.setSelectedIndex(column);
        QApplication::processEvents();
        const QString title = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        SCOPED_TRACE(title.toStdString());
        // Every single word, measured in bold, must fit the section's width without being broken.
        for (const QString& word : title.split(QLatin1Char(' ')))
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(word), header->sectionSize(column) - margin);
        // The rectangle is 65536 pixels tall, so only the width limits the wrapping. The wrapped
        // title must then fit the header height less 2.
        const QRect room(0, 0, header->sectionSize(column) - margin, 1 << 16);
        const QRect wrapped = QFontMetrics(bold).boundingRect(room, Qt::TextWordWrap, title);
        EXPECT_LE(wrapped.height(), header->height() - 2);
    }
    saveGrab("db_grid_bold_title");
}

TEST_F(editors_grids_db_grid, AReadOnlyGridTakesNoTyping)
{
    show(true);
    clickCell(1, 1);
    typeText("Z");
    // Down twice from row 1 only moves to row 3, far from the last row. So nothing is appended,
    // and the "Z" must not have opened an edit either.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(table.cursor().state(), tables::CursorState::Browse);
    EXPECT_EQ(storedName(2), "Majitel 2");
    EXPECT_EQ(storedCount(), 50);
}

} // namespace
