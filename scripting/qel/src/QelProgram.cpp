/*
 * Runs compiled program trees. Each block lazily creates its line list, variable infos and value
 * stack; Run pushes a frame of fresh values above Base, runs the lines and pops the frame again.
 * Routines share one value stack with their caller, so Base points at the caller's frame while
 * arguments are evaluated and at the routine's frame while they are stored. Statements evaluate
 * through QelOperand and report failures as TRunTimeError codes. FrameGuard, TProtectBlock and
 * RunProgram catch these and unwind to recorded stack and name counts. RunLines takes a flat fast
 * path only while its translation matches the current tree generation.
 */
#include "scripting/qel/QelProgram.h"

#include <typeinfo>

#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"
#include "scripting/qel/QelVariables.h"
#include "QelFlat.h"

namespace lhp {

using enum TType;

namespace {

[[noreturn]] void raiseRunTime(int code) { throw TRunTimeError(code); }

// The stack sizes at entry of a frame; an error passing out frees what lies above and restores Base.
class FrameGuard {
public:
    // Records Base and both stack heights at construction, before Enter moves Base to the new
    // frame.
    explicit FrameGuard(TQelBlock& block)
        : block_(block), base_(block.Base), stack_(block.StackCount()), names_(block.NameCount())
    {
    }
    ~FrameGuard()
    {
        if (!done_) {
            // Reached only when done() was never called, that is when an exception left the frame;
            // everything pushed since construction is freed from the top down.
            block_.UnwindTo(stack_, names_);
        }
        // Restored on both normal and exceptional exit, so the caller's frame addressing is back
        // in place after a nested call.
        block_.Base = base_;
    }
    void done() { done_ = true; }
    int32_t base() const { return base_; }

private:
    TQelBlock& block_;
    int32_t base_;
    int stack_;
    int names_;
    bool done_ = false;
};

// Raises NotAVariable when the condition yields no value and NotBoolean for any other kind. The
// operand lives only inside this function, so it is released before the caller runs a branch or
// the next pass.
bool boolCondition(TQelOperator* condition)
{
    QelOperand c(condition);
    if (!c.has()) {
        raiseRunTime(qel::NotAVariable);
    }
    if (c.kind() != _Boolean) {
        raiseRunTime(qel::NotBoolean);
    }
    return c.asBool();
}

} // namespace

bool qelAssignable(TType target, TType value)
{
    // Exact type matches pass, an _Other target takes anything, and three widenings are allowed:
    // Byte or Integer into Float, Char into String, Byte into Integer. A Byte target given an
    // Integer value fails.
    return target == value || target == _Other || (target == _Float && (value == _Byte || value == _Integer)) ||
           (target == _String && value == _Char) || (target == _Integer && value == _Byte);
}

// Removing a line changes the tree, so it is reported like any other edit.
TQelLine::~TQelLine() { qel::treeChanged(); }

// ---- TQelBlock -------------------------------------------------------------------------------------------------

TTypeElement* TQelBlock::StackElement(int i) const
{
    return static_cast<TTypeElement*>(const_cast<TQelBlock*>(this)->Stack()->GetElement(i));
}

void TQelBlock::StoreValue(int i, TTypeElement* v)
{
    TOwnerEntity* stack = Stack();
    if (i < stack->Count()) {
        // An existing slot keeps its element and only receives a copy of v's value.
        qelStoreInto(static_cast<TTypeElement*>(stack->GetElement(i)), v);
    } else {
        stack->NextElement(v);  // past the end: the value itself (its producer then leaves it to the stack)
    }
}

void TQelBlock::SetStack(TOwnerEntity* stack) { SetPart(stack_, stack); }

TOwnerEntity* TQelBlock::Stack()
{
    if (stack_ == nullptr) {
        auto* s = new TOwnerEntity();
        // The stack's name is built from the block's name, so blocks with different names get
        // differently named stacks.
        s->SetName("STACK" + GetName());
        SetPart(stack_, s);
    }
    return stack_;
}

void TQelBlock::SetLines(TNameEntity* lines) { SetPart(lines_, lines); }

TNameEntity* TQelBlock::Lines()
{
    if (lines_ == nullptr) {
        auto* l = new TNameEntity();
        l->SetName("Program Lines");
        SetPart(lines_, l);
    }
    return lines_;
}

TQelLine* TQelBlock::Line(int i) { return static_cast<TQelLine*>(Lines()->GetElement(i)); }

void TQelBlock::SetLine(int i, TQelLine* line)
{
    qel::treeChanged();
    TNameEntity* lines = Lines();
    // Any index at or past the end appends instead of replacing, so SetLine(99, x) on a three-line
    // block places x at index 3.
    if (i >= lines->Count()) {
        lines->NextElement(line);
        return;
    }
    TElement* old = lines->GetElement(i);
    // The new line is inserted at i, which moves the old one up; it is then freed by pointer, not
    // by index.
    lines->Insert(i, line);
    lines->FreeElement(old);
}

void TQelBlock::AddLine(TQelLine* line)
{
    qel::treeChanged();
    // A null line still counts as a tree change but is not stored.
    if (line != nullptr) {
        Lines()->NextElement(line);
    }
}

void TQelBlock::SetVarInfos(TNameEntity* infos) { SetPart(varInfos_, infos); }

TNameEntity* TQelBlock::VarInfos()
{
    if (varInfos_ == nullptr) {
        auto* v = new TNameEntity();
        v->SetName("VarInfo");
        SetPart(varInfos_, v);
    }
    return varInfos_;
}

TVarInfo* TQelBlock::Info(int i) { return static_cast<TVarInfo*>(VarInfos()->GetElement(i)); }
int TQelBlock::VarCount() { return varInfos_ != nullptr ? varInfos_->Count() : 0; }
TType TQelBlock::VarType(int i) { return Info(i)->VarType; }
void TQelBlock::SetVarType(int i, TType t)
{
    qel::treeChanged();
    Info(i)->VarType = t;
}
std::string TQelBlock::VarTypeName(int i) { return Info(i)->TypeName.value; }
// The type name is cut to its first 30 characters.
void TQelBlock::SetVarTypeName(int i, const std::string& s) { Info(i)->TypeName = ShortString(s.substr(0, 30)); }
std::string TQelBlock::VarName(int i) { return Info(i)->GetName(); }
void TQelBlock::SetVarName(int i, const std::string& s) { Info(i)->SetName(s); }

int TQelBlock::AddVar(TType type, const std::string& typeName, const std::string& name)
{
    qel::treeChanged();
    TNameEntity* infos = VarInfos();
    TVarInfo* info = NewVarInfo();
    infos->NextElement(info);
    // The new info is the last element, so its index is the count minus one. The first variable of
    // a block gets index 0.
    const int i = infos->Count() - 1;
    SetVarType(i, type);
    SetVarTypeName(i, typeName);
    // An empty name leaves whatever name the new info already has.
    if (!name.empty()) {
        SetVarName(i, name);
    }
    return i;
}

std::string TQelBlock::NameAt(int i)
{
    // The name stack may be absent, for example when a compiler never attached one; every name
    // operation then does nothing or returns an empty result.
    TStringListElement* names = NameStack();
    return names != nullptr && i >= 0 && i < names->Count() ? names->GetItemName(i) : std::string();
}

void TQelBlock::PushName(const std::string& s)
{
    if (TStringListElement* names = NameStack()) {
        names->AddItem(s, std::string());
    }
}

void TQelBlock::PopName()
{
    TStringListElement* names = NameStack();
    if (names != nullptr && names->Count() > 0) {
        names->FreeAt(names->Count() - 1);
    }
}

int TQelBlock::StackCount() { return Stack()->Count(); }

int TQelBlock::NameCount()
{
    TStringListElement* names = NameStack();
    return names != nullptr ? names->Count() : 0;
}

void TQelBlock::UnwindTo(int stackCount, int nameCount) noexcept
{
    try {
        TOwnerEntity* stack = Stack();
        // Frees from the top down until the recorded heights are reached. Counts already at or
        // below the target leave the stack untouched.
        while (stack->Count() > stackCount) {
            stack->FreeAt(stack->Count() - 1);
        }
        TStringListElement* names = NameStack();
        while (names != nullptr && names->Count() > nameCount) {
            names->FreeAt(names->Count() - 1);
        }
    } catch (...) {
        // Freeing value elements does not fail; nothing may leave a destructor path.
    }
}

void TQelBlock::Enter()
{
    TOwnerEntity* stack = Stack();
    // The frame starts at the current stack height. Slot i of this block's variables is then at
    // Base + i, provided no earlier variable was skipped.
    Base = stack->Count();
    const int n = VarCount();
    for (int i = 0; i < n; ++i) {
        TVarInfo* info = Info(i);
        TTypeElement* v = qelNewValue(info->VarType);
        if (v == nullptr) {
            continue;  // _Other: nothing
        }
        if (info->VarType == _Pointer) {
            // Pointer variables carry their declared class name from the variable info.
            static_cast<TPointerElement*>(v)->aClassName = info->TypeName.value;
        }
        stack->NextElement(v);
    }
}

void TQelBlock::Leave()
{
    // The frame is everything above Base (a TVarInfo of _Other pushed nothing).
    TOwnerEntity* stack = Stack();
    // Everything above Base belongs to this frame, including anything a failed line left on top.
    while (stack->Count() > Base) {
        stack->FreeAt(stack->Count() - 1);
    }
}

void TQelBlock::RunLines()
{
    if (lines_ == nullptr) {
        return;
    }
    // The flat form is used only when it exists, was built for the current tree generation, flat
    // running is enabled, and runBody reports success. Any other case falls through to walking the
    // lines one by one.
    if (flatBody_ != nullptr && flatGeneration_ == qel::treeGeneration() && qel::flatRun() &&
        qelflat::runBody(*flatBody_, *this, lines_->Count())) {
        return;
    }
    const int n = lines_->Count();
    for (int i = 0; i < n; ++i) {
        // Null entries in the line list are skipped.
        if (auto* line = static_cast<TQelLine*>(lines_->GetElement(i))) {
            line->Run();
        }
    }
}

void TQelBlock::Run()
{
    QelNesting nesting;
    // Declared before Enter so that a throw from Enter or from any line still unwinds the stack
    // and restores Base.
    FrameGuard frame(*this);
    Enter();
    RunLines();
    Leave();
    frame.done();
}

// ---- routines --------------------------------------------------------------------------------------------------

TQelProc::~TQelProc() = default;

TNameEntity* TQelProc::SubProcedures()
{
    if (subProcedures_ == nullptr) {
        auto* s = new TNameEntity();
        s->SetName("Podprocedury");
        SetPart(subProcedures_, s);
    }
    return subProcedures_;
}

void TQelProc::AddSubProcedure(TQelProc* proc)
{
    qel::treeChanged();
    SubProcedures()->NextElement(proc);
}

void TQelProc::Enter()
{
    // The by-reference parameters' slots refer to the caller's storage, whatever the declared type.
    TOwnerEntity* stack = Stack();
    Base = stack->Count();
    const int n = VarCount();
    for (int i = 0; i < n; ++i) {
        TVarInfo* info = Info(i);
        // The first Calls slots are VAR parameters. They always get a pointer element, whatever
        // type is declared, so that BindParameters can point each one at the caller's storage.
        TTypeElement* v = i < Calls ? new TPointerElement() : qelNewValue(info->VarType);
        if (v == nullptr) {
            continue;
        }
        if (info->VarType == _Pointer && i >= Calls) {
            static_cast<TPointerElement*>(v)->aClassName = info->TypeName.value;
        }
        stack->NextElement(v);
    }
}

void TQelProc::BindParameters()
{
    // The member is copied first because evaluating an argument may call this routine again, which
    // can replace the list mid-loop.
    TEntity* params = parameters_;  // an argument may call this routine again, which replaces the list
    if (params == nullptr) {
        return;
    }
    const int32_t frameBase = Base;
    // Copied for the same reason: a nested call made while evaluating an argument overwrites
    // callerBase_.
    const int32_t callerBase = callerBase_;
    const int n = params->Count();
    for (int k = 0; k < n; ++k) {
        auto* param = as<TParametr>(params->GetElement(k));
        if (param == nullptr || param->Operator() == nullptr) {
            throw EConvertError("Invalid class typecast");
        }
        const int index = param->Index;
        // Base is switched for every argument, so variable references inside it resolve against
        // the caller's frame. It is restored before anything is written into this frame.
        Base = callerBase;  // the argument is the caller's expression
        QelOperand v(param->Operator());
        if (index < Calls) {
            // A by-reference argument must evaluate to a pointer to a TVariable. Its storage
            // element, not its current value, is what the slot points at.
            auto* target = v.kind() == _Pointer ? as<TVariable>(v.asPointer()) : nullptr;
            if (target == nullptr) {
                throw EConvertError("Invalid class typecast");
            }
            TTypeElement* storage = target->StorageElement();
            Base = frameBase;
            StackElement(frameBase + index)->SetAsPointer(storage);
        } else {
            Base = frameBase;
            if (!v.has()) {
                raiseRunTime(qel::NotComputable);
            }
            // The declared parameter type must accept the argument under qelAssignable, so an
            // Integer argument fits a Float parameter but not a Byte one.
            if (!qelAssignable(VarType(index), v.kind())) {
                raiseRunTime(qel::TypeMismatch);
            }
            // A value carried as an element is copied through StoreValue; a value without an
            // element is written straight into the slot.
            if (v.element() != nullptr) {
                StoreValue(frameBase + index, v.element());
            } else {
                qelStoreInto(SlotAt(frameBase + index), v);
            }
        }
    }
}

void TQelProc::RunBody() { RunLines(); }

void TQelProc::Run()
{
    QelNesting nesting;
    // Taken before Enter, because Enter overwrites Base with the new frame's start.
    const int32_t callerBase = Base;
    FrameGuard frame(*this);
    Enter();
    callerBase_ = callerBase;
    BindParameters();
    RunBody();
    Leave();
    frame.done();
}

TQelFunc::~TQelFunc()
{
    if (resultValue_ != nullptr) {
        destroy(resultValue_);
    }
}

void TQelFunc::RunBody()
{
    RunLines();
    // RESULT comes right after the VAR parameters, so it sits at Base + Calls. With one VAR
    // parameter, the result is at Base + 1.
    TTypeElement* result = StackElement(Base + Calls);
    // A fresh copy is made because Leave frees the frame slot. The previous result is replaced
    // only after the copy exists.
    TTypeElement* copy = qelNewValue(result->Typ());
    if (copy != nullptr) {
        qelCopyValue(copy, result, result->Typ());
    }
    if (resultValue_ != nullptr) {
        destroy(resultValue_);
    }
    resultValue_ = copy;
}

void TQelFunc::KeepResult(const QelOperand& v)
{
    // The held value is reused when its kind matches and reallocated otherwise. A kind with no
    // value element leaves resultValue_ null.
    if (resultValue_ == nullptr || resultValue_->Typ() != v.kind()) {
        if (resultValue_ != nullptr) {
            destroy(resultValue_);
        }
        resultValue_ = qelNewValue(v.kind());
    }
    if (resultValue_ != nullptr) {
        qelStoreInto(resultValue_, v);
    }
}

void TQelFunc::Leave() { TQelProc::Leave(); }

// ---- the program -----------------------------------------------------------------------------------------------

void TQelProgram::ReportError(const TLangError& e) { notifier().showMessage(MessageKind::Error, e.what()); }

void TQelProgram::Leave()
{
    // Clears the whole stack and name stack, not just one frame, before the flat runner is told
    // that its frames are gone.
    UnwindTo(0, 0);
    qelflat::framesFreed();
}

void TQelProgram::RunProgram()
{
    // A second run starts from an empty stack, so WORLD, MAINTOOL and ACTIVEELEMENT sit at slots 0 to 2 again.
    if (StackCount() > 0 || NameCount() > 0) {
        Leave();
    }
    Base = 0;
    Enter();
    const int frameEnd = StackCount();
    const int namesEnd = NameCount();
    TWorld* world = WCSWorld;
    // The first three variables are the predefined pointers. They are filled only when at least
    // three slots exist, with the world at slots 0 and 2 and its main tool at slot 1.
    if (frameEnd >= 3) {
        StackElement(0)->SetAsPointer(world);
        StackElement(1)->SetAsPointer(world != nullptr ? world->MainTool() : nullptr);
        StackElement(2)->SetAsPointer(world);
    }
    PrepareFlat();
    try {
        RunLines();
    } catch (const TRunTimeError& e) {
        // A runtime error leaves the program's variables in place, is shown to the user, and still
        // reaches OnFinished. Any other exception unwinds the same way but propagates, and
        // OnFinished is skipped.
        UnwindTo(frameEnd, namesEnd);  // the program's own frame stays
        Base = 0;
        ReportError(e);
    } catch (...) {
        UnwindTo(frameEnd, namesEnd);
        Base = 0;
        throw;
    }
    // After a normal end the program's frame is kept; it is cleared by the next RunProgram or by
    // Stop.
    if (OnFinished) {
        OnFinished();
    }
}

void TQelProgram::PrepareFlat() noexcept
{
    // The debug variants always walk the tree.
    if (!qel::flatRun() || &typeid(*this) != &typeid(TQelProgram)) {
        return;
    }
    // A store built for the current tree generation is reused as it is.
    if (flatStore_ != nullptr && qelflat::storeGeneration(*flatStore_) == qel::treeGeneration()) {
        return;
    }
    flatStore_.reset();
    try {
        flatStore_.reset(qelflat::translate(*this));
    } catch (...) {
        // A failed translation leaves no store.
        flatStore_.reset();  // the tree walk runs it
    }
}

void TQelProgram::Stop()
{
    Leave();
    Thread = nullptr;
}

// ---- statements ------------------------------------------------------------------------------------------------

void TAssignLine::SetTarget(TVariable* v) { SetPart(target_, v); }

void TAssignLine::Run()
{
    QelNesting nesting;
    QelOperand v(expression_);
    // The expression is checked before the target, so a line with neither fails with
    // NotComputable.
    if (!v.has()) {
        raiseRunTime(qel::NotComputable);
    }
    if (target_ == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    if (!qelAssignable(target_->GetType(), v.kind())) {
        raiseRunTime(qel::TypeMismatch);
    }
    // The value is handed to the variable only after qelAssignable has accepted the pair of types.
    target_->SetFrom(v);
}

void TExprLine::Run()
{
    QelNesting nesting;
    // Building the operand evaluates the expression; its value is not used.
    QelOperand v(expression_);
}

void TIfLine::Run()
{
    QelNesting nesting;
    // The condition's value is given back before a branch runs, so a recursion inside finds it free.
    if (boolCondition(condition_)) {
        if (then_ != nullptr) {
            then_->Run();
        }
    } else if (else_ != nullptr) {
        else_->Run();
    }
}

void TForLine::SetVariable(TVariable* v) { SetPart(variable_, v); }

int32_t TForLine::Bound(TQelOperator* op, TType varType, bool assign)
{
    QelOperand v(op);
    if (!v.has()) {
        raiseRunTime(qel::NotComputable);
    }
    const TType k = v.kind();
    // A Char loop variable needs Char bounds, while Byte and Integer variables accept Byte or
    // Integer bounds. A Char bound with an Integer variable fails with TypeMismatch.
    const bool fits = varType == _Char ? k == _Char : (k == _Byte || k == _Integer);
    if (!fits) {
        raiseRunTime(qel::TypeMismatch);
    }
    // A Char bound is counted by its unsigned byte value, so characters above 127 do not become
    // negative.
    const int32_t count = k == _Char ? static_cast<unsigned char>(v.asChar()) : v.asInt();
    if (assign) {
        // Only the start bound is assigned to the variable; the end bound is just evaluated and
        // checked.
        variable_->SetFrom(v);
    }
    return count;
}

void TForLine::Run()
{
    QelNesting nesting;
    if (variable_ == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    const TType varType = variable_->GetType();
    if (varType != _Char && varType != _Byte && varType != _Integer) {
        raiseRunTime(qel::NotAVariable);
    }
    const int32_t first = Bound(start_, varType, true);
    const int32_t last = Bound(end_, varType, false);
    // The count goes straight into the storage fixed now; a by-reference variable counts through its reference.
    TTypeElement* slot = variable_->StorageElement();
    // The pass count is computed in 64 bits so that wide bounds cannot overflow. From 1 to 3
    // ascending gives 3 passes; from 5 down to 2 gives 4 passes (5, 4, 3, 2); a start past the end
    // gives zero or fewer passes, so the body never runs and the variable keeps the start value.
    const int64_t passes = Ascending != 0 ? int64_t(last) - first + 1 : int64_t(first) - last + 1;
    const int64_t step = Ascending != 0 ? 1 : -1;
    int64_t count = first;
    for (int64_t i = 0; i < passes; ++i, count += step) {
        // Each pass overwrites the slot with the counter, whatever the body stored there. After
        // the last pass the variable holds the last bound.
        slot->SetAsInteger(static_cast<int32_t>(count));
        if (body_ != nullptr) {
            body_->Run();
        }
    }
}

void TWhileLine::Run()
{
    QelNesting nesting;
    // The condition is evaluated again before every pass, and a body that is absent still loops on
    // it.
    while (boolCondition(expression_)) {
        if (block_ != nullptr) {
            block_->Run();
        }
    }
}

void TRepeatline::Run()
{
    QelNesting nesting;
    do {
        // The body runs at least once, and the loop ends when the condition becomes true.
        RunLines();
    } while (!boolCondition(condition_));
}

TEntity* TCaseLine::FCaseList()
{
    if (caseList_ == nullptr) {
        SetPart(caseList_, new TEntity());
    }
    return caseList_;
}

TEntity* TCaseLine::FBlockList()
{
    if (blockList_ == nullptr) {
        SetPart(blockList_, new TEntity());
    }
    return blockList_;
}

TTypeElement* TCaseLine::CaseValue(int i) { return static_cast<TTypeElement*>(FCaseList()->GetElement(i)); }
TQelLine* TCaseLine::CaseBlock(int i) { return static_cast<TQelLine*>(FBlockList()->GetElement(i)); }

namespace {

// Appends beyond the end, else replaces (the old element is freed).
void putAt(TEntity* list, int i, TElement* e)
{
    if (i >= list->Count()) {
        list->NextElement(e);
        return;
    }
    TElement* old = list->GetElement(i);
    // The new element is inserted at i, which moves the old one up; the old one is then freed by
    // pointer.
    list->Insert(i, e);
    list->FreeElement(old);
}

enum class CaseGroup { None, Boolean, Text, Number };

CaseGroup groupOf(TType t)
{
    switch (t) {
    case _Boolean:
        return CaseGroup::Boolean;
    case _Char:
    case _String:
        return CaseGroup::Text;
    case _Float:
    case _Integer:
        return CaseGroup::Number;
    default:
        // _Pointer and _Other are rejected by the caller before grouping.
        return CaseGroup::None;  // a _Byte label or selector never matches
    }
}

} // namespace

void TCaseLine::SetCaseValue(int i, TTypeElement* v)
{
    qel::treeChanged();
    putAt(FCaseList(), i, v);
}
void TCaseLine::SetCaseBlock(int i, TQelLine* l)
{
    qel::treeChanged();
    putAt(FBlockList(), i, l);
}

void TCaseLine::Run()
{
    QelNesting nesting;
    int match = -1;
    {
        // The selector is scoped to this block, so it is released before the chosen branch runs.
        QelOperand sel(expression_);
        if (!sel.has()) {
            raiseRunTime(qel::NotComputable);
        }
        const TType sk = sel.kind();
        if (sk == _Pointer || sk == _Other) {
            raiseRunTime(qel::BadCaseType);
        }
        const CaseGroup group = groupOf(sk);
        const int n = caseList_ != nullptr ? caseList_->Count() : 0;
        // The first label of the selector's group that compares equal wins. A None group, meaning
        // a Byte selector, matches nothing and falls to ELSE.
        for (int i = 0; i < n && match < 0 && group != CaseGroup::None; ++i) {
            auto* label = static_cast<TTypeElement*>(caseList_->GetElement(i));
            if (label == nullptr || groupOf(label->Typ()) != group) {
                continue;
            }
            bool same = false;
            switch (group) {
            case CaseGroup::Boolean:
                same = label->GetAsBoolean() == sel.asBool();
                break;
            case CaseGroup::Text:
                same = label->GetAsString() == sel.asString();
                break;
            default:
                // Numbers compare as floats, so an Integer label 3 matches a Float selector 3.0.
                same = label->GetAsFloat() == sel.asFloat();
                break;
            }
            if (same) {
                match = i;
            }
        }
    }
    if (match >= 0) {
        TQelLine* line = blockList_ != nullptr && match < blockList_->Count()
                             ? static_cast<TQelLine*>(blockList_->GetElement(match))
                             : nullptr;
        if (line == nullptr) {
            // A matched label with no block at the same index raises InternalError.
            raiseRunTime(qel::InternalError);
        }
        line->Run();
    } else if (else_ != nullptr) {
        else_->Run();
    }
}

void TProtectBlock::Run()
{
    QelNesting nesting;
    const int stackCount = StackCount();
    const int nameCount = NameCount();
    try {
        RunLines();
    } catch (const TRunTimeError&) {
        // Only TRunTimeError is absorbed here; every other exception passes through. The stack and
        // name stack are cut back to their heights on entry.
        UnwindTo(stackCount, nameCount);  // dropped: execution goes on after the block
    }
}

// ---- reflection ------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TQelLine, p) {}
NBX_PROPERTIES(TVarInfo, p)
{
    // VarType, TypeName, Calls and Running are all registered with stored(false).
    p.field("VarType", &TVarInfo::VarType).stored(false);
    p.field("TypeName", &TVarInfo::TypeName).stored(false);
}
NBX_PROPERTIES(TQelBlock, p) {}
NBX_PROPERTIES(TQelProc, p) { p.field("Calls", &TQelProc::Calls).stored(false); }
NBX_PROPERTIES(TQelFunc, p) {}
NBX_PROPERTIES(TQelProgram, p) { p.readOnly("Running", &TQelProgram::Running).stored(false); }
NBX_PROPERTIES(TAssignLine, p) {}
NBX_PROPERTIES(TExprLine, p) {}
NBX_PROPERTIES(TIfLine, p) {}
NBX_PROPERTIES(TForLine, p) {}
NBX_PROPERTIES(TWhileLine, p) {}
NBX_PROPERTIES(TRepeatline, p) {}
NBX_PROPERTIES(TCaseLine, p) {}
NBX_PROPERTIES(TProtectBlock, p) {}

} // namespace lhp
