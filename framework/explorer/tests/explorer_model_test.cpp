// The model explorer headless: the form's logic against the in-memory window.
#include <gtest/gtest.h>

#include "explorer_fixtures.h"
#include "framework/Explorer.h"
#include "framework/Models.h"
#include "framework/TypeElements.h"
#include "framework/U_string.h"
#include "platform/cz.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// Adds the explorer under test, its form and the in-memory window to the shared world.
struct explorer_model : ExplorerWorld {
    std::unique_ptr<TExplorer> explorer;
    TExplorerForm* form = nullptr;
    MemoryExplorerView* view = nullptr;

    // Each call replaces the explorer. It returns the newest root node, or 0 when there is no
    // window or no root.
    ExplorerNodeId open(TElement* input, bool owners = false, bool hideList = false)
    {
        explorer = std::make_unique<TExplorer>();
        explorer->ShowOwners = owners;
        explorer->DontShowList = hideList;
        explorer->SetInput(input);
        explorer->Execute();
        form = explorer->ExistingForm();
        view = form ? dynamic_cast<MemoryExplorerView*>(form->ExistingView()) : nullptr;
        return view && !view->roots.empty() ? view->roots.back() : 0;
    }
    // Searches only the direct children of the parent and returns 0 when no child has that text.
    ExplorerNodeId child(ExplorerNodeId parent, const std::string& text) const
    {
        for (ExplorerNodeId id : view->children(parent))
            if (view->nodes.at(id).text == text) return id;
        return 0;
    }
    std::vector<std::string> rowCaptions() const
    {
        std::vector<std::string> out;
        for (const auto& row : view->rows) out.push_back(row.caption);
        return out;
    }
};

// Root first shows only one placeholder child. Expanding it reads the model. Collapsing it drops
// the children, so the next expansion also shows the element added in between.
TEST_F(explorer_model, NodesExpandLazilyAndReadTheModelAfreshAfterCollapse)
{
    const ExplorerNodeId top = open(root.get());
    ASSERT_NE(top, 0u);
    EXPECT_EQ(view->shows, 1);
    EXPECT_FALSE(view->shownModal);
    EXPECT_EQ(view->selected, top);
    EXPECT_EQ(view->childTexts(0), std::vector<std::string> {"Root"});
    EXPECT_EQ(view->childTexts(top), std::vector<std::string> {"A"});  // the placeholder only
    EXPECT_TRUE(view->childTexts(child(top, "A")).empty());             // not prepared until Root expands

    form->NodeExpanding(top);
    // The envelope has no name, so its node shows its class name.
    const std::vector<std::string> all {"A", "Empty", "H1", "H2", "H3", "TEnvelopeEntity"};
    EXPECT_EQ(view->childTexts(top), all);
    // The whole expansion counts as one tree batch.
    EXPECT_EQ(view->treeBatches, 1);
    EXPECT_EQ(view->childTexts(child(top, "A")), std::vector<std::string> {"a1"});
    EXPECT_TRUE(view->childTexts(child(top, "Empty")).empty());  // an empty entity has no expand mark
    EXPECT_EQ(view->childTexts(child(top, "H2")), std::vector<std::string> {"E"});

    form->NodeCollapsed(top);
    EXPECT_EQ(view->childTexts(top), std::vector<std::string> {"A"});
    named<TOwnerElement>(root.get(), "New");
    form->NodeExpanding(top);
    auto withNew = all;
    withNew.push_back("New");
    EXPECT_EQ(view->childTexts(top), withNew);
    EXPECT_EQ(form->NodeChildren(top).size(), withNew.size());

    // Each Execute adds another root.
    explorer->Execute();
    // The second Execute adds a second root instead of replacing the first.
    EXPECT_EQ(view->childTexts(0), (std::vector<std::string> {"Root", "Root"}));
}

TEST_F(explorer_model, OwnersModeShowsOwnersAndAnEnvelopesElement)
{
    // In owners mode the children of E's node are the owners of E, not its elements.
    const ExplorerNodeId top = open(e, true);
    EXPECT_EQ(view->childTexts(top), std::vector<std::string> {"H1"});
    form->NodeExpanding(top);
    EXPECT_EQ(view->childTexts(top), (std::vector<std::string> {"H1", "H2", "H3"}));
    EXPECT_EQ(view->childTexts(child(top, "H3")), std::vector<std::string> {"Root"});
    // The list: one row per owner with its element count and owner count.
    ASSERT_EQ(view->rows.size(), 3u);
    EXPECT_EQ(rowCaptions(), (std::vector<std::string> {"H1", "H2", "H3"}));
    // H1 holds one element (E) and has one owner (Root), so it shows "1" and "1".
    EXPECT_EQ(view->rows[0].subItems, (std::vector<std::string> {"1", "1"}));
    EXPECT_EQ(view->rows[0].image, 2);

    const ExplorerNodeId envNode = open(env, true);
    EXPECT_EQ(view->childTexts(envNode), std::vector<std::string> {"Root"});
    form->NodeExpanding(envNode);
    EXPECT_EQ(view->childTexts(envNode), std::vector<std::string> {"Root"});
    EXPECT_EQ(rowCaptions(), std::vector<std::string> {"Root"});
    // Root holds six elements (A, Empty, H1, H2, H3 and the envelope) and has no owner, so it
    // shows "6" and "0".
    EXPECT_EQ(view->rows[0].subItems, (std::vector<std::string> {"6", "0"}));

    // An envelope as an owner row: Owners is 1 while it has content.
    const ExplorerNodeId insideNode = open(inside, true);
    ASSERT_NE(insideNode, 0u);
    ASSERT_EQ(view->rows.size(), 1u);
    // The envelope, as Inside's owner row, holds one element and has Root as its one owner.
    EXPECT_EQ(view->rows[0].subItems, (std::vector<std::string> {"1", "1"}));
}

TEST_F(explorer_model, StatusTellsNameClassAndRegistration)
{
    const ExplorerNodeId top = open(root.get());
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "A"));
    // A's class TOwnerEntity has a model in the register, so the status shows R+. TTestSubject has
    // no model, so S shows R-.
    EXPECT_EQ(view->status, "A (TOwnerEntity) R+");
    auto* subject = named<TTestSubject>(root.get(), "S");
    // S appears only after Root collapses and expands again.
    form->NodeCollapsed(top);
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "S"));
    EXPECT_EQ(view->status, "S (TTestSubject) R-");
    EXPECT_EQ(form->NodeObject(form->SelectedNode()), subject);
}

TEST_F(explorer_model, ColumnsComeFromTheSubClassModelAndAreRebuiltOnlyWhenItChanges)
{
    const ExplorerNodeId top = open(root.get());
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "A"));
    // The columns are Name plus one column per property model of A's sub-class, captioned with the
    // model aliases. HiddenLines keeps the property names.
    ASSERT_EQ(view->columns.size(), 3u);
    EXPECT_EQ(view->columns[0].caption, "Name");
    EXPECT_TRUE(view->columns[0].fitContents);
    EXPECT_EQ(view->columns[1].caption, std::string("Počet"_cz));
    EXPECT_EQ(view->columns[2].caption, std::string("Jméno"_cz));
    EXPECT_EQ(form->HiddenLines, (std::vector<std::string> {"Count", "Name"}));
    EXPECT_EQ(rowCaptions(), (std::vector<std::string> {"a1", "a2", "a3"}));
    // a1 holds x and y, so its Count is "2" and its Name is "a1". a2 holds nothing, so its Count
    // is "0".
    EXPECT_EQ(view->rows[0].subItems, (std::vector<std::string> {"2", "a1"}));
    EXPECT_EQ(view->rows[1].subItems, (std::vector<std::string> {"0", "a2"}));
    EXPECT_EQ(view->rows[0].image, 2);

    // The same sub-class: the columns stay as they are, the rows are refilled (not appended).
    view->columns = {{"marker", false}};
    form->NodeSelected(child(top, "A"));
    EXPECT_EQ(view->columns.size(), 1u);
    EXPECT_EQ(view->rows.size(), 3u);

    // Another sub-class (TOwnerElement, no model): only "Name".
    auto* strings = named<TStringEntity>(root.get(), "Strings");
    named<TOwnerElement>(strings, "s1");
    form->NodeCollapsed(top);
    form->NodeExpanding(top);
    const ExplorerNodeId stringsNode = child(top, "Strings");
    EXPECT_EQ(view->nodes.at(stringsNode).image, 5);
    form->NodeSelected(stringsNode);
    ASSERT_EQ(view->columns.size(), 1u);
    EXPECT_EQ(view->columns[0].caption, "Name");
    EXPECT_TRUE(form->HiddenLines.empty());
    ASSERT_EQ(view->rows.size(), 1u);
    // Strings' sub-class TOwnerElement has no model, so its rows have no image and no sub-items.
    EXPECT_EQ(view->rows[0].image, -1);  // no model, no image
    EXPECT_TRUE(view->rows[0].subItems.empty());
}

TEST_F(explorer_model, ImagesComeFromTheModelsAndTheRegister)
{
    // Each image path from the register reaches the window after ExpandDataPath.
    world->SystemRegister()->Images()->SetNextValue("img\\one.bmp");
    const ExplorerNodeId top = open(root.get());
    EXPECT_EQ(view->images, std::vector<std::string> {U_string::ExpandDataPath("img\\one.bmp")});
    EXPECT_EQ(view->nodes.at(top).image, 2);
    EXPECT_EQ(view->nodes.at(top).selectedImage, 3);
    form->NodeExpanding(top);
    EXPECT_EQ(view->nodes.at(child(top, "H1")).image, 2);
    // The node id is taken before H1 expands, and the test uses it after the expansion.
    const ExplorerNodeId eNode = view->children(child(top, "H1"))[0];
    form->NodeExpanding(child(top, "H1"));
    EXPECT_EQ(view->nodes.at(eNode).image, -1);  // TOwnerElement has no model
}

// While the list is hidden, selecting a node still updates the status but adds no rows. Showing
// the list fills the rows for the current selection.
TEST_F(explorer_model, AHiddenListIsFilledOnlyWhenShown)
{
    const ExplorerNodeId top = open(root.get(), false, true);
    EXPECT_TRUE(form->ListHidden());
    EXPECT_FALSE(view->listVisible);
    EXPECT_TRUE(view->rows.empty());
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "A"));
    EXPECT_TRUE(view->rows.empty());
    EXPECT_EQ(view->status, "A (TOwnerEntity) R+");

    form->ToggleList();
    EXPECT_TRUE(view->listVisible);
    EXPECT_EQ(rowCaptions(), (std::vector<std::string> {"a1", "a2", "a3"}));
    // Setting the list to the state it already has leaves the rows as they are.
    form->SetListHidden(false);  // unchanged: nothing happens
    EXPECT_EQ(view->rows.size(), 3u);
    form->ToggleList();
    EXPECT_FALSE(view->listVisible);

    form->SetViewMode(ListViewMode::Report);
    EXPECT_EQ(view->viewMode, ListViewMode::Report);
}

TEST_F(explorer_model, PopupPostsItsCodeToTheMainToolAboutTheTreeOrListObject)
{
    const ExplorerNodeId top = open(root.get());
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "A"));
    drainPosted();
    // Maps each popup command to the code it posts. Each command is posted twice: with false it is
    // about the tree node (A), with true about list row 1 (a2). The receiver is 0 and the sender
    // is the explorer.
    const struct {
        ExplorerCommand command;
        int32_t code;
    } table[] = {{ExplorerCommand::Show, 33},         {ExplorerCommand::Properties, 63},
                 {ExplorerCommand::ExploreFromHere, 39}, {ExplorerCommand::ExploreOwners, 40},
                 {ExplorerCommand::Qel, 87},          {ExplorerCommand::Load, 27},
                 {ExplorerCommand::Save, 26}};
    view->currentRow = 1;  // a2
    for (const auto& row : table) {
        form->PopupCommand(row.command, false);
        form->PopupCommand(row.command, true);
        const auto posted = drainPosted();
        ASSERT_EQ(posted.size(), 2u) << row.code;
        for (const auto& p : posted) {
            EXPECT_EQ(p.code, row.code);
            EXPECT_EQ(p.receiver, 0u);
            EXPECT_EQ(p.sender, explorer->Handle());
        }
        EXPECT_EQ(posted[0].data, a->Handle());
        EXPECT_EQ(posted[1].data, a->GetElement(1)->Handle());
    }
    // With no current list row, a list command posts nothing.
    view->currentRow = -1;
    form->PopupCommand(ExplorerCommand::Properties, true);
    EXPECT_TRUE(drainPosted().empty());
}

TEST_F(explorer_model, ClosingTheWindowLetsTheMainToolFreeTheTool)
{
    pump.processPending();
    const int32_t tools = mainTool->ToolCount();
    // Made on first use, and kept: the main tool's tool list and the model tree's item lists.
    mainTool->Tools();
    world->SystemRegister()->ClassModels()->FindModelFor(&TOwnerEntity::staticClassInfo());
    const std::size_t live = liveObjectCount();

    (new TNebixMessage(msg::OpenExplorer, nullptr, nullptr, root.get()))->Post();
    pump.processPending();
    ASSERT_EQ(mainTool->ToolCount(), tools + 1);
    auto* opened = as<TExplorer>(mainTool->ToolAt(tools));
    ASSERT_NE(opened, nullptr);
    const WeakRef<TExplorer> weak(opened);
    auto* window = dynamic_cast<MemoryExplorerView*>(opened->GetForm()->ExistingView());
    ASSERT_NE(window, nullptr);
    // Closing the window by hand only posts a CloseRequest to the tool. The tool is still alive
    // afterwards.
    window->userClose();
    const auto posted = drainPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, msg::CloseRequest);
    EXPECT_EQ(posted[0].receiver, weak.handle());
    // The request once more, dispatched this time: the tool tells the main tool, which frees it.
    (new TNebixMessage(msg::CloseRequest, opened, opened, nullptr))->Post();
    pump.processPending();
    EXPECT_FALSE(weak.get());
    EXPECT_EQ(mainTool->ToolCount(), tools);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(explorer_model, ADestroyedToolDeletesItsWindowAndPostsNothing)
{
    open(root.get());
    drainPosted();
    explorer.reset();
    // Destroying the explorer deletes its window and posts no message.
    EXPECT_TRUE(drainPosted().empty());
}

TEST_F(explorer_model, ANodeWhoseObjectIsGoneIsRemovedWhenUsed)
{
    const ExplorerNodeId top = open(root.get());
    form->NodeExpanding(top);
    const ExplorerNodeId aNode = child(top, "A");
    form->NodeExpanding(aNode);
    const ExplorerNodeId a1Node = child(aNode, "a1");
    form->NodeSelected(aNode);
    ASSERT_FALSE(view->rows.empty());
    root->FreeElement(a);

    // Using A's node after A was freed removes the node and every node below it, clears the list
    // rows and the status, and leaves nothing selected.
    form->NodeSelected(aNode);
    EXPECT_EQ(child(top, "A"), 0u);
    EXPECT_FALSE(form->HasNode(aNode));
    EXPECT_FALSE(form->HasNode(a1Node));  // the nodes below it go too
    EXPECT_EQ(view->nodes.count(a1Node), 0u);
    EXPECT_TRUE(view->rows.empty());
    EXPECT_EQ(view->status, "");
    EXPECT_EQ(form->SelectedNode(), 0u);

    // Expanding a node whose object went; the popup on a node whose object went.
    const ExplorerNodeId emptyNode = child(top, "Empty");
    root->FreeElement(empty);
    // Expanding a node whose object was freed also removes that node.
    form->NodeExpanding(emptyNode);
    EXPECT_EQ(child(top, "Empty"), 0u);
    const ExplorerNodeId h1 = child(top, "H1");
    form->NodeSelected(h1);
    root->FreeElement(root->FindElementByName("H1"));
    drainPosted();
    // A popup command about a freed node posts nothing and removes the node.
    form->PopupCommand(ExplorerCommand::Properties, false);
    EXPECT_TRUE(drainPosted().empty());
    EXPECT_EQ(child(top, "H1"), 0u);
    // A list row whose object went posts nothing.
    form->NodeSelected(top);
    view->currentRow = 0;
    // Frees the element behind list row 0. The list command that follows posts nothing.
    root->FreeElement(root->GetElement(0));
    form->PopupCommand(ExplorerCommand::Properties, true);
    EXPECT_TRUE(drainPosted().empty());
}

TEST_F(explorer_model, WatchButtonWithoutAWatchWindowReportsOnce)
{
    open(root.get());
    drainPosted();
    // Without watch windows, the watch button posts one ProtocolText message and leaves Watch
    // null.
    form->ToggleWatch();
    const auto posted = drainPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, msg::ProtocolText);
    EXPECT_EQ(posted[0].text, std::string("Okno sledování výrazů zatím není k dispozici"_cz));
    EXPECT_EQ(form->Watch(), nullptr);
}

TEST_F(explorer_model, WatchWindowFollowsTheSelectionAndIsFreedOnClose)
{
    windows.watches = true;
    const ExplorerNodeId top = open(root.get());
    form->ToggleWatch();
    ASSERT_NE(form->Watch(), nullptr);
    form->NodeExpanding(top);
    form->NodeSelected(child(top, "A"));
    form->NodeSelected(child(top, "Empty"));
    // Turning the watch on sets the selected Root as active. Each selection after that sets the
    // new element and then updates the watches.
    EXPECT_EQ(windows.watchLog,
              (std::vector<std::string> {"active Root", "active A", "update", "active Empty", "update"}));
    form->ToggleWatch();
    EXPECT_EQ(windows.watchLog.back(), "freed");
    form->ToggleWatch();
    windows.watchLog.clear();
    // Closing the explorer window frees the watch window again and leaves the form without a view.
    view->userClose();
    EXPECT_EQ(windows.watchLog, std::vector<std::string> {"freed"});
    EXPECT_EQ(form->ExistingView(), nullptr);
}

TEST_F(explorer_model, ModalAndGeometryGoToTheWindow)
{
    explorer = std::make_unique<TExplorer>();
    explorer->Modal = true;
    explorer->SetInput(root.get());
    explorer->SetLeft(12);
    explorer->SetCaption("Model");
    explorer->Execute();
    view = dynamic_cast<MemoryExplorerView*>(explorer->GetForm()->ExistingView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shownModal);
    // Geometry part 0 carries the Left value, 12, that was set before Execute.
    EXPECT_EQ(view->geometry(0), 12);
    EXPECT_EQ(explorer->GetPropertyValue("Caption"), "Model");
    // The Form property reads as the form's handle written in decimal.
    EXPECT_EQ(explorer->GetPropertyValue("Form"), std::to_string(explorer->GetForm()->Handle()));
    EXPECT_EQ(explorer->GetForm()->Name, "ExplorerForm");
}

} // namespace
} // namespace lhp::test
