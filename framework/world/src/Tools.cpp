/*
 * Implements tools, compositions of tools and a recursive walker over the element tree. A TTool
 * keeps a parameters container and a self model as child elements; it copies model property values
 * into itself in ApplyModel and back in StoreToModel, reports progress by posting messages, and
 * closes by posting ToolClosed to its owners. TTechnology owns a TTools list created on first use,
 * builds tools from child tool models, forwards close checks, zero-activity requests and model
 * stores to each tool, and frees a tool whose ToolClosed reaches it. TSeqTechnology chains tools
 * so that each output feeds the next input, TSelectTechnology runs one chosen tool, and TRecursor
 * walks entities depth first with guards against cycles and against elements destroyed mid-walk.
 */
#include "framework/Tools.h"

#include "framework/E_Class.h"
#include "framework/Models.h"
#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/pump.h"

namespace lhp {

namespace {
// Handles pending messages except user input, so posted progress messages are delivered while
// input keeps waiting.
void processPendingMessages() { messagePump().processPending(PendingFlags::ExcludeUserInput); }
} // namespace

// ---------------------------------------------------------------------------------------------------------------
TTool::~TTool()
{
    // Posting never throws into a destructor; pending messages are not processed here, so no handler runs
    // against a tool that is being destroyed.
    if (GetInProgress()) {
        try {
            postProgressEnd();
        } catch (...) {
        }
        // InProgress is cleared even when posting the end message failed.
        SetInProgress(false);
    }
}

void TTool::SetHighActivity(bool v)
{
    setState(TToolState::HighActivity, v);
    // Posted only when high activity is turned off while zero activity is requested; this pairs
    // with RequestZeroActivity, which answers false while high activity is set.
    if (!v && GetZeroActivity()) PostMessage(msg::HighActivityEnded, nullptr, nullptr);
}

TParameters* TTool::GetParameters()
{
    // parameters_ is a handle, not a pointer, so a container freed elsewhere reads as absent and a
    // new one is created and added as a child.
    if (auto* p = as<TParameters>(objectFromHandle(parameters_))) return p;
    auto* p = new TParameters();
    NextElement(p);
    parameters_ = p->Handle();
    return p;
}

void TTool::SetParameters(TParameters* parameters)
{
    auto* current = as<TParameters>(objectFromHandle(parameters_));
    if (current == parameters) return;  // the container held already stays
    // The handle is cleared before the old container is freed, and the new one becomes a child
    // before its handle is stored.
    parameters_ = 0;
    if (current) FreeElement(current);
    if (parameters) {
        NextElement(parameters);
        parameters_ = parameters->Handle();
    }
}

TElement* TTool::FindParameter(std::string_view name)
{
    // A look-up never creates the container: a tool without parameters stays without one.
    auto* parameters = as<TParameters>(objectFromHandle(parameters_));
    return parameters ? Elements::FindByAliasOrName(parameters, name) : nullptr;
}

void TTool::SetParameter(const std::string& name, TElement* element)
{
    // Unlike FindParameter, this creates the container when it is missing.
    Elements::SetAlias(GetParameters(), name, element);
}

void TTool::SetNextParameter(TElement* element)
{
    // Null elements are ignored; the element's own name serves as the alias.
    if (element) SetParameter(element->GetName(), element);
}

void TTool::AddParameter(TElement* element) { GetParameters()->NextElement(element); }
void TTool::FreeParameter(TElement* element) { GetParameters()->FreeElement(element); }

// An empty tool has no child elements, so the search is skipped.
TToolModel* TTool::GetSelfModel() const { return IsEmpty() ? nullptr : FindElementByClass<TToolModel>(); }

void TTool::SetSelfModel(TToolModel* model)
{
    TToolModel* current = GetSelfModel();
    if (current == model) return;  // the model held already stays
    // The old model is freed before the new one is added, so GetSelfModel's class search finds the
    // new one.
    if (current) FreeElement(current);
    if (model) NextElement(model);
}

void TTool::Execute() { hasRun_ = true; }
bool TTool::CanClose() { return true; }

// Zero activity is always set; the answer is true only when the tool is not in high activity.
bool TTool::RequestZeroActivity()
{
    SetZeroActivity(true);
    return !GetHighActivity();
}

void TTool::ReleaseZeroActivity() { SetZeroActivity(false); }

void TTool::ApplyModel()
{
    TToolModel* model = GetSelfModel();
    if (!model) {
        // A missing model is only reported, and nothing is applied.
        ReportConfiguration("Tool: " + GetName() + " class: " + std::string(ClassName()) + " Has no model!");
        return;
    }
    DynamicTool = model->DynamicTool;
    // Runs Apply on each TModelLink held by a property model or by the model itself, skipping
    // elements of other classes.
    auto applyLinks = [](TPropertyModel& holder) {
        if (holder.NoLinks()) return;
        TOwnerEntity* links = holder.Links();
        for (int i = 0; i < links->Count(); ++i)
            if (auto* link = as<TModelLink>(links->GetElement(i))) link->Apply();
    };
    if (!model->NoModelProperties()) {
        TModelProperties* properties = model->ModelProperties();
        for (int i = 0; i < properties->Count(); ++i) {
            auto* pm = as<TPropertyModel>(properties->GetElement(i));
            if (!pm) continue;
            // LinkOnly entries set no value but still have their links applied; the model's own
            // links run last, after every property.
            if (!pm->LinkOnly) SetPropertyValue(pm->GetName(), pm->Value);
            applyLinks(*pm);
        }
    }
    applyLinks(*model);
}

void TTool::CreateModelTools() {}
void TTool::FreeModelTools() {}

void TTool::StoreToModel()
{
    TToolModel* model = GetSelfModel();
    // The reverse of ApplyModel, by property name; LinkOnly entries are overwritten too.
    if (!model || model->NoModelProperties()) return;
    TModelProperties* properties = model->ModelProperties();
    for (int i = 0; i < properties->Count(); ++i)
        if (auto* pm = as<TPropertyModel>(properties->GetElement(i))) pm->Value = GetPropertyValue(pm->GetName());
}

void TTool::HandleMessage0(TNebixMessage&, bool&) {}

void TTool::HandleCloseRequest()
{
    // When CanClose refuses, nothing is posted and hasRun_ stays set.
    if (!CanClose()) return;
    hasRun_ = false;
    // A TTechnology owner frees the sender when this message reaches its HandleToolClosed.
    PostToOwners(msg::ToolClosed, nullptr);
}

void TTool::HandleToolClosed(TNebixMessage&, bool&) {}
void TTool::HandleFinished(TNebixMessage&, bool&) {}
std::string TTool::GetArgName(int) { return {}; }

// GetArgName returns empty here, so arguments are ignored unless an override names a property.
void TTool::SetArgument(int index, const std::string& text)
{
    const std::string name = GetArgName(index);
    if (!name.empty()) SetPropertyValue(name, text);
}

void TTool::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    // The base entity sees the message first; only what it leaves unhandled reaches the switch,
    // and CloseRequest never sets handled.
    handled = false;
    TOwnerEntity::ReceiveMessage(message, handled);
    if (handled) return;
    switch (message.Message) {
    case msg::ToolHook: HandleMessage0(message, handled); break;
    case msg::ToolClosed: HandleToolClosed(message, handled); break;
    case msg::CloseRequest: HandleCloseRequest(); break;
    case msg::Finished: HandleFinished(message, handled); break;
    default: break;
    }
}

void TTool::StartProgress(const std::string& name, int32_t min, int32_t max)
{
    // Progress starts only on the main thread with NoProgress off; otherwise InProgress stays
    // false, and ReportProgress, ReportProgressText and EndProgress do nothing.
    if (GetNoProgress() || !isMainThread()) return;
    auto* m = new TProgressMessage(msg::ProgressStart, this, nullptr, nullptr);
    m->ProcessName = name;
    m->MinProgress = min;
    m->MaxProgress = max;
    m->Post();
    SetInProgress(true);
    // Pending messages are handled at once, so ProgressStart is delivered before the caller's work
    // continues.
    processPendingMessages();
}

void TTool::ReportProgress(int32_t value)
{
    if (!GetInProgress()) return;
    auto* m = new TProgressMessage(msg::ProgressValue, this, nullptr, nullptr);
    m->Progress = value;
    m->Post();
}

void TTool::ReportProgressText(const std::string& text)
{
    if (GetInProgress()) PostTextMessage(msg::ProgressText, text, nullptr);
}

void TTool::postProgressEnd() { PostMessage(msg::ProgressEnd, nullptr, nullptr); }

void TTool::EndProgress()
{
    if (!GetInProgress()) return;
    postProgressEnd();
    SetInProgress(false);
    // Pumping here delivers ProgressEnd before control returns to the caller.
    processPendingMessages();
}

ProgressScope::ProgressScope(TTool& tool, const std::string& name, int32_t min, int32_t max) : tool_(&tool)
{
    tool.StartProgress(name, min, max);
}

// Ends progress only when tool_ still yields the tool, and swallows any exception, since it runs
// during destruction.
ProgressScope::~ProgressScope()
{
    if (TTool* tool = tool_.get()) {
        try {
            tool->EndProgress();
        } catch (...) {
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
TTools* TTechnology::existingTools() const { return as<TTools>(objectFromHandle(tools_)); }

TTools* TTechnology::Tools()
{
    // Created on first use and stored by handle, like the parameters container.
    if (TTools* t = existingTools()) return t;
    auto* t = new TTools();
    NextElement(t);
    tools_ = t->Handle();
    return t;
}

int32_t TTechnology::ToolCount()
{
    TTools* t = existingTools();
    return t ? t->Count() : 0;
}

// Creates the list when it is missing; an element that is not a TTool gives null.
TTool* TTechnology::ToolAt(int index) { return as<TTool>(Tools()->GetElement(index)); }

TTool* TTechnology::GetActiveTool()
{
    try {
        TTools* t = existingTools();
        // An index out of range or an empty list gives null, and so does any exception from the
        // look-up.
        if (!t || activeIndex_ < 0 || activeIndex_ > t->LastIndex() || t->Count() == 0) return nullptr;
        return as<TTool>(t->GetElement(activeIndex_));
    } catch (...) {
        return nullptr;
    }
}

void TTechnology::SetActiveTool(TTool* tool)
{
    int32_t index = -1;
    try {
        // A tool not in the list, or a failed look-up, gives -1, meaning no active tool.
        index = Tools()->IndexOf(tool);
    } catch (...) {
        index = -1;
    }
    SetActiveIndex(index);
}

// Example: with 3 tools, both 3 and -2 store -1.
void TTechnology::SetActiveIndex(int32_t index) { activeIndex_ = index < 0 || index >= ToolCount() ? -1 : index; }

TTool* TTechnology::AddTool(TTool* tool)
{
    if (tool) Tools()->NextElement(tool);
    return tool;
}

TElement* TTechnology::AddNewTool(std::string_view className, const std::string& name)
{
    return Tools()->AddNew(className, name);
}

TTool* TTechnology::InsertTool(int index, TTool* tool)
{
    Tools()->Insert(index, tool);
    return tool;
}

void TTechnology::SetToolToRemove(TTool* tool) { Tools()->ElementToRemove(tool); }
void TTechnology::FreeTool(TTool* tool) { Tools()->FreeElement(tool); }

TTool* TTechnology::NewToolByModel(TToolModel* model)
{
    // A model without a class name gives null without any report.
    if (!model || model->ElementClassName.empty()) return nullptr;
    const std::string& className = model->ElementClassName;
    const ClassInfo* cls = E_Class::FindElementClass(className);
    if (!cls) {
        ReportConfiguration("Unknown class: " + className);
        return nullptr;
    }
    // Unknown classes and classes not derived from TTool are reported and produce no tool.
    if (!cls->inheritsFrom(&TTool::staticClassInfo())) {
        ReportConfiguration("Class: " + className + " is not a Tool");
        return nullptr;
    }
    auto* tool = as<TTool>(cls->create());
    if (!tool) return nullptr;
    tool->SetName(model->GetName());
    AddTool(tool);
    // When the model names a property, that property of the technology receives the new tool's
    // handle as an integer.
    if (!model->AttachToPropertyName.empty())
        SetPropertyInt(model->AttachToPropertyName, static_cast<int32_t>(tool->Handle()));
    // The model is attached before ApplyModel, which reads it through GetSelfModel.
    tool->SetSelfModel(model);
    tool->ApplyModel();
    return tool;
}

bool TTechnology::CanClose()
{
    TTools* t = existingTools();
    if (!t || t->Count() == 0) return true;
    bool answer = true;
    // Stops at the first tool that refuses; elements that are not tools are skipped.
    for (int i = 0; i < t->Count() && answer; ++i)
        if (auto* tool = as<TTool>(t->GetElement(i))) answer = tool->CanClose();
    return answer;
}

bool TTechnology::RequestZeroActivity()
{
    bool answer = TTool::RequestZeroActivity();
    if (TTools* t = existingTools()) {
        for (int i = 0; i < t->Count(); ++i)
            if (auto* tool = as<TTool>(t->GetElement(i))) answer = tool->RequestZeroActivity() && answer;
    }
    return answer;
}

void TTechnology::ReleaseZeroActivity()
{
    TTool::ReleaseZeroActivity();
    if (TTools* t = existingTools()) {
        for (int i = 0; i < t->Count(); ++i)
            if (auto* tool = as<TTool>(t->GetElement(i))) tool->ReleaseZeroActivity();
    }
}

void TTechnology::ApplyModel()
{
    TTool::ApplyModel();
    // Dynamic technologies do not build their tools from the model here.
    if (!DynamicTool) CreateModelTools();
}

void TTechnology::CreateModelTools()
{
    TToolModel* model = GetSelfModel();
    if (!model || model->NoModelTools()) return;
    TOwnerEntity* tools = model->ModelTools();
    for (int i = 0; i < tools->Count(); ++i)
        if (auto* tm = as<TToolModel>(tools->GetElement(i))) NewToolByModel(tm);
}

void TTechnology::FreeModelTools()
{
    // Tool values are stored into their models before every tool is freed.
    StoreToModel();
    if (TTools* t = existingTools()) t->FreeAll();
}

void TTechnology::StoreToModel()
{
    TTool::StoreToModel();
    if (TTools* t = existingTools()) {
        for (int i = 0; i < t->Count(); ++i)
            if (auto* tool = as<TTool>(t->GetElement(i))) tool->StoreToModel();
    }
}

void TTechnology::HandleToolClosed(TNebixMessage& message, bool& handled)
{
    if (auto* tool = as<TTool>(message.Sender.get())) FreeTool(tool);
    // handled is set even when the sender is not a tool.
    handled = true;
}

// ---------------------------------------------------------------------------------------------------------------
void TSeqTechnology::Execute()
{
    // The count is taken once: tools removed during the run are skipped by the check below, and
    // tools added are not run.
    const int32_t n = ToolCount();
    if (n == 0) return;
    for (int32_t i = 0; i < n; ++i) {
        SetActiveIndex(i);
        TTool* tool = i < ToolCount() ? ToolAt(i) : nullptr;
        if (!tool) continue;
        // Each tool receives the technology's parameters container, created when missing.
        tool->SetParameters(GetParameters());
        tool->SetInput(GetInput());
        tool->Execute();
        SetOutput(tool->GetOutput());
        // After the loop, Output and Input both hold the last tool's output.
        SetInput(GetOutput());
    }
}

void TSelectTechnology::SetElseTool(TTool* tool)
{
    // Null is ignored, so this setter cannot clear ElseTool; the tool becomes a child element.
    if (!tool) return;
    elseTool_ = tool;
    NextElement(tool);
}

void TSelectTechnology::Execute()
{
    TTool* chosen = nullptr;
    const int32_t n = ToolCount();
    // An index out of range, or a non-tool at that index, falls back to ElseTool; with neither,
    // nothing runs and Output is unchanged.
    if (n > 0 && SelIndex >= 0 && SelIndex < n) chosen = ToolAt(SelIndex);
    if (!chosen) chosen = GetElseTool();
    if (!chosen) return;
    chosen->SetInput(GetInput());
    chosen->Execute();
    SetOutput(chosen->GetOutput());
}

// ---------------------------------------------------------------------------------------------------------------
void TRecursor::Execute()
{
    // Level is 1 at the root; path_ is emptied before and after, so each walk's cycle check starts
    // empty.
    Level = 1;
    TElement* input = GetInput();
    if (!input) return;
    Prepare();
    path_.clear();
    step(input);
    path_.clear();
}

void TRecursor::step(TElement* element)
{
    // While nothing at all has been destroyed since the step began, the element is alive without a look-up.
    const WeakRef<TElement> alive(element);
    const uint64_t epoch = destroyedObjectCount();
    auto live = [&] { return destroyedObjectCount() == epoch || alive.get(); };
    // Any hook may destroy the element, so liveness is checked after each call before the next one
    // uses it.
    if (VisitBefore(element) && live()) Visit(element);
    if (live() && GoInside(element) && live()) Recurse(element);
    if (live() && VisitAfter(element) && live()) Visit(element);
}

void TRecursor::Recurse(TElement* element)
{
    auto* entity = as<TEntity>(element);
    if (NotInside || !entity) return;
    const ObjectHandle handle = entity->Handle();
    // path_ holds handles of the entities entered on the current branch; with A holding B holding
    // A, the inner A finds its handle here and is skipped.
    for (ObjectHandle h : path_)
        if (h == handle) return;  // the entity holds its own ancestor: not entered again
    path_.push_back(handle);
    ++Level;
    const WeakRef<TEntity> alive(entity);
    const uint64_t epoch = destroyedObjectCount();
    // The count is taken once; the check below ends the loop early when the entity shrinks or
    // dies.
    const int32_t n = entity->Count();
    for (int32_t i = 0; i < n; ++i) {
        TEntity* current = destroyedObjectCount() == epoch ? entity : alive.get();
        if (!current || i >= current->Count()) break;  // removed during the walk: this loop ends
        if (TElement* child = current->GetElement(i)) step(child);
    }
    // Level and path_ are restored on every exit that changed them.
    --Level;
    path_.pop_back();
}

// By default every entity is entered.
bool TRecursor::GoInside(TElement* element) { return element && element->Is<TEntity>(); }
bool TRecursor::VisitBefore(TElement*) { return false; }
bool TRecursor::VisitAfter(TElement*) { return false; }
void TRecursor::Visit(TElement*) {}
void TRecursor::Prepare() {}

bool TRecursorWithTools::GoInside(TElement* element)
{
    TTool* tool = GetQGoInsideTool();
    // Without a QGoInsideTool every element is entered, including non-entities, which Recurse then
    // skips.
    if (!element || !element->Is<TEntity>() || !tool) return true;
    tool->SetInput(element);
    tool->Execute();
    // A non-null output from the tool means the entity is entered.
    return tool->GetOutput() != nullptr;
}

bool TRecursorWithTools::VisitBefore(TElement* element)
{
    if (TTool* tool = GetBeforeTool()) {
        tool->SetInput(element);
        tool->Execute();
    }
    // Always false, so Visit never runs; the tools do the visiting.
    return false;
}

bool TRecursorWithTools::VisitAfter(TElement* element)
{
    if (TTool* tool = GetAfterTool()) {
        tool->SetInput(element);
        tool->Execute();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TParameters, p) {}
NBX_PROPERTIES(TToolProperties, p) {}
NBX_PROPERTIES(TProgressMessage, p)
{
    p.field("ProcessName", &TProgressMessage::ProcessName);
    p.field("MinProgress", &TProgressMessage::MinProgress);
    p.field("MaxProgress", &TProgressMessage::MaxProgress);
    p.field("Progress", &TProgressMessage::Progress);
}

NBX_PROPERTIES(TTool, p)
{
    p.prop("Input", &TTool::GetInput, &TTool::SetInput).stored(false);
    p.prop("Output", &TTool::GetOutput, &TTool::SetOutput).stored(false);
    p.prop("Busy", &TTool::GetBusy, &TTool::SetBusy).stored(false);
    p.prop("Idle", &TTool::GetIdle, &TTool::SetIdle).stored(false);
    p.prop("ZeroActivity", &TTool::GetZeroActivity, &TTool::SetZeroActivity);
    p.prop("HighActivity", &TTool::GetHighActivity, &TTool::SetHighActivity);
    p.prop("InProgress", &TTool::GetInProgress, &TTool::SetInProgress).stored(false);
    p.prop("BreakWork", &TTool::GetBreakWork, &TTool::SetBreakWork).stored(false);
    p.field("DynamicTool", &TTool::DynamicTool);
    p.prop("SelfModel", &TTool::GetSelfModel, &TTool::SetSelfModel).stored(false);
    p.field("Error", &TTool::Error).stored(false);
    p.writeOnly("NextParameter", &TTool::SetNextParameter).stored(false);
    p.prop("NoProgress", &TTool::GetNoProgress, &TTool::SetNoProgress);
    p.field("Client", &TTool::Client);
}
NBX_PROPERTIES(TResultTool, p) { p.field("Result", &TResultTool::Result).stored(false); }
NBX_PROPERTIES(TBooleanTool, p) { p.field("Result", &TBooleanTool::Result).stored(false); }
NBX_PROPERTIES(TTools, p) {}
NBX_PROPERTIES(TTechnology, p)
{
    p.prop("ActiveTool", &TTechnology::GetActiveTool, &TTechnology::SetActiveTool).stored(false);
    p.writeOnly("ToolToAdd", &TTechnology::SetToolToAdd).stored(false);
    p.writeOnly("NewToolByModel", &TTechnology::SetNewToolByModel).stored(false);
    p.writeOnly("ToolToFree", &TTechnology::SetToolToFree).stored(false);
    p.writeOnly("ToolToRemove", &TTechnology::SetToolToRemove).stored(false);
}
NBX_PROPERTIES(TSeqTechnology, p) {}
NBX_PROPERTIES(TSelectTechnology, p)
{
    p.field("SelIndex", &TSelectTechnology::SelIndex);
    p.prop("ElseTool", &TSelectTechnology::GetElseTool, &TSelectTechnology::SetElseTool);
}
NBX_PROPERTIES(TRecursor, p)
{
    p.field("NotInside", &TRecursor::NotInside);
    p.field("Level", &TRecursor::Level);
}
NBX_PROPERTIES(TRecursorWithTools, p)
{
    p.prop("BeforeTool", &TRecursorWithTools::GetBeforeTool, &TRecursorWithTools::SetBeforeTool);
    p.prop("AfterTool", &TRecursorWithTools::GetAfterTool, &TRecursorWithTools::SetAfterTool);
    p.prop("QGoInsideTool", &TRecursorWithTools::GetQGoInsideTool, &TRecursorWithTools::SetQGoInsideTool);
}

void registerToolClasses(TNebixClasses& registry)
{
    for (const ClassInfo* cls :
         {&TProgressMessage::staticClassInfo(), &TToolProperties::staticClassInfo(), &TTool::staticClassInfo(),
          &TResultTool::staticClassInfo(), &TBooleanTool::staticClassInfo(), &TTechnology::staticClassInfo(),
          &TSeqTechnology::staticClassInfo(), &TSelectTechnology::staticClassInfo()})
        registry.AddClass(cls);
    registry.AddClass(&TRecursorWithTools::staticClassInfo());  // the recursor unit registers this one only
}

} // namespace lhp
