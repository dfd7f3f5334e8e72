#pragma once
// Tools and technologies: a tool takes an element as Input, works on it and leaves its result in Output; it carries
// named parameters, state flags, a progress protocol and a close protocol over framework messages, and can be
// configured from a tool model. A technology is a tool made of an ordered list of tools; a recursor walks an
// element tree depth first.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Messages.h"

namespace lhp {

class TToolModel;
class TTools;

enum class TToolState : uint8_t { Busy, BreakWork, InProgress, NoProgress, Idle, ZeroActivity, HighActivity };
NBX_ENUM(TToolState, "TToolState", "Busy", "BreakWork", "InProgress", "NoProgress", "Idle", "ZeroActivity",
         "HighActivity")

// The parameter container of a tool.
class TParameters : public TOwnerEntity {
    NBX_CLASS(TParameters, TOwnerEntity, "Tools")
};

class TToolProperties : public TOwnerElement {
    NBX_CLASS(TToolProperties, TOwnerElement, "Tools")
};

class TProgressMessage : public TNebixMessage {
    NBX_CLASS(TProgressMessage, TNebixMessage, "Tools")
public:
    using TNebixMessage::TNebixMessage;
    Text ProcessName;
    int32_t MinProgress = 0;
    int32_t MaxProgress = 0;
    int32_t Progress = 0;
};

class TTool : public TOwnerEntity {
    NBX_CLASS(TTool, TOwnerEntity, "Tools")
public:
    // Ends a progress that is still shown (message 13) before the entity teardown.
    ~TTool() override;

    int32_t Error = 0;
    bool DynamicTool = false;
    bool Client = false;

private:
    bool hasRun_ = false;  // here, beside the flags above, rather than in a padded word of its own

public:

    TElement* GetInput() const { return input_.get(); }
    virtual void SetInput(TElement* element) { input_ = element; }
    TElement* GetOutput() const { return output_.get(); }
    virtual void SetOutput(TElement* element) { output_ = element; }

    bool GetBusy() const { return state_.has(TToolState::Busy); }
    void SetBusy(bool v) { setState(TToolState::Busy, v); }
    bool GetIdle() const { return state_.has(TToolState::Idle); }
    void SetIdle(bool v) { setState(TToolState::Idle, v); }
    bool GetZeroActivity() const { return state_.has(TToolState::ZeroActivity); }
    void SetZeroActivity(bool v) { setState(TToolState::ZeroActivity, v); }
    bool GetHighActivity() const { return state_.has(TToolState::HighActivity); }
    // Whenever false is written while ZeroActivity is set, message 30 is posted (every time).
    void SetHighActivity(bool v);
    bool GetInProgress() const { return state_.has(TToolState::InProgress); }
    void SetInProgress(bool v) { setState(TToolState::InProgress, v); }
    bool GetBreakWork() const { return state_.has(TToolState::BreakWork); }
    virtual void SetBreakWork(bool v) { setState(TToolState::BreakWork, v); }
    bool GetNoProgress() const { return state_.has(TToolState::NoProgress); }
    void SetNoProgress(bool v) { setState(TToolState::NoProgress, v); }
    Set<TToolState> State() const { return state_; }
    // Set by the base Execute, cleared when a close request is granted.
    bool HasRun() const { return hasRun_; }

    // Parameters
    virtual TParameters* GetParameters();  // created and appended on first use
    // Releases the present container (freed unless another owner keeps it) and appends the given one.
    virtual void SetParameters(TParameters* parameters);
    virtual TElement* FindParameter(std::string_view name);  // alias, then name
    virtual void SetParameter(const std::string& name, TElement* element);
    void SetNextParameter(TElement* element);
    void AddParameter(TElement* element);
    void FreeParameter(TElement* element);

    TToolModel* GetSelfModel() const;
    void SetSelfModel(TToolModel* model);

    virtual void Execute();
    virtual bool CanClose();
    virtual bool RequestZeroActivity();
    virtual void ReleaseZeroActivity();
    virtual void ApplyModel();
    virtual void CreateModelTools();
    virtual void FreeModelTools();
    virtual void StoreToModel();
    virtual void HandleMessage0(TNebixMessage& message, bool& handled);
    virtual void HandleCloseRequest();
    virtual void HandleToolClosed(TNebixMessage& message, bool& handled);
    virtual void HandleFinished(TNebixMessage& message, bool& handled);
    virtual std::string GetArgName(int index);
    void SetArgument(int index, const std::string& text);

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    // Progress: nothing with NoProgress or off the main thread; the messages have no receiver, so the main tool
    // gets them. Start and end process the pending framework messages once.
    void StartProgress(const std::string& name, int32_t min, int32_t max);
    void ReportProgress(int32_t value);
    void ReportProgressText(const std::string& text);
    void EndProgress();

protected:
    // Posts message 8 with the text and no receiver.
    void ReportConfiguration(const std::string& text) { PostTextMessage(msg::ProtocolText, text, nullptr); }

private:
    void setState(TToolState s, bool v) { v ? state_.include(s) : state_.exclude(s); }
    void postProgressEnd();

    Set<TToolState> state_;
    ObjectHandle parameters_ = 0;
    WeakRef<TElement> input_;
    WeakRef<TElement> output_;
};

// Ends the tool's progress on every exit path of the scope that started it.
class ProgressScope {
public:
    ProgressScope(TTool& tool, const std::string& name, int32_t min, int32_t max);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    WeakRef<TTool> tool_;
};

class TResultTool : public TTool {
    NBX_CLASS(TResultTool, TTool, "Tools")
public:
    Text Result;
};

class TBooleanTool : public TTool {
    NBX_CLASS(TBooleanTool, TTool, "Tools")
public:
    bool Result = false;
};

// The tool list of a technology: an envelope, so the messages it receives go on to the technology.
class TTools : public TEnvelopeEntity {
    NBX_CLASS(TTools, TEnvelopeEntity, "Tools")
};

class TTechnology : public TTool {
    NBX_CLASS(TTechnology, TTool, "Tools")
public:
    TTools* Tools();  // created on first use, among the technology's own elements
    TTool* ToolAt(int index);
    int32_t ToolCount();

    virtual TTool* GetActiveTool();
    virtual int32_t ActiveIndex() const { return activeIndex_; }
    virtual void SetActiveTool(TTool* tool);
    virtual void SetActiveIndex(int32_t index);
    virtual void SetToolToAdd(TTool* tool) { AddTool(tool); }
    virtual TTool* AddTool(TTool* tool);
    virtual TTool* NewToolByModel(TToolModel* model);
    void SetNewToolByModel(TToolModel* model) { NewToolByModel(model); }
    virtual TElement* AddNewTool(std::string_view className, const std::string& name);
    virtual TTool* InsertTool(int index, TTool* tool);
    virtual void SetToolToRemove(TTool* tool);
    virtual void FreeTool(TTool* tool);
    void SetToolToFree(TTool* tool) { FreeTool(tool); }

    bool CanClose() override;
    bool RequestZeroActivity() override;
    void ReleaseZeroActivity() override;
    void ApplyModel() override;
    void CreateModelTools() override;
    void FreeModelTools() override;
    void StoreToModel() override;
    void HandleToolClosed(TNebixMessage& message, bool& handled) override;

private:
    TTools* existingTools() const;
    ObjectHandle tools_ = 0;
    int32_t activeIndex_ = 0;
};

class TSeqTechnology : public TTechnology {
    NBX_CLASS(TSeqTechnology, TTechnology, "Tools")
public:
    void Execute() override;
};

class TSelectTechnology : public TTechnology {
    NBX_CLASS(TSelectTechnology, TTechnology, "Tools")
public:
    int32_t SelIndex = 0;
    TTool* GetElseTool() const { return elseTool_.get(); }
    void SetElseTool(TTool* tool);  // none ignored; appended to the technology's own elements
    void Execute() override;

private:
    WeakRef<TTool> elseTool_;
};

// A depth-first walk: VisitBefore, GoInside (Recurse), VisitAfter for the input and, level by level, for the
// elements of every entity entered. An entity's count is read once, but an element removed during the walk ends
// that entity's loop; an entity already on the current path (one that holds its own ancestor) is not entered.
class TRecursor : public TTechnology {
    NBX_CLASS(TRecursor, TTechnology, "Tools")
public:
    bool NotInside = false;
    int32_t Level = 0;

    void Execute() override;
    virtual void Recurse(TElement* element);
    virtual bool GoInside(TElement* element);
    virtual bool VisitBefore(TElement* element);
    virtual bool VisitAfter(TElement* element);
    virtual void Visit(TElement* element);
    virtual void Prepare();

private:
    void step(TElement* element);
    std::vector<ObjectHandle> path_;
};

class TRecursorWithTools : public TRecursor {
    NBX_CLASS(TRecursorWithTools, TRecursor, "Recursor")
public:
    TTool* GetBeforeTool() const { return beforeTool_.get(); }
    void SetBeforeTool(TTool* tool) { beforeTool_ = tool; }
    TTool* GetAfterTool() const { return afterTool_.get(); }
    void SetAfterTool(TTool* tool) { afterTool_ = tool; }
    TTool* GetQGoInsideTool() const { return qGoInsideTool_.get(); }
    void SetQGoInsideTool(TTool* tool) { qGoInsideTool_ = tool; }

    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    bool VisitAfter(TElement* element) override;

private:
    WeakRef<TTool> beforeTool_;
    WeakRef<TTool> afterTool_;
    WeakRef<TTool> qGoInsideTool_;
};

void registerToolClasses(TNebixClasses& registry);

} // namespace lhp
