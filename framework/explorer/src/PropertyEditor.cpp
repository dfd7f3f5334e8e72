/*
 * Shows and edits the properties of one framework object in a property window with three grids.
 * TObjectPropertyEditor keeps a TInstanceProperties cursor over the edited object and makes its
 * TFProp form on first use; the form in turn asks the window factory for a PropertyView on first
 * use. EditObject points the cursor at the object, labels the window and calls FillGrids, which
 * puts each property into the Element, Methods or Asc grid. The window reports cell selection and
 * activation to TFProp, which posts an ApplyPropertyRow event to the editor. ReceiveMessage routes
 * that event to apply, which writes the edited text back, or opens a nested editor on an object
 * value, and then refills the grids.
 */
#include "framework/PropertyEditor.h"

#include <array>

#include "framework/InstanceProperties.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The framework's element classes, nearest first.
const std::array<const ClassInfo*, 6>& frameworkBases()
{
    // Built once, on the first call. nearestBase returns the first entry the object inherits from,
    // so this order decides the answer for an object that matches several entries.
    static const std::array<const ClassInfo*, 6> bases {
        &TOwnerEntity::staticClassInfo(),  &TNameEntity::staticClassInfo(),  &TEntity::staticClassInfo(),
        &TOwnerElement::staticClassInfo(), &TNameElement::staticClassInfo(), &TElement::staticClassInfo()};
    return bases;
}

// Returns null for an object that inherits from none of the six classes, such as a plain
// TPersistent.
const ClassInfo* nearestBase(const TPersistent& object)
{
    for (const ClassInfo* base : frameworkBases())
        if (object.InheritsFrom(base)) return base;
    return nullptr;
}

// The text of a class-typed value. The getter is called directly: an exception there is the fill's error.
std::string objectText(TPersistent& instance, const PropInfo& info)
{
    // A property without a getter shows as "nil" instead of being read.
    if (!info.canRead()) return "nil";
    PropValue value;
    // Any exception from the getter leaves this function and is caught by the try block in
    // FillGrids.
    info.read(info, instance, value);
    TPersistent* object = value.object;
    if (!object) return "nil";
    // A component shows its Name and an element shows GetName(). Any other object shows its class
    // name.
    if (const auto* component = as<TComponent>(object)) return component->Name;
    if (auto* element = as<TElement>(object)) return element->GetName();
    return std::string(object->ClassName());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TFProp::TFProp() { Name = "FProp"; }

// view_ is cleared before deleteWindow, so FitColumn and SetColumnWidth find no view if the window
// calls back while it is being deleted.
TFProp::~TFProp()
{
    if (PropertyView* view = view_) {
        view_ = nullptr;
        view->deleteWindow();
    }
}

PropertyView* TFProp::View()
{
    // The window is created on the first call. If the factory returns null, each later call asks
    // the factory again.
    if (!view_) view_ = windowFactory().createPropertyView(*this);
    return view_;
}

// Reading the caption goes through View(), so it can create the window. With no window it gives an
// empty string; GetGeometry gives 0 in the same case.
std::string TFProp::GetCaption()
{
    PropertyView* view = View();
    return view ? view->caption() : std::string();
}

void TFProp::SetCaption(const std::string& text)
{
    if (PropertyView* view = View()) view->setCaption(text);
}

int32_t TFProp::GetGeometry(int part)
{
    PropertyView* view = View();
    return view ? view->geometry(part) : 0;
}

void TFProp::SetGeometry(int part, int32_t value)
{
    if (PropertyView* view = View()) view->setGeometry(part, value);
}

void TFProp::CellSelected(int grid, int32_t column, int32_t row)
{
    // A selection in column 0, the name column, is ignored. SelectedRow therefore keeps the last
    // row chosen through its value column. Grids outside 0 to 2 are not tracked.
    if (grid < 0 || grid > 2 || column == 0) return;
    selectedRow_[grid] = row;
}

void TFProp::CellActivated(int grid, int32_t column, int32_t row)
{
    TObjectPropertyEditor* tool = GetTool();
    if (!tool || grid < 0 || grid > 2) return;
    // Activation in any column posts the event, but only a value-column activation updates the
    // remembered row. apply reads the row from SelectedRow, not from the event.
    if (column != 0) selectedRow_[grid] = row;
    (new TNebixMouseEvent(msg::ApplyPropertyRow, 1, row, column, 0, {}, tool, tool))->Post();
}

void TFProp::FitColumn()
{
    // Uses only a window that already exists; it never creates one.
    if (!view_) return;
    const int grid = view_->activeGrid();
    // Column 1 takes the width that column 0 leaves, less one. For example, a client width of 300
    // with a 100-wide name column gives column 1 a width of 199.
    view_->setColumnWidth(grid, 1, view_->clientWidth(grid) - view_->columnWidth(grid, 0) - 1);
}

void TFProp::SetColumnWidth(int column, int32_t width)
{
    // Each grid has only columns 0 and 1. A request for any other column, or with no window, does
    // nothing.
    if (view_ && (column == 0 || column == 1)) view_->setColumnWidth(view_->activeGrid(), column, width);
}

void TFProp::ButtonPressed(int32_t code)
{
    TObjectPropertyEditor* tool = GetTool();
    // The edited object goes as the message data only if it is a TElement; otherwise the data is
    // null.
    if (!tool) return;
    (new TNebixMessage(code, tool, nullptr, as<TElement>(tool->EditedObject())))->Post();
}

void TFProp::WindowClosing()
{
    TObjectPropertyEditor* tool = GetTool();
    if (!tool) return;
    // An editor with owners tells them that it closed. An editor without owners, such as a nested
    // one, posts ToolClosed to itself, and HandleToolClosed picks that up.
    if (tool->OwnersCount() > 0)
        tool->PostToOwners(msg::ToolClosed, nullptr);
    else
        (new TNebixMessage(msg::ToolClosed, tool, tool, nullptr))->Post();
}

// ---------------------------------------------------------------------------------------------------------------
TObjectPropertyEditor::TObjectPropertyEditor() : properties_(std::make_unique<TInstanceProperties>()) {}

TObjectPropertyEditor::~TObjectPropertyEditor() = default;

TFProp* TObjectPropertyEditor::GetForm()
{
    if (!form_) {
        form_ = std::make_unique<TFProp>();
        // The form gets its tool before View() creates the window, so the window's callbacks can
        // reach the editor through GetTool from the start.
        form_->SetTool(this);
        form_->View();
    }
    return form_.get();
}

TPersistent* TObjectPropertyEditor::EditedObject() const { return properties_->GetInstance(); }

std::string_view TObjectPropertyEditor::BaseClassName(const TPersistent& object)
{
    const ClassInfo* base = nearestBase(object);
    // Gives an empty name when the object inherits from none of the framework classes.
    return base ? base->name() : std::string_view();
}

void TObjectPropertyEditor::Execute()
{
    TElement* input = GetInput();
    // Without an input nothing runs, not even the base Execute.
    if (!input) return;
    TTool::Execute();
    EditObject(input);
}

void TObjectPropertyEditor::EditObject(TPersistent* object)
{
    if (!object) return;
    properties_->SetInstance(object);
    // refill_ stays false until FillGrids finishes, even if FillGrids ends early with an error.
    refill_ = false;
    PropertyView* view = GetForm()->View();
    if (!view) return;
    // Moves the cursor to NAME to build the label, for example "Root : TOwnerEntity". FillGrids
    // later moves the cursor on.
    properties_->SetPropName("NAME");
    view->setLabel(properties_->GetPropString() + " : " + std::string(object->ClassName()));
    // An element's first tab is named after its nearest framework base class. Any other object
    // gets a fixed tab text, with false as the second argument.
    if (object->Is<TElement>())
        view->setFirstTab(std::string(BaseClassName(*object)), true);
    else
        view->setFirstTab("El.vlastnosti", false);
    FillGrids();
    view->showWindow();
}

void TObjectPropertyEditor::FillGrids()
{
    TPersistent* instance = properties_->GetInstance();
    // Uses ExistingView so that filling never creates a window. With no window or no instance,
    // nothing is filled.
    PropertyView* view = form_ ? form_->ExistingView() : nullptr;
    if (!instance || !view) return;
    const ClassInfo* base = instance->Is<TElement>() ? nearestBase(*instance) : nullptr;
    // Properties whose index is below the base class's property count go to the Element grid. For
    // example, with a count of 5, indices 0 to 4 go there; later method properties go to Methods
    // and the rest go to Asc. A non-element object has a count of 0.
    const int32_t ownCount = base ? base->propCount() : 0;
    // Each grid's next free row, indexed by the propgrid grid number.
    int32_t next[3] = {0, 0, 0};
    // Declared outside the try block so that the error message can name the property being filled
    // when it failed.
    std::string name;
    try {
        for (int32_t index = 0; index < properties_->PropCount(); ++index) {
            properties_->SetPropIndex(index);
            TProperty* property = properties_->ActualProperty();
            const PropInfo* info = property ? property->GetPropInfo() : nullptr;
            if (!info) continue;
            name = info->name;
            // For class-typed properties, objectText reads the value directly instead of using the
            // cursor's string.
            const std::string text = info->kind == TTypeKind::tkClass ? objectText(*instance, *info)
                                                                      : properties_->GetPropString();
            const int grid = index < ownCount                       ? propgrid::Element
                             : info->kind == TTypeKind::tkMethod ? propgrid::Methods
                                                                 : propgrid::Asc;
            const int32_t row = next[grid]++;
            // The grid grows one row at a time, whenever the next row does not fit. Nothing here
            // lowers a grid's row count.
            if (row >= view->rowCount(grid)) view->setRowCount(grid, row + 1);
            view->setCell(grid, 0, row, name);
            view->setCell(grid, 1, row, text);
        }
    } catch (...) {
        // An exception stops the fill at that property. Rows already written stay, and the message
        // names the last property reached.
        notifier().showMessage(MessageKind::Error, "Error filling property form (" + name + ")");
    }
    refill_ = true;
}

void TObjectPropertyEditor::apply(const TNebixMouseEvent& request)
{
    TPersistent* instance = properties_->GetInstance();
    PropertyView* view = form_ ? form_->ExistingView() : nullptr;
    // Only events with Flag 1 are applied.
    if (!instance || !view || request.Flag != 1) return;
    const int grid = view->activeGrid();
    // The event's Y is used only as a range check. The row actually applied is the form's
    // remembered selection, checked again on the next lines.
    if (request.Y < 0 || request.Y >= view->rowCount(grid)) return;
    const int32_t row = form_->SelectedRow(grid);
    if (row < 0 || row >= view->rowCount(grid)) return;
    const std::string name = view->cell(grid, 0, row);
    // The property is found by the name shown in column 0, so the index comes from the instance
    // and not from the row position.
    const int index = U_props::IndexOfProp(instance, name);
    if (name.empty() || index < 0) return;
    properties_->SetPropIndex(index);
    TProperty* property = properties_->ActualProperty();
    const PropInfo* info = property ? property->GetPropInfo() : nullptr;
    if (!info) return;
    if (info->kind == TTypeKind::tkClass) {
        // An object value opens a new editor and returns without a refill. A null object value
        // falls through to FillGrids.
        if (TPersistent* object = U_props::GetObjectProp(instance, info)) {
            // The nested editor has no owners, so closing its window posts ToolClosed to itself,
            // and HandleToolClosed then marks it to free itself.
            auto* nested = new TObjectPropertyEditor();
            nested->EditObject(object);
            return;
        }
    } else {
        bool lossy = false;
        const std::string text = view->cell(grid, 1, row, &lossy);
        // When the cell text cannot be taken without loss, the property is left unchanged and an
        // error is shown.
        if (lossy)
            notifier().showMessage(MessageKind::Error,
                                   "Hodnotu nelze uložit: text obsahuje znaky mimo kódovou stránku 1250"_cz);
        else
            properties_->SetPropString(text);
    }
    // The refill shows each value as the property now reports it after its setter ran.
    FillGrids();
}

void TObjectPropertyEditor::HandleToolClosed(TNebixMessage& message, bool& handled)
{
    // A nested editor's own close: it frees itself once its reaction is over (ReceiveMessage).
    if (message.Sender.get() == this && OwnersCount() == 0) {
        // Only marks the editor here. ReceiveMessage still runs after this handler and deletes the
        // editor as its very last step.
        freeSelf_ = true;
        handled = true;
    }
}

void TObjectPropertyEditor::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    handled = false;
    // The base class handles the message first. ApplyPropertyRow is taken only if the base left it
    // unhandled.
    TTool::ReceiveMessage(message, handled);
    if (!handled && message.Message == msg::ApplyPropertyRow) {
        if (const auto* request = as<TNebixMouseEvent>(&message)) apply(*request);
        // Marked as handled even when the message is not a mouse event, so it is never passed on.
        handled = true;
    }
    // Nothing after this line touches a member.
    if (freeSelf_) destroy(this);  // the world's dispatch touches no receiver afterwards
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TFProp, p)
{
    // Every TFProp property is marked stored(false) and goes through the window.
    p.prop("Caption", &TFProp::GetCaption, &TFProp::SetCaption).stored(false);
    p.prop("Left", &TFProp::GetLeft, &TFProp::SetLeft).stored(false);
    p.prop("Top", &TFProp::GetTop, &TFProp::SetTop).stored(false);
    p.prop("Width", &TFProp::GetWidth, &TFProp::SetWidth).stored(false);
    p.prop("Height", &TFProp::GetHeight, &TFProp::SetHeight).stored(false);
}

NBX_PROPERTIES(TObjectPropertyEditor, p)
{
    // Form is read-only. Reading it creates the form and its window.
    p.readOnly("Form", &TObjectPropertyEditor::GetForm).stored(false);
    p.prop("Left", &TObjectPropertyEditor::GetLeft, &TObjectPropertyEditor::SetLeft).stored(false);
    p.prop("Top", &TObjectPropertyEditor::GetTop, &TObjectPropertyEditor::SetTop).stored(false);
    p.prop("Width", &TObjectPropertyEditor::GetWidth, &TObjectPropertyEditor::SetWidth).stored(false);
    p.prop("Height", &TObjectPropertyEditor::GetHeight, &TObjectPropertyEditor::SetHeight).stored(false);
    p.prop("Caption", &TObjectPropertyEditor::GetCaption, &TObjectPropertyEditor::SetCaption).stored(false);
}

} // namespace lhp
