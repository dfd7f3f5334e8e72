#pragma once
// Condition operators and their evaluation (unit Operators). A parsed condition or expression is a tree of operator
// elements: each is a technology whose tools are its operands, so freeing the root frees the tree. Execute evaluates
// the operands, computes one value element of a definite kind, or no value at all, and leaves it as the Output.
//
// Evaluation, common to every operator: Output := none; evaluate the operands the operator needs; check their
// kinds against the operator's row; make the value; release the operands' results. A missing or unsuitable value
// never raises: the operator yields no value, and a condition without a value is false. Only these errors pass out
// of an evaluation: EIntOverflow (+, -, unary -, ABS, DIV), ERangeError (ROUND, TRUNC), EZeroDivide (/),
// EOverflow (EXP), EInvalidOp (a value element's As-view) and EListError (the element under test never set).
//
// Values: an operator keeps the value elements it made and hands the same element out again at the next
// evaluation; releasing a result only forgets it. A value element that somebody else has meanwhile taken into an
// entity is left to that entity and replaced by a new one. So evaluating a tree on many elements in turn makes no
// element after the first evaluation.
#include "framework/Tools.h"
#include "framework/TypeElements.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace lhp {

class FlatCondition;

// Every change to the shape or the leaves of any operator tree (an operand, a constant, a variable, a property
// path) counts here; a condition's flat run form remembers the count it was made at and is made again when it has
// moved on.
uint64_t OperatorTreeEdits();
void NoteOperatorTreeEdit();

// The list of context references shared by a whole tree. Item 0 is the element under test.
class TShortList : public TOwnerElement {
    NBX_CLASS(TShortList, TOwnerElement, "Operators")
public:
    // Grows the list with x until it has i + 1 items, then stores x at i.
    void SetContext(int i, TElement* x)
    {
        if (i >= 0 && static_cast<std::size_t>(i) < items_.size()) {
            items_[static_cast<std::size_t>(i)] = x;
        } else {
            Grow(i, x);
        }
    }
    // Item i; EListError when it was never set.
    TElement* Context(int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) {
            raiseListIndexError(i);
        }
        return items_[static_cast<std::size_t>(i)];
    }
    int ItemCount() const { return static_cast<int>(items_.size()); }

    // Every operator of a tree lists the one short list, so a long chain gives it hundreds of thousands of owners,
    // which leave as the tree is freed: the owner records keep removals in constant time.
    ~TShortList() override;
    TEntity* GetOwner(int index) const override;
    void InsertOwner(int index, TEntity* owner) override;
    int32_t OwnersCount() const override { return live_; }
    void AddOwner(TEntity* owner) override;
    void RemoveOwner(TEntity* owner) override;
    bool HasOwner(const TEntity* owner) const override;
    bool IsOwnerless() const override { return live_ == 0; }
    TElement* FindOwnerByClass(const ClassInfo* cls) override;
    TElement* FindOwnerByName(std::string_view name) override;

private:
    void Grow(int i, TElement* x);
    void compact() const;
    void reindex() const;
    std::vector<TElement*> items_;  // not owned; the caller sets item 0 before every evaluation
    // Owners in order; a removed one is marked gone and squeezed out when the gone ones outnumber the others.
    mutable std::vector<TEntity*> owners_;
    mutable std::vector<bool> gone_;
    mutable std::size_t first_ = 0;  // no owner before this index is present
    struct Listed {
        std::size_t first;  // index of the first present occurrence
        int count;
    };
    // Kept only from the first removal that is not of the first present owner (or the first question) on.
    mutable std::unordered_map<const TEntity*, Listed> positions_;
    mutable bool indexed_ = false;
    // Until then: see removeInOrder.
    static constexpr std::size_t kMostPassedOver = 4;
    bool removeInOrder(TEntity* owner);
    bool removeFromFront(TEntity* owner);
    bool removeFromBack(TEntity* owner);
    mutable std::size_t cursor_ = 0;
    mutable std::size_t trailing_ = 0;
    bool distinct_ = true;  // no owner is listed twice (see AddOwner)
    mutable bool fromBack_ = false;  // the last removal in order was from the back
    friend class TNoPtrOperator;
    const TEntity* takingAsShortList_ = nullptr;  // the operator whose SetShortList is adding it
    mutable std::vector<std::size_t> passedOver_;
    int32_t live_ = 0;
};

class TOperator : public TTechnology {
    NBX_CLASS(TOperator, TTechnology, "Operators")
public:
    TOperator();
    ~TOperator() override;

    // Operands. Setting one frees the previous from the tool list and adds the new one; none clears it.
    virtual void SetFirstOperand(TOperator* op);
    virtual TOperator* FirstOperand() const { return nullptr; }
    virtual void SetSecondOperand(TOperator* op);
    virtual TOperator* SecondOperand() const { return nullptr; }
    // The values the operands yielded at the current evaluation.
    virtual void SetFirstResult(TTypeElement*) {}
    virtual TTypeElement* FirstResult() const { return nullptr; }
    virtual void SetSecondResult(TTypeElement*) {}
    virtual TTypeElement* SecondResult() const { return nullptr; }
    // The context item the operator reads the element under test from (0 for everything the parser makes).
    virtual void SetContextIndex(int) {}
    virtual int ContextIndex() const { return 0; }
    // Each operand's ReleaseResult.
    virtual void ReleaseOperandResults() {}
    // The list shared by the tree; one- and two-operand operators pass it on to their operands. ShortList makes
    // an empty one on first use (handed to the operands as well).
    virtual void SetShortList(TShortList*) {}
    virtual TShortList* ShortList() { return nullptr; }
    // The flags of the static type check, one per value kind.
    virtual bool TypeFlag(TType) const { return false; }
    virtual void SetTypeFlag(TType, bool) {}
    // Context items on the short list.
    virtual void SetContext(int i, TElement* x);
    virtual TElement* Context(int i);
    // EvaluateFirst executes the first operand and takes its Output as the first result; EvaluateSecond does the
    // same for the second operand, but only when there is a first result.
    virtual void EvaluateFirst() {}
    virtual void EvaluateSecond() {}
    // Forgets the Output (it is freed when nobody owns it); constants keep theirs.
    virtual void ReleaseResult();
    // Static type check: whether the operator may yield any value at all.
    virtual bool CanYieldValue();
    virtual void ComputeTypeFlags() {}
    virtual void FreeTypeFlags() {}

    // The current value (the Output as the operator left it), none when it yielded no value, and its kind.
    TTypeElement* Result() const { return result_; }
    TType ResultKind() const { return resultKind_; }

    // Long chains: the walks along a chain's left spine work deepest operator first in a loop and leave each
    // operator's answer here for its parent, instead of one stack frame per operator.
    void MarkEvaluated(bool evaluated) { evaluated_ = evaluated; }
    bool TakeEvaluated()
    {
        const bool evaluated = evaluated_;
        evaluated_ = false;
        return evaluated;
    }
    void SetCachedKinds(int kinds) { cachedKinds_ = kinds; }
    int CachedKinds() const { return cachedKinds_; }
    // Executes the operator; a long left spine below it is executed in a loop, deepest first.
    static void ExecuteOperand(TOperator* op);

protected:
    // The yield of this evaluation: a kept value element of the kind, set to the value, made the Output.
    void yieldNone() { setResult(nullptr, TType::_Other); }
    void yieldBoolean(bool v);
    void yieldChar(AnsiChar v);
    void yieldByte(uint8_t v);
    void yieldFloat(double v);
    void yieldString(const std::string& v);
    void yieldInteger(int32_t v);
    void yieldPointer(TElement* v);
    void setResult(TTypeElement* value, TType kind);

private:
    template <class E> E* kept(TType kind);
    TTypeElement*& keptSlot(TType kind);

    // One value element per kind, owned here while nobody else holds it. Nearly every operator yields one kind
    // only, and a long chain has hundreds of thousands of operators: the first kind's element is held inline,
    // and all of them move to a table of their own when a second kind is yielded.
    TTypeElement* result_ = nullptr;
    TTypeElement* kept_ = nullptr;
    std::unique_ptr<std::array<TTypeElement*, 8>> keptByKind_;
    int32_t cachedKinds_ = -1;
    TType resultKind_ = TType::_Other;
    TType keptKind_ = TType::_Other;
    bool evaluated_ = false;
};

// An operator without operands: the type flags, the short list and the context index.
class TNoPtrOperator : public TOperator {
    NBX_CLASS(TNoPtrOperator, TOperator, "Operators")
public:
    void SetContextIndex(int i) override
    {
        contextIndex_ = i;
        NoteOperatorTreeEdit();
    }
    int ContextIndex() const override { return contextIndex_; }
    void SetShortList(TShortList* list) override;
    TShortList* ShortList() override;
    // Makes `list` the short list of `op` and of every operand below it that does not share it yet, and stops
    // at those that do: what the tree walk of SetShortList gives, for a tree whose parts share the list already.
    static void ShareShortList(TOperator* op, TShortList* list);
    bool TypeFlag(TType t) const override;
    void SetTypeFlag(TType t, bool flag) override;
    void SetContext(int i, TElement* x) override;
    TElement* Context(int i) override;
    void FreeTypeFlags() override { typeFlags_ = 0; }

protected:
    // The short list when the operator has one already (none is made).
    TShortList* ExistingShortList() const { return shortList_; }
    // The element under test (context item at the context index); EListError when never set.
    TElement* TestedElement() { return (shortList_ != nullptr ? shortList_ : ShortList())->Context(contextIndex_); }
    void AllowKind(TType t) { SetTypeFlag(t, true); }
    void AllowAllKinds();

private:
    TShortList* shortList_ = nullptr;  // a child of this operator (every operator lists it)
    int32_t contextIndex_ = 0;
    uint8_t typeFlags_ = 0;  // one bit per kind, set only while a type check runs
};

class TOnePtrOperator : public TNoPtrOperator {
    NBX_CLASS(TOnePtrOperator, TNoPtrOperator, "Operators")
public:
    // A long chain's left spine is freed in a loop, each first operand detached before its owner goes.
    ~TOnePtrOperator() override;
    void SetFirstOperand(TOperator* op) override;
    TOperator* FirstOperand() const override { return first_; }
    void SetFirstResult(TTypeElement* v) override
    {
        firstResult_ = v;
        firstKind_ = v != nullptr ? v->Typ() : TType::_Other;
    }
    TTypeElement* FirstResult() const override { return firstResult_; }
    void ReleaseOperandResults() override;
    void SetShortList(TShortList* list) override;
    void EvaluateFirst() override;

protected:
    // The operator bodies use these non-virtual forms of EvaluateFirst and ReleaseOperandResults.
    void evaluateFirst()
    {
        if (first_ != nullptr) {
            if (!first_->TakeEvaluated()) ExecuteOperand(first_);
            firstResult_ = first_->Result();
            firstKind_ = first_->ResultKind();
        } else {
            firstResult_ = nullptr;
        }
    }
    void releaseOperands()
    {
        if (first_ != nullptr) {
            first_->ReleaseResult();
        }
        firstResult_ = nullptr;
    }
    // Whether the first result exists and is of one of the kinds (a bit set over TType).
    bool FirstIs(unsigned kinds) const
    {
        return firstResult_ != nullptr && ((1u << static_cast<unsigned>(firstKind_)) & kinds) != 0;
    }
    // The first operand's kinds (after ComputeTypeFlags on it), as a bit set.
    unsigned FirstKinds();
    // Frees the operand in the slot from the tool list and adds the new one.
    void ReplaceOperand(TOperator*& slot, TOperator* op);
    TType firstKind_ = TType::_Other;  // first, where it fills the room the base leaves after its last member
    // The first operand is an existence test of that class itself: kept by the property read, which alone sets it
    // (here, in a byte the layout leaves free), so that the flat form need not fetch the operand to know.
    bool firstIsExistsTest_ = false;
    TOperator* first_ = nullptr;
    TTypeElement* firstResult_ = nullptr;
};

class TTwoPtrOperator : public TOnePtrOperator {
    NBX_CLASS(TTwoPtrOperator, TOnePtrOperator, "Operators")
public:
    void SetSecondOperand(TOperator* op) override;
    TOperator* SecondOperand() const override { return second_; }
    void SetSecondResult(TTypeElement* v) override
    {
        secondResult_ = v;
        secondKind_ = v != nullptr ? v->Typ() : TType::_Other;
    }
    TTypeElement* SecondResult() const override { return secondResult_; }
    void ReleaseOperandResults() override;
    void SetShortList(TShortList* list) override;
    void EvaluateSecond() override;

protected:
    void evaluateSecond()
    {
        if (second_ != nullptr && firstResult_ != nullptr) {
            second_->Execute();
            secondResult_ = second_->Result();
            secondKind_ = second_->ResultKind();
        } else {
            secondResult_ = nullptr;
        }
    }
    void releaseOperands()
    {
        TOnePtrOperator::releaseOperands();
        if (second_ != nullptr) {
            second_->ReleaseResult();
        }
        secondResult_ = nullptr;
    }
    bool SecondIs(unsigned kinds) const
    {
        return secondResult_ != nullptr && ((1u << static_cast<unsigned>(secondKind_)) & kinds) != 0;
    }
    unsigned SecondKinds();
    TType secondKind_ = TType::_Other;
    TOperator* second_ = nullptr;
    TTypeElement* secondResult_ = nullptr;
};

// A string, number, NIL or variable. Its element is its Output at every evaluation and is never released.
class TConstOperator : public TNoPtrOperator {
    NBX_CLASS(TConstOperator, TNoPtrOperator, "Operators")
public:
    // Takes a new value element into the operator (it becomes one of its elements, freed with the tree).
    void SetConstant(TTypeElement* value);
    // Shares a variable with its scope: the variable gets a second owner, so freeing the tree only detaches it.
    void SetVariable(TTypeElement* variable);
    TTypeElement* Constant() const;
    bool IsVariable() const { return variable_.handle() != 0; }

    void Execute() override;
    void ReleaseResult() override {}
    void ComputeTypeFlags() override;

private:
    friend class FlatCondition;
    TTypeElement* own_ = nullptr;
    TType ownKind_ = TType::_Other;
    // Its own element is a plain integer, float or string element (of that class itself): the flat form asks this
    // instead of the element, which a long chain's translation would otherwise fetch for every term.
    bool ownPlain_ = false;
    WeakRef<TTypeElement> variable_;
};

// Root of a condition: Evaluate is true only for a Boolean true.
//
// The tree stays what the condition is; Evaluate runs it through a flat form of its own, made from the tree when
// it is first evaluated and made again after any tree has changed: the AND/OR chains become arrays of terms, the
// comparisons, text tests and class tests of property reads and constants are decided on plain values, with the
// property of each class looked up once, and every other operator is run by the tree walk. Both ways give the same
// answers, raise the same errors and leave the same Outputs; SetTreeWalk(true) makes Evaluate walk the tree alone.
class TCondition : public TOnePtrOperator {
    NBX_CLASS(TCondition, TOnePtrOperator, "Operators")
public:
    TCondition();
    ~TCondition() override;
    virtual bool Evaluate();
    void Execute() override;
    void ComputeTypeFlags() override;
    void SetTreeWalk(bool walk) { treeWalk_ = walk; }
    bool TreeWalk() const { return treeWalk_; }

private:
    bool EvaluateByTree();

    std::unique_ptr<FlatCondition> flat_;
    uint64_t flatEdits_ = 0;
    int flatRunning_ = 0;  // a property read may evaluate the condition again while its flat form runs
    bool treeWalk_ = false;
};

// ---- Class tests: look at the element under test ----------------------------------------------------------------

class TClassIsOperator : public TOnePtrOperator {
    NBX_CLASS(TClassIsOperator, TOnePtrOperator, "Operators")
public:
    void Execute() override;
    void ComputeTypeFlags() override;

protected:
    friend class FlatCondition;
    // The test of a class against the name; Answer keeps the last answer, so a tree run over many elements of
    // few classes decides once per class (the C++ type identifies the class without a call).
    virtual bool Decide(const ClassInfo* cls, const std::string& name) const;
    bool Answer(const TPersistent& object, const std::string& name);

private:
    const std::type_info* lastType_ = nullptr;
    std::string lastName_;
    bool lastAnswer_ = false;
};

class TIsAncestorOperator : public TClassIsOperator {
    NBX_CLASS(TIsAncestorOperator, TClassIsOperator, "Operators")
protected:
    bool Decide(const ClassInfo* cls, const std::string& name) const override;
};

// EXISTSPROP(name); in direct mode (driven by a property read) it tests a given object and name instead.
class TPropExistsOperator : public TClassIsOperator {
    NBX_CLASS(TPropExistsOperator, TClassIsOperator, "Operators")
public:
    void Execute() override;

    // Direct mode: the index of the published property `name` of the object's class, -1 when none (or no
    // object).
    static int DirectIndex(const TPersistent* object, std::string_view name);
    void SetDirect(TPersistent* object, std::string name);
    bool Direct() const { return direct_; }

protected:
    bool Decide(const ClassInfo* cls, const std::string& name) const override;

private:
    bool direct_ = false;
    WeakRef<TPersistent> object_;
    std::string name_;
};

// ---- One-operand operators ---------------------------------------------------------------------------------------

#define LHP_UNARY_OPERATOR(Name)                          \
    class Name : public TOnePtrOperator {                 \
        NBX_CLASS(Name, TOnePtrOperator, "Operators")     \
    public:                                               \
        void Execute() override;                          \
        void ComputeTypeFlags() override;                 \
    };

class TRoundOperator : public TOnePtrOperator {
    NBX_CLASS(TRoundOperator, TOnePtrOperator, "Operators")
public:
    void Execute() override;
    void ComputeTypeFlags() override;

protected:
    void ExecuteWith(double (*whole)(double));
};

class TTruncOperator : public TRoundOperator {
    NBX_CLASS(TTruncOperator, TRoundOperator, "Operators")
public:
    void Execute() override;
};

LHP_UNARY_OPERATOR(TAbsValOperator)
LHP_UNARY_OPERATOR(TCosOperator)
LHP_UNARY_OPERATOR(TSinOperator)
LHP_UNARY_OPERATOR(TArcTanOperator)
LHP_UNARY_OPERATOR(TExpOperator)
LHP_UNARY_OPERATOR(TFracOperator)
LHP_UNARY_OPERATOR(TLnOperator)
LHP_UNARY_OPERATOR(TSqrOperator)
LHP_UNARY_OPERATOR(TSqrtOperator)
LHP_UNARY_OPERATOR(TOddOperator)
LHP_UNARY_OPERATOR(TUnMinusOperator)
LHP_UNARY_OPERATOR(TNotOperator)
LHP_UNARY_OPERATOR(TNaBooleanOperator)
LHP_UNARY_OPERATOR(TNaCharOperator)
LHP_UNARY_OPERATOR(TNaByteOperator)
LHP_UNARY_OPERATOR(TNaFloatOperator)
LHP_UNARY_OPERATOR(TNaIntegerOperator)
LHP_UNARY_OPERATOR(TNaStringOperator)

#undef LHP_UNARY_OPERATOR

// ---- Two-operand operators ---------------------------------------------------------------------------------------

#define LHP_BINARY_OPERATOR(Name, Parent)                 \
    class Name : public Parent {                          \
        NBX_CLASS(Name, Parent, "Operators")              \
    public:                                               \
        void Execute() override;                          \
        void ComputeTypeFlags() override;                 \
    };

LHP_BINARY_OPERATOR(TPlusOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TMinusOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TKratOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TDelenoOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TModOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TDivOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TIsOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TAndOperator, TTwoPtrOperator)
LHP_BINARY_OPERATOR(TOrOperator, TTwoPtrOperator)

#undef LHP_BINARY_OPERATOR

// CONTAINSTEXT (mode 0), STARTSTEXT (1), ENDSTEXT (2).
class TSubstrOperator : public TTwoPtrOperator {
    NBX_CLASS(TSubstrOperator, TTwoPtrOperator, "Operators")
public:
    int Mode = 0;
    void Execute() override;
    void ComputeTypeFlags() override;
};

// The six relations share the kind rules; each class answers from the comparison's outcome.
class TCompareOperator : public TTwoPtrOperator {
    NBX_CLASS(TCompareOperator, TTwoPtrOperator, "Operators")
public:
    void Execute() override;
    void ComputeTypeFlags() override;

protected:
    friend class FlatCondition;
    enum Relation { rEqual, rNotEqual, rLess, rGreater, rLessEqual, rGreaterEqual };
    virtual Relation Which() const { return rEqual; }
};

#define LHP_RELATION(Name, Value)                                  \
    class Name : public TCompareOperator {                         \
        NBX_CLASS(Name, TCompareOperator, "Operators")             \
    protected:                                                     \
        Relation Which() const override { return Value; }          \
    };

LHP_RELATION(TRovnoOperator, rEqual)
LHP_RELATION(TRuzneOperator, rNotEqual)
LHP_RELATION(TMensiOperator, rLess)
LHP_RELATION(TVetsiOperator, rGreater)
LHP_RELATION(TMensiRovnoOperator, rLessEqual)
LHP_RELATION(TVetsiRovnoOperator, rGreaterEqual)

#undef LHP_RELATION

// ---- Property read -------------------------------------------------------------------------------------------------

// A property path: segments cut at "." and "\", each trimmed of blanks; the last segment is the property name.
class TReadPropOperator : public TOnePtrOperator {
    NBX_CLASS(TReadPropOperator, TOnePtrOperator, "Operators")
public:
    TReadPropOperator();  // makes the internal existence test its first operand
    void SetFirstOperand(TOperator* op) override;

    void SetPath(std::string_view path);
    const std::string& Path() const { return path_; }
    void SetVars(TEntity* vars)
    {
        vars_ = vars;
        NoteOperatorTreeEdit();
    }
    void SetLocalVars(TEntity* vars)
    {
        localVars_ = vars;
        NoteOperatorTreeEdit();
    }
    TEntity* Vars() const { return vars_.get(); }
    TEntity* LocalVars() const { return localVars_.get(); }

    void Execute() override;
    void ComputeTypeFlags() override;

private:
    friend class FlatCondition;
    struct Step {
        std::string name;
        bool moves;  // ended by "." (a backslash-ended segment is dropped)
    };
    // How the property is read from an object of a class, decided once per class (kept by its C++ type).
    enum class ReadMode : uint8_t { none, byte, integer, character, boolean, floating, string, pointer, text };
    struct Resolved {
        const std::type_info* type = nullptr;
        const PropInfo* info = nullptr;
        ReadMode mode = ReadMode::none;
    };
    // The segments of the path and the last of them, the property name.
    std::size_t stepCount() const { return steps_ == nullptr ? 1 : steps_->size(); }
    const std::string& propertyName() const { return steps_ == nullptr ? path_ : steps_->back().name; }
    void splitPath(std::string_view path);
    TPersistent* Walk(TPersistent* object);
    TPersistent* StepFrom(TPersistent* object, const std::string& name, bool first);
    void Resolve(TPersistent* object);
    void ReadText(TElement* element);

    std::string path_;
    // The moves, then the property name (moves false); none for a path that is the property name alone, as
    // written, so that the many reads of a long chain keep no copy of it.
    std::unique_ptr<std::vector<Step>> steps_;
    Resolved resolved_;
    WeakRef<TEntity> vars_;
    WeakRef<TEntity> localVars_;
};

} // namespace lhp
