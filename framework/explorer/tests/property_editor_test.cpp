// The property editor headless: filling the three grids, applying edited rows, nested editors and closing.
#include <gtest/gtest.h>

#include "explorer_fixtures.h"
#include "framework/Explorer.h"
#include "framework/PropertyEditor.h"
#include "framework/U_props.h"
#include "platform/cz.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// Fixture on ExplorerWorld that adds a TTestSubject named "Subj" under root with Ratio 2.5 and
// Label "old". It also holds the editor under test and the memory view that edit() reads from the
// editor's form.
struct property_editor : ExplorerWorld {
    TTestSubject* subject = nullptr;
    std::unique_ptr<TObjectPropertyEditor> editor;
    MemoryPropertyView* view = nullptr;

    void SetUp() override
    {
        ExplorerWorld::SetUp();
        subject = named<TTestSubject>(root.get(), "Subj");
        subject->Ratio = 2.5;
        subject->Label = "old";
    }
    void TearDown() override
    {
        // The editor is reset before the world's teardown, so it is destroyed while the objects it
        // edits still exist.
        editor.reset();
        ExplorerWorld::TearDown();
    }
    void edit(TElement* input)
    {
        // Each call replaces any earlier editor. The view is taken only when ExistingForm()
        // reports a form and is null otherwise, which is why tests assert on it before use.
        editor = std::make_unique<TObjectPropertyEditor>();
        editor->SetInput(input);
        editor->Execute();
        view = editor->ExistingForm() ? dynamic_cast<MemoryPropertyView*>(editor->GetForm()->ExistingView())
                                      : nullptr;
    }
    std::vector<std::string> names(int grid) const
    {
        std::vector<std::string> out;
        // Column 0 holds the property names; value() reads column 1 of the same row.
        for (int32_t r = 0; r < view->rowCount(grid); ++r) out.push_back(view->cell(grid, 0, r));
        return out;
    }
    int32_t rowOf(int grid, const std::string& name) const
    {
        for (int32_t r = 0; r < view->rowCount(grid); ++r)
            if (view->cell(grid, 0, r) == name) return r;
        // -1 means no row has that name. value() passes the result straight to cell(), so callers
        // ask only for names that exist.
        return -1;
    }
    std::string value(int grid, const std::string& name) const { return view->cell(grid, 1, rowOf(grid, name)); }
    // The user types into the value cell of a row and presses Enter; the request travels through the pump.
    void enterValue(int grid, const std::string& name, const std::string& text, bool lossy = false)
    {
        const int32_t row = rowOf(grid, name);
        // A failing ASSERT inside this void helper returns only from the helper; the calling test
        // goes on to its next line.
        ASSERT_GE(row, 0) << name;
        // lossy goes to the view's type(); the refused-texts test pairs it with the code page 1250
        // message.
        view->type(grid, row, text, lossy);
        view->enter(grid, row);
        // Without this pass the subject still holds its old value when the caller checks it.
        pump.processPending();
    }
};

TEST_F(property_editor, RowsAreSplitIntoFrameworkOwnAndMethodProperties)
{
    edit(subject);
    ASSERT_NE(view, nullptr);
    // The form is shown exactly once for one Execute().
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(view->caption(), "Vlastnosti");
    EXPECT_EQ(view->label, "Subj : TTestSubject");
    EXPECT_EQ(view->firstTabCaption, "TOwnerEntity");
    EXPECT_TRUE(view->firstTabEnabled);
    // The Element grid holds 13 framework rows starting with ID. Asc holds the subject's own
    // properties in the order checked below, and Methods holds OnEvent, read as "0;0".
    EXPECT_EQ(view->rowCount(propgrid::Element), 13);
    EXPECT_EQ(view->cell(propgrid::Element, 0, 0), "ID");
    EXPECT_EQ(value(propgrid::Element, "Name"), "Subj");
    EXPECT_EQ(names(propgrid::Asc), (std::vector<std::string> {"Ratio", "Kind", "Link", "Broken", "Label"}));
    EXPECT_EQ(names(propgrid::Methods), std::vector<std::string> {"OnEvent"});
    EXPECT_EQ(value(propgrid::Asc, "Kind"), "skPlain");
    EXPECT_EQ(value(propgrid::Methods, "OnEvent"), "0;0");
    EXPECT_TRUE(editor->Refill());

    // A refill overwrites the rows in place: the grids keep their size.
    subject->Label = "new";
    editor->FillGrids();
    EXPECT_EQ(view->rowCount(propgrid::Element), 13);
    EXPECT_EQ(view->rowCount(propgrid::Asc), 5);
    EXPECT_EQ(view->rowCount(propgrid::Methods), 1);
    EXPECT_EQ(value(propgrid::Asc, "Label"), "new");
}

// Each element type must name the expected class on the first tab, and the Element grid's row
// count must equal that class's propCount(). For example, TStringEntity shows TOwnerEntity and
// TEnvelopeEntity shows TEntity.
TEST_F(property_editor, FirstTabNamesTheNearestFrameworkClass)
{
    const struct {
        TElement* element;
        const char* caption;
    } table[] = {{new TOwnerEntity(), "TOwnerEntity"},   {new TStringEntity(), "TOwnerEntity"},
                 {new TNameEntity(), "TNameEntity"},     {new TEnvelopeEntity(), "TEntity"},
                 {new TOwnerElement(), "TOwnerElement"}, {new TNameElement(), "TNameElement"},
                 {new TElement(), "TElement"}};
    for (const auto& row : table) {
        // Each raw new is handed to a unique_ptr, so the element is freed at the end of its own
        // iteration.
        std::unique_ptr<TElement> element(row.element);
        edit(element.get());
        EXPECT_EQ(view->firstTabCaption, row.caption);
        EXPECT_EQ(view->rowCount(propgrid::Element),
                  E_Class::FindElementClass(row.caption)->propCount());
        // The editor goes first, so no editor outlives the element it shows when the unique_ptr
        // frees it at the end of the body.
        editor.reset();
    }
}

TEST_F(property_editor, AComponentHasNoFirstTab)
{
    TComponent component;
    component.Name = "Comp";
    editor = std::make_unique<TObjectPropertyEditor>();
    // A plain TComponent is opened through EditObject rather than SetInput and Execute. It gets no
    // first tab, and its Name lands in the Asc grid.
    editor->EditObject(&component);
    view = dynamic_cast<MemoryPropertyView*>(editor->GetForm()->ExistingView());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->firstTabEnabled);
    EXPECT_EQ(view->label, "Comp : TComponent");
    EXPECT_EQ(names(propgrid::Asc), std::vector<std::string> {"Name"});
    EXPECT_EQ(names(propgrid::Element), std::vector<std::string> {""});  // the grid's single empty row
    // The Form property reads back as the form's handle written in decimal.
    EXPECT_EQ(editor->GetPropertyValue("Form"), std::to_string(editor->GetForm()->Handle()));
    EXPECT_EQ(editor->GetForm()->Name, "FProp");
}

TEST_F(property_editor, ClassTypedValuesReadNilANameOrTheClass)
{
    TExplorerForm form;
    TPlainThing thing;
    const struct {
        TPersistent* object;
        std::string text;
    } table[] = {{nullptr, "nil"}, {a, "A"}, {&form, "ExplorerForm"}, {&thing, "TPlainThing"}};
    edit(subject);
    for (const auto& row : table) {
        subject->Link = row.object;
        editor->FillGrids();
        EXPECT_EQ(value(propgrid::Asc, "Link"), row.text);
    }
    // Broken is never assigned here and reads nil.
    EXPECT_EQ(value(propgrid::Asc, "Broken"), "nil");
}

TEST_F(property_editor, EditedRowsAreWrittenBackThroughTheTextAccess)
{
    edit(subject);
    // Row 0 applies like any other. ID is read first in the refill: the walks behind WholeSize and WholeCount,
    // read later, stamp it again.
    enterValue(propgrid::Element, "ID", "77");
    EXPECT_EQ(view->cell(propgrid::Element, 1, 0), "77");
    ASSERT_EQ(rowOf(propgrid::Asc, "Ratio"), 0);
    // The comma is accepted as the decimal separator: "1,5" becomes 1.5.
    enterValue(propgrid::Asc, "Ratio", "1,5");
    EXPECT_DOUBLE_EQ(subject->Ratio, 1.5);
    enterValue(propgrid::Asc, "Kind", "skFancy");
    EXPECT_EQ(subject->Kind, SubjectKind::skFancy);
    // Text built with the _cz literal must come back byte for byte in Label.
    enterValue(propgrid::Asc, "Label", std::string("Čára"_cz));
    EXPECT_EQ(subject->Label, std::string("Čára"_cz));
    // None of the four writes posts a note.
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(property_editor, RefusedTextsLeaveTheValueAndShowItAgain)
{
    // Each row is refused with exactly one note. Both the property and its shown cell keep the
    // value read before the attempt.
    const struct {
        int grid;
        const char* name;
        const char* text;
        bool lossy;
        std::string message;
    } table[] = {
        {propgrid::Asc, "Kind", "Nope", false, "Error filling property Kind by string Nope"},
        {propgrid::Methods, "OnEvent", "1;2", false, "Error filling property OnEvent by string 1;2"},
        {propgrid::Asc, "Label", "text?", true,
         std::string("Hodnotu nelze uložit: text obsahuje znaky mimo kódovou stránku 1250"_cz)},
    };
    edit(subject);
    for (const auto& row : table) {
        // Notes are cleared per row, so each check sees only that row's message.
        notes.clear();
        const std::string before = U_props::GetPropValueByName(subject, row.name);
        enterValue(row.grid, row.name, row.text, row.lossy);
        EXPECT_EQ(notes.messages(), std::vector<std::string> {row.message});
        EXPECT_EQ(U_props::GetPropValueByName(subject, row.name), before);
        EXPECT_EQ(value(row.grid, row.name), before);
    }
}

TEST_F(property_editor, OnlyAnApplyRequestWithFlagOneIsRead)
{
    edit(subject);
    const int32_t row = rowOf(propgrid::Asc, "Label");
    view->type(propgrid::Asc, row, "typed");
    editor->GetForm()->CellSelected(propgrid::Asc, 1, row);
    // code, flag, Y, X, button, shift, sender, receiver
    auto* other = new TNebixMouseEvent(msg::ApplyPropertyRow, 2, row, 1, 3, {TShiftFlag::ssCtrl}, editor.get(),
                                       editor.get());
    EXPECT_EQ(other->Y, row);
    EXPECT_EQ(other->X, 1);
    EXPECT_EQ(other->Button, 3);
    EXPECT_EQ(other->Flag, 2);
    // ssCtrl sets bit 2 of Shift, i.e. the value 4.
    EXPECT_EQ(other->Shift, 1u << 2);
    other->Post();
    pump.processPending();
    // The flag-2 request is ignored even though the cell holds typed text.
    EXPECT_EQ(subject->Label, "old");
    (new TNebixMouseEvent(msg::ApplyPropertyRow, 1, row, 1, 0, {}, editor.get(), editor.get()))->Post();
    pump.processPending();
    EXPECT_EQ(subject->Label, "typed");
}

TEST_F(property_editor, AClassTypedRowOpensANestedEditorThatFreesItselfOnce)
{
    mainTool->Tools();
    pump.processPending();
    // The count is taken after Tools() and a pump pass, so the later comparison sees only what the
    // nested editor would add.
    const int32_t tools = mainTool->ToolCount();
    edit(subject);
    // The nested editor must raise this count, and its closing must bring it back.
    const std::size_t live = liveObjectCount();
    // nil: a refill only.
    enterValue(propgrid::Asc, "Link", "");
    EXPECT_EQ(liveObjectCount(), live);
    EXPECT_EQ(value(propgrid::Asc, "Link"), "nil");

    subject->Link = a;
    editor->FillGrids();
    // Enter without typing on a row that holds an object opens a nested editor instead of writing.
    view->enter(propgrid::Asc, rowOf(propgrid::Asc, "Link"));
    pump.processPending();
    EXPECT_EQ(mainTool->ToolCount(), tools);  // belongs to no technology
    EXPECT_GT(liveObjectCount(), live);
    EXPECT_EQ(subject->Link.get(), a);  // nothing written

    // The nested editor's window: the last property view made, showing A.
    TObjectPropertyEditor* nested = nullptr;
    // Up to 10000 handles after the editor's are scanned for the first TObjectPropertyEditor. This
    // finds the nested editor only if it got a larger handle than the outer one.
    for (ObjectHandle h = editor->Handle() + 1; !nested && h < editor->Handle() + 10000; ++h)
        nested = as<TObjectPropertyEditor>(objectFromHandle(h));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->EditedObject(), a);
    // The weak reference lets the test observe when the nested editor is freed.
    const WeakRef<TObjectPropertyEditor> weak(nested);
    auto* nestedView = dynamic_cast<MemoryPropertyView*>(nested->GetForm()->ExistingView());
    ASSERT_NE(nestedView, nullptr);
    EXPECT_EQ(nestedView->label, "A : TOwnerEntity");
    nestedView->userClose();
    EXPECT_TRUE(weak.get());  // freed by its own tool-closed message
    // The free happens only once the pump delivers the pending message.
    pump.processPending();
    EXPECT_FALSE(weak.get());
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(property_editor, AFailingClassGetterEndsTheFill)
{
    edit(subject);
    // FailBroken makes the Broken getter fail. Ratio comes before Broken in the Asc grid and is
    // refilled; Label comes after it and is not.
    subject->FailBroken = true;
    subject->Label = "changed";
    subject->Ratio = 9;
    editor->FillGrids();
    EXPECT_EQ(notes.messages(), std::vector<std::string> {"Error filling property form (Broken)"});
    EXPECT_EQ(value(propgrid::Asc, "Ratio"), "9");
    EXPECT_EQ(value(propgrid::Asc, "Label"), "old");  // after the failing row: untouched
    EXPECT_TRUE(editor->Refill());
}

TEST_F(property_editor, AnEditorWhoseObjectIsGoneDoesNothing)
{
    edit(subject);
    const int32_t row = rowOf(propgrid::Asc, "Label");
    // After the subject is freed, neither the apply request nor a refill touches the grid, and no
    // note is posted.
    root->FreeElement(subject);
    view->type(propgrid::Asc, row, "x");
    view->enter(propgrid::Asc, row);
    pump.processPending();
    editor->FillGrids();
    EXPECT_EQ(view->cell(propgrid::Asc, 1, row), "x");
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(property_editor, ButtonsAndClosingGoToTheMainTool)
{
    pump.processPending();
    mainTool->Tools();
    const int32_t tools = mainTool->ToolCount();
    const std::size_t live = liveObjectCount();
    (new TNebixMessage(msg::OpenPropertyEditor, nullptr, nullptr, subject))->Post();
    pump.processPending();
    // Opening through the posted message adds one tool, found at index tools.
    ASSERT_EQ(mainTool->ToolCount(), tools + 1);
    auto* opened = as<TObjectPropertyEditor>(mainTool->ToolAt(tools));
    ASSERT_NE(opened, nullptr);
    TFProp* form = opened->GetForm();
    // Earlier posted messages are drained, so only the three button messages are counted next.
    drainPosted();
    for (int32_t code : {msg::ExplorerShow, msg::OpenExplorer, msg::OpenOwnersExplorer}) form->ButtonPressed(code);
    const auto posted = drainPosted();
    ASSERT_EQ(posted.size(), 3u);
    // posted[1] being OpenExplorer shows the messages keep their press order.
    EXPECT_EQ(posted[1].code, msg::OpenExplorer);
    for (const auto& p : posted) {
        // Each button posts to receiver 0 and carries the subject's handle as data.
        EXPECT_EQ(p.receiver, 0u);
        EXPECT_EQ(p.data, subject->Handle());
    }

    const WeakRef<TObjectPropertyEditor> weak(opened);
    // Closing the view removes the tool and frees the editor once the pump runs.
    dynamic_cast<MemoryPropertyView*>(form->ExistingView())->userClose();
    pump.processPending();
    EXPECT_FALSE(weak.get());
    EXPECT_EQ(mainTool->ToolCount(), tools);
    EXPECT_EQ(liveObjectCount(), live);
}

TEST_F(property_editor, ColumnOneFillsTheGrid)
{
    edit(subject);
    editor->GetForm()->FitColumn();
    // FitColumn gives column 1 the remaining width, expected as 300 - 151 - 1 = 148.
    EXPECT_EQ(view->columnWidth(propgrid::Asc, 1), 300 - 151 - 1);
    editor->GetForm()->SetColumnWidth(0, 100);
    EXPECT_EQ(view->columnWidth(propgrid::Asc, 0), 100);
}

} // namespace
} // namespace lhp::test
