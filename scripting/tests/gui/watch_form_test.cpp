// The watch window: expressions evaluated on the element set by its opener, refreshed on demand, errors as result
// lines; its column widths; and the explorer's watch button.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

#include "framework_gui/ExplorerWindow.h"
#include "platform_qt/qstring_bridge.h"
#include "script_dialog_fixture.h"

using namespace lhp;

namespace {

// Empty cells have no item, so one is made before the text is set.
void setRow(TWatchForm& w, int row, const QString& expression)
{
    if (!w.SG->item(row, 0)) w.SG->setItem(row, 0, new QTableWidgetItem());
    w.SG->item(row, 0)->setText(expression);
}

// A row not evaluated yet has no value item and reads as an empty string.
QString valueOf(TWatchForm& w, int row) { return w.SG->item(row, 1) ? w.SG->item(row, 1)->text() : QString(); }

// The first top-level widget of the given type, or null when there is none.
template <class T> T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

} // namespace

struct watch_form : test::ScriptDialogFixture {};

TEST_F(watch_form, RowsShowFirstResultsAndErrorsWithoutABox)
{
    // The form is visible on construction, with no call to show.
    TWatchForm w;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Sledování vlastností"));
    EXPECT_EQ(w.SG->rowCount(), 10);
    EXPECT_EQ(w.SG->columnCount(), 2);
    // Expressions are evaluated on the element set here.
    w.setActiveElement(world->ObjectModel());
    setRow(w, 0, "Name");
    setRow(w, 1, "ELEMENT.Name");
    setRow(w, 2, "x.y.z");
    setRow(w, 4, "ELEMENT.Value");
    w.updateWatches();
    EXPECT_EQ(valueOf(w, 0), qt::toQString(world->ObjectModel()->GetName()));
    EXPECT_EQ(valueOf(w, 1), "S");
    // A bad expression puts its error text in the value cell; no box is shown.
    EXPECT_TRUE(valueOf(w, 2).startsWith("ERROR 2: ")) << valueOf(w, 2).toStdString();
    EXPECT_TRUE(notes.calls().empty());

    // A cleared row empties its value at the next refresh.
    setRow(w, 1, "");
    w.UpdateWatches();
    EXPECT_EQ(valueOf(w, 1), "");

    // A double click refreshes.
    w.setActiveElement(N);
    setRow(w, 3, "Value");
    w.UpdateWatches();
    EXPECT_EQ(valueOf(w, 3), "0");
    N->SetAsInteger(42);
    // The double click lands on row 5, an empty row; every row is refreshed, so row 3 picks up the
    // new value.
    const QRect cell = w.SG->visualRect(w.SG->model()->index(5, 0));
    QTest::mouseDClick(w.SG->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(valueOf(w, 3), "42");
    // Also inside the cell editor that the first click opened.
    N->SetAsInteger(43);
    // The first click of the double click opened a cell editor; it is taken from the current index
    // or else searched among the visible children.
    QWidget* editor = w.SG->indexWidget(w.SG->currentIndex());
    if (!editor) {
        for (QWidget* child : w.SG->viewport()->findChildren<QWidget*>())
            if (child->isVisible()) editor = child;
    }
    ASSERT_NE(editor, nullptr);
    QTest::mouseDClick(editor, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(valueOf(w, 3), "43");
}

TEST_F(watch_form, ColumnWidthsFollowTheHeader)
{
    TWatchForm w;
    // The default size and the two header sections.
    EXPECT_EQ(w.size(), QSize(428, 217));
    EXPECT_EQ(w.Header->sectionSize(0), 200);
    EXPECT_EQ(w.Header->sectionSize(1), 44);
    w.resize(500, 300);
    QCoreApplication::processEvents();
    // After the window grows, column 0 keeps the header's 200 pixels.
    EXPECT_EQ(w.SG->columnWidth(0), 200);
    EXPECT_EQ(w.SG->columnWidth(1), 24);

    w.Header->resizeSection(0, 150);
    EXPECT_EQ(w.SG->columnWidth(0), 150);
    w.Header->resizeSection(1, 100);
    EXPECT_EQ(w.SG->columnWidth(1), 24) << "only section 0 is followed while dragged";
    w.resize(520, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.SG->columnWidth(1), 80);

    // The close box hides it.
    w.close();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(watch_form, FactoryAndExplorerButton)
{
    // The factory makes a watch form; resetting destroys it.
    auto made = windowFactory().createWatchWindow();
    ASSERT_NE(dynamic_cast<TWatchForm*>(made.get()), nullptr);
    made.reset();

    (new TNebixMessage(msg::OpenExplorer, nullptr, nullptr, world->ObjectModel()))->Post();
    pump.processPending();
    auto* explorer = topLevel<ExplorerWindow>();
    ASSERT_NE(explorer, nullptr);
    QTreeWidgetItem* root = explorer->TreeView->topLevelItem(0);
    explorer->TreeView->setCurrentItem(root);
    // The explorer's watch button opens the form.
    explorer->findChild<QAction*>("b_W")->trigger();
    auto* watch = topLevel<TWatchForm>();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isVisible());
    setRow(*watch, 0, "Name");

    explorer->TreeView->expandItem(root);
    ASSERT_GE(root->childCount(), 2);
    // The root's second child is N, the second element SetUp added, so row 0's "Name" reads N.
    explorer->TreeView->setCurrentItem(root->child(1));
    // The selection change reaches the watch form only once the pump runs.
    pump.processPending();
    EXPECT_EQ(valueOf(*watch, 0), "N");

    // A second press frees it.
    explorer->findChild<QAction*>("b_W")->trigger();
    EXPECT_EQ(topLevel<TWatchForm>(), nullptr);
    explorer->close();
    // The pump handles whatever closing the explorer posted.
    pump.processPending();
}
