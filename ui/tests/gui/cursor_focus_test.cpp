/*
 * Checks how EKursor::NastavOkynko moves focus on a form to a component given by name, optionally
 * followed by "#" and a grid column, and how EKursor::DalsiOkynko picks that name from rules.
 * StoreyWindow lists its components in layout order, among them a label, a combo and an edit with
 * no name. SpeciesGrid answers the column lookups and row selection that the cursor code asks of a
 * grid. Before each test the fixture shows the window and focuses the first edit, and the recorder
 * collects any messages. The last test times each lookup and focus move with UCasomir and prints
 * the time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <iostream>

#include "../cursor_fixture.h"
#include "platform/text.h"
#include "testsupport/recorder_notifier.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundForm.h"

using namespace lhp;

namespace {

// A species grid stand-in: three rows, the set's current element in row 2.
class SpeciesGrid : public QTableWidget, public RowColumnTarget {
public:
    // Four rows and three columns named like element properties. Starting at cell 1,1 lets the
    // tests see the row change to 2.
    SpeciesGrid() : QTableWidget(4, 3)
    {
        setHorizontalHeaderLabels({"DR_ZKR", "ZAST", "BON_A"});
        setCurrentCell(1, 1);
    }
    void selectCurrentElementRow() override { setCurrentCell(2, currentColumn()); }
    // Matches the header text regardless of case. With several matches the last one wins, and with
    // none the result is -1.
    int SloupecDleProperty(const QString& property) const override
    {
        int found = -1;
        for (int c = 0; c < columnCount(); ++c)
            if (horizontalHeaderItem(c)->text().compare(property, Qt::CaseInsensitive) == 0) found = c;
        return found;
    }
    void setCurrentColumn(int column) override { setCurrentCell(currentRow(), column); }
};

class StoreyWindow : public QWidget, public BoundForm {
public:
    StoreyWindow()
    {
        auto* layout = new QVBoxLayout(this);
        // Each widget gets its object name, goes into the layout and is appended to list, so
        // components() returns them in layout order.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
            list << w;
            return w;
        };
        vek = static_cast<QLineEdit*>(add(new QLineEdit, "StGrm1VEK"));
        zakm = static_cast<QLineEdit*>(add(new QLineEdit, "StGrm1ZAKM"));
        label = static_cast<QLabel*>(add(new QLabel("popis"), "lblPopis"));
        grid = static_cast<SpeciesGrid*>(add(new SpeciesGrid, "stGrmDrevina"));
        combo = static_cast<QComboBox*>(add(new QComboBox, "CobOLH"));
        combo->addItems({"12 - Buk", "5 - Jedle"});
        // The empty name is what an empty target string selects.
        unnamed = static_cast<QLineEdit*>(add(new QLineEdit, ""));
    }
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return list; }

    QList<QObject*> list;
    QLineEdit* vek;
    QLineEdit* zakm;
    QLabel* label;
    SpeciesGrid* grid;
    QComboBox* combo;
    QLineEdit* unnamed;
};

class ui_cursor_focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        // Focus needs an active window, so the test stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.vek->setFocus();
    }
    test::RecorderNotifier recorder;
    StoreyWindow window;
};

TEST_F(ui_cursor_focus, TargetsByNameGridColumnEmptyAndUnknown)
{
    // Names match regardless of case. The part after # picks the column by its header, and the row
    // comes from selectCurrentElementRow.
    EKursor::NastavOkynko(window, "STGRMDREVINA#DR_ZKR", false);
    EXPECT_EQ(QApplication::focusWidget(), window.grid);
    EXPECT_EQ(window.grid->currentRow(), 2);
    EXPECT_EQ(window.grid->currentColumn(), 0);

    window.grid->setCurrentCell(1, 2);
    EKursor::NastavOkynko(window, "stGrmDrevina#NENI", false);  // a missing column keeps the grid's column
    EXPECT_EQ(window.grid->currentRow(), 2);
    EXPECT_EQ(window.grid->currentColumn(), 2);

    EKursor::NastavOkynko(window, "stgrm1zakm", false);
    EXPECT_EQ(QApplication::focusWidget(), window.zakm);

    EKursor::NastavOkynko(window, "", false);  // the first windowed component without a name
    EXPECT_EQ(QApplication::focusWidget(), window.unnamed);

    // An unknown name leaves focus where it was and reports nothing.
    EKursor::NastavOkynko(window, "Neznamy", false);
    EXPECT_EQ(QApplication::focusWidget(), window.unnamed);
    EXPECT_TRUE(recorder.messages().empty());

    window.zakm->hide();
    EKursor::NastavOkynko(window, "StGrm1ZAKM", false);  // a hidden target is shown
    EXPECT_TRUE(window.zakm->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), window.zakm);
}

TEST_F(ui_cursor_focus, ALabelIsNoWindowedTargetAndAComboDropsDownWhenAsked)
{
    EKursor::NastavOkynko(window, "lblPopis", false);
    ASSERT_EQ(recorder.messages().size(), 1u);
    // A label cannot take focus, so a message naming it in upper case is recorded and focus stays
    // on vek.
    EXPECT_EQ(recorder.messages()[0], text::utf8ToCp1250("Nastavovaná kontrola \"LBLPOPIS\" neni typu TWinControl"));
    EXPECT_EQ(QApplication::focusWidget(), window.vek);

    EKursor::NastavOkynko(window, "CobOLH", false);
    EXPECT_EQ(QApplication::focusWidget(), window.combo);
    EXPECT_FALSE(window.combo->view()->isVisible());
    // Only the third argument opens the combo's list.
    EKursor::NastavOkynko(window, "CobOLH", true);
    EXPECT_TRUE(window.combo->view()->isVisible());
    window.combo->hidePopup();
}

TEST_F(ui_cursor_focus, EnterToFocusByTheRulesIsTimedByTheStopwatch)
{
    test::CursorWorld w;
    // The VEK rule leads to the combo, and the ZAKM rule leads to the grid's BON_A column.
    w.rule("StGrm1VEK", "r1", "VZDY :: NAPRED", "CobOLH");
    w.rule("StGrm1ZAKM", "r1", "ZAKM = 0", "stGrmDrevina#BON_A");
    std::string shown;
    UCasomir::SetDisplay([&](const std::string& t) { shown = t; });
    for (const char* key : {"StGrm1VEK", "StGrm1ZAKM"}) {
        UCasomir::Start();
        std::string target = EKursor::DalsiOkynko(key, 0);
        // The lookup with 0 is tried first, and the one with 1 only when the first gives an empty
        // target.
        if (target.empty()) target = EKursor::DalsiOkynko(key, 1);
        EKursor::NastavOkynko(window, target, false);
        std::cout << "Enter to focus (" << key << "): " << shown << "\n";
        EXPECT_FALSE(shown.empty());
    }
    // After both keys, the ZAKM rule leaves focus on the grid at BON_A, which is column 2.
    EXPECT_EQ(QApplication::focusWidget(), window.grid);
    EXPECT_EQ(window.grid->currentColumn(), 2);
    // The display lambda captures shown by reference, so it is cleared before shown goes out of
    // scope.
    UCasomir::SetDisplay({});
}

} // namespace
