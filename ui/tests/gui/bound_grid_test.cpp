/*
 * Drives TStringGridMuj, the multi-row grid, in a shown window through real key, mouse and paint
 * events, with its rows bound to a set of test elements. GridWindow holds the grid, named
 * stGrmDrevina, and one line edit; it is the BoundForm the grid reports to and records the control
 * the grid says it left. The fixture fills the set with three elements and keeps only the Text and
 * Cislo columns, each limited to three characters. This gives title row 0 and data rows 1 to 3,
 * with row 1 current. Rule actions run only on processPending.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QApplication>
#include <QImage>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "../cursor_fixture.h"
#include "platform/cz.h"
#include "forest_testsupport/test_elements.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/BoundGrid.h"
#include "readable_text.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::TCountingPresenter;

namespace {

class GridWindow : public QWidget, public BoundForm {
public:
    GridWindow()
    {
        resize(500, 300);
        // Rules address the grid by this object name, and one column's cells as name#property.
        grid->setObjectName("stGrmDrevina");
        grid->setGeometry(0, 0, 400, 200);
        other->setGeometry(0, 220, 100, 20);
        grid->setBoundForm(this);
        // The grid comes first, then the line edit that Enter reaches after the grid's last
        // column.
        list << grid << other;
    }
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return list; }
    // Keeps the last control the grid reported leaving, for the Enter test to check.
    void controlLeft(QWidget* control) override { left = control; }
    // Both widgets are children of the window, which deletes them with itself.
    TStringGridMuj* grid = new TStringGridMuj(this);
    QLineEdit* other = new QLineEdit(this);
    QList<QObject*> list;
    QWidget* left = nullptr;
};

class ui_grid_rows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::registerForestTestClasses();
        w.world()->InstallMessageHook(pump);
        for (const char* name : {"BK", "JD", "DB"}) {
            set->NovyPrvekVzdy(name);
            auto* e = static_cast<test::TTestPrvek*>(set->AktualniPrvek());
            e->Text = name;
            e->Cislo = 12;
            e->ZajistiVlastnosti();
        }
        // Each NovyPrvekVzdy leaves its new element current; making the first one current puts the
        // grid's cursor on row 1.
        set->SetAktualniPrvek(set->Prvky()[0]);
        GridBinding& b = window.grid->Binding;
        b.FObLesMN = set.get();
        b.VytvorSloupce();
        for (TElement* e : b.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            col->Viditelny = col->JmenoProperty == "Text" || col->JmenoProperty == "Cislo";
            // Cislo takes digits and Text takes letters, both at most three characters and width
            // 60. These are set before NastavSloupce lays the columns out.
            col->TypPolozky = col->JmenoProperty == "Cislo" ? 'I' : 'A';
            col->PocetZnaku = 3;
            col->Sirka = 60;
        }
        b.NastavSloupce();
        // The indices are read only after NastavSloupce has placed the visible columns.
        cislo = b.SloupecDleProperty("Cislo");
        text = b.SloupecDleProperty("Text");
        window.grid->MnozinaDoGridu();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.grid->setFocus();
    }
    void TearDown() override
    {
        // Queued actions are run before the hook is cleared, so nothing is left pending after the
        // test.
        pump.processPending();
        pump.setHook(nullptr);
    }
    int beeps() const
    {
        int n = 0;
        for (const auto& c : recorder.calls()) n += c.type == test::RecorderNotifier::CallType::Beep;
        return n;
    }
    // Row 0 is the title row and has no element, so r starts at 1.
    test::TTestPrvek* row(int r) const { return static_cast<test::TTestPrvek*>(window.grid->Binding.RowElement(r)); }
    test::RecorderNotifier recorder;
    test::DequePump pump;
    test::CursorWorld w;
    std::unique_ptr<test::TTestMnozina> set = std::make_unique<test::TTestMnozina>("DR");
    // Declared after the set, so the grid is destroyed before the elements it shows.
    GridWindow window;
    int cislo = -1;
    int text = -1;
};

TEST_F(ui_grid_rows, RefusedTextBeepsAndLeavesCellAndMarkAlone)
{
    ASSERT_EQ(window.grid->Binding.RowCount(), 4);
    window.grid->setCurrentColumn(cislo);
    const TColor mark = row(1)->BarvaProperty("Cislo");
    // The letter is refused by the column's 'I' type before anything reaches the cell or the
    // element.
    QTest::keyClicks(window.grid, "a");
    EXPECT_EQ(beeps(), 32);
    EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), "12");
    EXPECT_EQ(row(1)->BarvaProperty("Cislo"), mark);
    EXPECT_FALSE(row(1)->BylEditovan);

    // Accepted digits are written to the cell and mark the property as entered by hand.
    QTest::keyClicks(window.grid, "40");
    EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), "40");
    EXPECT_EQ(row(1)->BarvaProperty("Cislo"), clAqua);
    EXPECT_TRUE(row(1)->BylEditovan);
}

TEST_F(ui_grid_rows, EnterWithoutRulesMovesAlongTheRowThenToTheUnnamedWidget)
{
    // The empty object name makes the line edit the unnamed widget that Enter falls through to.
    window.other->setObjectName("");
    window.grid->setCurrentColumn(0);
    // With no cursor rules, Enter stays in the grid and moves to the next column.
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.grid);
    EXPECT_EQ(window.grid->Col(), 1);
    // From the last column, Enter leaves the grid for the line edit and reports the grid through
    // controlLeft.
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.other);
    EXPECT_EQ(window.left, window.grid);
}

TEST_F(ui_grid_rows, LeavingPostsTheCellsAndTheGridsExitActions)
{
    // The first key, grid#property, addresses one column's cells; the second addresses the grid as
    // a whole.
    w.rule<TAkcePoExitu>("stGrmDrevina#Text", "DoplnMZD", "VZDY");
    w.rule<TAkcePoExitu>("stGrmDrevina", "VypoctiZakmeneni", "VZDY");
    window.grid->setCurrentColumn(text);
    // Moving the focus away counts as leaving; both Exit actions are queued, not run.
    window.other->setFocus();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
    pump.processPending();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 1);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 1);
}

TEST_F(ui_grid_rows, RowOperationsAndAnUnboundGrid)
{
    // Removing the last of three data rows makes row 2 current; the added row then becomes row 3.
    window.grid->SetLRow(3);
    window.grid->UberRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 3);
    EXPECT_EQ(window.grid->Row(), 2);
    window.grid->PridejRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 4);
    EXPECT_EQ(window.grid->Row(), 3);

    // Unbound, the grid keeps only its title row and turns read-only, and the row operations
    // change neither the grid nor the set.
    window.grid->Binding.FObLesMN = nullptr;
    window.grid->MnozinaDoGridu();
    EXPECT_EQ(window.grid->Binding.RowCount(), 1);
    EXPECT_TRUE(window.grid->PouzeCteni());
    window.grid->PridejRadek();
    window.grid->UberRadek();
    window.grid->ZkopirujRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 1);
    EXPECT_EQ(set->PocetPrvku(), 3);
}

TEST_F(ui_grid_rows, CellsPaintMarksErrorsAndTheHighlight)
{
    row(1)->NastavBarvuProperty("Cislo", clAqua);
    row(2)->NastavChybuProperty("Cislo", 5);
    // With FZvyrazneni at 1, the current cell (row 3, Text column) is painted navy. Row 1's Cislo
    // cell carries the clAqua mark, and row 2's error shows as a red corner near the bottom right.
    window.grid->FZvyrazneni = 1;
    window.grid->SetLRow(3);
    window.grid->setCurrentColumn(text);
    const QImage image = window.grid->grab().toImage();
    const QRect aqua = window.grid->CellRect(cislo, 1);
    EXPECT_EQ(image.pixelColor(aqua.left() + 1, aqua.top() + 1), QColor(0, 255, 255));
    const QRect error = window.grid->CellRect(cislo, 2);
    EXPECT_EQ(image.pixelColor(error.right() - 1, error.top() + static_cast<int>(error.height() * 0.85)),
              QColor(255, 0, 0));
    const QRect current = window.grid->CellRect(text, 3);
    EXPECT_EQ(image.pixelColor(current.left() + 1, current.top() + 1), QColor(0, 0, 128));
}

TEST_F(ui_grid_rows, ALongTextGrowsItsRowByEvenStepsUntilItFits)
{
    row(2)->Text = "velmi dlouhy text ktery se nevejde";
    window.grid->MnozinaDoGridu();
    // Switched on after loading: heights are worked out when the grid paints, so the grab() below
    // is what makes row 2 grow.
    window.grid->FVyskaRadkuDleTextu = true;
    const int before = window.grid->RowHeight(2);
    window.grid->grab();
    const int after = window.grid->RowHeight(2);
    EXPECT_GT(after, before);
    EXPECT_EQ((after - before) % 2, 0);
    EXPECT_EQ(window.grid->RowHeight(1), before);
}

TEST_F(ui_grid_rows, GrownRowsFollowTypingAddedAndRemovedRowsAndColumnWidths)
{
    const char* const kLong = "velmi dlouhy text ktery se nevejde";
    TVlastnostiSloupcu* textCol = window.grid->Binding.Column(text);
    // Dropping the three-character limit lets the whole long text be typed into the column.
    textCol->PocetZnaku = 0;
    textCol->TypPolozky = 'X';
    window.grid->FVyskaRadkuDleTextu = true;
    window.grid->grab();
    const int base = window.grid->RowHeight(1);
    // Each call paints first, so the heights are up to date, then reads data rows 1 to 3.
    const auto heights = [this] {
        window.grid->grab();
        std::vector<int> h;
        for (int r = 1; r < window.grid->Binding.RowCount(); ++r) h.push_back(window.grid->RowHeight(r));
        return h;
    };
    const auto rowTop = [this](int r) { return window.grid->HorniOkrajRadku(r); };

    // Typed into the first row: it grows, the others stay; wiped again, it shrinks back.
    window.grid->SetLRow(1);
    window.grid->setCurrentColumn(text);
    QTest::keyClicks(window.grid, kLong);
    const std::vector<int> h = heights();
    ASSERT_EQ(h.size(), 3u);
    const int grown = h[0];
    EXPECT_GT(grown, base);
    EXPECT_EQ(h[1], base);
    // Each row's top is the previous top plus that row's height plus one, so row 2 moves down with
    // the grown row 1.
    EXPECT_EQ(rowTop(2), rowTop(1) + grown + 1);
    // One backspace per character empties the cell, and the row returns to the base height.
    for (std::size_t i = 0; i < std::strlen(kLong); ++i) QTest::keyClick(window.grid, Qt::Key_Backspace);
    EXPECT_EQ(heights(), (std::vector<int>{base, base, base}));

    // A row added with a long text grows; removing a grown row leaves the one that moves up at its own height.
    set->NovyPrvekVzdy("SM");
    // A fourth element and row 2 both get the long text, so reloading gives the heights base,
    // grown, base, grown.
    static_cast<test::TTestPrvek*>(set->AktualniPrvek())->Text = kLong;
    row(2)->Text = kLong;
    window.grid->MnozinaDoGridu();
    EXPECT_EQ(heights(), (std::vector<int>{base, grown, base, grown}));
    // Removing row 2 moves the grown last row up to row 3 at its own height.
    window.grid->SetLRow(2);
    window.grid->UberRadek();
    EXPECT_EQ(heights(), (std::vector<int>{base, base, grown}));

    // Columns scaled wide enough for the text on one line give the row its height back.
    window.grid->Binding.SkalujSirkySloupcu(8, 1);
    // Scaling widens the columns until the long texts fit on one line, so every row returns to the
    // base height.
    EXPECT_EQ(heights(), (std::vector<int>{base, base, base}));
}

TEST_F(ui_grid_rows, AScrolledLongListPaintsTheRowsInViewWhereTheyAre)
{
    // 300 more elements give 303 data rows, far more than the window shows, with the last one
    // current.
    for (int i = 0; i < 300; ++i) set->NovyPrvekVzdy("X" + std::to_string(i));
    set->SetAktualniPrvek(set->Prvky().back());
    // Row 1 will be scrolled out of view; its text fits, so its height must stay the default.
    static_cast<test::TTestPrvek*>(set->Prvky()[0])->Text = "a b";  // fits its column on one line
    window.grid->FVyskaRadkuDleTextu = true;
    window.grid->FZvyrazneni = 1;
    window.grid->MnozinaDoGridu();
    // As the later test on DrzetRowVOknePoMnozineDoGridu shows, a mouse move over the grid scrolls
    // the current row into view.
    QTest::mouseMove(window.grid, QPoint(30, 40));  // brings the current row into view
    const int last = window.grid->Binding.RowCount() - 1;
    ASSERT_GT(window.grid->TopRow(), 1);
    window.grid->setCurrentColumn(text);
    const QImage image = window.grid->grab().toImage();
    // Saved under LHP_GUI_TEST_OUTPUT_DIR for inspection by eye; the checks use the image in
    // memory.
    image.save(QString::fromUtf8(LHP_GUI_TEST_OUTPUT_DIR) + QStringLiteral("/grid_scrolled.png"));
    const QRect current = window.grid->CellRect(text, last);
    EXPECT_EQ(image.pixelColor(current.left() + 1, current.top() + 1), QColor(0, 0, 128));
    const QRect above = window.grid->CellRect(text, last - 1);
    // The row above the current one shows its Text property's own colour, not the highlight.
    EXPECT_EQ(image.pixelColor(above.left() + 1, above.top() + 1),
              toQColor(row(last - 1)->BarvaProperty("Text")));
    const QRect title = window.grid->CellRect(text, 0);
    // The title row stays painted at the top while the data rows are scrolled.
    EXPECT_EQ(image.pixelColor(title.left() + 1, title.top() + 1), window.grid->TitleColor);
    // A row scrolled out of view keeps the height its text needs in its column.
    EXPECT_EQ(window.grid->RowHeight(1), window.grid->DefaultRowHeight);
}

} // namespace

namespace {

TEST_F(ui_grid_rows, TheTwoLooksSetTitleRowAndEditing)
{
    // The overview look has a 45-high title row and no editing, while the entry look has a 12-high
    // title row and allows editing. Data rows are 18 high and the title background is the same in
    // both looks.
    const struct {
        bool overview;
        int titleHeight;
        bool editing;
        QColor titleText;
        QString titleFamily;
    } looks[] = {
        {true, 45, false, QColor(0, 0, 128), QStringLiteral("MS Sans Serif")},
        {false, 12, true, QColor(0, 0, 0), QStringLiteral("Small Fonts")},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.overview);
        if (look.overview)
            window.grid->NastavStylPrehledu();
        else
            window.grid->NastavStylVstupu();
        window.grid->MnozinaDoGridu();
        EXPECT_EQ(window.grid->RowHeight(0), look.titleHeight);
        EXPECT_EQ(window.grid->RowHeight(1), 18);
        EXPECT_EQ(window.grid->EditingAllowed(), look.editing);
        EXPECT_EQ(window.grid->TitleColor, QColor(240, 240, 240));
        EXPECT_EQ(window.grid->TitleFontColor, look.titleText);
        EXPECT_EQ(window.grid->TitleFont.family(), look.titleFamily);
        window.grid->setCurrentColumn(cislo);
        // Typing 4 into row 1's Cislo changes the cell only where editing is allowed.
        QTest::keyClicks(window.grid, "4");
        EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), look.editing ? "4" : "12");
        // Reloading puts the set's values back before the next look.
        window.grid->MnozinaDoGridu();
    }
}

// In the entry look's low title row a title that wraps at the readable size gets the lines it needs; a number too
// wide for its column even at the readable size is elided, and the tooltip over its cell shows it whole.
TEST_F(ui_grid_rows, TitlesWrapIntoATallerTitleRowAndANumberTooWideReadsWholeInTheTooltip)
{
    TStringGridMuj* grid = window.grid;
    grid->NastavStylVstupu();
    TVlastnostiSloupcu* col = grid->Binding.Column(cislo);
    // The caption wraps in a column 23 wide, so the title row must grow beyond the entry look's
    // 12.
    col->Popis = "% zal.";
    col->Sirka = 23;
    // Nine digits are too wide for this column even at the readable size.
    row(1)->Cislo = 123456789;
    grid->Binding.NastavSloupce();
    grid->MnozinaDoGridu();
    grid->grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/grid_wrapped_title.png"));
    EXPECT_GT(grid->RowHeight(0), 12);
    EXPECT_TRUE(grid->TextWhole(cislo, 0));
    EXPECT_TRUE(grid->TextWhole(text, 0));
    EXPECT_TRUE(test::drawnReadable(grid->TitleFont));
    EXPECT_EQ(grid->RowHeight(1), 18);
    // The row keeps its height; its number is drawn at the readable size, elided.
    ASSERT_EQ(grid->Binding.Cell(cislo, 1), "123456789");
    // CellFont is asked with the cell's text; the font chosen stays readable, so the number is
    // elided instead of shrunk.
    EXPECT_TRUE(test::drawnReadable(grid->CellFont(cislo, QStringLiteral("123456789"))));
    EXPECT_FALSE(grid->TextWhole(cislo, 1));
    // Row 2 still holds 12, which fits.
    EXPECT_TRUE(grid->TextWhole(cislo, 2));
    const QPoint over = grid->CellRect(cislo, 1).center();
    // A tooltip event at the centre of the elided cell shows the number whole.
    QHelpEvent help(QEvent::ToolTip, over, grid->mapToGlobal(over));
    QApplication::sendEvent(grid, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("123456789"));
    // A cell shown whole has no tooltip.
    const QPoint whole = grid->CellRect(cislo, 2).center();
    QHelpEvent none(QEvent::ToolTip, whole, grid->mapToGlobal(whole));
    QApplication::sendEvent(grid, &none);
    // The earlier tooltip may take a moment to hide, so this waits up to 3000 ms before checking
    // that it is gone.
    for (QDeadlineTimer deadline(3000); QToolTip::isVisible() && !deadline.hasExpired();)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(ui_grid_rows, ReadOnlySwitchFollowsTheSet)
{
    window.grid->setCurrentColumn(1);
    // The switch is stored on the set itself, and editing is turned off with it.
    window.grid->SetPouzeCteni(true);
    EXPECT_TRUE(set->PouzeCteni());
    EXPECT_TRUE(window.grid->PouzeCteni());
    EXPECT_FALSE(window.grid->EditingAllowed());
    EXPECT_EQ(window.grid->Col(), 1);  // only a column beyond the second moves left
    const std::string before = window.grid->Binding.Cell(1, 1);
    // The typed key is ignored: the cell and BylEditovan stay as they were.
    QTest::keyClicks(window.grid, "4");
    EXPECT_EQ(window.grid->Binding.Cell(1, 1), before);
    EXPECT_FALSE(row(1)->BylEditovan);

    window.grid->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni());
    EXPECT_TRUE(window.grid->EditingAllowed());

    // With no set bound, the grid stays read-only even when switched to writable.
    window.grid->Binding.FObLesMN = nullptr;
    window.grid->MnozinaDoGridu();
    window.grid->SetPouzeCteni(false);
    EXPECT_TRUE(window.grid->PouzeCteni());
    EXPECT_FALSE(window.grid->EditingAllowed());

    // Switched while nothing is bound (a form set up before it is shown), the switch holds once a set is bound.
    for (bool readOnly : {true, false}) {
        // A switch made while unbound is handed to the set once it is bound and loaded, and
        // editing follows it.
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        window.grid->Binding.FObLesMN = nullptr;
        window.grid->MnozinaDoGridu();
        window.grid->SetPouzeCteni(readOnly);
        EXPECT_FALSE(window.grid->EditingAllowed());
        window.grid->Binding.FObLesMN = set.get();
        window.grid->MnozinaDoGridu();
        EXPECT_EQ(set->PouzeCteni(), readOnly);
        EXPECT_EQ(window.grid->EditingAllowed(), !readOnly);
        window.grid->setCurrentColumn(cislo);
        QTest::keyClicks(window.grid, "7");
        EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), readOnly ? "12" : "7");
    }
}

TEST_F(ui_grid_rows, ACellEnteredAgainByTheKeyboardIsReplacedByTheFirstKey)
{
    window.grid->setCurrentColumn(cislo);
    QTest::keyClicks(window.grid, "4");
    // Leaving and re-entering by Tab selects the cell's text, so the next key replaces the 4
    // instead of adding to it.
    window.other->setFocus(Qt::TabFocusReason);
    window.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window.grid, "5");
    EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), "5");
}

TEST_F(ui_grid_rows, AMouseMoveAfterTheCopyBringsTheCurrentRowIntoView)
{
    // 20 more elements make 23 data rows. With the last one current, Row() is 23, but the view
    // still starts at row 1.
    for (int i = 0; i < 20; ++i) set->NovyPrvekVzdy("X" + std::to_string(i));
    set->SetAktualniPrvek(set->Prvky().back());
    window.grid->MnozinaDoGridu();
    EXPECT_EQ(window.grid->Row(), 23);
    EXPECT_EQ(window.grid->TopRow(), 1);
    // The flag stays set after loading until the mouse move. That move scrolls so that row 23 is
    // the last row shown: with 10 rows visible, for example, the top row becomes 14.
    EXPECT_TRUE(window.grid->DrzetRowVOknePoMnozineDoGridu);
    const int visible = window.grid->VisibleRowCount();
    ASSERT_LT(visible, 23);
    QTest::mouseMove(window.grid, QPoint(10, 10));
    EXPECT_FALSE(window.grid->DrzetRowVOknePoMnozineDoGridu);
    EXPECT_EQ(window.grid->TopRow(), 23 - visible + 1);
    const QRect last = window.grid->CellRect(0, 23);
    EXPECT_FALSE(last.isNull());
    EXPECT_LE(last.bottom(), window.grid->height());
    EXPECT_TRUE(window.grid->CellRect(0, 1).isNull());  // scrolled out
    EXPECT_EQ(window.grid->CellRect(0, 0).top(), 1);    // the title row stays

    // Moving up above the top row scrolls back by keys.
    window.grid->SetLRow(window.grid->TopRow());
    // At the top row, Up moves to the row above and scrolls it in, so the top row equals the
    // current row.
    QTest::keyClick(window.grid, Qt::Key_Up);
    EXPECT_EQ(window.grid->TopRow(), window.grid->Row());
}

TEST_F(ui_grid_rows, AFailingCellLeaveShowsItsStepAndTheMoveHappens)
{
    // The cell's Exit action has a condition that cannot be evaluated.
    w.rule<TAkcePoExitu>("stGrmDrevina#Cislo", "DoplnMZD", "ZAKM AND");
    window.grid->setCurrentColumn(cislo);
    QTest::keyClicks(window.grid, "4");
    QTest::keyClick(window.grid, Qt::Key_Down);
    // Down still moves the cursor, although the cell's Exit condition cannot be evaluated.
    EXPECT_EQ(window.grid->Row(), 2);
    EXPECT_EQ(row(1)->Cislo, 4);  // written back before the actions
    // The failure gives exactly one message, naming the SelectCell step and the grid, and DoplnMZD
    // never runs.
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0], std::string(" V SelectCell stGrmDrevina je chyba číslo 5 hláška:"_cz));
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
}

} // namespace
