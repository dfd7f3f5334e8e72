// The explorer and property windows offscreen, opened through the main tool's messages on the Qt pump.
#include <gtest/gtest.h>

#include <QScreen>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

#include "framework/Explorer.h"
#include "framework/Models.h"
#include "framework/PropertyEditor.h"
#include "framework/TypeElements.h"
#include "framework_gui/ExplorerWindow.h"
#include "framework_gui/PropertyWindow.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/window_placement.h"
#include "testsupport/temp_dir.h"
#include "framework_testsupport/main_tool_fixture.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// Returns the first visible top-level widget of type W, in the order QApplication lists them, or
// null if none is shown; hidden windows of that type are passed over, so a window that was closed
// is not found again.
template <class W> W* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// Each test gets a fresh model: Root owns A and a string entity Text whose Value starts as "old",
// A owns a1, a2 and a3, and the class model for TOwnerEntity gets one property model, Count,
// aliased "Počet".
struct explorer_window : QtMainToolFixture {
    TempDir dir;
    std::unique_ptr<TOwnerEntity> root;
    TOwnerEntity* a = nullptr;
    TStringEntity* text = nullptr;

    void SetUp() override
    {
        // The program directory points at the temporary folder before the base fixture's SetUp
        // runs, and TearDown resets the settings again.
        paths::setProgramDir(dir.path());
        qt::installWindowPlacement();  // as the program does
        QtMainToolFixture::SetUp();
        root = std::make_unique<TOwnerEntity>();
        root->SetName("Root");
        a = add<TOwnerEntity>(root.get(), "A");
        for (const char* name : {"a1", "a2", "a3"}) add<TOwnerEntity>(a, name);
        text = add<TStringEntity>(root.get(), "Text");
        text->Value = "old";
        // The property model registered here is what the explorer's report view later shows as its
        // second column, headed by the alias "Počet" rather than the name Count.
        TRegisterClassModels* models = world->SystemRegister()->ClassModels();
        models->SetNewClassName("TOwnerEntity");
        TRegisterClassModel* model = models->ActualClassModel();
        model->SubClass = "TOwnerEntity";
        auto* count = new TRegisterPropertyModel();
        count->SetName("Count");
        count->Alias = std::string("Počet"_cz);
        model->PropertyModels()->NextElement(count);
    }
    void TearDown() override
    {
        // The order matters: windows close first, the messages their closing posts are pumped and
        // deferred deletions run while root still exists, and only then are the model and the
        // world ended.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        pump.processPending();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        root.reset();
        endWorld();
        paths::resetSettings();
    }
    // Creates a T, names it and appends it to the owner with NextElement; the raw pointer is
    // returned so tests can check the element later.
    template <class T> T* add(TEntity* owner, const std::string& name)
    {
        auto* element = new T();
        element->SetName(name);
        owner->NextElement(element);
        return element;
    }
    // The message has no sender or receiver, only a code and the data element; one pump round runs
    // at once, so a window opened by the message exists when post returns.
    void post(int32_t code, TElement* data)
    {
        (new TNebixMessage(code, nullptr, nullptr, data))->Post();
        pump.processPending();
    }
    // The close request and the main tool's reaction to it: two rounds of messages.
    void settle()
    {
        pump.processPending();
        pump.processPending();
        // Widgets whose deletion was deferred only go once DeferredDelete events are sent, so
        // counts taken after settle no longer include them.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void shoot(QWidget* window, const std::string& name)
    {
        // LHP_TEST_OUTPUT_DIR comes from the build; the grab must be non-null and the same size as
        // the window before it is saved as name.png.
        std::filesystem::create_directories(LHP_TEST_OUTPUT_DIR);
        const QPixmap shot = window->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), window->size());
        EXPECT_TRUE(shot.save(QString::fromStdString(std::string(LHP_TEST_OUTPUT_DIR) + "/" + name + ".png")));
    }
    // Opens the cell editor of a value, types a new text and presses Enter.
    void typeInto(QTableWidget* grid, int row, const QString& value)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed editors go
        // Column 1 holds the values and column 0 the names, which are not editable.
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        QLineEdit* editor = nullptr;
        // If several editors are children of the viewport, the last visible one found is used.
        for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // For example "Textík" holds í, code 237, so it is inserted directly rather than typed key
        // by key.
        bool ascii = true;
        for (QChar c : value) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(editor, value);
        else
            editor->insert(value);  // the test library types ASCII only
        // Return ends the edit; what it writes only reaches the model after the pump runs, as the
        // next test checks.
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

TEST_F(explorer_window, MessagesOpenWindowsThatBrowseAndEditTheModel)
{
    // The baseline is taken after Tools() and settle, so the final counts check that opening and
    // closing the two windows leaves no tools and no framework objects behind.
    const int32_t tools = tool->ToolCount();
    tool->Tools();
    settle();
    const std::size_t live = liveObjectCount();

    post(msg::OpenExplorer, root.get());
    auto* explorer = topLevel<ExplorerWindow>();
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->windowTitle(), qt::toQString("Prohlížeč modelu"_cz));
    EXPECT_FALSE(explorer->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window placement installed in SetUp must keep the whole window inside the screen's
    // available area.
    EXPECT_TRUE(explorer->screen()->availableGeometry().contains(explorer->QWidget::geometry()));
    ASSERT_EQ(explorer->TreeView->topLevelItemCount(), 1);
    QTreeWidgetItem* rootItem = explorer->TreeView->topLevelItem(0);
    EXPECT_EQ(rootItem->text(0), "Root");
    EXPECT_EQ(rootItem->childCount(), 1);  // the placeholder

    explorer->TreeView->setFocus();
    explorer->TreeView->setCurrentItem(rootItem);
    // Expanding with Right replaces the single placeholder child by Root's two real children, A
    // and Text.
    QTest::keyClick(explorer->TreeView, Qt::Key_Right);
    ASSERT_TRUE(rootItem->isExpanded());
    ASSERT_EQ(rootItem->childCount(), 2);
    QTreeWidgetItem* aItem = rootItem->child(0);
    // Clicking the centre of A's row selects A: the status panel shows its name, class and "R+",
    // and the icon list shows A's three children.
    const QRect aRect = explorer->TreeView->visualItemRect(aItem);
    QTest::mouseClick(explorer->TreeView->viewport(), Qt::LeftButton, {}, aRect.center());
    EXPECT_EQ(explorer->StatusPanel->text(), "A (TOwnerEntity) R+");
    EXPECT_EQ(explorer->ListIcons->count(), 3);

    // BitBtn1 toggles the list view: the first trigger hides it, the second shows it again with
    // the same three items.
    QAction* listButton = explorer->findChild<QAction*>("BitBtn1");
    ASSERT_NE(listButton, nullptr);
    listButton->trigger();
    EXPECT_FALSE(explorer->ListView->isVisibleTo(explorer));
    listButton->trigger();
    EXPECT_TRUE(explorer->ListView->isVisibleTo(explorer));
    EXPECT_EQ(explorer->ListIcons->count(), 3);

    // SpeedButton3 switches the stacked list to the report view: a name column plus one column per
    // property model, and a1, which owns no elements, shows 0.
    explorer->findChild<QAction*>("SpeedButton3")->trigger();
    EXPECT_EQ(explorer->ListView->currentWidget(), explorer->ListReport);
    ASSERT_EQ(explorer->ListReport->columnCount(), 2);
    EXPECT_EQ(explorer->ListReport->headerItem()->text(1), qt::toQString("Počet"_cz));
    ASSERT_EQ(explorer->ListReport->topLevelItemCount(), 3);
    EXPECT_EQ(explorer->ListReport->topLevelItem(0)->text(0), "a1");
    EXPECT_EQ(explorer->ListReport->topLevelItem(0)->text(1), "0");
    shoot(explorer, "explorer_window");

    // The popup on the tree opens the property editor on the selected node's object (A).
    explorer->findChild<QAction*>("EditProperties")->trigger();
    // One pump round opens the property window asked for by the popup action.
    pump.processPending();
    auto* properties = topLevel<PropertyWindow>();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Vlastnosti"));
    EXPECT_EQ(properties->lbClassName->text(), "A : TOwnerEntity");
    // The second page is selected on opening; the first page is titled with the class name.
    EXPECT_EQ(properties->PageControl->currentIndex(), 1);
    EXPECT_EQ(properties->PageControl->tabText(0), "TOwnerEntity");
    EXPECT_EQ(properties->grids[0]->rowCount(), 13);
    EXPECT_EQ(properties->grids[0]->columnWidth(0), 151);
    EXPECT_EQ(properties->grids[0]->rowHeight(0), 20);
    // Each open window counts as one tool, so the explorer and the property window add two, and
    // each close followed by settle removes one.
    EXPECT_EQ(tool->ToolCount(), tools + 2);
    properties->close();
    settle();
    EXPECT_EQ(tool->ToolCount(), tools + 1);

    explorer->close();
    settle();
    EXPECT_EQ(tool->ToolCount(), tools);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(explorer_window, EnterInACellWritesTheValueOnceThePumpRuns)
{
    // The property editor is opened straight on Text, without the explorer.
    post(msg::OpenPropertyEditor, text);
    auto* properties = topLevel<PropertyWindow>();
    ASSERT_NE(properties, nullptr);
    QTableWidget* asc = properties->findChild<QTableWidget*>("sgAscProperties");
    ASSERT_NE(asc, nullptr);
    ASSERT_EQ(asc->item(0, 0)->text(), "Value");  // row 0
    EXPECT_FALSE(asc->item(0, 0)->flags() & Qt::ItemIsEditable);
    typeInto(asc, 0, "new");
    // Enter alone does not change the model; the value is written only when the pump delivers the
    // resulting message.
    EXPECT_EQ(text->Value, "old");
    pump.processPending();
    EXPECT_EQ(text->Value, "new");
    EXPECT_EQ(asc->item(0, 1)->text(), "new");

    // The first page's grid holds the element's own properties; its row 1 writes the name.
    QTableWidget* own = properties->findChild<QTableWidget*>("sgElementProperties");
    properties->PageControl->setCurrentIndex(0);
    typeInto(own, 1, qt::toQString("Textík"_cz));
    pump.processPending();
    EXPECT_EQ(text->GetName(), std::string("Textík"_cz));

    // Characters outside code page 1250 are refused.
    properties->PageControl->setCurrentIndex(1);
    // U+4E2D cannot be written into code page 1250, so the value stays "new" and exactly one
    // refusal note is recorded.
    typeInto(asc, 0, QString::fromUtf8("\u4e2d"));
    pump.processPending();
    EXPECT_EQ(text->Value, "new");
    const std::string refusal("Hodnotu nelze uložit: text obsahuje znaky mimo kódovou stránku 1250"_cz);
    EXPECT_EQ(notes.messages(), std::vector<std::string> {refusal});
    // The old value is shown again, and Enter outside the cell editor applies it as it is, without a refusal.
    EXPECT_EQ(asc->item(0, 1)->text(), "new");
    notes.clear();
    // Enter on the grid itself, not in a cell editor, re-applies the shown value; no note follows
    // and the value is unchanged.
    QTest::keyClick(asc, Qt::Key_Return);
    pump.processPending();
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_EQ(text->Value, "new");
    // A refusal does not block later edits: a valid text is written as usual.
    typeInto(asc, 0, "newer");
    pump.processPending();
    EXPECT_EQ(text->Value, "newer");
    shoot(properties, "property_window");
}

TEST_F(explorer_window, ImagesLoadByIndexAndAMissingFileGivesANullIcon)
{
    // A plain grey 16 x 16 image with one red pixel, saved into the temporary program folder.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    image.setPixel(3, 3, qRgb(255, 0, 0));
    const auto file = dir.path() / "one.png";
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    TStringListElement* images = world->SystemRegister()->Images();
    // Image list entries are looked up by index: entry 0 names the saved file, entry 1 names a
    // file that does not exist.
    images->SetNextValue("one.png");
    images->SetNextValue("missing.png");
    post(msg::OpenExplorer, root.get());
    auto* explorer = topLevel<ExplorerWindow>();
    ASSERT_NE(explorer, nullptr);
    // One icon per entry, in list order; the missing file gives a null icon instead of an error.
    ASSERT_EQ(explorer->icons().size(), 2u);
    EXPECT_FALSE(explorer->icons()[0].isNull());
    EXPECT_TRUE(explorer->icons()[1].isNull());
}

TEST_F(explorer_window, ModalShowingReturnsWhenTheWindowCloses)
{
    // The explorer tool is added to the main tool and made modal before it is given its input and
    // executed.
    TExplorer* modal = new TExplorer();
    tool->AddTool(modal);
    modal->Modal = true;
    modal->SetInput(root.get());
    bool closed = false;
    // A zero timer only fires once an event loop runs, so it fires inside the loop that Execute
    // starts and closes the window from there.
    QTimer::singleShot(0, [&] {
        if (auto* w = topLevel<ExplorerWindow>()) {
            w->close();
            closed = true;
        }
    });
    modal->Execute();  // returns once the window is gone
    // closed proves the timer ran and found the window before Execute returned.
    EXPECT_TRUE(closed);
    settle();
}

} // namespace
} // namespace lhp::test
