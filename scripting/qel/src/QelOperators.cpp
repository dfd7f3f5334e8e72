#include "scripting/qel/QelOperators.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/reflect_builder.h"

namespace lhp {

using enum TType;

thread_local int QelNesting::depth_ = 0;

namespace {

constexpr unsigned bit(TType t) { return 1u << static_cast<unsigned>(t); }
constexpr unsigned kWhole = bit(_Byte) | bit(_Integer);
constexpr unsigned kNumeric = kWhole | bit(_Float);
constexpr unsigned kText = bit(_Char) | bit(_String);

bool isWhole(TType t) { return t == _Byte || t == _Integer; }
bool isNumeric(TType t) { return isWhole(t) || t == _Float; }
bool isText(TType t) { return t == _Char || t == _String; }
bool may(unsigned mask, unsigned kinds) { return (mask & kinds) != 0; }

[[noreturn]] void raiseIntOverflow() { throw EIntOverflow("Integer overflow"); }
[[noreturn]] void raiseMismatch() { throw TLangError(qel::TypeMismatch); }
[[noreturn]] void raiseMissing() { throw TLangError(qel::InternalError); }

// An element that somebody else holds now.
bool isHeld(const TTypeElement* v) { return v->ListingCount() > 0 || v->OwnersCount() > 0; }

} // namespace

// ---- values ----------------------------------------------------------------------------------------------------

QelTaken::~QelTaken()
{
    if (value_ != nullptr) {
        from_->GiveBack(value_);
    }
}

void QelTaken::release() noexcept
{
    if (value_ != nullptr) {
        TTypeElement* v = value_;
        value_ = nullptr;
        from_->GiveBack(v);
    }
}

TTypeElement* qelNewValue(TType kind)
{
    switch (kind) {
    case _Boolean:
        return new TBooleanElement();
    case _Char:
        return new TCharElement();
    case _Byte:
        return new TByteElement();
    case _Float:
        return new TFloatElement();
    case _String:
        return new TStringElement();
    case _Integer:
        return new TIntegerElement();
    case _Pointer:
        return new TPointerElement();
    default:
        return nullptr;
    }
}

void qelCopyValue(TTypeElement* dst, const TTypeElement* src, TType kind)
{
    // `dst` is exactly the class of its kind (made by qelNewValue), so its setter is called without dispatch.
    switch (kind) {
    case _Boolean:
        static_cast<TBooleanElement*>(dst)->TBooleanElement::SetAsBoolean(src->GetAsBoolean());
        break;
    case _Char:
        static_cast<TCharElement*>(dst)->TCharElement::SetAsChar(src->GetAsChar());
        break;
    case _Float:
        static_cast<TFloatElement*>(dst)->TFloatElement::SetAsFloat(src->GetAsFloat());
        break;
    case _Integer:
        static_cast<TIntegerElement*>(dst)->TIntegerElement::SetAsInteger(src->GetAsInteger());
        break;
    case _Pointer:
        static_cast<TPointerElement*>(dst)->TPointerElement::SetAsPointer(src->GetAsPointer());
        static_cast<TPointerElement*>(dst)->aClassName = static_cast<const TPointerElement*>(src)->aClassName;
        break;
    case _String:
        static_cast<TStringElement*>(dst)->TStringElement::SetAsString(src->GetAsString());
        break;
    default:
        dst->SetAsString(src->GetAsString());
        break;
    }
}

// ---- TQelOperator ----------------------------------------------------------------------------------------------

TQelOperator::~TQelOperator()
{
    for (TTypeElement* v : kept_) {
        if (v != nullptr && !isHeld(v)) {
            destroy(v);
        }
    }
}

bool TQelOperator::IsTypePossible(TType t) const
{
    return types_ != nullptr && static_cast<unsigned>(t) < 8 && (*types_)[static_cast<std::size_t>(t)];
}

void TQelOperator::SetTypePossible(TType t, bool flag)
{
    if (types_ != nullptr && static_cast<unsigned>(t) < 8) {
        (*types_)[static_cast<std::size_t>(t)] = flag;
    }
}

void TQelOperator::ReleaseOutput()
{
    TTypeElement* v = value_;
    SetResult(nullptr);
    GiveBack(v);
}

void TQelOperator::ComputeTypes() { types_ = std::make_unique<std::array<bool, 8>>(); }
void TQelOperator::FreeTypes() { types_.reset(); }

bool TQelOperator::HasType()
{
    ComputeTypes();
    bool any = false;
    for (bool f : *types_) {
        any = any || f;
    }
    FreeTypes();
    return any;
}

unsigned TQelOperator::TypesOf(TQelOperator* op)
{
    if (op == nullptr) {
        return 0;
    }
    op->ComputeTypes();
    unsigned mask = 0;
    for (unsigned t = 0; t < 8; ++t) {
        if (op->IsTypePossible(static_cast<TType>(t))) {
            mask |= 1u << t;
        }
    }
    op->FreeTypes();
    return mask;
}

void TQelOperator::GiveBack(TTypeElement* value) noexcept
{
    if (value == nullptr) {
        return;
    }
    if (value == value_) {
        SetResult(nullptr);
    }
    for (std::size_t k = 0; k < kept_.size(); ++k) {
        if (kept_[k] == value) {
            lent_ &= ~(1u << k);  // one that gained an owner meanwhile is forgotten at the next Produce
            return;
        }
    }
    if (!isHeld(value)) {
        destroy(value);
    }
}

TTypeElement* TQelOperator::Produce(TType kind)
{
    const auto k = static_cast<std::size_t>(kind);
    TTypeElement*& slot = kept_[k];
    if (slot != nullptr && slot->ListingCount() > 0) {
        slot = nullptr;  // taken into an entity: it belongs there now
        lent_ &= ~(1u << k);
    }
    if (slot == nullptr) {
        slot = qelNewValue(kind);
    } else if (lent_ & (1u << k)) {
        return qelNewValue(kind);  // the kept one is still out: a recursive activation
    }
    lent_ |= 1u << k;
    return slot;
}

void TQelOperator::YieldBoolean(bool v)
{
    TTypeElement* e = Produce(_Boolean);
    static_cast<TBooleanElement*>(e)->TBooleanElement::SetAsBoolean(v);
    SetResult(e, _Boolean);
}

void TQelOperator::YieldChar(char v)
{
    TTypeElement* e = Produce(_Char);
    static_cast<TCharElement*>(e)->TCharElement::SetAsChar(AnsiChar(v));
    SetResult(e, _Char);
}

void TQelOperator::YieldFloat(double v)
{
    TTypeElement* e = Produce(_Float);
    static_cast<TFloatElement*>(e)->TFloatElement::SetAsFloat(v);
    SetResult(e, _Float);
}

void TQelOperator::YieldString(const std::string& v)
{
    TTypeElement* e = Produce(_String);
    static_cast<TStringElement*>(e)->TStringElement::SetAsString(v);
    SetResult(e, _String);
}

void TQelOperator::YieldInteger(int32_t v)
{
    TTypeElement* e = Produce(_Integer);
    static_cast<TIntegerElement*>(e)->TIntegerElement::SetAsInteger(v);
    SetResult(e, _Integer);
}

void TQelOperator::YieldPointer(TElement* v)
{
    TTypeElement* e = Produce(_Pointer);
    static_cast<TPointerElement*>(e)->TPointerElement::SetAsPointer(v);
    SetResult(e, _Pointer);
}

void TQelOperator::YieldCopy(const TTypeElement* src, TType kind)
{
    TTypeElement* e = Produce(kind);
    if (e == nullptr) {
        return;
    }
    qelCopyValue(e, src, kind);
    SetResult(e, kind);
}

// ---- operands --------------------------------------------------------------------------------------------------

void TQelPtrOperator::SetOperand(TQelOperator* op)
{
    if (operand_ != nullptr) {
        TQelOperator* old = operand_;
        operand_ = nullptr;
        FreeTool(old);
    }
    operand_ = op;
    if (op != nullptr) {
        AddTool(op);
    }
}

QelTaken TQelPtrOperator::EvaluateOperand()
{
    if (operand_ == nullptr) {
        operandValue_ = nullptr;
        return QelTaken();
    }
    operand_->Execute();
    operandValue_ = operand_->Value();
    return QelTaken(operand_, operandValue_, operand_->ValueKind());
}

void TQelPtrOperator::ReleaseOperands()
{
    if (operand_ != nullptr) {
        operand_->ReleaseOutput();
    }
}

void TQelTwoPtrOperator::SetRightOperand(TQelOperator* op)
{
    if (right_ != nullptr) {
        TQelOperator* old = right_;
        right_ = nullptr;
        FreeTool(old);
    }
    right_ = op;
    if (op != nullptr) {
        AddTool(op);
    }
}

QelTaken TQelTwoPtrOperator::EvaluateRight(bool leftHasValue)
{
    if (right_ == nullptr || !leftHasValue) {
        rightValue_ = nullptr;
        return QelTaken();
    }
    right_->Execute();
    rightValue_ = right_->Value();
    return QelTaken(right_, rightValue_, right_->ValueKind());
}

void TQelTwoPtrOperator::ReleaseOperands()
{
    TQelPtrOperator::ReleaseOperands();
    if (right_ != nullptr) {
        right_->ReleaseOutput();
    }
}

// The common protocol: both values present, their kinds read once, the values given back on every exit.
void TQelTwoPtrOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken l = EvaluateOperand();
    QelTaken r = EvaluateRight(static_cast<bool>(l));
    if (!l || !r) {
        raiseMissing();
    }
    Combine(l.get(), l.kind(), r.get(), r.kind());
}

void TQelTwoPtrOperator::Combine(const TTypeElement*, TType, const TTypeElement*, TType) { raiseMismatch(); }

// ---- constants and one-operand operators -----------------------------------------------------------------------

void TQelConst::SetConstValue(TTypeElement* v)
{
    if (const_ != nullptr) {
        TTypeElement* old = const_;
        const_ = nullptr;
        FreeElement(old);
    }
    const_ = v;
    kind_ = v != nullptr ? v->Typ() : _Other;
    if (v != nullptr) {
        NextElement(v);
    }
}

void TQelConst::Execute()
{
    BeginExecute();
    if (const_ != nullptr) {
        YieldCopy(const_, kind_);
    }
}

void TQelConst::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    if (const_ != nullptr) {
        SetTypePossible(kind_, true);
    }
}

void TQelUnMinus::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken v = EvaluateOperand();
    if (!v) {
        raiseMissing();
    }
    const TType k = v.kind();
    if (isWhole(k)) {
        const int32_t x = v->GetAsInteger();
        if (x == std::numeric_limits<int32_t>::min()) {
            raiseIntOverflow();
        }
        YieldInteger(-x);
    } else if (k == _Float) {
        YieldFloat(-v->GetAsFloat());
    } else {
        raiseMismatch();
    }
}

void TQelUnMinus::ComputeTypes()
{
    const unsigned m = TypesOf(operand_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(m, kWhole));
    SetTypePossible(_Float, may(m, bit(_Float)));
}

void TQelNot::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken v = EvaluateOperand();
    if (!v) {
        raiseMissing();
    }
    if (v.kind() != _Boolean) {
        raiseMismatch();
    }
    YieldBoolean(!v->GetAsBoolean());
}

void TQelNot::ComputeTypes()
{
    const unsigned m = TypesOf(operand_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Boolean, may(m, bit(_Boolean)));
}

// ---- arithmetic ------------------------------------------------------------------------------------------------

namespace {

// One side _Float and the other numeric.
bool floatPair(TType lk, TType rk)
{
    return (lk == _Float && isNumeric(rk)) || (rk == _Float && isNumeric(lk));
}

void additiveTypes(TQelOperator& self, unsigned l, unsigned r, bool strings)
{
    if (may(l, kWhole) && may(r, kWhole)) {
        self.SetTypePossible(_Integer, true);
    }
    if ((may(l, bit(_Float)) && may(r, kNumeric)) || (may(r, bit(_Float)) && may(l, kNumeric))) {
        self.SetTypePossible(_Float, true);
    }
    if (strings && may(l, kText) && may(r, kText)) {
        self.SetTypePossible(_String, true);
    }
}

} // namespace

void TQelPlus::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (isWhole(lk) && isWhole(rk)) {
        int32_t sum = 0;
        if (__builtin_add_overflow(l->GetAsInteger(), r->GetAsInteger(), &sum)) {
            raiseIntOverflow();
        }
        YieldInteger(sum);
    } else if (floatPair(lk, rk)) {
        YieldFloat(l->GetAsFloat() + r->GetAsFloat());
    } else if (isText(lk) && isText(rk)) {
        YieldString(l->GetAsString() + r->GetAsString());
    } else {
        raiseMismatch();
    }
}

void TQelPlus::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    additiveTypes(*this, l, r, true);
}

void TQelMinus::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (isWhole(lk) && isWhole(rk)) {
        int32_t diff = 0;
        if (__builtin_sub_overflow(l->GetAsInteger(), r->GetAsInteger(), &diff)) {
            raiseIntOverflow();
        }
        YieldInteger(diff);
    } else if (floatPair(lk, rk)) {
        YieldFloat(l->GetAsFloat() - r->GetAsFloat());
    } else {
        raiseMismatch();
    }
}

void TQelMinus::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    additiveTypes(*this, l, r, false);
}

void TQelKrat::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (!isNumeric(lk) || !isNumeric(rk)) {
        raiseMismatch();
    }
    if (isWhole(lk) && isWhole(rk)) {
        const int32_t a = l->GetAsInteger(), b = r->GetAsInteger();
        const double product = static_cast<double>(a) * static_cast<double>(b);
        if (std::fabs(product) <= 2147483647.0) {
            YieldInteger(static_cast<int32_t>(static_cast<int64_t>(a) * b));
        } else {
            YieldFloat(product);
        }
    } else {
        YieldFloat(l->GetAsFloat() * r->GetAsFloat());
    }
}

void TQelKrat::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    if (may(l, kNumeric) && may(r, kNumeric)) {
        SetTypePossible(_Float, true);
        SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
    }
}

void TQelDeleno::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (!isNumeric(lk) || !isNumeric(rk)) {
        raiseMismatch();
    }
    const double divisor = r->GetAsFloat();
    if (divisor == 0.0) {
        throw EZeroDivide("Floating point division by zero");
    }
    YieldFloat(l->GetAsFloat() / divisor);
}

void TQelDeleno::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Float, may(l, kNumeric) && may(r, kNumeric));
}

void TQelMod::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (!isWhole(lk) || !isWhole(rk)) {
        raiseMismatch();
    }
    const int32_t a = l->GetAsInteger(), b = r->GetAsInteger();
    if (b == 0) {
        raiseMismatch();
    }
    // The lowest integer by -1 would fault the processor; its remainder is 0.
    YieldInteger(b == -1 ? 0 : a % b);
}

void TQelMod::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
}

void TQelDiv::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    if (!isWhole(lk) || !isWhole(rk)) {
        raiseMismatch();
    }
    const int32_t a = l->GetAsInteger(), b = r->GetAsInteger();
    if (b == 0) {
        raiseMismatch();
    }
    if (b == -1 && a == std::numeric_limits<int32_t>::min()) {
        raiseIntOverflow();
    }
    YieldInteger(a / b);
}

void TQelDiv::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
}

// ---- AND, OR ---------------------------------------------------------------------------------------------------

void TQelAnd::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken l = EvaluateOperand();
    if (!l) {
        raiseMissing();
    }
    if (l.kind() != _Boolean) {
        return;  // no value; the consumer reports it
    }
    const bool left = l->GetAsBoolean();
    l.release();
    if (left == IsOr()) {
        YieldBoolean(left);
        return;
    }
    QelTaken r = EvaluateRight(true);
    if (!r) {
        raiseMissing();
    }
    if (r.kind() != _Boolean) {
        raiseMismatch();
    }
    YieldBoolean(r->GetAsBoolean());
}

void TQelAnd::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Boolean, may(l, bit(_Boolean)) && may(r, bit(_Boolean)));
}

// ---- relations -------------------------------------------------------------------------------------------------

namespace {

template <class T> bool ordered(TQelCompare::Relation rel, const T& a, const T& b)
{
    using R = TQelCompare::Relation;
    switch (rel) {
    case R::Greater:
        return a > b;
    case R::Less:
        return a < b;
    case R::GreaterEqual:
        return a >= b;
    case R::LessEqual:
        return a <= b;
    case R::Equal:
        return a == b;
    default:
        return a != b;
    }
}

} // namespace

void TQelCompare::Combine(const TTypeElement* l, TType lk, const TTypeElement* r, TType rk)
{
    using R = Relation;
    const R rel = Rel();
    if (lk != rk && !(isNumeric(lk) && isNumeric(rk))) {
        raiseMismatch();
    }
    bool result = false;
    switch (lk) {
    case _Boolean:
        if (rel != R::Equal && rel != R::NotEqual) {
            raiseMismatch();
        }
        result = ordered(rel, l->GetAsBoolean(), r->GetAsBoolean());
        break;
    case _Char:
        result = ordered(rel, static_cast<unsigned char>(l->GetAsChar().value),
                         static_cast<unsigned char>(r->GetAsChar().value));
        break;
    case _Byte:
    case _Float:
    case _Integer: {
        const double a = l->GetAsFloat(), b = r->GetAsFloat();
        // = is true within 1E-13; <> is exact, so two numbers that close are both = and <>.
        result = rel == R::Equal ? std::fabs(a - b) < 1E-13 : ordered(rel, a, b);
        break;
    }
    case _String: {
        // Byte-wise ordinal order: char_traits compares as unsigned bytes.
        const std::string a = l->GetAsString(), b = r->GetAsString();
        result = ordered(rel, a.compare(b), 0);
        break;
    }
    case _Pointer: {
        const TElement* pa = l->GetAsPointer();
        const TElement* pb = r->GetAsPointer();
        const auto a = static_cast<int32_t>(pa != nullptr ? pa->Handle() : 0);
        const auto b = static_cast<int32_t>(pb != nullptr ? pb->Handle() : 0);
        result = ordered(rel, a, b);
        break;
    }
    default:
        raiseMismatch();
    }
    YieldBoolean(result);
}

void TQelCompare::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    const bool possible = (may(l, kNumeric) && may(r, kNumeric)) || (may(l, bit(_Char)) && may(r, bit(_Char))) ||
                          (may(l, bit(_Pointer)) && may(r, bit(_Pointer))) ||
                          (may(l, bit(_String)) && may(r, bit(_String)));
    SetTypePossible(_Boolean, possible);
}

// ---- reflection ------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TQelOperator, p) {}
NBX_PROPERTIES(TQelPtrOperator, p) {}
NBX_PROPERTIES(TQelTwoPtrOperator, p) {}
NBX_PROPERTIES(TQelConst, p) {}
NBX_PROPERTIES(TQelUnMinus, p) {}
NBX_PROPERTIES(TQelNot, p) {}
NBX_PROPERTIES(TQelPlus, p) {}
NBX_PROPERTIES(TQelMinus, p) {}
NBX_PROPERTIES(TQelKrat, p) {}
NBX_PROPERTIES(TQelDeleno, p) {}
NBX_PROPERTIES(TQelMod, p) {}
NBX_PROPERTIES(TQelDiv, p) {}
NBX_PROPERTIES(TQelAnd, p) {}
NBX_PROPERTIES(TQelOr, p) {}
NBX_PROPERTIES(TQelCompare, p) {}
NBX_PROPERTIES(TQelVetsi, p) {}
NBX_PROPERTIES(TQelMensi, p) {}
NBX_PROPERTIES(TQelVetsiRovno, p) {}
NBX_PROPERTIES(TQelMensiRovno, p) {}
NBX_PROPERTIES(TQelRovno, p) {}
NBX_PROPERTIES(TQelRuzne, p) {}

} // namespace lhp
