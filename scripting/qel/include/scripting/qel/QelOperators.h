#pragma once
// Qel operator trees. Every operator is a technology whose tools are its operands, so freeing the root frees the
// tree. Execute evaluates the operands, computes one value element and leaves it as the Output (or no value).
//
// Values: an operator keeps the value element it hands out and hands it out again at its next evaluation, so a
// loop makes no element per pass (handles are never reused; making one per evaluation would exhaust them). The
// consumer gives back the very value it took (GiveBack). While a kept element is out - a recursive activation runs
// the same operator again - the operator makes a fresh element and frees it when it comes back. A value that
// meanwhile gained an owner (appended to a stack) is left to that owner.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Tools.h"
#include "framework/TypeElements.h"
#include "scripting/qel/QelErrors.h"

namespace lhp {

// Nested runs of Qel lines and operators on this thread. More than kQelMaxNesting raise TRunTimeError(16), so an
// endless recursion reports instead of overflowing the stack.
inline constexpr int kQelMaxNesting = 2000;

namespace qel {
// Programs run the flat form of their trees (translated once, dropped when any Qel tree changes) unless it is
// switched off; the tree walk stays the reference the flat form must agree with.
void setFlatRun(bool on);
bool flatRun();
// Bumped by every change of a Qel tree's structure and by every freed tree part: a flat form made under another
// value is stale.
uint64_t treeGeneration();
void treeChanged();
} // namespace qel

class QelNesting {
public:
    QelNesting()
    {
        if (++depth_ > kQelMaxNesting) {
            --depth_;
            throw TRunTimeError(qel::NestingTooDeep);
        }
    }
    ~QelNesting() { --depth_; }
    QelNesting(const QelNesting&) = delete;
    QelNesting& operator=(const QelNesting&) = delete;
    static int depth() { return depth_; }
    // The flat form keeps no guard per node: it sets the count the tree walk would have before it hands over.
    static void SetDepth(int depth) { depth_ = depth; }

private:
    static thread_local int depth_;
};

class TQelOperator;

// A value without an element: a Boolean (i 0 or 1), a character (i its code), a byte, an integer or a float.
// kind _Other: no value.
struct QelScalar {
    TType kind = TType::_Other;
    int32_t i = 0;
    double f = 0;
};

// What a computing operator made: a scalar, or a string (kind _String, the text in the operator's ResultText).
struct QelResult {
    QelScalar v;
};

// A value taken from an operator; gives it back when it goes out of scope (also when an error passes).
class QelTaken {
public:
    QelTaken() = default;
    QelTaken(TQelOperator* from, TTypeElement* value, TType kind) : from_(from), value_(value), kind_(kind) {}
    ~QelTaken();
    QelTaken(const QelTaken&) = delete;
    QelTaken& operator=(const QelTaken&) = delete;
    QelTaken(QelTaken&& other) noexcept : from_(other.from_), value_(other.value_), kind_(other.kind_)
    {
        other.value_ = nullptr;
    }
    QelTaken& operator=(QelTaken&& other) noexcept
    {
        if (this != &other) {
            release();
            from_ = other.from_;
            value_ = other.value_;
            kind_ = other.kind_;
            other.value_ = nullptr;
        }
        return *this;
    }

    TTypeElement* get() const { return value_; }
    // The value's kind as its producer made it (no virtual call).
    TType kind() const { return kind_; }
    TTypeElement* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    void release() noexcept;  // gives the value back now

private:
    TQelOperator* from_ = nullptr;
    TTypeElement* value_ = nullptr;
    TType kind_ = TType::_Other;
};

// Copies the value of `src` into `dst`, both of kind `kind`, through that kind's view.
void qelCopyValue(TTypeElement* dst, const TTypeElement* src, TType kind);
// A new, ownerless value element of the kind with its default value (none for _Other).
TTypeElement* qelNewValue(TType kind);

class TQelOperator : public TTechnology {
    NBX_CLASS(TQelOperator, TTechnology, "QelOperators")
public:
    TQelOperator() = default;
    ~TQelOperator() override;

    // Static typing: the flags exist only between ComputeTypes and FreeTypes.
    virtual bool IsTypePossible(TType t) const;
    virtual void SetTypePossible(TType t, bool flag);
    const std::array<bool, 8>* TypeSet() const { return types_.get(); }
    void SetTypeSet(std::unique_ptr<std::array<bool, 8>> set) { types_ = std::move(set); }
    virtual void ReleaseOperands() {}
    // Gives the current Output back and clears it (for callers from outside a tree).
    virtual void ReleaseOutput();
    virtual void ComputeTypes();
    virtual void FreeTypes();
    virtual bool HasType();

    // The value the last Execute left (none when it gave none), and its evaluation in one call.
    TTypeElement* Value() const { return value_; }
    TType ValueKind() const { return kind_; }
    TTypeElement* Evaluate()
    {
        Execute();
        return value_;
    }
    QelTaken Take()
    {
        Execute();
        return QelTaken(this, value_, kind_);
    }
    // The consumer returns the value it took.
    void GiveBack(TTypeElement* value) noexcept;
    // Evaluation without a value element where the value is a scalar: none returned and `out` filled (out.kind
    // _Other: no value). A value of another kind comes as an element (out.kind its kind), given back by the
    // consumer. Errors are those of Execute.
    virtual TTypeElement* EvaluateFast(QelScalar& out);
    // What a computing operator made, delivered as EvaluateFast does (a string as this operator's element).
    TTypeElement* DeliverComputed(const QelResult& r, QelScalar& out);

protected:
    // The running flag of the tool, and no value yet.
    void BeginExecute()
    {
        TTool::Execute();
        SetResult(nullptr);
    }
    void SetResult(TTypeElement* value) { SetResult(value, value != nullptr ? value->Typ() : TType::_Other); }
    void SetResult(TTypeElement* value, TType kind)
    {
        value_ = value;
        kind_ = kind;
        TTool::SetOutput(value);
    }
    // A value element of the kind for this evaluation: the kept one, or a fresh one while the kept is out.
    TTypeElement* Produce(TType kind);
    void YieldBoolean(bool v);
    void YieldChar(char v);
    void YieldFloat(double v);
    void YieldString(const std::string& v);
    void YieldInteger(int32_t v);
    void YieldPointer(TElement* v);
    // A copy of `src` (of kind `kind`) as this evaluation's value.
    void YieldCopy(const TTypeElement* src, TType kind);
    void YieldScalar(const QelScalar& v);
    // Operators that compute their value: Compute fills `out`; ExecuteComputed and EvaluateComputed deliver it.
    virtual void Compute(QelResult& out);
    void ExecuteComputed();
    TTypeElement* EvaluateComputed(QelScalar& out);
    // The text of a string result (set just before the result is delivered, so a recursion cannot change it).
    std::string resultText_;
    // The mask of the types an operand may have (its flags computed and freed).
    static unsigned TypesOf(TQelOperator* op);

private:
    std::array<TTypeElement*, 8> kept_ {};
    unsigned lent_ = 0;
    TTypeElement* value_ = nullptr;
    TType kind_ = TType::_Other;
    std::unique_ptr<std::array<bool, 8>> types_;
};

// An operand's value for a consumer: a scalar, or an element it gives back to its producer at the end of its
// scope. The views read a scalar directly and an element through its As-views.
class QelOperand {
public:
    QelOperand() = default;
    explicit QelOperand(TQelOperator* op)
    {
        if (op != nullptr) {
            from_ = op;
            e_ = op->EvaluateFast(s_);
        }
    }
    // A view of an element held by somebody else.
    static QelOperand Borrow(const TTypeElement* v)
    {
        QelOperand o;
        o.e_ = const_cast<TTypeElement*>(v);
        o.s_.kind = v != nullptr ? v->Typ() : TType::_Other;
        return o;
    }
    ~QelOperand()
    {
        if (e_ != nullptr) {
            release();
        }
    }
    QelOperand(QelOperand&& o) noexcept : from_(o.from_), e_(o.e_), s_(o.s_) { o.e_ = nullptr; }
    QelOperand& operator=(QelOperand&& o) noexcept
    {
        if (this != &o) {
            release();
            from_ = o.from_;
            e_ = o.e_;
            s_ = o.s_;
            o.e_ = nullptr;
        }
        return *this;
    }
    QelOperand(const QelOperand&) = delete;
    QelOperand& operator=(const QelOperand&) = delete;

    bool has() const { return s_.kind != TType::_Other; }
    TType kind() const { return s_.kind; }
    TTypeElement* element() const { return e_; }
    const QelScalar& scalar() const { return s_; }
    int32_t asInt() const;
    double asFloat() const { return e_ != nullptr ? e_->GetAsFloat() : (s_.kind == TType::_Float ? s_.f : s_.i); }
    bool asBool() const { return e_ != nullptr ? e_->GetAsBoolean() : s_.i != 0; }
    char asChar() const { return e_ != nullptr ? e_->GetAsChar().value : static_cast<char>(s_.i); }
    std::string asString() const;
    TElement* asPointer() const { return e_ != nullptr ? e_->GetAsPointer() : nullptr; }
    // Filling an empty operand (the flat form's evaluation).
    void setScalar(const QelScalar& s) { s_ = s; }
    void setInt(TType kind, int32_t i)
    {
        s_.kind = kind;
        s_.i = i;
    }
    void setFloat(double f)
    {
        s_.kind = TType::_Float;
        s_.f = f;
    }
    void setFrom(TQelOperator* op)
    {
        from_ = op;
        e_ = op->EvaluateFast(s_);
    }
    void setDelivered(TQelOperator* op, TTypeElement* e, const QelScalar& s)
    {
        from_ = op;
        e_ = e;
        s_ = s;
    }
    void release() noexcept
    {
        if (e_ != nullptr && from_ != nullptr) {
            from_->GiveBack(e_);
        }
        e_ = nullptr;
    }

private:
    TQelOperator* from_ = nullptr;
    TTypeElement* e_ = nullptr;
    QelScalar s_;
};

class TQelPtrOperator : public TQelOperator {
    NBX_CLASS(TQelPtrOperator, TQelOperator, "QelOperators")
public:
    virtual void SetOperand(TQelOperator* op);
    TQelOperator* Operand() const { return operand_; }
    void SetOperandValue(TTypeElement* v) { operandValue_ = v; }
    TTypeElement* OperandValue() const { return operandValue_; }
    // Runs the operand and takes its value (none without an operand).
    virtual QelTaken EvaluateOperand();
    void ReleaseOperands() override;

protected:
    TQelOperator* operand_ = nullptr;  // owned through the tool list
    TTypeElement* operandValue_ = nullptr;  // set as evaluation goes, never read after another operand ran
};

class TQelTwoPtrOperator : public TQelPtrOperator {
    NBX_CLASS(TQelTwoPtrOperator, TQelPtrOperator, "QelOperators")
public:
    virtual void SetRightOperand(TQelOperator* op);
    TQelOperator* RightOperand() const { return right_; }
    void SetRightValue(TTypeElement* v) { rightValue_ = v; }
    TTypeElement* RightValue() const { return rightValue_; }
    // Runs the right operand only when the left one gave a value.
    virtual QelTaken EvaluateRight(bool leftHasValue);
    void ReleaseOperands() override;
    void Execute() override { ExecuteComputed(); }
    TTypeElement* EvaluateFast(QelScalar& out) override { return EvaluateComputed(out); }
    // Both values present: the result (the flat form's way in for kinds it leaves to the operator).
    void CombineValues(const QelOperand& l, const QelOperand& r, QelResult& out) { Combine(l, r, out); }

protected:
    void Compute(QelResult& out) override;
    // Both values present: the result.
    virtual void Combine(const QelOperand& l, const QelOperand& r, QelResult& out);
    TQelOperator* right_ = nullptr;
    TTypeElement* rightValue_ = nullptr;
};

class TQelConst : public TQelOperator {
    NBX_CLASS(TQelConst, TQelOperator, "QelOperators")
public:
    TTypeElement* ConstValue() const { return const_; }
    // The previous value is freed; the new one becomes a child.
    virtual void SetConstValue(TTypeElement* v);
    void Execute() override;
    TTypeElement* EvaluateFast(QelScalar& out) override;
    void ComputeTypes() override;

private:
    TTypeElement* const_ = nullptr;
    TType kind_ = TType::_Other;
    QelScalar scalar_;  // the value when it is a scalar
};

class TQelUnMinus : public TQelPtrOperator {
    NBX_CLASS(TQelUnMinus, TQelPtrOperator, "QelOperators")
public:
    void Execute() override { ExecuteComputed(); }
    TTypeElement* EvaluateFast(QelScalar& out) override { return EvaluateComputed(out); }
    void ComputeTypes() override;

protected:
    void Compute(QelResult& out) override;
};

class TQelNot : public TQelPtrOperator {
    NBX_CLASS(TQelNot, TQelPtrOperator, "QelOperators")
public:
    void Execute() override { ExecuteComputed(); }
    TTypeElement* EvaluateFast(QelScalar& out) override { return EvaluateComputed(out); }
    void ComputeTypes() override;

protected:
    void Compute(QelResult& out) override;
};

class TQelPlus : public TQelTwoPtrOperator {
    NBX_CLASS(TQelPlus, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

class TQelMinus : public TQelTwoPtrOperator {
    NBX_CLASS(TQelMinus, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

class TQelKrat : public TQelTwoPtrOperator {
    NBX_CLASS(TQelKrat, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

class TQelDeleno : public TQelTwoPtrOperator {
    NBX_CLASS(TQelDeleno, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

class TQelMod : public TQelTwoPtrOperator {
    NBX_CLASS(TQelMod, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

class TQelDiv : public TQelTwoPtrOperator {
    NBX_CLASS(TQelDiv, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

// AND and OR: a left side that is not Boolean gives no value (no error); the right side runs only when needed.
class TQelAnd : public TQelTwoPtrOperator {
    NBX_CLASS(TQelAnd, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Compute(QelResult& out) override;
    virtual bool IsOr() const { return false; }
};

class TQelOr : public TQelAnd {
    NBX_CLASS(TQelOr, TQelAnd, "QelOperators")

protected:
    bool IsOr() const override { return true; }
};

class TQelCompare : public TQelTwoPtrOperator {
    NBX_CLASS(TQelCompare, TQelTwoPtrOperator, "QelOperators")
public:
    enum class Relation : uint8_t { Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual };
    void ComputeTypes() override;
    virtual Relation Rel() const { return Relation::Equal; }

protected:
    void Combine(const QelOperand& l, const QelOperand& r, QelResult& out) override;
};

#define LHP_QEL_RELATION(Name, R)                                            \
    class Name : public TQelCompare {                                        \
        NBX_CLASS(Name, TQelCompare, "QelOperators")                         \
    public:                                                                  \
        Relation Rel() const override { return Relation::R; }                \
    };
LHP_QEL_RELATION(TQelVetsi, Greater)
LHP_QEL_RELATION(TQelMensi, Less)
LHP_QEL_RELATION(TQelVetsiRovno, GreaterEqual)
LHP_QEL_RELATION(TQelMensiRovno, LessEqual)
LHP_QEL_RELATION(TQelRovno, Equal)
LHP_QEL_RELATION(TQelRuzne, NotEqual)
#undef LHP_QEL_RELATION

} // namespace lhp
