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

private:
    static thread_local int depth_;
};

class TQelOperator;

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
    // The mask of the types an operand may have (its flags computed and freed).
    static unsigned TypesOf(TQelOperator* op);

private:
    std::array<TTypeElement*, 8> kept_ {};
    unsigned lent_ = 0;
    TTypeElement* value_ = nullptr;
    TType kind_ = TType::_Other;
    std::unique_ptr<std::array<bool, 8>> types_;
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
    void Execute() override;

protected:
    // Both values present: compute and yield.
    virtual void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk);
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
    void ComputeTypes() override;

private:
    TTypeElement* const_ = nullptr;
    TType kind_ = TType::_Other;
};

class TQelUnMinus : public TQelPtrOperator {
    NBX_CLASS(TQelUnMinus, TQelPtrOperator, "QelOperators")
public:
    void Execute() override;
    void ComputeTypes() override;
};

class TQelNot : public TQelPtrOperator {
    NBX_CLASS(TQelNot, TQelPtrOperator, "QelOperators")
public:
    void Execute() override;
    void ComputeTypes() override;
};

class TQelPlus : public TQelTwoPtrOperator {
    NBX_CLASS(TQelPlus, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

class TQelMinus : public TQelTwoPtrOperator {
    NBX_CLASS(TQelMinus, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

class TQelKrat : public TQelTwoPtrOperator {
    NBX_CLASS(TQelKrat, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

class TQelDeleno : public TQelTwoPtrOperator {
    NBX_CLASS(TQelDeleno, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

class TQelMod : public TQelTwoPtrOperator {
    NBX_CLASS(TQelMod, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

class TQelDiv : public TQelTwoPtrOperator {
    NBX_CLASS(TQelDiv, TQelTwoPtrOperator, "QelOperators")
public:
    void ComputeTypes() override;

protected:
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
};

// AND and OR: a left side that is not Boolean gives no value (no error); the right side runs only when needed.
class TQelAnd : public TQelTwoPtrOperator {
    NBX_CLASS(TQelAnd, TQelTwoPtrOperator, "QelOperators")
public:
    void Execute() override;
    void ComputeTypes() override;

protected:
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
    void Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk) override;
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
