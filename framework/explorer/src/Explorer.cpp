/*
 * TExplorerForm keeps its own tree of nodes, each holding a reference to an element that reads as
 * null once the element is gone, and mirrors that tree into an ExplorerView made on demand by the
 * window factory. Nodes are filled lazily: prepare gives a node one placeholder child,
 * NodeExpanding adds the rest, and NodeCollapsed cuts it back to a fresh placeholder. Whenever a
 * node's element turns out to be gone, dropGone removes the node and clears the selection, list
 * and status. Selecting a node fills the list with its elements, or with its owners in owners
 * mode, and popup commands post a message carrying the chosen element. TExplorer makes the form on
 * first use and roots a new node at its input on each Execute.
 */
#include "framework/Explorer.h"

#include "framework/E_Class.h"
#include "framework/Models.h"
#include "framework/PropertyEditor.h"
#include "framework/TypeElements.h"
#include "framework/U_string.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"

namespace lhp {

using namespace lhp::literals;

int32_t explorerCommandCode(ExplorerCommand command)
{
    switch (command) {
    case ExplorerCommand::Show: return msg::ExplorerShow;
    case ExplorerCommand::Properties: return msg::OpenPropertyEditor;
    case ExplorerCommand::ExploreFromHere: return msg::OpenExplorer;
    case ExplorerCommand::ExploreOwners: return msg::OpenOwnersExplorer;
    case ExplorerCommand::Qel: return msg::OpenScriptDialog;
    case ExplorerCommand::Load: return msg::ExplorerLoad;
    case ExplorerCommand::Save: return msg::ExplorerSave;
    }
    // Reached only for a value outside the listed enumerators, which is treated as Show.
    return msg::ExplorerShow;
}

namespace {

// The owners-mode placeholder and children: an envelope's element stands in for its owners.
TElement* firstOwnerSide(TElement* object)
{
    // An envelope's placeholder is its element; any other element uses its first owner, and one
    // without owners gets no child node.
    if (auto* envelope = as<TEnvelopeEntity>(object)) return envelope->Element.get();
    return object->OwnersCount() > 0 ? object->GetOwner(0) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TExplorerForm::TExplorerForm() { Name = "ExplorerForm"; }

TExplorerForm::~TExplorerForm()
{
    // The watch window is closed first, and the view pointer is cleared before the window is
    // deleted, so the form never holds a pointer to the deleted window.
    watch_.reset();
    if (ExplorerView* view = view_) {
        view_ = nullptr;
        view->deleteWindow();
    }
}

// Made once per form; the factory may return null, and every caller then treats the form as
// windowless. Each new view gets the image files, as an empty list when there is no world or no
// IMAGES list.
ExplorerView* TExplorerForm::View()
{
    if (view_) return view_;
    view_ = windowFactory().createExplorerView(*this);
    if (!view_) return nullptr;
    std::vector<std::string> files;
    if (WCSWorld) {
        // Looked for, not made: showing a window adds nothing to the register.
        if (auto* images = as<TStringListElement>(WCSWorld->SystemRegister()->FindElementByName("IMAGES")))
            for (int32_t i = 0; i < images->Count(); ++i)
                files.push_back(U_string::ExpandDataPath(images->GetValue(i)));
    }
    view_->setImages(files);
    return view_;
}

// The caption and geometry accessors make the view if needed and fall back to an empty string or 0
// when the factory gives none.
std::string TExplorerForm::GetCaption()
{
    ExplorerView* view = View();
    return view ? view->caption() : std::string();
}

void TExplorerForm::SetCaption(const std::string& text)
{
    if (ExplorerView* view = View()) view->setCaption(text);
}

int32_t TExplorerForm::GetGeometry(int part)
{
    ExplorerView* view = View();
    return view ? view->geometry(part) : 0;
}

void TExplorerForm::SetGeometry(int part, int32_t value)
{
    if (ExplorerView* view = View()) view->setGeometry(part, value);
}

void TExplorerForm::ShowWindow(bool modal)
{
    if (ExplorerView* view = View()) view->showWindow(modal);
}

// Caches one class and its model, since node images and list rows ask for the same class many
// times in a row; a cached result of no model (handle 0) is returned without a new lookup.
TRegisterClassModel* TExplorerForm::modelFor(const ClassInfo* cls)
{
    // A model freed since it was cached is looked up again.
    if (cls == lastClass_ && (lastModel_.handle() == 0 || lastModel_.get())) return lastModel_.get();
    lastClass_ = cls;
    lastModel_ = nullptr;
    if (WCSWorld && cls) {
        if (TRegisterClassModels* models = WCSWorld->SystemRegister()->ClassModels())
            lastModel_ = as<TRegisterClassModel>(models->FindModelFor(cls));
    }
    return lastModel_.get();
}

int32_t TExplorerForm::imageOf(TElement* element)
{
    TRegisterClassModel* model = modelFor(&element->classInfo());
    return model ? model->ImageIndex : -1;
}

ExplorerNodeId TExplorerForm::addNode(ExplorerNodeId parent, TElement* element)
{
    // Ids start at 1 because 0 stands for the top level as a parent. A node reaches the view only
    // if the view exists; AddRoot makes it first, so later nodes reach it too.
    const ExplorerNodeId id = ++nextNode_;
    Node node;
    node.object = element;
    node.parent = parent;
    nodes_.emplace(id, std::move(node));
    if (parent) nodes_[parent].children.push_back(id);
    if (view_) view_->addNode(parent, id, element->GetName());
    return id;
}

// Gives a node its images and at most one child, the placeholder, so the node can be expanded
// before its real children are added; an unknown node or a gone element is left as it is.
void TExplorerForm::prepare(ExplorerNodeId id)
{
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    TElement* object = it->second.object.get();
    if (!object) return;
    if (TRegisterClassModel* model = modelFor(&object->classInfo()); model && view_)
        view_->setNodeImages(id, model->ImageIndex, model->ImageSelectedIndex);
    TElement* placeholder = nullptr;
    if (OwnersMode) {
        placeholder = firstOwnerSide(object);
    } else if (auto* entity = as<TEntity>(object); entity && !entity->IsEmpty()) {
        placeholder = entity->GetElement(0);
    }
    if (placeholder) addNode(id, placeholder);
}

ExplorerNodeId TExplorerForm::AddRoot(TElement* element)
{
    if (!element) return 0;
    // Made before the node is added so the view receives the root and its placeholder; a null
    // element adds nothing and returns 0.
    View();
    const ExplorerNodeId id = addNode(0, element);
    prepare(id);
    return id;
}

TElement* TExplorerForm::NodeObject(ExplorerNodeId node) const
{
    auto it = nodes_.find(node);
    return it == nodes_.end() ? nullptr : it->second.object.get();
}

std::vector<ExplorerNodeId> TExplorerForm::NodeChildren(ExplorerNodeId node) const
{
    auto it = nodes_.find(node);
    return it == nodes_.end() ? std::vector<ExplorerNodeId>() : it->second.children;
}

TElement* TExplorerForm::RowObject(int32_t row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)].get()
                                                                      : nullptr;
}

void TExplorerForm::forgetNode(ExplorerNodeId id)
{
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    // Moved out before the erase destroys the entry; each subtree is then forgotten recursively,
    // without telling the view, since removeNode tells it once for the top node.
    const std::vector<ExplorerNodeId> children = std::move(it->second.children);
    nodes_.erase(it);
    if (selected_ == id) selected_ = 0;
    for (ExplorerNodeId child : children) forgetNode(child);
}

void TExplorerForm::removeNode(ExplorerNodeId id)
{
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    if (const ExplorerNodeId parent = it->second.parent) {
        // Unlinked from its parent first so the parent's list never names an erased id.
        auto& siblings = nodes_[parent].children;
        std::erase(siblings, id);
    }
    forgetNode(id);
    if (view_) view_->removeNode(id);
}

// Used whenever a node's element has gone: the node and its subtree go, and the list and status
// text are cleared along with the selection.
void TExplorerForm::dropGone(ExplorerNodeId id)
{
    removeNode(id);
    selected_ = 0;
    rows_.clear();
    if (view_) {
        view_->clearList();
        view_->setStatusText({});
    }
}

void TExplorerForm::NodeExpanding(ExplorerNodeId id)
{
    auto it = nodes_.find(id);
    // A node is not filled twice; only NodeCollapsed clears the expanded flag.
    if (it == nodes_.end() || it->second.expanded) return;
    TElement* object = it->second.object.get();
    if (!object) {
        dropGone(id);
        return;
    }
    it->second.expanded = true;
    if (view_) view_->beginTreeUpdate();
    // The placeholder is the object's first child as it was when the node was prepared; it may have gone since.
    const std::vector<ExplorerNodeId> present = it->second.children;
    // The loop walks a copy because removeNode edits this children vector. Example: an entity of
    // three elements whose node holds element 0 as placeholder ends with three children, the code
    // below adding elements 1 and 2.
    for (ExplorerNodeId child : present) {
        if (NodeObject(child))
            prepare(child);
        else
            removeNode(child);
    }
    if (OwnersMode) {
        // An envelope's only owner side is its element, already the placeholder, so nothing is
        // added; any other element adds owners from index 1, owner 0 being the placeholder.
        if (!as<TEnvelopeEntity>(object))
            for (int32_t i = 1; i < object->OwnersCount(); ++i)
                if (TEntity* owner = object->GetOwner(i)) prepare(addNode(id, owner));
    } else if (auto* entity = as<TEntity>(object); entity && !entity->IsEmpty()) {
        for (int32_t i = 1; i < entity->Count(); ++i)
            if (TElement* element = entity->GetElement(i)) prepare(addNode(id, element));
    }
    if (view_) view_->endTreeUpdate();
}

void TExplorerForm::NodeCollapsed(ExplorerNodeId id)
{
    auto it = nodes_.find(id);
    if (it == nodes_.end()) return;
    it->second.expanded = false;
    // Copied because removeNode edits the vector. The whole subtree goes, then prepare adds a
    // fresh placeholder so the node can be expanded again and picks up current children.
    const std::vector<ExplorerNodeId> children = it->second.children;
    for (ExplorerNodeId child : children) removeNode(child);
    if (!NodeObject(id)) {
        dropGone(id);
        return;
    }
    prepare(id);
}

void TExplorerForm::NodeSelected(ExplorerNodeId id)
{
    if (!nodes_.count(id)) return;
    TElement* object = NodeObject(id);
    if (!object) {
        dropGone(id);
        return;
    }
    selected_ = id;
    if (watch_) {
        watch_->setActiveElement(object);
        watch_->updateWatches();
    }
    if (!view_) return;
    // The status reads as the name, the class name in parentheses, then R+ when the element class
    // registry finds that class name and R- when it does not.
    const std::string className(object->ClassName());
    view_->setStatusText(object->GetName() + " (" + className + ")" +
                         (E_Class::FindElementClass(className) ? " R+" : " R-"));
    // A hidden list is not filled; SetListHidden fills it when the list is shown again.
    if (!listHidden_) fillList(object);
}

// rows_ stays index-aligned with the view's rows, so RowObject can turn the view's current row
// into its element.
void TExplorerForm::addRow(TElement* element, std::vector<std::string> subItems)
{
    rows_.emplace_back(element);
    view_->addListRow(element->GetName(), imageOf(element), subItems);
}

void TExplorerForm::fillList(TElement* object)
{
    view_->beginListUpdate();
    view_->clearList();
    rows_.clear();
    if (OwnersMode) {
        // Each owner row shows its element count (0 for a non-entity) and its owners count, where
        // an envelope counts 1 when its element is present, else 0. Example: an entity with 4
        // elements and 2 owners gives sub-items 4 and 2.
        auto ownerRow = [&](TElement* row) {
            const auto* entity = as<TEntity>(row);
            const int32_t count = entity ? entity->Count() : 0;
            const auto* envelope = as<TEnvelopeEntity>(row);
            const int32_t owners = envelope ? (envelope->Element.get() ? 1 : 0) : row->OwnersCount();
            addRow(row, {std::to_string(count), std::to_string(owners)});
        };
        if (auto* envelope = as<TEnvelopeEntity>(object)) {
            if (TElement* content = envelope->Element.get()) ownerRow(content);
        } else {
            for (int32_t i = 0; i < object->OwnersCount(); ++i)
                if (TEntity* owner = object->GetOwner(i)) ownerRow(owner);
        }
    } else {
        // The columns come from the model of the class named by SubClass in the object's model.
        // They are rebuilt unless that class is the same non-null one as last time, so a null
        // class always resets the list to the Name column alone.
        TRegisterClassModel* model = modelFor(&object->classInfo());
        const ClassInfo* sub = model && !model->SubClass.empty() ? E_Class::FindElementClass(model->SubClass) : nullptr;
        if (!(sub && sub == subClass_)) {
            subClass_ = sub;
            subModel_ = nullptr;
            if (sub && WCSWorld)
                if (TRegisterClassModels* models = WCSWorld->SystemRegister()->ClassModels())
                    subModel_ = as<TRegisterClassModel>(models->FindModelFor(sub));
            // HiddenLines holds the property names in column order, so each row's sub-items line
            // up with the headers after Name; a registered property model shows its Alias as
            // header but is read by name.
            HiddenLines.clear();
            std::vector<ListColumn> columns {{"Name", true}};
            if (TRegisterClassModel* subModel = subModel_.get()) {
                TOwnerEntity* properties = subModel->PropertyModels();
                for (int32_t i = 0; properties && i < properties->Count(); ++i) {
                    TElement* property = properties->GetElement(i);
                    if (!property) continue;
                    const auto* registered = as<TRegisterPropertyModel>(property);
                    columns.push_back({registered ? registered->Alias : property->GetName(), false});
                    HiddenLines.push_back(property->GetName());
                }
            }
            view_->setListColumns(columns);
        }
        // Null elements are skipped, so list rows need not match entity indexes; rows_ keeps the
        // mapping.
        if (auto* entity = as<TEntity>(object); entity && !entity->IsEmpty()) {
            for (int32_t i = 0; i < entity->Count(); ++i) {
                TElement* element = entity->GetElement(i);
                if (!element) continue;
                std::vector<std::string> values;
                values.reserve(HiddenLines.size());
                for (const std::string& line : HiddenLines) values.push_back(element->GetPropertyValue(line));
                addRow(element, std::move(values));
            }
        }
    }
    view_->endListUpdate();
}

void TExplorerForm::SetListHidden(bool hidden)
{
    // Setting the same state again does nothing. Showing the list refills it from the selected
    // node, or drops that node when its element has gone.
    if (hidden == listHidden_) return;
    listHidden_ = hidden;
    ExplorerView* view = View();
    if (!view) return;
    view->setListVisible(!hidden);
    if (hidden) return;
    view->clearList();
    rows_.clear();
    if (!selected_) return;
    if (TElement* object = NodeObject(selected_))
        fillList(object);
    else
        dropGone(selected_);
}

void TExplorerForm::SetViewMode(ListViewMode mode)
{
    // Does not make the view.
    if (view_) view_->setListViewMode(mode);
}

void TExplorerForm::PopupCommand(ExplorerCommand command, bool fromList)
{
    // From the list the object is the element of the view's current row (none outside the rows);
    // from the tree it is the selected node's element, whose node is dropped if it has gone. With
    // neither, nothing is posted.
    TElement* object = nullptr;
    if (fromList) {
        object = view_ ? RowObject(view_->currentListRow()) : nullptr;
    } else if (selected_) {
        object = NodeObject(selected_);
        if (!object) {
            dropGone(selected_);
            return;
        }
    }
    if (!object) return;
    (new TNebixMessage(explorerCommandCode(command), GetTool(), nullptr, object))->Post();
}

void TExplorerForm::ToggleWatch()
{
    // Toggles: an open watch window is closed. When the factory gives no watch window, a protocol
    // text is posted to the tool instead.
    if (watch_) {
        watch_.reset();
        return;
    }
    watch_ = windowFactory().createWatchWindow();
    if (!watch_) {
        if (TExplorer* tool = GetTool())
            tool->PostTextMessage(msg::ProtocolText, std::string("Okno sledování výrazů zatím není k dispozici"_cz));
        return;
    }
    if (TElement* object = NodeObject(selected_)) watch_->setActiveElement(object);
}

void TExplorerForm::WindowClosing()
{
    // The tool gets a posted CloseRequest; the watch window is closed at once.
    if (TExplorer* tool = GetTool()) (new TNebixMessage(msg::CloseRequest, tool, tool, nullptr))->Post();
    watch_.reset();
}

// ---------------------------------------------------------------------------------------------------------------
TExplorer::~TExplorer() = default;

TExplorerForm* TExplorer::GetForm()
{
    // The view is made together with the form so the window exists before Execute configures it.
    if (!form_) {
        form_ = std::make_unique<TExplorerForm>();
        form_->SetTool(this);
        form_->View();
    }
    return form_.get();
}

void TExplorer::Execute()
{
    // Without input nothing happens, not even the base Execute.
    TElement* input = GetInput();
    if (!input) return;
    TTool::Execute();
    TExplorerForm* form = GetForm();
    // The mode is set before AddRoot because prepare picks the placeholder by it, and the list
    // state before NodeSelected so a hidden list is not filled. Each run adds another root beside
    // any earlier ones.
    form->OwnersMode = ShowOwners;
    form->SetListHidden(DontShowList);
    const ExplorerNodeId root = form->AddRoot(input);
    // The view marks the root as selected and the form is told separately, which sets the status
    // text and fills the list.
    if (ExplorerView* view = form->ExistingView()) view->selectNode(root);
    form->NodeSelected(root);
    form->ShowWindow(Modal);
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TComponent, p) { p.field("Name", &TComponent::Name); }

NBX_PROPERTIES(TExplorerForm, p)
{
    // These properties are read from and written to the view, making it on first access, and are
    // not stored.
    p.prop("Caption", &TExplorerForm::GetCaption, &TExplorerForm::SetCaption).stored(false);
    p.prop("Left", &TExplorerForm::GetLeft, &TExplorerForm::SetLeft).stored(false);
    p.prop("Top", &TExplorerForm::GetTop, &TExplorerForm::SetTop).stored(false);
    p.prop("Width", &TExplorerForm::GetWidth, &TExplorerForm::SetWidth).stored(false);
    p.prop("Height", &TExplorerForm::GetHeight, &TExplorerForm::SetHeight).stored(false);
}

NBX_PROPERTIES(TExplorer, p)
{
    // Read-only and not stored; reading it makes the form and its view.
    p.readOnly("Form", &TExplorer::GetForm).stored(false);
    p.field("Modal", &TExplorer::Modal);
    p.field("ShowOwners", &TExplorer::ShowOwners);
    p.field("DontShowList", &TExplorer::DontShowList);
    p.prop("Left", &TExplorer::GetLeft, &TExplorer::SetLeft).stored(false);
    p.prop("Top", &TExplorer::GetTop, &TExplorer::SetTop).stored(false);
    p.prop("Width", &TExplorer::GetWidth, &TExplorer::SetWidth).stored(false);
    p.prop("Height", &TExplorer::GetHeight, &TExplorer::SetHeight).stored(false);
    p.prop("Caption", &TExplorer::GetCaption, &TExplorer::SetCaption).stored(false);
}

void registerExplorerClasses(TNebixClasses& registry)
{
    registry.AddClass(&TExplorer::staticClassInfo());
    registry.AddClass(&TObjectPropertyEditor::staticClassInfo());
}

} // namespace lhp
