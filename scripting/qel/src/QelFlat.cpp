/*
 * Flattens a script program's tree of blocks, lines and operators into small nodes that run the
 * same steps with fewer virtual calls and fewer element look-ups. `translate` walks every routine
 * and block, turns each block's lines into a `Body` of `Line` and `Expr` nodes held in one
 * `Store`, and attaches each body to its block, stamped with the tree's generation. Routines whose
 * variables are all scalars and which pass a whole translation also get a typed body that runs on
 * a native `QelScalar` frame. `runBody` runs a body inside a `Ctx` holding the cached variable
 * slots and the nesting budget, and restores the nesting depth afterwards. `framesFreed` bumps a
 * per-thread epoch so that cached slots are read again after any call into tree code.
 */
#include "QelFlat.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scripting/qel/QelVariables.h"

namespace lhp::qelflat {

using enum TType;

// ---- nodes -----------------------------------------------------------------------------------------------------

namespace {

// Each helper only throws; `[[noreturn]]` tells the compiler that control never comes back, so
// callers need no value after the call.
[[noreturn]] void raiseRunTime(int code) { throw TRunTimeError(code); }
[[noreturn]] void raiseNesting() { throw TRunTimeError(qel::NestingTooDeep); }
[[noreturn]] void raiseIntOverflow() { throw EIntOverflow("Integer overflow"); }
[[noreturn]] void raiseMismatch() { throw TLangError(qel::TypeMismatch); }
[[noreturn]] void raiseMissing() { throw TLangError(qel::InternalError); }

// Byte and Integer are the whole kinds; both keep their value in the scalar's `i`.
bool isWhole(TType t) { return t == _Byte || t == _Integer; }
bool isNumeric(TType t) { return isWhole(t) || t == _Float; }
// A Float reads `f`; any other kind converts `i` to double, so this is only meaningful once
// `isNumeric` holds.
double floatOf(const QelScalar& s) { return s.kind == _Float ? s.f : s.i; }

// A value element of exactly this class (a false answer only costs the fast path).
template <class T> bool isExactly(const TTypeElement* e) { return &typeid(*e) == &typeid(T); }
// Unlike `isExactly`, this accepts null (answering false), and a subclass of `T` never matches, so
// a derived operator or line always takes the general path.
template <class T> bool isExactlyOp(const TElement* e) { return e != nullptr && &typeid(*e) == &typeid(T); }

} // namespace

// The running line's place: the frame of native slots (a routine translated with one), the nesting count before
// the outermost flat line, and how many levels of guards fit above it.
struct Ctx {
    // Native slots of a typed routine, indexed by variable index; null while a block with element
    // frames runs.
    QelScalar* frame = nullptr;
    // The depth a node's `lvl` is added to when the tree's own nesting count must be set (see
    // `FTree` and `FTreeLine`).
    int d0 = 0;
    // kQelMaxNesting minus `d0`: `guard` raises once a node's level exceeds it.
    int room = 0;
    // The running block's slots, fixed for its activation (the stack only grows above them meanwhile, unless the
    // whole program's frames are freed: then they are looked up again).
    TQelBlock* block = nullptr;
    TTypeElement** slots = nullptr;
    int slotCount = 0;
    // The value of `framesFreedEpoch` when `slots` were last read; `afterOutCall` compares the
    // two.
    uint64_t epoch = 0;
};

namespace {

// Per thread, so frames freed on one thread never make another thread's contexts reread their
// slots.
thread_local uint64_t framesFreedEpoch = 0;

// After anything that may run code of the world: a program whose frames were freed meanwhile keeps only the slots
// still there, and the tree's own look-up raises for the rest.
void refreshSlots(Ctx& c)
{
    // Taken first, so the context counts as current even when there is no block to reread.
    c.epoch = framesFreedEpoch;
    if (c.block == nullptr) {
        return;
    }
    const auto* items = c.block->Stack()->Items();
    // Slots still on the stack above the block's base; for example, 103 items with Base 100 leave
    // 3.
    const int avail = items != nullptr ? static_cast<int>(items->size()) - c.block->Base : 0;
    // The count can only shrink here: with 5 cached slots and 3 left, indices 3 and 4 fall back to
    // `SlotAt` in `slotOf`.
    c.slotCount = std::max(0, std::min(c.slotCount, avail));
    for (int i = 0; i < c.slotCount; ++i) {
        c.slots[i] = static_cast<TTypeElement*>((*items)[static_cast<std::size_t>(c.block->Base + i)]);
    }
}

// A single comparison on the common path; slots are reread only when `framesFreed` ran since the
// last read.
inline void afterOutCall(Ctx& c)
{
    if (c.epoch != framesFreedEpoch) {
        refreshSlots(c);
    }
}

// Levels count from `d0`, so this keeps `d0 + lvl` within kQelMaxNesting. For example, with d0 =
// kQelMaxNesting - 3, `room` is 3 and a node at level 4 raises NestingTooDeep.
void guard(const Ctx& c, int lvl)
{
    if (lvl > c.room) {
        raiseNesting();
    }
}

} // namespace

// The virtual destructor lets `Store` destroy every node through a `Node*`, whatever its class.
struct Node {
    virtual ~Node() = default;
};

// An operator: `lvl` is the nesting level its tree guard would reach (for unguarded ones: the level around it).
// The leaves are told apart by a tag, so an operator reads them without a call.
enum class Tag : uint8_t { Other, Const, Var, Local };

// `eval` writes the value into `out`, or leaves it without a value (`has()` false), which the
// consumer then reports.
struct Expr : Node {
    int lvl = 0;
    // Set only by the leaf constructors; `evalExpr` switches on it to skip the virtual call.
    Tag tag = Tag::Other;
    virtual void eval(Ctx& c, QelOperand& out) = 0;
};

struct Line : Node {
    int lvl = 0;
    virtual void run(Ctx& c) = 0;
};

// The flat form of one block's lines, run in order by `runBody` or by a typed call.
struct Body : Node {
    std::vector<Line*> lines;
    // The block's line count at translation, null lines included; `runBody` refuses to run when
    // the block's count no longer matches.
    int count = 0;
    bool entered = false;  // the block's Run enters its frame before the lines
};

// A routine whose variables all have typed kinds, so it may run on a native frame.
struct Routine : Node {
    TQelProc* proc = nullptr;
    TQelFunc* func = nullptr;
    // Each variable's declared kind by index; a typed call stamps these into its frame, and slot 0
    // holds a function's result.
    std::vector<TType> kinds;
    // Null while the routine stays on element frames: either no typed translation was made, or it
    // failed or was dropped.
    Body* typed = nullptr;
};

// The nodes of one translation, made in chunks (a program's translation makes thousands of small nodes).
struct Store {
    // The tree generation read once all bodies are made; every block translated in this pass gets
    // the same stamp.
    uint64_t generation = 0;
    // Holds every routine whose variables fit, including those later dropped; a dropped one keeps
    // its entry with `typed` null.
    std::unordered_map<const TQelProc*, Routine*> routines;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Nodes are destroyed newest first; each chunk's memory is then freed by its `unique_ptr`.
    // Nodes point at each other only through raw pointers, so none of them frees another.
    ~Store()
    {
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
            (*it)->~Node();
        }
    }
    // A bump allocator. The size is rounded up to max_align_t, e.g. 40 bytes with an alignment of
    // 16 takes 48. When the node does not fit, a new chunk starts and the rest of the old one
    // stays unused. A node larger than kChunk gets a chunk of its own size.
    template <class T> T* make()
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        const std::size_t size = (sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (chunks_.empty() || used_ + size > kChunk) {
            chunks_.push_back(std::make_unique<std::byte[]>(std::max(kChunk, size)));
            used_ = 0;
        }
        // Placement new with value-initialisation, so the node's member defaults apply; the
        // pointer is recorded for the destructor.
        T* node = new (chunks_.back().get() + used_) T();
        used_ += size;
        nodes_.push_back(node);
        return node;
    }

private:
    static constexpr std::size_t kChunk = 16384;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t used_ = 0;
    std::vector<Node*> nodes_;
};

void StoreDeleter::operator()(Store* s) const noexcept
{
    // Blocks may still point into it: their flat forms are stale from now on.
    qel::treeChanged();
    delete s;
}

namespace {

// The slot's kind decides the conversion, not the value's: Boolean stores 0 or 1, Char its
// unsigned code 0..255, Float `asFloat`, and every other kind `asInt`. For example, Integer 3 in a
// Float slot becomes 3.0. Callers check `assignable` first.
void storeTyped(QelScalar& slot, const QelOperand& v)
{
    switch (slot.kind) {
    case _Boolean:
        slot.i = v.asBool() ? 1 : 0;
        break;
    case _Char:
        slot.i = static_cast<unsigned char>(v.asChar());
        break;
    case _Float:
        slot.f = v.asFloat();
        break;
    default:
        slot.i = v.asInt();
        break;
    }
}

// Declared ahead because `boolCondition` and the operators below use it before its definition.
inline void evalExpr(Expr* e, Ctx& c, QelOperand& out);

// As qelAssignable, inline in the hot statements.
[[gnu::always_inline]] inline bool assignable(TType target, TType value)
{
    return target == value || target == _Other || (target == _Float && (value == _Byte || value == _Integer)) ||
           (target == _String && value == _Char) || (target == _Integer && value == _Byte);
}

// The shared test of IF, WHILE and REPEAT: no value raises NotAVariable, and a non-Boolean raises
// NotBoolean.
bool boolCondition(Ctx& c, Expr* e)
{
    QelOperand v;
    evalExpr(e, c, v);
    if (!v.has()) {
        raiseRunTime(qel::NotAVariable);
    }
    if (v.kind() != _Boolean) {
        raiseRunTime(qel::NotBoolean);
    }
    return v.asBool();
}

// Stands for an absent operand; it leaves `out` without a value, so the consumer raises.
struct FNone : Expr {
    void eval(Ctx&, QelOperand&) override {}
};

struct FConst : Expr {
    FConst() { tag = Tag::Const; }
    // Filled once at translation by `EvaluateFast`, then copied into `out` on every evaluation.
    QelScalar v;
    void eval(Ctx&, QelOperand& out) override { out.setScalar(v); }
};

// Anything else: the operator's own evaluation, at the nesting count the tree walk has there.
struct FTree : Expr {
    TQelOperator* op = nullptr;
    void eval(Ctx& c, QelOperand& out) override
    {
        // The tree operator may raise nesting errors itself, so its count must equal what a full
        // tree walk would have at this node.
        QelNesting::SetDepth(c.d0 + lvl);
        out.setFrom(op);
        // The operator may have called routines that freed frames, so the cached slots are
        // checked.
        afterOutCall(c);
    }
};

// The slot of a block variable, as the tree finds it.
[[gnu::always_inline]] inline TTypeElement* slotOf(const Ctx& c, TNormalVariable* v)
{
    TQelBlock* b = v->Block;
    const int i = v->VarIndex;
    if (b == c.block && i >= 0 && i < c.slotCount) {
        return c.slots[i];
    }
    return b->SlotAt(b->Base + i);
}

// Plain Integer and Float elements are read through qualified, non-virtual getters; any other
// element class keeps its own `setFrom` behaviour.
struct FVar : Expr {
    FVar() { tag = Tag::Var; }
    TNormalVariable* v = nullptr;
    void eval(Ctx& c, QelOperand& out) override
    {
        TTypeElement* slot = slotOf(c, v);
        if (isExactly<TIntegerElement>(slot)) {
            // The qualified call skips virtual dispatch; the exact-class test just above makes the
            // static cast match the object.
            out.setInt(_Integer, static_cast<TIntegerElement*>(slot)->TIntegerElement::GetAsInteger());
        } else if (isExactly<TFloatElement>(slot)) {
            out.setFloat(static_cast<TFloatElement*>(slot)->TFloatElement::GetAsFloat());
        } else {
            out.setFrom(v);
        }
    }
};

struct FLocal : Expr {
    FLocal() { tag = Tag::Local; }
    int index = 0;
    // Reads the native frame directly; only typed bodies make this node, so `c.frame` is set
    // whenever it runs.
    void eval(Ctx& c, QelOperand& out) override { out.setScalar(c.frame[index]); }
};

// Constants and locals are read inline here. `FVar` is called by its qualified name so it can
// inline, and only the remaining nodes pay a virtual call.
[[gnu::always_inline]] inline void evalExpr(Expr* e, Ctx& c, QelOperand& out)
{
    switch (e->tag) {
    case Tag::Const:
        out.setScalar(static_cast<FConst*>(e)->v);
        return;
    case Tag::Local:
        out.setScalar(c.frame[static_cast<FLocal*>(e)->index]);
        return;
    case Tag::Var:
        static_cast<FVar*>(e)->FVar::eval(c, out);
        return;
    default:
        e->eval(c, out);
        return;
    }
}

enum class Op : uint8_t { Plus, Minus, Krat, Deleno, Mod, Div };

// The scalar cases the operator computes itself; false for the kinds left to it.
template <Op K> bool arith(const QelScalar& x, const QelScalar& y, QelOperand& out)
{
    const bool whole = isWhole(x.kind) && isWhole(y.kind);
    const bool numeric = isNumeric(x.kind) && isNumeric(y.kind);
    if constexpr (K == Op::Plus || K == Op::Minus) {
        if (whole) {
            int32_t r = 0;
            // Plus and Minus on two whole values always give an Integer, even for two Bytes;
            // 2147483647 + 1 raises overflow here instead of wrapping.
            const bool overflow = K == Op::Plus ? __builtin_add_overflow(x.i, y.i, &r)
                                                : __builtin_sub_overflow(x.i, y.i, &r);
            if (overflow) {
                raiseIntOverflow();
            }
            out.setInt(_Integer, r);
            return true;
        }
        if (numeric) {  // one side a float
            out.setFloat(K == Op::Plus ? floatOf(x) + floatOf(y) : floatOf(x) - floatOf(y));
            return true;
        }
        return false;
    } else if constexpr (K == Op::Krat) {
        if (whole) {
            // The product is first formed in double to see whether it fits. For example, 50000 *
            // 50000 = 2.5e9 exceeds the limit and becomes a Float, while 3 * -4 stays Integer -12.
            const double product = static_cast<double>(x.i) * static_cast<double>(y.i);
            if (std::fabs(product) <= 2147483647.0) {
                out.setInt(_Integer, static_cast<int32_t>(static_cast<int64_t>(x.i) * y.i));
            } else {
                out.setFloat(product);
            }
            return true;
        }
        if (numeric) {
            out.setFloat(floatOf(x) * floatOf(y));
            return true;
        }
        return false;
    } else if constexpr (K == Op::Deleno) {
        if (!numeric) {
            return false;
        }
        const double divisor = floatOf(y);
        if (divisor == 0.0) {
            throw EZeroDivide("Floating point division by zero");
        }
        out.setFloat(floatOf(x) / divisor);
        return true;
    } else {
        if (!whole) {
            return false;
        }
        const int32_t a = x.i, b = y.i;
        if (b == 0) {
            raiseMismatch();
        }
        if constexpr (K == Op::Mod) {
            // A divisor of -1 always leaves remainder 0; answering directly keeps INT_MIN % -1
            // from being evaluated.
            out.setInt(_Integer, b == -1 ? 0 : a % b);
        } else {
            // INT_MIN / -1 is the one whole quotient that does not fit in int32.
            if (b == -1 && a == std::numeric_limits<int32_t>::min()) {
                raiseIntOverflow();
            }
            out.setInt(_Integer, a / b);
        }
        return true;
    }
}

// The two-operand protocol: the right side only after a left value, both present.
struct FTwo : Expr {
    TQelTwoPtrOperator* op = nullptr;
    Expr* l = nullptr;
    Expr* r = nullptr;

protected:
    // The right operand is skipped when the left gave no value; either side missing raises
    // InternalError.
    void operands(Ctx& c, QelOperand& a, QelOperand& b)
    {
        guard(c, lvl);
        evalExpr(l, c, a);
        if (a.has()) {
            evalExpr(r, c, b);
        }
        if (!a.has() || !b.has()) {
            raiseMissing();
        }
    }
    // The general case: the tree operator combines and delivers, producing either a result element
    // or a scalar in `s`, and `setDelivered` takes whichever is set.
    void byOperator(const QelOperand& a, const QelOperand& b, QelOperand& out)
    {
        QelResult res;
        op->CombineValues(a, b, res);
        QelScalar s;
        TTypeElement* e = op->DeliverComputed(res, s);
        out.setDelivered(op, e, s);
    }
};

// The fast path applies only when both operands are bare scalars and `arith` accepts their kinds;
// elements always go through the operator.
template <Op K> struct FArith : FTwo {
    void eval(Ctx& c, QelOperand& out) override
    {
        QelOperand a, b;
        operands(c, a, b);
        if (a.element() == nullptr && b.element() == nullptr && arith<K>(a.scalar(), b.scalar(), out)) {
            return;
        }
        byOperator(a, b, out);
    }
};

// Mixed whole and float operands compare as doubles, so Integer 3 equals Float 3.0.
struct FCompare : FTwo {
    TQelCompare::Relation rel = TQelCompare::Relation::Equal;
    void eval(Ctx& c, QelOperand& out) override
    {
        QelOperand a, b;
        operands(c, a, b);
        if (a.element() == nullptr && b.element() == nullptr && isNumeric(a.kind()) && isNumeric(b.kind())) {
            using R = TQelCompare::Relation;
            const double x = floatOf(a.scalar()), y = floatOf(b.scalar());
            bool result = false;
            switch (rel) {
            case R::Greater:
                result = x > y;
                break;
            case R::Less:
                result = x < y;
                break;
            case R::GreaterEqual:
                result = x >= y;
                break;
            case R::LessEqual:
                result = x <= y;
                break;
            case R::Equal:
                // Equality allows an absolute difference below 1E-13, so 0.1 + 0.2 equals 0.3
                // here.
                result = std::fabs(x - y) < 1E-13;
                break;
            default:
                // The last relation, Ruzne, compares exactly.
                result = x != y;
                break;
            }
            out.setInt(_Boolean, result ? 1 : 0);
            return;
        }
        byOperator(a, b, out);
    }
};

// Short-circuits: AND with a false left or OR with a true left is decided without evaluating the
// right side.
struct FAndOr : Expr {
    bool isOr = false;
    Expr* l = nullptr;
    Expr* r = nullptr;
    void eval(Ctx& c, QelOperand& out) override
    {
        guard(c, lvl);
        bool left = false;
        {
            QelOperand a;
            evalExpr(l, c, a);
            if (!a.has()) {
                raiseMissing();
            }
            // A non-Boolean left side leaves `out` without a value, while a non-Boolean right side
            // raises TypeMismatch below.
            if (a.kind() != _Boolean) {
                return;  // no value; the consumer reports it
            }
            left = a.asBool();
        }
        // `left == isOr` covers both decided cases: OR with true gives true, AND with false gives
        // false.
        if (left == isOr) {
            out.setInt(_Boolean, left ? 1 : 0);
            return;
        }
        QelOperand b;
        evalExpr(r, c, b);
        if (!b.has()) {
            raiseMissing();
        }
        if (b.kind() != _Boolean) {
            raiseMismatch();
        }
        out.setInt(_Boolean, b.asBool() ? 1 : 0);
    }
};

// A whole operand yields an Integer, so negating a Byte widens it. INT_MIN has no positive
// counterpart in int32 and raises overflow.
struct FUnMinus : Expr {
    Expr* operand = nullptr;
    void eval(Ctx& c, QelOperand& out) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(operand, c, v);
        if (!v.has()) {
            raiseMissing();
        }
        const TType k = v.kind();
        if (isWhole(k)) {
            const int32_t x = v.asInt();
            if (x == std::numeric_limits<int32_t>::min()) {
                raiseIntOverflow();
            }
            out.setInt(_Integer, -x);
        } else if (k == _Float) {
            out.setFloat(-v.asFloat());
        } else {
            raiseMismatch();
        }
    }
};

struct FNot : Expr {
    Expr* operand = nullptr;
    void eval(Ctx& c, QelOperand& out) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(operand, c, v);
        if (!v.has()) {
            raiseMissing();
        }
        if (v.kind() != _Boolean) {
            raiseMismatch();
        }
        // Stores the negation as 0 or 1.
        out.setInt(_Boolean, v.asBool() ? 0 : 1);
    }
};

void runLines(const std::vector<Line*>& lines, Ctx& c)
{
    for (Line* l : lines) {
        l->run(c);
    }
}

// A call of a routine whose frame is native slots: no frame elements, arguments straight into the slots.
struct FCallTyped : Expr {
    TProcCaller* caller = nullptr;
    Routine* routine = nullptr;
    TNameEntity* params = nullptr;
    struct Arg {
        int index;
        Expr* e;
    };
    std::vector<Arg> args;

    void eval(Ctx& c, QelOperand& out) override
    {
        guard(c, lvl);
        TQelProc* proc = caller->Procedure();
        // Falls back to the tree's call when there is no typed body, when the caller now resolves
        // to another routine, or when `Calls` is nonzero.
        if (routine->typed == nullptr || proc != routine->proc || proc->Calls != 0) {
            QelNesting::SetDepth(c.d0 + lvl - 1);  // no native frame for it: the tree's call
            out.setFrom(caller);
            afterOutCall(c);
            return;
        }
        // Guards the level of the routine's own lines before any frame is set up.
        guard(c, lvl + 1);  // the routine's own
        proc->SetParameters(params);
        const std::size_t n = routine->kinds.size();
        // Frames of up to 8 variables live on the stack; larger ones are heap-allocated and freed
        // on return or on a throw.
        QelScalar small[8];
        std::unique_ptr<QelScalar[]> large;
        QelScalar* frame = small;
        if (n > 8) {
            large = std::make_unique<QelScalar[]>(n);
            frame = large.get();
        }
        // Each slot gets its variable's kind, so `assignable` and `storeTyped` convert arguments
        // and later assignments by declared type.
        for (std::size_t i = 0; i < n; ++i) {
            frame[i].kind = routine->kinds[i];
        }
        // Arguments run in the caller's context with its slots and frame, and all are stored
        // before any line of the routine runs.
        for (const Arg& a : args) {
            QelOperand v;
            evalExpr(a.e, c, v);
            if (!v.has()) {
                raiseRunTime(qel::NotComputable);
            }
            QelScalar& slot = frame[a.index];
            if (!assignable(slot.kind, v.kind())) {
                raiseRunTime(qel::TypeMismatch);
            }
            storeTyped(slot, v);
        }
        // The inner context starts one level above the call node; e.g. d0 10 and lvl 3 give 14. It
        // has no block, so its slot refreshes do nothing.
        const int d0 = c.d0 + lvl + 1;
        Ctx inner {frame, d0, kQelMaxNesting - d0};
        runLines(routine->typed->lines, inner);
        // Slot 0 is a function's result: it goes to `KeepResult` and to `out`, while a procedure
        // leaves `out` without a value.
        if (routine->func != nullptr) {
            QelOperand result;
            result.setScalar(frame[0]);
            routine->func->KeepResult(result);
            out.setScalar(frame[0]);
        }
    }
};

// ---- lines -----------------------------------------------------------------------------------------------------

struct FTreeLine : Line {
    // Any line the translator could not flatten runs on the tree here, with the nesting count set
    // from this line's level.
    TQelLine* line = nullptr;
    void run(Ctx& c) override
    {
        QelNesting::SetDepth(c.d0 + lvl - 1);
        line->Run();
        afterOutCall(c);
    }
};

// Evaluates for its effects only; the value is dropped.
struct FExprLine : Line {
    Expr* e = nullptr;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(e, c, v);
    }
};

struct FAssignVar : Line {
    TNormalVariable* target = nullptr;
    Expr* e = nullptr;
    TType declared = _Other;
    // When false, the declared type is read on each run, since the index was outside the block's
    // variables at translation.
    bool known = false;  // the declared type read at translation (the index was inside the block's variables)
    void run(Ctx& c) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(e, c, v);
        if (!v.has()) {
            raiseRunTime(qel::NotComputable);
        }
        const TType t = known ? declared : target->Block->DeclaredType(target->VarIndex);
        if (!assignable(t, v.kind())) {
            raiseRunTime(qel::TypeMismatch);
        }
        // Only a bare scalar goes into a plain element directly. An Integer element takes whole
        // values, while a Float element takes any numeric value through `floatOf`. Every other
        // case keeps the variable's own `SetFrom`.
        if (v.element() == nullptr) {
            TTypeElement* slot = slotOf(c, target);
            const QelScalar& s = v.scalar();
            if (isWhole(s.kind) && isExactly<TIntegerElement>(slot)) {
                static_cast<TIntegerElement*>(slot)->TIntegerElement::SetAsInteger(s.i);
                return;
            }
            if (isNumeric(s.kind) && isExactly<TFloatElement>(slot)) {
                static_cast<TFloatElement*>(slot)->TFloatElement::SetAsFloat(floatOf(s));
                return;
            }
        }
        target->TNormalVariable::SetFrom(v);
    }
};

// Assignment to a variable of the typed routine that is running: check the slot's kind, then
// convert into the native slot.
struct FAssignLocal : Line {
    int index = 0;
    Expr* e = nullptr;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(e, c, v);
        if (!v.has()) {
            raiseRunTime(qel::NotComputable);
        }
        QelScalar& slot = c.frame[index];
        if (!assignable(slot.kind, v.kind())) {
            raiseRunTime(qel::TypeMismatch);
        }
        storeTyped(slot, v);
    }
};

// Assignment to any other target, through the variable's virtual interface at the tree's nesting
// count.
struct FAssignOther : Line {
    TVariable* target = nullptr;
    Expr* e = nullptr;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        QelOperand v;
        evalExpr(e, c, v);
        if (!v.has()) {
            raiseRunTime(qel::NotComputable);
        }
        // The expression runs before this check, so its effects happen even when there is no
        // target.
        if (target == nullptr) {
            raiseRunTime(qel::NotAVariable);
        }
        // `GetType` and `SetFrom` are virtual and may run tree code, so the depth is set before
        // them and the slots checked after.
        QelNesting::SetDepth(c.d0 + lvl);
        if (!assignable(target->GetType(), v.kind())) {
            raiseRunTime(qel::TypeMismatch);
        }
        target->SetFrom(v);
        afterOutCall(c);
    }
};

// Either branch may be absent; the translator places both one level above the IF.
struct FIf : Line {
    Expr* cond = nullptr;
    Line* then = nullptr;
    Line* otherwise = nullptr;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        if (boolCondition(c, cond)) {
            if (then != nullptr) {
                then->run(c);
            }
        } else if (otherwise != nullptr) {
            otherwise->run(c);
        }
    }
};

struct FWhile : Line {
    Expr* cond = nullptr;
    Line* body = nullptr;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        // The condition is evaluated before every pass, so a false first value runs the body zero
        // times.
        while (boolCondition(c, cond)) {
            if (body != nullptr) {
                body->run(c);
            }
        }
    }
};

struct FRepeat : Line {
    Expr* cond = nullptr;
    std::vector<Line*> lines;
    void run(Ctx& c) override
    {
        guard(c, lvl);
        // The lines always run once; the loop ends when the condition turns true.
        do {
            runLines(lines, c);
        } while (!boolCondition(c, cond));
    }
};

// FOR over a variable: the bounds as the tree checks them, then the count straight into the storage.
struct FFor : Line {
    TNormalVariable* var = nullptr;  // an element slot; none: the native slot `index`
    int index = 0;
    bool ascending = true;
    TForLine* source = nullptr;
    Expr* start = nullptr;
    Expr* end = nullptr;
    Line* body = nullptr;

    // A Char variable needs Char bounds, and a Byte or Integer variable needs whole bounds. A Char
    // bound counts by its unsigned code.
    int32_t bound(Ctx& c, Expr* e, TType varType, bool assign)
    {
        QelOperand v;
        evalExpr(e, c, v);
        if (!v.has()) {
            raiseRunTime(qel::NotComputable);
        }
        const TType k = v.kind();
        const bool fits = varType == _Char ? k == _Char : isWhole(k);
        if (!fits) {
            raiseRunTime(qel::TypeMismatch);
        }
        const int32_t count = k == _Char ? static_cast<unsigned char>(v.asChar()) : v.asInt();
        // Only the start bound is assigned, and before the end bound is evaluated, so the end
        // expression sees the start value.
        if (assign) {
            if (var != nullptr) {
                var->TNormalVariable::SetFrom(v);
            } else {
                storeTyped(c.frame[index], v);
            }
        }
        return count;
    }

    void run(Ctx& c) override
    {
        guard(c, lvl);
        // The kind comes from the block's declaration or from the native slot's stamped kind; only
        // Char, Byte and Integer variables can count.
        const TType varType = var != nullptr ? var->Block->DeclaredType(var->VarIndex) : c.frame[index].kind;
        if (varType != _Char && varType != _Byte && varType != _Integer) {
            raiseRunTime(qel::NotAVariable);
        }
        const int32_t first = bound(c, start, varType, true);
        const int32_t last = bound(c, end, varType, false);
        // The direction comes from `source`, and the pass count is computed in 64 bits. Counting
        // up from 1 to 3 makes 3 passes, up from 5 to 1 gives -3 and no pass, and INT_MIN to
        // INT_MAX gives 2^32 passes without overflow.
        const bool up = source->Ascending != 0;
        const int64_t passes = up ? int64_t(last) - first + 1 : int64_t(first) - last + 1;
        const int64_t step = up ? 1 : -1;
        // 64-bit, so the last step past an int32 limit cannot overflow.
        int64_t count = first;
        if (var == nullptr) {
            // The native path writes `i` directly; the slot's kind is left as stamped.
            QelScalar& slot = c.frame[index];
            for (int64_t i = 0; i < passes; ++i, count += step) {
                slot.i = static_cast<int32_t>(count);
                if (body != nullptr) {
                    body->run(c);
                }
            }
            return;
        }
        // The slot is looked up once, before the loop; a plain Integer element is written
        // non-virtually, any other element class through its virtual setter.
        TTypeElement* slot = slotOf(c, var);
        const bool plain = isExactly<TIntegerElement>(slot);
        for (int64_t i = 0; i < passes; ++i, count += step) {
            if (plain) {
                static_cast<TIntegerElement*>(slot)->TIntegerElement::SetAsInteger(static_cast<int32_t>(count));
            } else {
                slot->SetAsInteger(static_cast<int32_t>(count));
            }
            if (body != nullptr) {
                body->run(c);
            }
        }
    }
};

// ---- the program's parts ---------------------------------------------------------------------------------------

}  // namespace

// Reads and writes the block's flat body, its generation stamp and its lines, and a routine's
// sub-procedure list.
struct Access {
    static Body*& body(TQelBlock& b) { return b.flatBody_; }
    static uint64_t& generation(TQelBlock& b) { return b.flatGeneration_; }
    static TNameEntity* lines(TQelBlock& b) { return b.lines_; }
    static TNameEntity* subProcedures(TQelProc& p) { return p.subProcedures_; }
};

namespace {

// A use of a variable belonging to `block`, made inside `routine`.
struct VarUse {
    const TQelBlock* block;
    const TQelProc* routine;  // the innermost routine the use sits in
};

// Every block of the program and every use of a block variable, found through the elements' ownership (an element
// listed under another owner as well is met once, under its first owner).
struct Scan {
    std::vector<std::pair<TQelBlock*, const TQelProc*>>& blocks;
    std::vector<VarUse>& uses;

    void walk(TElement* e, const TQelProc* routine)
    {
        // Values are leaves with no lines or variables under them, so the walk stops at them.
        if (e == nullptr || as<TTypeElement>(e) != nullptr) {
            return;  // values hold no part of a program
        }
        if (auto* b = as<TQelBlock>(e)) {
            // A routine becomes the innermost routine for everything found beneath it.
            if (auto* p = as<TQelProc>(e)) {
                routine = p;
            }
            blocks.emplace_back(b, routine);
        } else if (auto* v = as<TNormalVariable>(e)) {
            uses.push_back({v->Block, routine});
        }
        if (auto* entity = as<TEntity>(e)) {
            if (const auto* items = entity->Items()) {
                for (TElement* child : *items) {
                    // A child with owners is followed only from its first owner, so a child listed
                    // under several entities is visited once.
                    if (child != nullptr && (child->OwnersCount() == 0 || child->GetOwner(0) == entity)) {
                        walk(child, routine);
                    }
                }
            }
        }
    }
};

// The kinds a native slot can hold. Byte is not one of them, so a routine with a Byte variable
// stays on elements.
bool typedKind(TType t) { return t == _Boolean || t == _Char || t == _Integer || t == _Float; }

// Only these exact classes get a flat body of their own; blocks of any other class are scanned for
// uses and nested blocks.
bool flatBlockClass(const TQelBlock* b)
{
    return isExactlyOp<TQelProgram>(b) || isExactlyOp<TQelProc>(b) || isExactlyOp<TQelFunc>(b) ||
           isExactlyOp<TQelBlock>(b) || isExactlyOp<TProtectBlock>(b) || isExactlyOp<TRepeatline>(b);
}

// Translates lines and operators into nodes in one of two modes. With `owner` set it makes a typed
// body and sets `failed` when something must stay on the tree. Without it, it makes an element
// body and records variable uses and nested blocks.
class Translator {
public:
    // A typed translation of `owner` (calls only routines in `typed`), or the element translation of a block of
    // `routine`, recording every use of a block variable and every block met inside.
    Translator(Store& store, const std::unordered_set<const TQelProc*>& typed, TQelProc* owner)
        : store_(store), typed_(typed), owner_(owner)
    {
    }
    Translator(Store& store, const std::unordered_set<const TQelProc*>& typed, const TQelProc* routine,
               std::vector<VarUse>& uses, std::vector<std::pair<TQelBlock*, const TQelProc*>>& blocks)
        : store_(store), typed_(typed), owner_(nullptr), routine_(routine), uses_(&uses), blocks_(&blocks)
    {
    }
    // Set only in the typed mode, when a line or operator needs elements the native frame does not
    // have.
    bool failed = false;

    // Lines start at level 1; null lines are skipped but still count in `count`.
    Body* body(TQelBlock& b)
    {
        auto* out = make<Body>();
        TNameEntity* lines = Access::lines(b);
        out->count = lines != nullptr ? lines->Count() : 0;
        for (int i = 0; i < out->count; ++i) {
            if (auto* l = static_cast<TQelLine*>(lines->GetElement(i))) {
                out->lines.push_back(line(l, 1));
            }
        }
        return out;
    }

private:
    template <class T> T* make() { return store_.make<T>(); }

    // Records the use in element mode; the answer is true only in typed mode, for a variable of
    // the routine being translated.
    bool local(TNormalVariable* v)
    {
        if (uses_ != nullptr) {
            uses_->push_back({v->Block, routine_});
        }
        return owner_ != nullptr && v->Block == owner_;
    }

    // What the tree walk runs: its variable uses and blocks are found through the elements.
    void walked(TElement* e)
    {
        if (uses_ != nullptr) {
            Scan scan {*blocks_, *uses_};
            scan.walk(e, routine_);
        }
    }

    // A constant is the only tree operator a typed body accepts; everything else marks the
    // translation failed.
    Expr* tree(TQelOperator* op, int p)
    {
        if (owner_ != nullptr && !isExactlyOp<TQelConst>(op)) {
            failed = true;  // it could read the routine's variables from elements it does not have
        }
        walked(op);
        auto* t = make<FTree>();
        t->op = op;
        t->lvl = p;
        return t;
    }

    template <class T> Expr* two(TQelTwoPtrOperator* op, int p)
    {
        auto* n = make<T>();
        n->op = op;
        n->lvl = p + 1;
        n->l = expr(op->Operand(), p + 1);
        n->r = expr(op->RightOperand(), p + 1);
        return n;
    }

    // Picks a node by exact class; any subclass, and any operator not listed, runs on the tree.
    Expr* expr(TQelOperator* op, int p)
    {
        if (op == nullptr) {
            auto* n = make<FNone>();
            n->lvl = p;
            return n;
        }
        if (isExactlyOp<TQelConst>(op)) {
            auto* k = static_cast<TQelConst*>(op);
            const TTypeElement* value = k->ConstValue();
            // A missing value, Byte and the typed kinds become scalar constants; other constant
            // kinds are evaluated by the tree.
            if (value == nullptr || value->Typ() == _Byte || typedKind(value->Typ())) {
                auto* n = make<FConst>();
                k->EvaluateFast(n->v);  // a scalar or none: no element made
                n->lvl = p;
                return n;
            }
            return tree(op, p);
        }
        if (isExactlyOp<TNormalVariable>(op)) {
            auto* v = static_cast<TNormalVariable*>(op);
            // A variable with no block has no slot to read.
            if (v->Block == nullptr) {
                return tree(op, p);
            }
            if (local(v)) {
                auto* n = make<FLocal>();
                n->index = v->VarIndex;
                n->lvl = p;
                return n;
            }
            auto* n = make<FVar>();
            n->v = v;
            n->lvl = p;
            return n;
        }
        if (isExactlyOp<TQelPlus>(op)) {
            return two<FArith<Op::Plus>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelMinus>(op)) {
            return two<FArith<Op::Minus>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelKrat>(op)) {
            return two<FArith<Op::Krat>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelDeleno>(op)) {
            return two<FArith<Op::Deleno>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelMod>(op)) {
            return two<FArith<Op::Mod>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelDiv>(op)) {
            return two<FArith<Op::Div>>(static_cast<TQelTwoPtrOperator*>(op), p);
        }
        if (isExactlyOp<TQelVetsi>(op) || isExactlyOp<TQelMensi>(op) || isExactlyOp<TQelVetsiRovno>(op) ||
            isExactlyOp<TQelMensiRovno>(op) || isExactlyOp<TQelRovno>(op) || isExactlyOp<TQelRuzne>(op)) {
            auto* n = static_cast<FCompare*>(two<FCompare>(static_cast<TQelTwoPtrOperator*>(op), p));
            n->rel = static_cast<TQelCompare*>(op)->Rel();
            return n;
        }
        if (isExactlyOp<TQelAnd>(op) || isExactlyOp<TQelOr>(op)) {
            auto* a = static_cast<TQelTwoPtrOperator*>(op);
            auto* n = make<FAndOr>();
            n->isOr = isExactlyOp<TQelOr>(op);
            n->lvl = p + 1;
            n->l = expr(a->Operand(), p + 1);
            n->r = expr(a->RightOperand(), p + 1);
            return n;
        }
        if (isExactlyOp<TQelUnMinus>(op)) {
            auto* n = make<FUnMinus>();
            n->lvl = p + 1;
            n->operand = expr(static_cast<TQelPtrOperator*>(op)->Operand(), p + 1);
            return n;
        }
        if (isExactlyOp<TQelNot>(op)) {
            auto* n = make<FNot>();
            n->lvl = p + 1;
            n->operand = expr(static_cast<TQelPtrOperator*>(op)->Operand(), p + 1);
            return n;
        }
        if (isExactlyOp<TProcCaller>(op)) {
            if (Expr* call = typedCall(static_cast<TProcCaller*>(op), p)) {
                return call;
            }
        }
        return tree(op, p);
    }

    // Returns null to let the tree make the call. In element mode any routine with an entry
    // qualifies, and `FCallTyped` checks `typed` at run time. In typed mode the callee must still
    // be in the typed set.
    Expr* typedCall(TProcCaller* caller, int p)
    {
        TQelProc* proc = caller->Procedure();
        const auto found = store_.routines.find(proc);
        if (proc == nullptr || found == store_.routines.end() || (owner_ != nullptr && typed_.count(proc) == 0)) {
            return nullptr;
        }
        Routine* routine = found->second;
        auto* n = make<FCallTyped>();
        n->caller = caller;
        n->routine = routine;
        n->lvl = p + 1;
        n->params = caller->ParameterList();
        const int count = n->params != nullptr ? n->params->Count() : 0;
        for (int k = 0; k < count; ++k) {
            auto* param = as<TParametr>(n->params->GetElement(k));
            // Each argument must be a parameter with an expression and an index inside the
            // callee's variables; otherwise the whole call goes to the tree.
            if (param == nullptr || param->Operator() == nullptr || param->Index < 0 ||
                static_cast<std::size_t>(param->Index) >= routine->kinds.size()) {
                return nullptr;
            }
            // The arguments run in the caller's activation, inside both guards of the call.
            n->args.push_back({param->Index, expr(param->Operator(), p + 2)});
        }
        return n;
    }

    // In typed mode any tree line fails the translation. A block of a flat class is queued for its
    // own body; any other line is scanned for uses and blocks.
    Line* treeLine(TQelLine* l, int lvl)
    {
        if (owner_ != nullptr) {
            failed = true;
        }
        auto* block = as<TQelBlock>(l);
        if (block != nullptr && flatBlockClass(block)) {
            if (blocks_ != nullptr) {
                blocks_->emplace_back(block, routine_);  // its own lines are translated in their turn
            }
        } else {
            walked(l);
        }
        auto* n = make<FTreeLine>();
        n->line = l;
        n->lvl = lvl;
        return n;
    }

    Line* optLine(TQelLine* l, int lvl) { return l != nullptr ? line(l, lvl) : nullptr; }

    // Assignments, expression lines, IF, WHILE, REPEAT and FOR get flat nodes; every other line
    // goes to `treeLine`.
    Line* line(TQelLine* l, int lvl)
    {
        if (isExactlyOp<TAssignLine>(l)) {
            auto* a = static_cast<TAssignLine*>(l);
            TVariable* target = a->Target();
            if (isExactlyOp<TNormalVariable>(target) && static_cast<TNormalVariable*>(target)->Block != nullptr) {
                auto* v = static_cast<TNormalVariable*>(target);
                // In typed mode the target is a native slot; otherwise it is the variable's
                // element slot.
                if (local(v)) {
                    auto* n = make<FAssignLocal>();
                    n->lvl = lvl;
                    n->index = v->VarIndex;
                    n->e = expr(a->Expression(), lvl);
                    return n;
                }
                auto* n = make<FAssignVar>();
                n->lvl = lvl;
                n->target = v;
                if (v->VarIndex >= 0 && v->VarIndex < v->Block->VarCount()) {
                    n->known = true;
                    n->declared = v->Block->DeclaredType(v->VarIndex);
                }
                n->e = expr(a->Expression(), lvl);
                return n;
            }
            // A target that is not a plain block variable needs elements, so a typed translation
            // fails.
            if (owner_ != nullptr) {
                failed = true;
            }
            walked(target);
            auto* n = make<FAssignOther>();
            n->lvl = lvl;
            n->target = target;
            n->e = expr(a->Expression(), lvl);
            return n;
        }
        if (isExactlyOp<TExprLine>(l)) {
            auto* n = make<FExprLine>();
            n->lvl = lvl;
            n->e = expr(static_cast<TExprLine*>(l)->Expression(), lvl);
            return n;
        }
        if (isExactlyOp<TIfLine>(l)) {
            auto* i = static_cast<TIfLine*>(l);
            auto* n = make<FIf>();
            n->lvl = lvl;
            n->cond = expr(i->Condition(), lvl);
            n->then = optLine(i->ThenLine(), lvl + 1);
            n->otherwise = optLine(i->ElseLine(), lvl + 1);
            return n;
        }
        if (isExactlyOp<TWhileLine>(l)) {
            auto* w = static_cast<TWhileLine*>(l);
            auto* n = make<FWhile>();
            n->lvl = lvl;
            n->cond = expr(w->FExpression(), lvl);
            n->body = optLine(w->FBlock(), lvl + 1);
            return n;
        }
        if (isExactlyOp<TRepeatline>(l)) {
            auto* r = static_cast<TRepeatline*>(l);
            auto* n = make<FRepeat>();
            n->lvl = lvl;
            // The REPEAT block's own lines are translated inline one level up; its condition stays
            // at the loop's own level.
            TNameEntity* lines = Access::lines(*r);
            const int count = lines != nullptr ? lines->Count() : 0;
            for (int i = 0; i < count; ++i) {
                if (auto* inner = static_cast<TQelLine*>(lines->GetElement(i))) {
                    n->lines.push_back(line(inner, lvl + 1));
                }
            }
            n->cond = expr(r->Condition(), lvl);
            return n;
        }
        if (isExactlyOp<TForLine>(l)) {
            auto* f = static_cast<TForLine*>(l);
            TVariable* v = f->Variable();
            if (isExactlyOp<TNormalVariable>(v) && static_cast<TNormalVariable*>(v)->Block != nullptr) {
                auto* var = static_cast<TNormalVariable*>(v);
                auto* n = make<FFor>();
                n->lvl = lvl;
                n->source = f;
                // `local` answers true only when `owner_` is set, so the look-up below has a
                // routine.
                if (local(var)) {
                    n->index = var->VarIndex;
                    // The native FOR writes `i` without converting, so a typed routine accepts
                    // only an Integer counter.
                    if (owner_->DeclaredType(var->VarIndex) != _Integer) {
                        failed = true;
                    }
                } else {
                    n->var = var;
                }
                n->start = expr(f->StartValue(), lvl);
                n->end = expr(f->EndValue(), lvl);
                n->body = optLine(f->Body(), lvl + 1);
                return n;
            }
        }
        return treeLine(l, lvl);
    }

    Store& store_;
    const std::unordered_set<const TQelProc*>& typed_;
    TQelProc* owner_;
    const TQelProc* routine_ = nullptr;
    std::vector<VarUse>* uses_ = nullptr;
    std::vector<std::pair<TQelBlock*, const TQelProc*>>* blocks_ = nullptr;
};

// Depth first, each routine before its own sub-procedures, with every level of nesting included.
void collectRoutines(TQelProc& proc, std::vector<TQelProc*>& out)
{
    TNameEntity* subs = Access::subProcedures(proc);
    const int n = subs != nullptr ? subs->Count() : 0;
    for (int i = 0; i < n; ++i) {
        if (auto* sub = as<TQelProc>(subs->GetElement(i))) {
            out.push_back(sub);
            collectRoutines(*sub, out);
        }
    }
}

} // namespace

// Returns false, running nothing, when the block's line count differs from the count at
// translation.
bool runBody(Body& body, TQelBlock& block, int lineCount)
{
    if (lineCount != body.count) {
        return false;
    }
    // Blocks that entered their frame have their slots where the tree looks for them now.
    TTypeElement* small[16];
    std::vector<TTypeElement*> large;
    int slotCount = 0;
    TTypeElement** slots = small;
    // For blocks whose Run enters a frame, the variables' elements sit on the stack from `Base`;
    // up to 16 are cached on the C stack, more go to the vector.
    if (body.entered) {
        const auto* items = block.Stack()->Items();
        const int avail = items != nullptr ? static_cast<int>(items->size()) - block.Base : 0;
        // The cache is capped at the block's variable count and at what the stack holds, and never
        // drops below zero.
        slotCount = std::max(0, std::min(avail, block.VarCount()));
        if (slotCount > 16) {
            large.resize(static_cast<std::size_t>(slotCount));
            slots = large.data();
        }
        for (int i = 0; i < slotCount; ++i) {
            slots[i] = static_cast<TTypeElement*>((*items)[static_cast<std::size_t>(block.Base + i)]);
        }
    }
    // Flat lines keep no count of their own: the count is back where it was however they end.
    struct Restore {
        int depth;
        ~Restore() { QelNesting::SetDepth(depth); }
    } restore {QelNesting::depth()};
    // There is no native frame, and the nesting budget is measured from the depth at entry.
    Ctx c {nullptr, restore.depth, kQelMaxNesting - restore.depth, &block, slots, slotCount, framesFreedEpoch};
    runLines(body.lines, c);
    return true;
}

// Builds a new store and attaches its bodies to the program's blocks; ownership of the store
// passes to the caller.
Store* translate(TQelProgram& program)
{
    auto store = std::unique_ptr<Store, StoreDeleter>(new Store());
    std::vector<TQelProc*> routines;
    collectRoutines(program, routines);

    // Routines that may keep their frame in native slots: every variable a scalar, no by-reference parameter and no
    // inner routine.
    std::unordered_set<const TQelProc*> typed;
    for (TQelProc* proc : routines) {
        const bool func = isExactlyOp<TQelFunc>(proc);
        // Only exact procedures and functions are candidates; the program itself and any subclass
        // are skipped.
        if (!func && !isExactlyOp<TQelProc>(proc)) {
            continue;
        }
        const int n = proc->VarCount();
        TNameEntity* subs = Access::subProcedures(*proc);
        // A function needs at least one variable, because slot 0 carries its result. A routine
        // with sub-procedures or a nonzero `Calls` is never a candidate.
        bool fits = proc->Calls == 0 && (!func || n >= 1) && (subs == nullptr || subs->Count() == 0);
        std::vector<TType> kinds;
        // Stops at the first variable whose kind has no native slot; for example, Integer, Float,
        // Boolean fits, and Integer, String does not.
        for (int i = 0; i < n && fits; ++i) {
            kinds.push_back(proc->DeclaredType(i));
            fits = typedKind(kinds.back());
        }
        if (fits) {
            auto* routine = store->make<Routine>();
            routine->proc = proc;
            routine->func = func ? static_cast<TQelFunc*>(proc) : nullptr;
            routine->kinds = std::move(kinds);
            store->routines[proc] = routine;
            typed.insert(proc);
        }
    }

    // Every block's lines as they run with frames of elements; the calls of the routines above take their native
    // frame once it is made.
    std::vector<VarUse> uses;
    std::vector<std::pair<TQelBlock*, const TQelProc*>> work;
    // The program and every routine start as their own innermost routine; nested blocks are pushed
    // as they are met and taken last in, first out.
    work.emplace_back(&program, &program);
    for (TQelProc* proc : routines) {
        work.emplace_back(proc, proc);
    }
    std::unordered_set<const TQelBlock*> done;
    std::vector<std::pair<TQelBlock*, Body*>> bodies;
    while (!work.empty()) {
        const auto [b, routine] = work.back();
        work.pop_back();
        // A block queued by several paths is translated only once.
        if (!done.insert(b).second) {
            continue;
        }
        // Blocks of other classes get no body; their nested blocks and variable uses still join
        // the lists.
        if (!flatBlockClass(b)) {
            Scan scan {work, uses};
            scan.walk(b, routine);
            continue;
        }
        Translator t(*store, typed, routine, uses, work);
        Body* body = t.body(*b);
        // TProtectBlock and TRepeatline get bodies but are not marked as entering a frame, so
        // `runBody` caches no slots for them.
        body->entered = isExactlyOp<TQelProgram>(b) || isExactlyOp<TQelProc>(b) || isExactlyOp<TQelFunc>(b) ||
                        isExactlyOp<TQelBlock>(b);
        bodies.emplace_back(b, body);
    }

    // A variable of a routine used outside its own lines keeps the routine on elements.
    for (const VarUse& u : uses) {
        // A variable used with a different innermost routine is read outside its routine's lines,
        // where a native frame would not be visible.
        if (u.block != u.routine) {
            if (const auto* proc = as<TQelProc>(u.block)) {
                typed.erase(proc);
            }
        }
    }
    // A routine that calls one left out may still be translated whole; drop those that are not until none is.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = typed.begin(); it != typed.end();) {
            Routine* routine = store->routines.at(*it);
            Translator t(*store, typed, routine->proc);
            routine->typed = t.body(*routine->proc);
            if (t.failed) {
                routine->typed = nullptr;
                it = typed.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    // Routines dropped before or during the passes are left with no typed body.
    for (auto& [proc, routine] : store->routines) {
        if (typed.count(proc) == 0) {
            routine->typed = nullptr;
        }
    }
    // Bodies are attached only after everything above succeeded, so a throw leaves every block
    // untouched.
    store->generation = qel::treeGeneration();
    for (auto& [b, body] : bodies) {
        Access::body(*b) = body;
        Access::generation(*b) = store->generation;
    }
    return store.release();
}

uint64_t storeGeneration(const Store& s) { return s.generation; }

// Every context on this thread rereads its cached slots at its next `afterOutCall`.
void framesFreed() { ++framesFreedEpoch; }

} // namespace lhp::qelflat
