#pragma once
// The Qel program model: a program owns its routines; blocks own statement lines; lines own operator trees.
// Variables are value elements on one stack entity shared by the whole program; each block addresses its
// variables from its own Base in that stack, and every line runs itself.
//
// Frames: a block, routine or TRY remembers the stack's size at entry and frees what lies above when an error
// passes out of it, and every routine restores its Base on every exit, so recursion and TRY in loops keep the
// stack exact. Arguments of a call are evaluated in the caller's activation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Elements.h"
#include "framework/TypeElements.h"
#include "scripting/qel/QelOperators.h"

namespace lhp {

class TQelStopRecord;
class TVariable;

namespace qelflat {
struct Body;
struct Store;
struct Access;
struct StoreDeleter {
    void operator()(Store* s) const noexcept;
};
} // namespace qelflat

// Whether a value of kind `value` may be stored into a variable declared `target`.
bool qelAssignable(TType target, TType value);

class TQelLine : public TOwnerEntity {
    NBX_CLASS(TQelLine, TOwnerEntity, "Qel")
public:
    ~TQelLine() override;
    virtual TQelStopRecord* StopRecord() const { return nullptr; }
    virtual void SetStopRecord(TQelStopRecord*) {}
    virtual int32_t LineNumber() const { return -1; }
    virtual void SetLineNumber(int32_t) {}
    virtual void Run() {}

protected:
    // Replaces an owned part: the previous one is freed, the new one becomes a child.
    template <class T> void SetPart(T*& field, T* part)
    {
        qel::treeChanged();
        if (field != nullptr) {
            T* old = field;
            field = nullptr;
            FreeElement(old);
        }
        field = part;
        if (part != nullptr) {
            NextElement(part);
        }
    }
};

class TVarInfo : public TElement {
    NBX_CLASS(TVarInfo, TElement, "Qel")
public:
    TType VarType = TType::_Integer;
    ShortString TypeName;  // at most 30 characters: the expected class of a _Pointer variable
};

class TQelBlock : public TQelLine {
    NBX_CLASS(TQelBlock, TQelLine, "Qel")
public:
    int32_t Base = 0;

    virtual void StoreValue(int i, TTypeElement* v);
    virtual TTypeElement* StackElement(int i) const;
    // Slot i of the stack without a virtual call (EListError outside the stack).
    TTypeElement* SlotAt(int i)
    {
        const auto* items = (stack_ != nullptr ? stack_ : Stack())->Items();
        if (items == nullptr || i < 0 || static_cast<std::size_t>(i) >= items->size()) {
            raiseListIndexError(i);
        }
        return static_cast<TTypeElement*>((*items)[static_cast<std::size_t>(i)]);
    }
    virtual void SetStack(TOwnerEntity* stack);
    virtual TOwnerEntity* Stack();
    virtual void SetLines(TNameEntity* lines);
    virtual TNameEntity* Lines();
    virtual TQelLine* Line(int i);
    virtual void SetLine(int i, TQelLine* line);
    virtual void Enter();
    virtual void Leave();
    virtual void SetVarInfos(TNameEntity* infos);
    virtual TNameEntity* VarInfos();
    virtual TType VarType(int i);
    // The declared type of variable i without dispatch (EListError outside VarInfos).
    TType DeclaredType(int i)
    {
        const auto* items = varInfos_ != nullptr ? varInfos_->Items() : nullptr;
        if (items == nullptr || i < 0 || static_cast<std::size_t>(i) >= items->size()) {
            raiseListIndexError(i);
        }
        return static_cast<const TVarInfo*>((*items)[static_cast<std::size_t>(i)])->VarType;
    }
    virtual void SetVarType(int i, TType t);
    virtual std::string VarTypeName(int i);
    virtual void SetVarTypeName(int i, const std::string& s);
    virtual void SetNameStack(TStringListElement*) {}
    virtual TStringListElement* NameStack() { return nullptr; }
    virtual std::string NameAt(int i);
    virtual std::string VarName(int i);
    virtual void SetVarName(int i, const std::string& s);
    virtual void AddLine(TQelLine* line);
    virtual void PushName(const std::string& s);
    virtual void PopName();
    void Run() override;

    // A new variable description at the end of VarInfos (a TDBVarInfo in the debug variants); its index.
    virtual int AddVar(TType type, const std::string& typeName = {}, const std::string& name = {});
    int VarCount();
    // The stack's and the name stack's sizes, and the unwinding to them after an error.
    int StackCount();
    int NameCount();
    void UnwindTo(int stackCount, int nameCount) noexcept;

protected:
    // The lines in order (nil entries skipped).
    void RunLines();
    virtual TVarInfo* NewVarInfo() { return new TVarInfo(); }
    TVarInfo* Info(int i);

    TNameEntity* lines_ = nullptr;
    TNameEntity* varInfos_ = nullptr;
    TOwnerEntity* stack_ = nullptr;

private:
    friend struct qelflat::Access;
    // The lines' flat form, valid while the tree generation is the one it was made under.
    qelflat::Body* flatBody_ = nullptr;
    uint64_t flatGeneration_ = 0;
};

class TQelProc : public TQelBlock {
    NBX_CLASS(TQelProc, TQelBlock, "Qel")
public:
    ~TQelProc() override;
    int32_t Calls = 0;  // by-reference parameters: the first Calls slots of the frame

    TNameEntity* SubProcedures();
    void AddSubProcedure(TQelProc* proc);
    // The actual parameters of the next call (a list of TParametr; not owned).
    TEntity* Parameters() const { return parameters_; }
    void SetParameters(TEntity* parameters) { parameters_ = parameters; }
    virtual void BindParameters();
    virtual TTypeElement* Result() { return nullptr; }
    void Enter() override;
    void Run() override;

protected:
    // The routine's body between Enter and Leave.
    virtual void RunBody();
    friend struct qelflat::Access;
    TNameEntity* subProcedures_ = nullptr;
    TEntity* parameters_ = nullptr;
    int32_t callerBase_ = 0;  // the caller's Base while the arguments are evaluated
};

class TQelFunc : public TQelProc {
    NBX_CLASS(TQelFunc, TQelProc, "Qel")
public:
    ~TQelFunc() override;
    TTypeElement* ResultValue() const { return resultValue_; }
    TTypeElement* Result() override { return resultValue_; }
    // The RESULT of a call the flat form ran without a frame of elements.
    void KeepResult(const QelOperand& v);
    void Leave() override;

protected:
    void RunBody() override;

private:
    TTypeElement* resultValue_ = nullptr;  // own copy of RESULT of the last call
};

class TQelProgram : public TQelProc {
    NBX_CLASS(TQelProgram, TQelProc, "Qel")
public:
    void* Thread = nullptr;  // programs run on the calling thread: always none
    std::function<void()> OnFinished;
    bool Running() const { return Thread != nullptr; }

    virtual void ReportError(const TLangError& e);
    virtual void RunProgram();
    virtual void Stop();
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual void Kill() {}
    void Run() override { RunProgram(); }
    void Leave() override;  // frees every element of the stack

private:
    // Translates the program's trees into their flat form unless the one made before still holds.
    void PrepareFlat() noexcept;
    std::unique_ptr<qelflat::Store, qelflat::StoreDeleter> flatStore_;
};

// ---- statement lines -------------------------------------------------------------------------------------------

class TAssignLine : public TQelLine {
    NBX_CLASS(TAssignLine, TQelLine, "Qel")
public:
    TVariable* Target() const { return target_; }
    void SetTarget(TVariable* v);
    TQelOperator* Expression() const { return expression_; }
    void SetExpression(TQelOperator* e) { SetPart(expression_, e); }
    void Run() override;

private:
    TVariable* target_ = nullptr;
    TQelOperator* expression_ = nullptr;
};

class TExprLine : public TQelLine {
    NBX_CLASS(TExprLine, TQelLine, "Qel")
public:
    TQelOperator* Expression() const { return expression_; }
    void SetExpression(TQelOperator* e) { SetPart(expression_, e); }
    void Run() override;

private:
    TQelOperator* expression_ = nullptr;
};

class TIfLine : public TQelLine {
    NBX_CLASS(TIfLine, TQelLine, "Qel")
public:
    TQelOperator* Condition() const { return condition_; }
    void SetCondition(TQelOperator* e) { SetPart(condition_, e); }
    TQelLine* ThenLine() const { return then_; }
    void SetThenLine(TQelLine* l) { SetPart(then_, l); }
    TQelLine* ElseLine() const { return else_; }
    void SetElseLine(TQelLine* l) { SetPart(else_, l); }
    void Run() override;

private:
    TQelOperator* condition_ = nullptr;
    TQelLine* then_ = nullptr;
    TQelLine* else_ = nullptr;
};

class TForLine : public TQelLine {
    NBX_CLASS(TForLine, TQelLine, "Qel")
public:
    TVariable* Variable() const { return variable_; }
    void SetVariable(TVariable* v);
    TQelLine* Body() const { return body_; }
    void SetBody(TQelLine* l) { SetPart(body_, l); }
    TQelOperator* StartValue() const { return start_; }
    void SetStartValue(TQelOperator* e) { SetPart(start_, e); }
    TQelOperator* EndValue() const { return end_; }
    void SetEndValue(TQelOperator* e) { SetPart(end_, e); }
    uint8_t Ascending = 1;
    void Run() override;

private:
    int32_t Bound(TQelOperator* op, TType varType, bool assign);
    TVariable* variable_ = nullptr;
    TQelLine* body_ = nullptr;
    TQelOperator* start_ = nullptr;
    TQelOperator* end_ = nullptr;
};

class TWhileLine : public TQelLine {
    NBX_CLASS(TWhileLine, TQelLine, "Qel")
public:
    TQelLine* FBlock() const { return block_; }
    void SetFBlock(TQelLine* l) { SetPart(block_, l); }
    TQelOperator* FExpression() const { return expression_; }
    void SetFExpression(TQelOperator* e) { SetPart(expression_, e); }
    void Run() override;

private:
    TQelLine* block_ = nullptr;
    TQelOperator* expression_ = nullptr;
};

class TRepeatline : public TQelBlock {
    NBX_CLASS(TRepeatline, TQelBlock, "Qel")
public:
    TQelOperator* Condition() const { return condition_; }
    void SetCondition(TQelOperator* e) { SetPart(condition_, e); }
    void Run() override;

private:
    TQelOperator* condition_ = nullptr;
};

class TCaseLine : public TQelLine {
    NBX_CLASS(TCaseLine, TQelLine, "Qel")
public:
    TQelOperator* FExpression() const { return expression_; }
    void SetFExpression(TQelOperator* e) { SetPart(expression_, e); }
    TEntity* FCaseList();
    TEntity* FBlockList();
    TQelLine* FElseBlock() const { return else_; }
    void SetFElseBlock(TQelLine* l) { SetPart(else_, l); }
    TTypeElement* CaseValue(int i);
    void SetCaseValue(int i, TTypeElement* v);
    TQelLine* CaseBlock(int i);
    void SetCaseBlock(int i, TQelLine* l);
    void Run() override;

private:
    TQelOperator* expression_ = nullptr;
    TEntity* caseList_ = nullptr;
    TEntity* blockList_ = nullptr;
    TQelLine* else_ = nullptr;
};

// TRY ... END: a run-time error inside ends the block and is dropped.
class TProtectBlock : public TQelBlock {
    NBX_CLASS(TProtectBlock, TQelBlock, "Qel")
public:
    void Run() override;
};

} // namespace lhp
