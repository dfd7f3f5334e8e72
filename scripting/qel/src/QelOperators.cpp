/*
 * Implements the Qel expression operators as a tree of TQelOperator nodes, each producing its
 * result as a value element. Each node keeps one reusable element per kind, with a lent bit, so
 * repeated executions overwrite the same element unless a recursive activation still holds it.
 * Binary operators share one protocol: Compute evaluates the operands, Combine turns them into a
 * QelResult, and the result is either yielded into an element (ExecuteComputed, the tree path) or
 * handed back as a bare scalar (EvaluateComputed, which yields only strings). ComputeTypes
 * overrides build a temporary table of the result kinds an operator could produce, derived from
 * its operands' masks. Every edit to operands or constants, and every operator destruction, bumps
 * a global generation counter.
 */
#include "scripting/qel/QelOperators.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <climits>
#include <limits>

#include "framework/reflect_builder.h"
#include "platform/numbers.h"

namespace lhp {

using enum TType;

// Each thread keeps its own nesting depth, starting at 0; the QelNesting guards at the top of
// every Compute method below work on it.
thread_local int QelNesting::depth_ = 0;

namespace qel {
namespace {
// Process-wide switch for the flat run, on by default; relaxed order suffices because it is a lone
// flag that guards no other data.
std::atomic<bool> flatRunOn {true};
// Starts at 1 and only ever grows, so a caller that stored an earlier value from treeGeneration()
// sees a different number once any operand, constant or operator has changed.
std::atomic<uint64_t> generation {1};
} // namespace
void setFlatRun(bool on) { flatRunOn.store(on, std::memory_order_relaxed); }
bool flatRun() { return flatRunOn.load(std::memory_order_relaxed); }
uint64_t treeGeneration() { return generation.load(std::memory_order_relaxed); }
void treeChanged() { generation.fetch_add(1, std::memory_order_relaxed); }
} // namespace qel

namespace {

// Kind t maps to bit t; TypesOf only fills bits 0 to 7, so these masks cover the first eight
// kinds.
constexpr unsigned bit(TType t) { return 1u << static_cast<unsigned>(t); }
constexpr unsigned kWhole = bit(_Byte) | bit(_Integer);
constexpr unsigned kNumeric = kWhole | bit(_Float);
constexpr unsigned kText = bit(_Char) | bit(_String);

bool isWhole(TType t) { return t == _Byte || t == _Integer; }
bool isNumeric(TType t) { return isWhole(t) || t == _Float; }
bool isText(TType t) { return t == _Char || t == _String; }
// True when the two sets overlap at all, not when one contains the other: may(bit(_Integer) |
// bit(_String), kNumeric) is true.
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
    // Runs on every exit, including exceptions, so a taken value always goes back to the operator
    // that produced it.
    if (value_ != nullptr) {
        from_->GiveBack(value_);
    }
}

void QelTaken::release() noexcept
{
    if (value_ != nullptr) {
        // value_ is cleared before GiveBack, so a later destructor call finds nothing and cannot
        // return the same element twice.
        TTypeElement* v = value_;
        value_ = nullptr;
        from_->GiveBack(v);
    }
}

// Makes an element of exactly the class for the kind; any kind outside these seven gives nullptr,
// which YieldCopy checks for.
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
        // The class name travels with the pointer, so the copy carries both fields of the source.
        static_cast<TPointerElement*>(dst)->aClassName = static_cast<const TPointerElement*>(src)->aClassName;
        break;
    case _String:
        static_cast<TStringElement*>(dst)->TStringElement::SetAsString(src->GetAsString());
        break;
    default:
        // Kinds without their own case are copied through the virtual string setter, using the
        // source's text view.
        dst->SetAsString(src->GetAsString());
        break;
    }
}

// ---- TQelOperator ----------------------------------------------------------------------------------------------

TQelOperator::~TQelOperator()
{
    // Kept elements that nobody else lists or owns are deleted; those taken into an entity or
    // owned elsewhere are left to their holders.
    qel::treeChanged();
    for (TTypeElement* v : kept_) {
        if (v != nullptr && !isHeld(v)) {
            destroy(v);
        }
    }
}

bool TQelOperator::IsTypePossible(TType t) const
{
    // The table exists only between ComputeTypes and FreeTypes; outside that window, and for kinds
    // 8 and above, every kind reports impossible.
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
    // The result is read before SetResult clears it, then given back: a kept element just becomes
    // free again, any other element is destroyed unless held.
    TTypeElement* v = value_;
    SetResult(nullptr);
    GiveBack(v);
}

void TQelOperator::ComputeTypes() { types_ = std::make_unique<std::array<bool, 8>>(); }
void TQelOperator::FreeTypes() { types_.reset(); }

// Builds the table through the virtual ComputeTypes, so the subclass decides; true if any kind is
// marked. The table is freed again before returning.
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

// A null operand gives 0, which makes every may() test false, so an operator missing an operand
// marks no kind possible; a constant integer gives just bit(_Integer).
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
    // The current result is detached first so value_ never names an element that has been returned
    // or destroyed.
    if (value == value_) {
        SetResult(nullptr);
    }
    for (std::size_t k = 0; k < kept_.size(); ++k) {
        if (kept_[k] == value) {
            lent_ &= ~(1u << k);  // one that gained an owner meanwhile is forgotten at the next Produce
            return;
        }
    }
    // Only elements not in kept_ get here, such as the fresh ones Produce hands to recursive
    // activations; they are destroyed unless someone now holds them.
    if (!isHeld(value)) {
        destroy(value);
    }
}

// Returns the kind's kept element and sets its lent bit. Trace: the first call creates the slot
// and lends it; a nested call while the bit is still set gets a new element, which GiveBack later
// destroys because it is not in kept_.
TTypeElement* TQelOperator::Produce(TType kind)
{
    const auto k = static_cast<std::size_t>(kind);
    TTypeElement*& slot = kept_[k];
    // Overwriting an element that an entity now lists would change the value stored there, so the
    // slot lets it go and starts over.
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
    // Each Yield writes into the element from Produce through the non-virtual setter and makes it
    // the result with its kind.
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
    // Produce gives nullptr for kinds qelNewValue cannot make; nothing is yielded then.
    if (e == nullptr) {
        return;
    }
    qelCopyValue(e, src, kind);
    SetResult(e, kind);
}

// ---- operands --------------------------------------------------------------------------------------------------

void TQelPtrOperator::SetOperand(TQelOperator* op)
{
    // The old operand's pointer is cleared before FreeTool, so operand_ never names a tool that is
    // being freed.
    qel::treeChanged();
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

// Runs the operand and records its value; the returned QelTaken gives that value back when it goes
// out of scope. With no operand, the taken is empty and operandValue_ is null.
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
    qel::treeChanged();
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
    // The right side runs only when the left produced a value, so a left side without a value
    // skips its side effects entirely.
    if (right_ == nullptr || !leftHasValue) {
        rightValue_ = nullptr;
        return QelTaken();
    }
    right_->Execute();
    rightValue_ = right_->Value();
    return QelTaken(right_, rightValue_, right_->ValueKind());
}

// Both sides release their outputs, left first through the base class.
void TQelTwoPtrOperator::ReleaseOperands()
{
    TQelPtrOperator::ReleaseOperands();
    if (right_ != nullptr) {
        right_->ReleaseOutput();
    }
}

// ---- computed values ------------------------------------------------------------------------------------------

int32_t QelOperand::asInt() const
{
    // An element is read through its own integer view; otherwise the stored scalar is converted.
    if (e_ != nullptr) {
        return e_->GetAsInteger();
    }
    if (s_.kind == _Float) {
        // As a float element's integer view: truncated, 0 beyond 32 bits, EInvalidOp beyond 64 bits.
        const int64_t t = num::truncToInt64(s_.f);
        // Example: 3.0e9 truncates to 3000000000, which is above INT32_MAX, so the result is 0;
        // -2.7 truncates to -2.
        return t >= INT32_MIN && t <= INT32_MAX ? static_cast<int32_t>(t) : 0;
    }
    return s_.i;
}

std::string QelOperand::asString() const
{
    if (e_ != nullptr) {
        return e_->GetAsString();
    }
    // Scalars render as text: booleans as "true" or "false", a char as one character, bytes and
    // integers in decimal, and floats in the float element's scientific form.
    switch (s_.kind) {
    case _Boolean:
        return s_.i != 0 ? "true" : "false";
    case _Char:
        return std::string(1, static_cast<char>(s_.i));
    case _Float:
        return TFloatElement::scientificText(s_.f);
    case _Byte:
    case _Integer:
        return std::to_string(s_.i);
    default:
        return {};
    }
}

// Scalar results are copied into out and their element goes straight back to this operator,
// returning nullptr; strings, references and a missing value are returned as the element itself,
// which the caller must give back.
TTypeElement* TQelOperator::EvaluateFast(QelScalar& out)
{
    Execute();
    TTypeElement* v = value_;
    // With no result, the kind reads _Other even if kind_ still holds an earlier kind, and the
    // default branch returns the null element.
    out.kind = v != nullptr ? kind_ : _Other;
    switch (out.kind) {
    case _Boolean:
        out.i = v->GetAsBoolean() ? 1 : 0;
        break;
    case _Char:
        out.i = static_cast<unsigned char>(v->GetAsChar().value);
        break;
    case _Byte:
    case _Integer:
        out.i = v->GetAsInteger();
        break;
    case _Float:
        out.f = v->GetAsFloat();
        break;
    default:
        return v;  // none, or a string or reference: the element itself
    }
    GiveBack(v);
    return nullptr;
}

// Strings and _Other yield nothing here; bytes have no Yield helper, so their element is produced
// and set inline.
void TQelOperator::YieldScalar(const QelScalar& v)
{
    switch (v.kind) {
    case _Boolean:
        YieldBoolean(v.i != 0);
        break;
    case _Char:
        YieldChar(static_cast<char>(v.i));
        break;
    case _Byte: {
        TTypeElement* e = Produce(_Byte);
        static_cast<TByteElement*>(e)->TByteElement::SetAsByte(static_cast<uint8_t>(v.i));
        SetResult(e, _Byte);
        break;
    }
    case _Integer:
        YieldInteger(v.i);
        break;
    case _Float:
        YieldFloat(v.f);
        break;
    default:
        break;
    }
}

// Leaves the result as default-constructed; operators that compute values override it.
void TQelOperator::Compute(QelResult&) {}

// The tree path: the result is always stored in an element. A string result travels in
// resultText_, because a QelScalar holds no text.
void TQelOperator::ExecuteComputed()
{
    BeginExecute();
    QelResult r;
    Compute(r);
    if (r.v.kind == _String) {
        YieldString(resultText_);
    } else {
        YieldScalar(r.v);
    }
}

TTypeElement* TQelOperator::EvaluateComputed(QelScalar& out)
{
    QelResult r;
    Compute(r);
    return DeliverComputed(r, out);
}

// The flat path: scalars stay in out without touching an element; only strings are yielded, and
// that element is returned for the caller to give back.
TTypeElement* TQelOperator::DeliverComputed(const QelResult& r, QelScalar& out)
{
    if (r.v.kind == _String) {
        YieldString(resultText_);
        out.kind = _String;
        return Value();
    }
    out = r.v;
    return nullptr;
}

namespace {

void setBool(QelResult& out, bool v)
{
    out.v.kind = _Boolean;
    out.v.i = v ? 1 : 0;
}
void setInt(QelResult& out, int32_t v)
{
    out.v.kind = _Integer;
    out.v.i = v;
}
void setFloat(QelResult& out, double v)
{
    out.v.kind = _Float;
    out.v.f = v;
}

} // namespace

// The common protocol: the right operand runs only when the left gave a value; both must be present; each value
// goes back to its producer on every exit.
void TQelTwoPtrOperator::Compute(QelResult& out)
{
    // The guard spans the whole evaluation, both operands and Combine included.
    QelNesting nesting;
    TTool::Execute();
    QelOperand l(operand_);
    operandValue_ = l.element();
    QelOperand r;
    // The right operand is only evaluated when the left one has a value.
    if (l.has()) {
        r = QelOperand(right_);
    }
    rightValue_ = r.element();
    // A missing value on either side raises InternalError before Combine runs, so Combine can
    // assume both sides are present.
    if (!l.has() || !r.has()) {
        raiseMissing();
    }
    Combine(l, r, out);
}

// Operators that do not override Combine reject every pair of operands with TypeMismatch.
void TQelTwoPtrOperator::Combine(const QelOperand&, const QelOperand&, QelResult&) { raiseMismatch(); }

// ---- constants and one-operand operators -----------------------------------------------------------------------

void TQelConst::SetConstValue(TTypeElement* v)
{
    // The old constant is detached before FreeElement, so const_ never names a freed element.
    qel::treeChanged();
    if (const_ != nullptr) {
        TTypeElement* old = const_;
        const_ = nullptr;
        FreeElement(old);
    }
    const_ = v;
    kind_ = v != nullptr ? v->Typ() : _Other;
    // The scalar cache is reset first and filled only for scalar kinds; strings and pointers leave
    // it at _Other, which sends EvaluateFast down the element path.
    scalar_ = QelScalar();
    if (v != nullptr) {
        NextElement(v);
        QelOperand view = QelOperand::Borrow(v);
        switch (kind_) {
        case _Boolean:
            scalar_.kind = kind_;
            scalar_.i = view.asBool() ? 1 : 0;
            break;
        case _Char:
            scalar_.kind = kind_;
            scalar_.i = static_cast<unsigned char>(view.asChar());
            break;
        case _Byte:
        case _Integer:
            scalar_.kind = kind_;
            scalar_.i = view.asInt();
            break;
        case _Float:
            scalar_.kind = kind_;
            scalar_.f = view.asFloat();
            break;
        default:
            break;
        }
    }
}

void TQelConst::Execute()
{
    BeginExecute();
    if (const_ != nullptr) {
        // Consumers get a copy in the kept element, never const_ itself, so nothing they do alters
        // the constant.
        YieldCopy(const_, kind_);
    }
}

TTypeElement* TQelConst::EvaluateFast(QelScalar& out)
{
    // A cached scalar, or no constant at all, answers straight from the cache; only string and
    // pointer constants execute and yield an element.
    if (scalar_.kind != _Other || const_ == nullptr) {
        out = scalar_;
        return nullptr;
    }
    return TQelOperator::EvaluateFast(out);
}

void TQelConst::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    if (const_ != nullptr) {
        SetTypePossible(kind_, true);
    }
}

void TQelUnMinus::Compute(QelResult& out)
{
    QelNesting nesting;
    TTool::Execute();
    QelOperand v(operand_);
    operandValue_ = v.element();
    if (!v.has()) {
        raiseMissing();
    }
    const TType k = v.kind();
    // Bytes negate into an integer result; INT32_MIN has no positive counterpart in 32 bits and
    // raises EIntOverflow.
    if (isWhole(k)) {
        const int32_t x = v.asInt();
        if (x == std::numeric_limits<int32_t>::min()) {
            raiseIntOverflow();
        }
        setInt(out, -x);
    } else if (k == _Float) {
        setFloat(out, -v.asFloat());
    } else {
        raiseMismatch();
    }
}

// Results are only integer or float: a byte or integer operand makes integer possible, and a float
// operand makes float possible.
void TQelUnMinus::ComputeTypes()
{
    const unsigned m = TypesOf(operand_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(m, kWhole));
    SetTypePossible(_Float, may(m, bit(_Float)));
}

void TQelNot::Compute(QelResult& out)
{
    QelNesting nesting;
    TTool::Execute();
    QelOperand v(operand_);
    operandValue_ = v.element();
    if (!v.has()) {
        raiseMissing();
    }
    // Only booleans may be negated; any other kind raises TypeMismatch.
    if (v.kind() != _Boolean) {
        raiseMismatch();
    }
    setBool(out, !v.asBool());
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
    // Example: integer with float is true, giving a float result; float with char is false.
    return (lk == _Float && isNumeric(rk)) || (rk == _Float && isNumeric(lk));
}

// The possible result kinds follow from the operand masks; the strings flag is passed only by
// TQelPlus, where char or string on both sides gives a string.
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

void TQelPlus::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    const TType lk = l.kind(), rk = r.kind();
    // Two whole operands give a checked integer sum, even for two bytes; 2147483647 + 1 raises
    // EIntOverflow.
    if (isWhole(lk) && isWhole(rk)) {
        int32_t sum = 0;
        if (__builtin_add_overflow(l.asInt(), r.asInt(), &sum)) {
            raiseIntOverflow();
        }
        setInt(out, sum);
    } else if (floatPair(lk, rk)) {
        setFloat(out, l.asFloat() + r.asFloat());
    } else if (isText(lk) && isText(rk)) {
        out.v.kind = _String;
        resultText_ = l.asString() + r.asString();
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

void TQelMinus::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    const TType lk = l.kind(), rk = r.kind();
    if (isWhole(lk) && isWhole(rk)) {
        int32_t diff = 0;
        if (__builtin_sub_overflow(l.asInt(), r.asInt(), &diff)) {
            raiseIntOverflow();
        }
        setInt(out, diff);
    } else if (floatPair(lk, rk)) {
        setFloat(out, l.asFloat() - r.asFloat());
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

void TQelKrat::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    const TType lk = l.kind(), rk = r.kind();
    if (!isNumeric(lk) || !isNumeric(rk)) {
        raiseMismatch();
    }
    if (isWhole(lk) && isWhole(rk)) {
        const int32_t a = l.asInt(), b = r.asInt();
        // The product is formed in double to test its range: 50000 * 50000 = 2.5e9 exceeds the
        // bound and becomes the float 2500000000.0 rather than raising an error.
        const double product = static_cast<double>(a) * static_cast<double>(b);
        if (std::fabs(product) <= 2147483647.0) {
            setInt(out, static_cast<int32_t>(static_cast<int64_t>(a) * b));
        } else {
            setFloat(out, product);
        }
    } else {
        setFloat(out, l.asFloat() * r.asFloat());
    }
}

void TQelKrat::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    if (may(l, kNumeric) && may(r, kNumeric)) {
        SetTypePossible(_Float, true);
        // Float is possible for any numeric pair, because even a product of two whole numbers
        // turns into a float once it leaves the 32-bit range.
        SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
    }
}

void TQelDeleno::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    if (!isNumeric(l.kind()) || !isNumeric(r.kind())) {
        raiseMismatch();
    }
    // Division is always done in float, so 7 / 2 gives 3.5; a zero divisor raises EZeroDivide.
    const double divisor = r.asFloat();
    if (divisor == 0.0) {
        throw EZeroDivide("Floating point division by zero");
    }
    setFloat(out, l.asFloat() / divisor);
}

void TQelDeleno::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Float, may(l, kNumeric) && may(r, kNumeric));
}

void TQelMod::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    if (!isWhole(l.kind()) || !isWhole(r.kind())) {
        raiseMismatch();
    }
    // A zero divisor raises TypeMismatch here. The remainder takes the dividend's sign: -7 mod 2
    // gives -1.
    const int32_t a = l.asInt(), b = r.asInt();
    if (b == 0) {
        raiseMismatch();
    }
    // The lowest integer by -1 would fault the processor; its remainder is 0.
    setInt(out, b == -1 ? 0 : a % b);
}

void TQelMod::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
}

void TQelDiv::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    if (!isWhole(l.kind()) || !isWhole(r.kind())) {
        raiseMismatch();
    }
    const int32_t a = l.asInt(), b = r.asInt();
    if (b == 0) {
        raiseMismatch();
    }
    // INT32_MIN div -1 would give 2147483648, which does not fit in 32 bits, so it raises
    // EIntOverflow.
    if (b == -1 && a == std::numeric_limits<int32_t>::min()) {
        raiseIntOverflow();
    }
    // Integer division truncates toward zero: -7 div 2 gives -3.
    setInt(out, a / b);
}

void TQelDiv::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Integer, may(l, kWhole) && may(r, kWhole));
}

// ---- AND, OR ---------------------------------------------------------------------------------------------------

void TQelAnd::Compute(QelResult& out)
{
    // Serves both AND and OR, told apart by IsOr().
    QelNesting nesting;
    TTool::Execute();
    bool left = false;
    {
        QelOperand l(operand_);
        if (!l.has()) {
            raiseMissing();
        }
        if (l.kind() != _Boolean) {
            return;  // no value; the consumer reports it
        }
        left = l.asBool();
    }
    // Short circuit: AND with false, or OR with true, is already decided and the right side never
    // runs. Trace for OR with left true: left == IsOr() holds, so the result is true.
    if (left == IsOr()) {
        setBool(out, left);
        return;
    }
    QelOperand r(right_);
    if (!r.has()) {
        raiseMissing();
    }
    // A right operand that is not boolean raises TypeMismatch, while a non-boolean left operand
    // only leaves the operator without a value.
    if (r.kind() != _Boolean) {
        raiseMismatch();
    }
    setBool(out, r.asBool());
}

void TQelAnd::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    SetTypePossible(_Boolean, may(l, bit(_Boolean)) && may(r, bit(_Boolean)));
}

// ---- relations -------------------------------------------------------------------------------------------------

namespace {

// Any relation not listed falls to the default and is tested as not equal.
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

void TQelCompare::Combine(const QelOperand& l, const QelOperand& r, QelResult& out)
{
    using R = Relation;
    const R rel = Rel();
    const TType lk = l.kind(), rk = r.kind();
    // Kinds must match, except that any two numeric kinds may be mixed: byte with float compares,
    // char with string raises TypeMismatch.
    if (lk != rk && !(isNumeric(lk) && isNumeric(rk))) {
        raiseMismatch();
    }
    bool result = false;
    switch (lk) {
    case _Boolean:
        // Booleans support only = and <>.
        if (rel != R::Equal && rel != R::NotEqual) {
            raiseMismatch();
        }
        result = ordered(rel, l.asBool(), r.asBool());
        break;
    case _Char:
        result = ordered(rel, static_cast<unsigned char>(l.asChar()), static_cast<unsigned char>(r.asChar()));
        break;
    case _Byte:
    case _Float:
    case _Integer: {
        // Numbers are compared as doubles: 0.1 + 0.2 = 0.3 is true, because the difference, about
        // 5.6e-17, is below 1E-13.
        const double a = l.asFloat(), b = r.asFloat();
        // = is true within 1E-13; <> is exact, so two numbers that close are both = and <>.
        result = rel == R::Equal ? std::fabs(a - b) < 1E-13 : ordered(rel, a, b);
        break;
    }
    case _String: {
        // Byte-wise ordinal order: char_traits compares as unsigned bytes.
        const std::string a = l.asString(), b = r.asString();
        result = ordered(rel, a.compare(b), 0);
        break;
    }
    case _Pointer: {
        const TElement* pa = l.asPointer();
        const TElement* pb = r.asPointer();
        // Pointers compare by their element's handle, with null counted as 0, after casting to a
        // 32-bit signed integer.
        const auto a = static_cast<int32_t>(pa != nullptr ? pa->Handle() : 0);
        const auto b = static_cast<int32_t>(pb != nullptr ? pb->Handle() : 0);
        result = ordered(rel, a, b);
        break;
    }
    default:
        raiseMismatch();
    }
    setBool(out, result);
}

void TQelCompare::ComputeTypes()
{
    const unsigned l = TypesOf(operand_), r = TypesOf(right_);
    TQelOperator::ComputeTypes();
    // Boolean is marked possible only for the operand kind pairs listed here.
    const bool possible = (may(l, kNumeric) && may(r, kNumeric)) || (may(l, bit(_Char)) && may(r, bit(_Char))) ||
                          (may(l, bit(_Pointer)) && may(r, bit(_Pointer))) ||
                          (may(l, bit(_String)) && may(r, bit(_String)));
    SetTypePossible(_Boolean, possible);
}

// ---- reflection ------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TQelOperator, p) {}
// Each operator class is registered for reflection with an empty property list.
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
