/*
 * Implements the operator tree that conditions are built from, together with the short list that
 * records which entities hold an element. Every operator computes its value in Execute. It
 * evaluates its operands first, yields a result element that it reuses per kind, and then releases
 * the operand results. ComputeTypeFlags predicts statically which kinds each operator can yield.
 * Global edit counting lets TCondition know when to rebuild its FlatCondition. Long chains along
 * first operands are walked in loops so that deep trees neither recurse per level nor exhaust the
 * stack.
 */
#include "framework/Operators.h"

#include "FlatCondition.h"

#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

namespace lhp {

using enum TType;

namespace condition_detail {

// The text of a _String value, without a copy when it is a plain string element.
const std::string& stringOf(const TTypeElement* v, std::string& scratch)
{
    // Only an element of exactly TStringElement is read in place; a derived class goes through
    // GetAsString into the caller's scratch, so the reference returned is valid only while both v
    // and scratch live.
    if (typeid(*v) == typeid(TStringElement)) {
        return static_cast<const TStringElement*>(v)->value();
    }
    scratch = v->GetAsString();
    return scratch;
}

namespace {

// The CP1250 fold of every byte, looked up where a text test compares byte by byte.
struct FoldTable {
    // One folded byte per input byte, indexed by the byte read as unsigned so that values 128–255
    // land in range.
    unsigned char upper[256];
    FoldTable()
    {
        // The table is filled in the constructor, and foldedEqual's function-local static builds
        // it once on first use.
        for (int c = 0; c < 256; ++c) upper[c] = text::upperCp1250(static_cast<unsigned char>(c));
    }
};

} // namespace

// CONTAINSTEXT, STARTSTEXT, ENDSTEXT: both sides upper-cased in ASCII and then compared through the CP1250 fold,
// which folds the ASCII letters the same way, so one fold per byte does both.
bool foldedEqual(std::string_view a, std::string_view b)
{
    // The loop runs over a's length and indexes b by the same position, so b must be at least as
    // long as a; substringTest always passes slices of equal length.
    static const FoldTable fold;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold.upper[static_cast<unsigned char>(a[i])] != fold.upper[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}

bool substringTest(std::string_view x, std::string_view y, int mode)
{
    // A needle longer than the text can never match in any mode, and this check also keeps the
    // substr offsets below from going negative.
    if (y.size() > x.size()) {
        return false;
    }
    switch (mode) {
    case 0:
        // An empty needle is never contained. STARTSTEXT and ENDSTEXT with an empty needle compare
        // zero bytes and answer true.
        if (y.empty()) {
            return false;
        }
        // Every start position whose slice still fits is tried, first to last, and the first
        // folded match ends the search. For a text of 5 bytes and a needle of 2, positions 0 to 3
        // are tried.
        for (std::size_t i = 0; i + y.size() <= x.size(); ++i) {
            if (foldedEqual(x.substr(i, y.size()), y)) {
                return true;
            }
        }
        return false;
    case 1:
        return foldedEqual(x.substr(0, y.size()), y);
    default:
        // Any mode other than 0 or 1 compares the last y.size() bytes.
        return foldedEqual(x.substr(x.size() - y.size()), y);
    }
}

} // namespace condition_detail

using condition_detail::stringOf;
using condition_detail::substringTest;

namespace {

// Each TType gets one bit, so a set of kinds fits an unsigned and FirstIs/SecondIs can test
// several kinds at once.
constexpr unsigned bit(TType t) { return 1u << static_cast<unsigned>(t); }
// Byte and Integer are handled together as whole numbers, and Float joins them for the numeric
// operations. Char and String together make the kinds that can be read as text.
constexpr unsigned kWhole = bit(_Byte) | bit(_Integer);
constexpr unsigned kNumeric = kWhole | bit(_Float);
constexpr unsigned kText = bit(_Char) | bit(_String);


// These are the 32-bit integer limits as doubles, so a float can be range-checked before it is
// cast.
constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;

[[noreturn]] void raiseIntOverflow() { throw EIntOverflow("Integer overflow"); }
[[noreturn]] void raiseRange() { throw ERangeError("Range check error"); }

// The 64-bit result of an integer operation is narrowed here and raises EIntOverflow outside 32
// bits. For example, negating -2147483648 gives 2147483648, which raises.
int32_t checkedInt(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        raiseIntOverflow();
    }
    return static_cast<int32_t>(v);
}

// A float rounded or truncated to 32 bits: the range (and NaN) is checked before the cast.
int32_t toInt32Checked(double r)
{
    // The condition is written negated so that NaN, which fails every comparison, also raises. For
    // example, 2147483647.5 rounded half to even becomes 2147483648 and raises, while truncation
    // gives 2147483647 and passes.
    if (!(r >= kInt32Min && r <= kInt32Max)) {
        raiseRange();
    }
    return static_cast<int32_t>(r);
}

// The class or one of its ancestors is named `name` (fold-table comparison).
bool classOrAncestorNamed(const ClassInfo* cls, std::string_view name)
{
    // The walk goes up the parent chain from the class itself, and the first name that matches
    // under sameText answers true; the chain ends at a null parent.
    for (; cls != nullptr; cls = cls->parent()) {
        if (text::sameText(cls->name(), name)) {
            return true;
        }
    }
    return false;
}

// From this many operators on, a left spine is walked in a loop.
constexpr int kLongSpine = 64;

// Whether there are kLongSpine operators or more along the first operands below op.
bool hasLongSpine(TOperator* op)
{
    // Counting stops at kLongSpine, so measuring a very deep chain costs at most 64 steps.
    int n = 0;
    for (TOperator* f = op->FirstOperand(); f != nullptr && n < kLongSpine; f = f->FirstOperand()) {
        ++n;
    }
    return n >= kLongSpine;
}

// The operators along the first operands below op, op first; empty when there are fewer than kLongSpine.
std::vector<TOperator*> longSpine(TOperator* op)
{
    std::vector<TOperator*> spine;
    if (!hasLongSpine(op)) {
        return spine;
    }
    // The chain is collected only when it is long, and then all of it is collected down to the
    // operator that has no first operand.
    for (TOperator* f = op; f != nullptr; f = f->FirstOperand()) {
        spine.push_back(f);
    }
    return spine;
}

// Declared ahead because computeKinds reaches kindsOf again through the operators'
// ComputeTypeFlags (FirstKinds, SecondKinds).
unsigned kindsOf(TOperator* op);

unsigned computeKinds(TOperator* op)
{
    // The flags exist only between ComputeTypeFlags and FreeTypeFlags, so they are read into a bit
    // set in between. Bit t stands for TType value t, for the 8 kinds.
    op->ComputeTypeFlags();
    unsigned kinds = 0;
    for (int t = 0; t < 8; ++t) {
        if (op->TypeFlag(static_cast<TType>(t))) {
            kinds |= 1u << t;
        }
    }
    op->FreeTypeFlags();
    return kinds;
}

// The kinds an operator may yield, by the static type check. A long left spine is checked deepest first, each
// answer kept for the operator above it.
unsigned kindsOf(TOperator* op)
{
    if (op == nullptr) {
        return 0;
    }
    // An answer already stored on the operator, for example by the spine loop below, is returned
    // without computing again.
    if (op->CachedKinds() >= 0) {
        return static_cast<unsigned>(op->CachedKinds());
    }
    // A short chain is computed directly by recursion; only a long one takes the cached, bottom-up
    // path.
    const std::vector<TOperator*> spine = longSpine(op);
    if (spine.empty()) {
        return computeKinds(op);
    }
    // Every cached answer on the spine is reset to -1 when the function leaves, even through an
    // exception, so that no stale kinds outlive this one question.
    struct Clear {
        const std::vector<TOperator*>& spine;
        ~Clear()
        {
            for (TOperator* s : spine) s->SetCachedKinds(-1);
        }
    } clear{spine};
    // The walk goes from the deepest operator upward, so each operator's FirstKinds finds its
    // first operand's kinds already cached and recurses at most one level. The loop stops before
    // index 0, which is op itself.
    for (std::size_t i = spine.size() - 1; i >= 1; --i) {
        spine[i]->SetCachedKinds(static_cast<int>(computeKinds(spine[i])));
    }
    return computeKinds(op);
}

} // namespace

namespace {
// The counter starts at 1 and only grows; a holder of a built form compares the value it saw with
// the current one. Relaxed ordering is enough because only the count itself is compared.
std::atomic<uint64_t> treeEdits {1};
} // namespace

uint64_t OperatorTreeEdits() { return treeEdits.load(std::memory_order_relaxed); }
void NoteOperatorTreeEdit() { treeEdits.fetch_add(1, std::memory_order_relaxed); }

// ---- TShortList ------------------------------------------------------------------------------------------------

void TShortList::Grow(int i, TElement* x)
{
    // A negative index raises the list index error. Any gap up to i is padded with x itself, so
    // Grow(4, x) on two items gives items 2, 3 and 4 all equal to x.
    if (i < 0) {
        raiseListIndexError(i);
    }
    while (items_.size() < static_cast<std::size_t>(i) + 1) {
        items_.push_back(x);
    }
    items_[static_cast<std::size_t>(i)] = x;
}

TShortList::~TShortList()
{
    // Detach from the owners still listing it, last to first, as every owner-tracking element does.
    try {
        // Compacting first leaves only present owners, so every index below is a real owner.
        compact();
        for (std::size_t i = owners_.size(); i-- > 0;) {
            // The owner's ElementToRemove call may change this list's owners, so an index that now
            // lies past the end is skipped rather than read.
            if (i >= owners_.size()) {
                continue;
            }
            if (TEntity* owner = owners_[i]) {
                owner->ElementToRemove(this);
            }
        }
    } catch (...) {
        // nothing leaves a destructor
    }
}

void TShortList::compact() const
{
    // live_ counts present owners; when it equals the stored count, nothing is marked gone and
    // there is nothing to drop.
    if (live_ == static_cast<int32_t>(owners_.size())) {
        return;
    }
    std::vector<TEntity*> kept;
    kept.reserve(static_cast<std::size_t>(live_));
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        if (!gone_[i]) {
            kept.push_back(owners_[i]);
        }
    }
    // Compacting moves every index, so the front cursor, the back boundary and the passed-over
    // positions, which are all indexes, are reset. An index that is in use is rebuilt at the new
    // positions.
    owners_ = std::move(kept);
    gone_.assign(owners_.size(), false);
    first_ = 0;
    cursor_ = 0;
    trailing_ = 0;
    fromBack_ = false;
    passedOver_.clear();
    if (indexed_) {
        reindex();
    }
}

void TShortList::reindex() const
{
    indexed_ = true;
    positions_.clear();
    positions_.reserve(owners_.size());
    // The walk goes from the back, so the position kept last for an owner listed several times is
    // its first occurrence, and count holds how many times it is listed. For owners A, B, A, the
    // entry for A is first 0 and count 2.
    for (std::size_t i = owners_.size(); i-- > 0;) {
        if (gone_[i]) {
            continue;
        }
        auto [it, added] = positions_.try_emplace(owners_[i], Listed{i, 0});
        it->second.first = i;
        ++it->second.count;
    }
}

TEntity* TShortList::GetOwner(int index) const
{
    // An index outside the present owners answers null rather than raising.
    if (index < 0 || index >= live_) {
        return nullptr;
    }
    // Index 0 skips gone entries from first_ without compacting. Entries before first_ are all
    // gone, since gone flags are cleared only by compact, which also resets first_.
    if (index == 0) {
        while (gone_[first_]) {
            ++first_;
        }
        return owners_[first_];
    }
    // Any other index needs positions without gaps, so the list is compacted first.
    compact();
    return owners_[static_cast<std::size_t>(index)];
}

void TShortList::InsertOwner(int index, TEntity* owner)
{
    // An owner inserted by position is not checked for being listed already, so the list no longer
    // counts as listing each owner once and removal from the back is disabled.
    distinct_ = false;
    compact();
    // After compact, live_ equals the stored count, so index may range from 0 to the end
    // inclusive.
    if (index < 0 || index > live_) {
        raiseListIndexError(index);
    }
    owners_.insert(owners_.begin() + index, owner);
    // Every flag is false after compact, so appending one false keeps gone_ as long as owners_.
    gone_.push_back(false);
    ++live_;
    // The insertion shifts every later position, so the index is rebuilt whole.
    reindex();
}

// A tree is freed in about the order it took the list, or in about the reverse order, apart from a few operators
// that stay to the end (the root above all): the walk of SetShortList lists each operator before its operands, the
// order a tree is freed in, while the parser lists the operators as it makes them, from the first term on, so its
// trees leave from the back. The owner is looked for among those passed over, then at the front cursor and right
// after it, or at the back and a few before it (first on the side the last removal took), without a look-up.
// Every owner before the front cursor, and among the last `trailing_`, is gone or one of those passed over.
bool TShortList::removeInOrder(TEntity* owner)
{
    // An owner skipped earlier is matched first. Its slot becomes gone and it leaves the
    // passed-over list, which keeps the rule that passed-over owners are still present.
    for (std::size_t k = 0; k < passedOver_.size(); ++k) {
        if (owners_[passedOver_[k]] == owner) {
            gone_[passedOver_[k]] = true;
            passedOver_.erase(passedOver_.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
        }
    }
    // The cursor is moved past removals that other paths already made.
    while (cursor_ < owners_.size() && gone_[cursor_]) {
        ++cursor_;
    }
    // When no present owner is left at or after the cursor, the caller falls back to the index.
    if (cursor_ >= owners_.size()) {
        return false;
    }
    // The side that served the last removal is tried first, and fromBack_ records the side that
    // succeeded.
    if (fromBack_ && removeFromBack(owner)) {
        return true;
    }
    if (removeFromFront(owner)) {
        fromBack_ = false;
        return true;
    }
    if (!fromBack_ && removeFromBack(owner)) {
        fromBack_ = true;
        return true;
    }
    return false;
}

bool TShortList::removeFromFront(TEntity* owner)
{
    // The usual case: the owner is at the cursor and the cursor steps past it.
    if (owners_[cursor_] == owner) {
        gone_[cursor_] = true;
        ++cursor_;
        return true;
    }
    // The passed-over list is bounded, so a search among it stays short.
    if (passedOver_.size() >= kMostPassedOver) {
        return false;
    }
    std::size_t next = cursor_ + 1;
    while (next < owners_.size() && gone_[next]) {
        ++next;
    }
    // Only the next present owner after the cursor is looked at; when it is the one, the owner at
    // the cursor is kept as passed over and the cursor moves beyond both.
    if (next >= owners_.size() || owners_[next] != owner) {
        return false;
    }
    passedOver_.push_back(cursor_);
    gone_[next] = true;
    cursor_ = next + 1;
    return true;
}

// The present owners after the front cursor and before the trailing ones, the last first; only while every owner
// is known to be listed once, since a removal takes the first occurrence.
bool TShortList::removeFromBack(TEntity* owner)
{
    // A removal takes the first occurrence of an owner, and a match from the back would be the
    // last occurrence, so this path is used only while each owner is known to be listed once.
    if (!distinct_) {
        return false;
    }
    // The back boundary is pulled past gone entries that follow it, but never below the cursor.
    std::size_t end = owners_.size() - trailing_;
    while (end > cursor_ && gone_[end - 1]) {
        --end;
    }
    trailing_ = owners_.size() - end;
    std::size_t skipped[kMostPassedOver];
    std::size_t skips = 0;
    // Present owners are scanned from the back toward the cursor; each one that is not the owner
    // is noted as skipped, up to kMostPassedOver of them.
    for (std::size_t i = end; i > cursor_;) {
        --i;
        if (gone_[i]) {
            continue;
        }
        if (owners_[i] == owner) {
            // On a match, the skipped owners join the passed-over list only when the list stays
            // within its bound. The trailing count then covers the match and everything after it,
            // because each of those is now gone or passed over.
            if (passedOver_.size() + skips > kMostPassedOver) {
                return false;
            }
            passedOver_.insert(passedOver_.end(), skipped, skipped + skips);
            gone_[i] = true;
            trailing_ = owners_.size() - i;
            return true;
        }
        if (skips == kMostPassedOver) {
            return false;
        }
        skipped[skips++] = i;
    }
    return false;
}

bool TShortList::HasOwner(const TEntity* owner) const
{
    // The first membership question builds the index. From then on the list stays indexed:
    // AddOwner and RemoveOwner keep positions_ current, and compact rebuilds it.
    if (!indexed_) {
        reindex();
    }
    return positions_.count(owner) != 0;
}

void TShortList::AddOwner(TEntity* owner)
{
    // An operator that takes the list as its short list, and does not list it yet, is not among the owners
    // yet: it lists the list only through that field. Any other owner may be one already.
    if (distinct_) {
        // distinct_ only goes from true to false here; once an owner might be listed twice,
        // removal from the back stays off until the list is destroyed.
        const std::vector<TElement*>* items = owner->Items();
        distinct_ = owner == takingAsShortList_ &&
                    (items == nullptr || std::find(items->begin(), items->end(), this) == items->end());
    }
    // A new owner that is already indexed keeps its first position and only raises its count.
    if (indexed_) {
        auto [it, added] = positions_.try_emplace(owner, Listed{owners_.size(), 0});
        ++it->second.count;
    }
    owners_.push_back(owner);
    gone_.push_back(false);
    // The new owner is at the back and is not covered by the trailing count, so a later search
    // from the back starts again at the end.
    trailing_ = 0;
    ++live_;
}

void TShortList::RemoveOwner(TEntity* owner)
{
    // Without an index, the ordered search is tried first. When it misses, the index is built and
    // the removal goes through it.
    if (!indexed_) {
        if (removeInOrder(owner)) {
            --live_;
            // Compacting happens once fewer than half of more than 64 stored entries are present.
            // For example, 64 present out of 130 compacts, since 128 < 130.
            if (static_cast<std::size_t>(live_) * 2 < owners_.size() && owners_.size() > 64) {
                compact();
            }
            return;
        }
        reindex();
    }
    const auto it = positions_.find(owner);
    // An owner that is not listed leaves the list and the live count unchanged.
    if (it == positions_.end()) {
        return;
    }
    gone_[it->second.first] = true;
    if (--it->second.count == 0) {
        positions_.erase(it);
    } else {
        // Listed more than once (rare): the next occurrence becomes the first.
        std::size_t i = it->second.first + 1;
        // The next occurrence is searched after the one just removed, among entries that are not
        // gone.
        while (i < owners_.size() && (gone_[i] || owners_[i] != owner)) {
            ++i;
        }
        it->second.first = i;
    }
    --live_;
    if (static_cast<std::size_t>(live_) * 2 < owners_.size() && owners_.size() > 64) {
        compact();
    }
}

TElement* TShortList::FindOwnerByClass(const ClassInfo* cls)
{
    // The list is compacted first so that gone owners are not visited. The first owner in list
    // order whose class inherits from cls is returned.
    compact();
    for (TEntity* owner : owners_) {
        if (owner != nullptr && owner->InheritsFrom(cls)) {
            return owner;
        }
    }
    return nullptr;
}

TElement* TShortList::FindOwnerByName(std::string_view name)
{
    // The name is matched exactly with ==, not through the fold, and the first owner in list order
    // that matches wins.
    compact();
    for (TEntity* owner : owners_) {
        if (owner != nullptr && owner->GetName() == name) {
            return owner;
        }
    }
    return nullptr;
}

// ---- TOperator -------------------------------------------------------------------------------------------------

TOperator::TOperator() = default;

// A kept result element that was taken into an entity (a listing count above zero) is left to that
// entity. Only unlisted kept elements are destroyed here.
TOperator::~TOperator()
{
    const auto drop = [](TTypeElement* v) {
        if (v != nullptr && v->ListingCount() == 0) {
            destroy(v);
        }
    };
    drop(kept_);
    if (keptByKind_ != nullptr) {
        for (TTypeElement* v : *keptByKind_) {
            drop(v);
        }
    }
}

namespace {
// How many operand executions are open on this thread. Below kLongSpine a plain call cannot exhaust the stack, so
// the spine is measured only from there on: a short tree pays no walk along its first operands at every level.
thread_local int operandDepth = 0;
// Counts an open operand execution for as long as it lives, and uncounts it on leaving, also
// through an exception.
struct OperandDepth {
    OperandDepth() { ++operandDepth; }
    ~OperandDepth() { --operandDepth; }
    OperandDepth(const OperandDepth&) = delete;
    OperandDepth& operator=(const OperandDepth&) = delete;
};
} // namespace

void TOperator::ExecuteOperand(TOperator* op)
{
    // Shallow nesting runs the operand directly and counts the level; the spine is measured only
    // from kLongSpine levels on.
    if (operandDepth < kLongSpine) {
        const OperandDepth open;
        op->Execute();
        return;
    }
    // At depth, a short chain below op still runs by plain recursion and is not counted.
    const std::vector<TOperator*> spine = longSpine(op);
    if (spine.empty()) {
        op->Execute();
        return;
    }
    // Each evaluated mark set below is cleared on leaving, even through an exception, so that
    // later executions compute afresh.
    struct Clear {
        const std::vector<TOperator*>& spine;
        ~Clear()
        {
            for (TOperator* s : spine) s->MarkEvaluated(false);
        }
    } clear{spine};
    // A long chain runs deepest first, and each operator is marked evaluated after its Execute, so
    // the operator above finds its first operand already done instead of recursing down the chain.
    // The loop stops before op itself.
    for (std::size_t i = spine.size() - 1; i >= 1; --i) {
        spine[i]->Execute();
        spine[i]->MarkEvaluated(true);
    }
    op->Execute();
}

void TOperator::SetFirstOperand(TOperator*) {}
void TOperator::SetSecondOperand(TOperator*) {}
void TOperator::SetContext(int, TElement*) {}
TElement* TOperator::Context(int) { return nullptr; }

// Clearing the result also clears the tool output through setResult, and a call without a result
// does nothing.
void TOperator::ReleaseResult()
{
    if (result_ != nullptr) {
        setResult(nullptr, _Other);
    }
}

// The static kind check decides this: an operator whose type flags admit no kind can yield no
// value.
bool TOperator::CanYieldValue() { return kindsOf(this) != 0; }

// The result and its kind are kept together with the tool output, so every yield sets all three.
void TOperator::setResult(TTypeElement* value, TType kind)
{
    result_ = value;
    resultKind_ = kind;
    TTool::SetOutput(value);  // no operator class overrides the setter
}

TTypeElement*& TOperator::keptSlot(TType kind)
{
    // One slot serves while the operator yields a single kind. A second kind moves the kept
    // element into an array of 8 slots, one per kind, under its own kind; for example, an Integer
    // kept before a Float is yielded moves to the Integer slot.
    if (keptByKind_ == nullptr) {
        if (kept_ == nullptr || keptKind_ == kind) {
            keptKind_ = kind;
            return kept_;
        }
        keptByKind_ = std::make_unique<std::array<TTypeElement*, 8>>();
        keptByKind_->fill(nullptr);
        (*keptByKind_)[static_cast<std::size_t>(keptKind_)] = kept_;
        kept_ = nullptr;
    }
    return (*keptByKind_)[static_cast<std::size_t>(kind)];
}

template <class E> E* TOperator::kept(TType kind)
{
    TTypeElement*& slot = keptSlot(kind);
    // An element taken into an entity since the last yield belongs to that entity, so the slot
    // lets it go and a fresh element is made.
    if (slot != nullptr && slot->ListingCount() > 0) {
        slot = nullptr;  // taken into an entity: it belongs there now
    }
    if (slot == nullptr) {
        slot = new E();
    }
    return static_cast<E*>(slot);
}

// The kept elements are exactly of their class, so the setters are called without virtual dispatch.
void TOperator::yieldBoolean(bool v)
{
    // Each yield reuses the operator's element of that kind and overwrites its value, so the
    // previous result of the same kind becomes invalid.
    auto* e = kept<TBooleanElement>(_Boolean);
    e->TBooleanElement::SetAsBoolean(v);
    setResult(e, _Boolean);
}

void TOperator::yieldChar(AnsiChar v)
{
    auto* e = kept<TCharElement>(_Char);
    e->TCharElement::SetAsChar(v);
    setResult(e, _Char);
}

void TOperator::yieldByte(uint8_t v)
{
    auto* e = kept<TByteElement>(_Byte);
    e->TByteElement::SetAsByte(v);
    setResult(e, _Byte);
}

void TOperator::yieldFloat(double v)
{
    auto* e = kept<TFloatElement>(_Float);
    e->TFloatElement::SetAsFloat(v);
    setResult(e, _Float);
}

void TOperator::yieldString(const std::string& v)
{
    auto* e = kept<TStringElement>(_String);
    e->TStringElement::SetAsString(v);
    setResult(e, _String);
}

void TOperator::yieldInteger(int32_t v)
{
    auto* e = kept<TIntegerElement>(_Integer);
    e->TIntegerElement::SetAsInteger(v);
    setResult(e, _Integer);
}

void TOperator::yieldPointer(TElement* v)
{
    auto* e = kept<TPointerElement>(_Pointer);
    e->TPointerElement::SetAsPointer(v);
    setResult(e, _Pointer);
}

// ---- TNoPtrOperator --------------------------------------------------------------------------------------------

void TNoPtrOperator::SetShortList(TShortList* list)
{
    // Setting the list already held does nothing; any other change counts as a tree edit and frees
    // the old list first.
    if (list == shortList_) {
        return;
    }
    NoteOperatorTreeEdit();
    if (shortList_ != nullptr) {
        FreeElement(shortList_);
    }
    shortList_ = list;
    if (list != nullptr) {
        // The marker is set only while the list is registered, so AddOwner can tell that this
        // operator is taking it as its short list.
        list->takingAsShortList_ = this;
        NextElement(list);
        list->takingAsShortList_ = nullptr;
    }
}

void TNoPtrOperator::ShareShortList(TOperator* op, TShortList* list)
{
    // Along the first operands in a loop, as SetShortList goes, so that a chain's left spine takes no stack.
    while (op != nullptr) {
        // An operator that is not a TNoPtrOperator takes the list through its own SetShortList,
        // and the walk stops there.
        auto* node = as<TNoPtrOperator>(op);
        if (node == nullptr) {
            op->SetShortList(list);
            return;
        }
        // An operator already holding the list ends the walk, since the walk treats its operands
        // as holding the list too.
        if (node->shortList_ == list) {
            return;
        }
        // The qualified call sets only this operator's list and skips the one-operand override,
        // which would walk the spine itself.
        node->TNoPtrOperator::SetShortList(list);
        if (TOperator* second = node->SecondOperand()) {
            ShareShortList(second, list);
        }
        op = node->FirstOperand();
    }
}

// The first request creates a list, and the one-operand SetShortList hands it on down the
// operands.
TShortList* TNoPtrOperator::ShortList()
{
    if (shortList_ == nullptr) {
        SetShortList(new TShortList());  // reaches the operands too, so the tree shares it
    }
    return shortList_;
}

// Bit t of typeFlags_ holds TType t, for the 8 kinds that fit a byte.
bool TNoPtrOperator::TypeFlag(TType t) const { return (typeFlags_ >> static_cast<unsigned>(t) & 1u) != 0; }

void TNoPtrOperator::SetTypeFlag(TType t, bool flag)
{
    const auto b = static_cast<uint8_t>(1u << static_cast<unsigned>(t));
    typeFlags_ = static_cast<uint8_t>(flag ? typeFlags_ | b : typeFlags_ & ~b);
}

void TNoPtrOperator::AllowAllKinds()
{
    for (int t = 0; t < 8; ++t) {
        AllowKind(static_cast<TType>(t));
    }
}

// The list is used as it is when present and is otherwise created through ShortList.
void TNoPtrOperator::SetContext(int i, TElement* x) { (shortList_ != nullptr ? shortList_ : ShortList())->SetContext(i, x); }

TElement* TNoPtrOperator::Context(int i) { return ShortList()->Context(i); }

// ---- TOnePtrOperator, TTwoPtrOperator ----------------------------------------------------------------------------

void TOnePtrOperator::ReplaceOperand(TOperator*& slot, TOperator* op)
{
    // Replacing an operand with itself does nothing; every other change counts as a tree edit.
    if (op == slot) {
        return;
    }
    NoteOperatorTreeEdit();
    // The slot is emptied before the old operand is freed, and the new operand is registered as a
    // tool only when it is not null.
    if (slot != nullptr) {
        TOperator* old = slot;
        slot = nullptr;
        FreeTool(old);
    }
    slot = op;
    if (op != nullptr) {
        AddTool(op);
    }
}

void TOnePtrOperator::SetFirstOperand(TOperator* op)
{
    // The cached result belonged to the old operand, so it is dropped.
    firstResult_ = nullptr;
    ReplaceOperand(first_, op);
}

void TOnePtrOperator::ReleaseOperandResults() { releaseOperands(); }

TOnePtrOperator::~TOnePtrOperator()
{
    // A short chain is left to the usual destruction of tools; only a long one is taken apart
    // here.
    if (first_ == nullptr || !hasLongSpine(this)) {
        return;
    }
    // The chain is unlinked link by link: each first operand is detached and marked for removal
    // before its holder is destroyed, so no destructor reaches down the chain recursively. Only
    // operators with no owner and no listing are destroyed.
    TOperator* node = first_;
    first_ = nullptr;
    SetToolToRemove(node);
    while (node != nullptr) {
        auto* one = as<TOnePtrOperator>(node);
        TOperator* next = one != nullptr ? one->first_ : nullptr;
        if (next != nullptr) {
            one->first_ = nullptr;
            one->SetToolToRemove(next);
        }
        if (node->IsOwnerless() && node->ListingCount() == 0) {
            destroy(node);
        }
        node = next;
    }
}

// Down the left spine in a loop: each operator takes the list, then its second operand (a shallow subtree).
void TOnePtrOperator::SetShortList(TShortList* list)
{
    // The walk runs down the first operands in a loop. An operator that is not a TOnePtrOperator
    // takes the list through its own SetShortList and ends the walk.
    TOperator* node = this;
    while (node != nullptr) {
        auto* one = as<TOnePtrOperator>(node);
        if (one == nullptr) {
            node->SetShortList(list);
            return;
        }
        one->TNoPtrOperator::SetShortList(list);
        if (TOperator* second = one->SecondOperand()) {
            second->SetShortList(list);
        }
        node = one->first_;
    }
}

void TOnePtrOperator::EvaluateFirst() { evaluateFirst(); }

unsigned TOnePtrOperator::FirstKinds() { return kindsOf(first_); }

void TTwoPtrOperator::SetSecondOperand(TOperator* op)
{
    secondResult_ = nullptr;
    ReplaceOperand(second_, op);
}

void TTwoPtrOperator::ReleaseOperandResults() { releaseOperands(); }

void TTwoPtrOperator::SetShortList(TShortList* list) { TOnePtrOperator::SetShortList(list); }

void TTwoPtrOperator::EvaluateSecond() { evaluateSecond(); }

unsigned TTwoPtrOperator::SecondKinds() { return kindsOf(second_); }

// ---- TConstOperator, TCondition ----------------------------------------------------------------------------------

void TConstOperator::SetConstant(TTypeElement* value)
{
    // A new constant drops any variable and frees the element held before.
    NoteOperatorTreeEdit();
    variable_ = nullptr;
    if (own_ != nullptr) {
        FreeElement(own_);
    }
    own_ = value;
    ownPlain_ = false;
    if (value != nullptr) {
        // The kind is cached so that Execute needs no virtual call. ownPlain_ holds only for
        // exactly the Integer, Float and String element classes, not for classes derived from
        // them.
        ownKind_ = value->Typ();  // a value element's kind is its class's
        const std::type_info& cls = typeid(*value);
        ownPlain_ = cls == typeid(TIntegerElement) || cls == typeid(TFloatElement) || cls == typeid(TStringElement);
        NextElement(value);
    }
}

void TConstOperator::SetVariable(TTypeElement* variable)
{
    // SetConstant clears variable_, so it runs before the variable is stored; the reverse order
    // would lose the variable.
    SetConstant(nullptr);
    variable_ = variable;
    if (variable != nullptr) {
        NextElement(variable);
    }
}

// A set variable takes precedence over an own constant, judged by its handle being nonzero.
TTypeElement* TConstOperator::Constant() const { return variable_.handle() != 0 ? variable_.get() : own_; }

void TConstOperator::Execute()
{
    // The own constant yields its cached kind; a variable is asked for its kind each time, and
    // having none yields _Other.
    TTypeElement* v = Constant();
    setResult(v, v == own_ ? ownKind_ : (v != nullptr ? v->Typ() : _Other));
}

void TConstOperator::ComputeTypeFlags()
{
    if (TTypeElement* v = Constant()) {
        AllowKind(v->Typ());
    }
}

TCondition::TCondition() = default;
TCondition::~TCondition() = default;

bool TCondition::Evaluate()
{
    // The tree walk is forced by treeWalk_ or taken when there is no first operand; otherwise the
    // flat form answers.
    if (treeWalk_ || first_ == nullptr) {
        return EvaluateByTree();
    }
    // The flat form is rebuilt whenever any operator tree was edited since it was made, as the
    // global edit count shows.
    const uint64_t edits = OperatorTreeEdits();
    if (flat_ == nullptr || flatEdits_ != edits) {
        // A property read in a flat evaluation can evaluate this condition again. A rebuild at
        // that point would destroy the form still in use, so the nested call walks the tree
        // instead.
        if (flatRunning_ > 0) {
            return EvaluateByTree();  // the running flat form is not pulled from under its caller
        }
        flat_.reset();
        flat_ = std::make_unique<FlatCondition>(first_, ExistingShortList(), ContextIndex());
        flatEdits_ = edits;
    }
    // The guard counts flat evaluations under way and uncounts them even through an exception.
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(flatRunning_);
    return flat_->Holds();
}

bool TCondition::EvaluateByTree()
{
    evaluateFirst();
    // Only a Boolean true holds: no value, or a value of another kind, answers false.
    const bool holds = FirstIs(bit(_Boolean)) && firstResult_->GetAsBoolean();
    releaseOperands();
    return holds;
}

void TCondition::Execute() { yieldBoolean(Evaluate()); }

void TCondition::ComputeTypeFlags() { AllowKind(_Boolean); }

// ---- Class tests ---------------------------------------------------------------------------------------------------

bool TClassIsOperator::Decide(const ClassInfo* cls, const std::string& name) const
{
    return text::sameText(cls->name(), name);
}

// The answer is cached per dynamic class and name, so repeated tests on objects of one class with
// one name call Decide once.
bool TClassIsOperator::Answer(const TPersistent& object, const std::string& name)
{
    const std::type_info* type = &typeid(object);
    if (type != lastType_ || name != lastName_) {
        lastType_ = type;
        lastName_ = name;
        lastAnswer_ = Decide(&object.classInfo(), name);
    }
    return lastAnswer_;
}

void TClassIsOperator::Execute()
{
    evaluateFirst();
    // The test runs only on a string operand and an element under test; anything else yields no
    // value.
    if (!FirstIs(bit(_String))) {
        yieldNone();
    } else if (TElement* e = TestedElement()) {
        std::string scratch;
        yieldBoolean(Answer(*e, stringOf(firstResult_, scratch)));
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TClassIsOperator::ComputeTypeFlags() { AllowKind(_Boolean); }

// This class test answers true for the class itself or for any ancestor with the name.
bool TIsAncestorOperator::Decide(const ClassInfo* cls, const std::string& name) const
{
    return classOrAncestorNamed(cls, name);
}

// Here the name is a property name, and the test holds when the class publishes a property of that
// name.
bool TPropExistsOperator::Decide(const ClassInfo* cls, const std::string& name) const
{
    return cls->indexOfProp(name) >= 0;
}

// Direct mode fixes the object and name, so Execute neither evaluates an operand nor asks for the
// element under test.
void TPropExistsOperator::SetDirect(TPersistent* object, std::string name)
{
    direct_ = true;
    object_ = object;
    name_ = std::move(name);
}

// No object answers -1, the same as a missing property.
int TPropExistsOperator::DirectIndex(const TPersistent* object, std::string_view name)
{
    return object != nullptr ? object->classInfo().indexOfProp(name) : -1;
}

void TPropExistsOperator::Execute()
{
    if (direct_) {
        yieldBoolean(DirectIndex(object_.get(), name_) >= 0);
        return;
    }
    evaluateFirst();
    if (!FirstIs(bit(_String))) {
        yieldNone();
    } else {
        std::string scratch;
        const std::string& name = stringOf(firstResult_, scratch);
        // An empty name is a plain false and does not need an element under test.
        if (name.empty()) {
            yieldBoolean(false);
        } else if (TElement* e = TestedElement()) {
            yieldBoolean(Answer(*e, name));
        } else {
            yieldNone();
        }
    }
    releaseOperands();
}

// ---- One-operand operators ---------------------------------------------------------------------------------------

// ROUND and TRUNC: a byte stays a byte, an integer an integer; a float becomes the integer that `whole` makes of it
// (half to even, or toward zero), a range error outside 32 bits (NaN included).
void TRoundOperator::ExecuteWith(double (*whole)(double))
{
    // Rounding uses std::nearbyint under the default rounding mode, so 2.5 gives 2 and 3.5 gives
    // 4, while truncation gives 2 and 3.
    evaluateFirst();
    TTypeElement* x = firstResult_;
    if (FirstIs(bit(_Byte))) {
        yieldByte(x->GetAsByte());
    } else if (FirstIs(bit(_Integer))) {
        yieldInteger(x->GetAsInteger());
    } else if (FirstIs(bit(_Float))) {
        // The range check follows the rounding, so a float just beyond 32 bits may still pass when
        // it is truncated.
        yieldInteger(toInt32Checked(whole(x->GetAsFloat())));
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TRoundOperator::Execute() { ExecuteWith([](double v) { return std::nearbyint(v); }); }

// A Byte operand can give a Byte, and an Integer or Float operand can give an Integer.
void TRoundOperator::ComputeTypeFlags()
{
    const unsigned k = FirstKinds();
    SetTypeFlag(_Byte, k & bit(_Byte));
    SetTypeFlag(_Integer, k & (bit(_Integer) | bit(_Float)));
}

void TTruncOperator::Execute() { ExecuteWith([](double v) { return std::trunc(v); }); }

void TAbsValOperator::Execute()
{
    evaluateFirst();
    TTypeElement* x = firstResult_;
    if (FirstIs(bit(_Byte))) {
        yieldByte(x->GetAsByte());
    } else if (FirstIs(bit(_Integer))) {
        const int32_t v = x->GetAsInteger();
        // The absolute value of -2147483648 does not fit 32 bits and raises an integer overflow.
        if (v == std::numeric_limits<int32_t>::min()) {
            raiseIntOverflow();
        }
        yieldInteger(v < 0 ? -v : v);
    } else if (FirstIs(bit(_Float))) {
        yieldFloat(std::fabs(x->GetAsFloat()));
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TAbsValOperator::ComputeTypeFlags()
{
    // Each numeric kind in gives the same kind out, and every other kind gives nothing.
    const unsigned k = FirstKinds() & kNumeric;
    for (TType t : {_Byte, _Integer, _Float}) {
        SetTypeFlag(t, k & bit(t));
    }
}

// Every function here takes any numeric kind, reads it as a float and yields a float. A
// non-numeric operand yields no value.
#define LHP_FLOAT_FUNCTION(Name, Body)                         \
    void Name::Execute()                                       \
    {                                                          \
        evaluateFirst();                                       \
        if (FirstIs(kNumeric)) {                  \
            const double x = firstResult_->GetAsFloat();       \
            Body                                               \
        } else {                                               \
            yieldNone();                                       \
        }                                                      \
        releaseOperands();                               \
    }                                                          \
    void Name::ComputeTypeFlags() { SetTypeFlag(_Float, FirstKinds() & kNumeric); }

// 2^63: the argument reduction of the original sine and cosine gave up from here on and answered 0.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Arguments with magnitude 2^63 or more yield 0.
LHP_FLOAT_FUNCTION(TCosOperator, yieldFloat(std::fabs(x) >= kTwoTo63 ? 0.0 : std::cos(x));)
LHP_FLOAT_FUNCTION(TSinOperator, yieldFloat(std::fabs(x) >= kTwoTo63 ? 0.0 : std::sin(x));)
LHP_FLOAT_FUNCTION(TArcTanOperator, yieldFloat(std::atan(x));)
LHP_FLOAT_FUNCTION(TExpOperator, {
    const double r = std::exp(x);
    if (!std::isfinite(r)) {
        // std::exp overflows to infinity, and that is raised as a floating point overflow instead
        // of being yielded.
        throw EOverflow("Floating point overflow");
    }
    yieldFloat(r);
})
LHP_FLOAT_FUNCTION(TFracOperator, yieldFloat(x - std::trunc(x));)
LHP_FLOAT_FUNCTION(TSqrOperator, yieldFloat(x * x);)
LHP_FLOAT_FUNCTION(TLnOperator, {
    if (x > 0) {
        // Logarithm and square root yield no value outside their domains (x <= 0 and x < 0). FRAC
        // keeps the sign of x, so -2.75 gives -0.75.
        yieldFloat(std::log(x));
    } else {
        yieldNone();
    }
})
LHP_FLOAT_FUNCTION(TSqrtOperator, {
    if (x >= 0) {
        yieldFloat(std::sqrt(x));
    } else {
        yieldNone();
    }
})

#undef LHP_FLOAT_FUNCTION

void TOddOperator::Execute()
{
    evaluateFirst();
    if (FirstIs(kWhole)) {
        // Byte and Integer are read as integers; the lowest bit decides, so -3 is odd.
        yieldBoolean((firstResult_->GetAsInteger() & 1) != 0);
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TOddOperator::ComputeTypeFlags() { SetTypeFlag(_Boolean, FirstKinds() & kWhole); }

void TUnMinusOperator::Execute()
{
    evaluateFirst();
    TTypeElement* x = firstResult_;
    if (FirstIs(kWhole)) {
        // Whole operands yield an Integer even when the input is a Byte; -(-2147483648) raises an
        // integer overflow.
        yieldInteger(checkedInt(-static_cast<int64_t>(x->GetAsInteger())));
    } else if (FirstIs(bit(_Float))) {
        yieldFloat(-x->GetAsFloat());
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TUnMinusOperator::ComputeTypeFlags()
{
    const unsigned k = FirstKinds();
    SetTypeFlag(_Integer, k & kWhole);
    SetTypeFlag(_Float, k & bit(_Float));
}

void TNotOperator::Execute()
{
    evaluateFirst();
    if (FirstIs(bit(_Boolean))) {
        yieldBoolean(!firstResult_->GetAsBoolean());
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TNotOperator::ComputeTypeFlags() { SetTypeFlag(_Boolean, FirstKinds() & bit(_Boolean)); }

// Each conversion yields its one kind from the kinds it accepts, and no value otherwise. Its
// static flags follow the same set of accepted kinds.
#define LHP_CONVERSION(Name, Accepts, Yields, Body)               \
    void Name::Execute()                                          \
    {                                                             \
        evaluateFirst();                                          \
        if (FirstIs(Accepts)) {                      \
            TTypeElement* x = firstResult_;                       \
            Body;                                                 \
        } else {                                                  \
            yieldNone();                                          \
        }                                                         \
        releaseOperands();                                  \
    }                                                             \
    void Name::ComputeTypeFlags() { SetTypeFlag(Yields, FirstKinds() & (Accepts)); }

// The accepted kinds per conversion: Boolean from Boolean or whole; Char from Char or Byte; Byte
// from Boolean, Char or whole; Float from numeric; Integer from Char, numeric or String.
LHP_CONVERSION(TNaBooleanOperator, bit(_Boolean) | kWhole, _Boolean, yieldBoolean(x->GetAsBoolean()))
LHP_CONVERSION(TNaCharOperator, bit(_Char) | bit(_Byte), _Char, yieldChar(x->GetAsChar()))
LHP_CONVERSION(TNaByteOperator, bit(_Boolean) | bit(_Char) | kWhole, _Byte, yieldByte(x->GetAsByte()))
LHP_CONVERSION(TNaFloatOperator, kNumeric, _Float, yieldFloat(x->GetAsFloat()))
LHP_CONVERSION(TNaIntegerOperator, bit(_Char) | kNumeric | bit(_String), _Integer, yieldInteger(x->GetAsInteger()))

#undef LHP_CONVERSION

void TNaStringOperator::Execute()
{
    evaluateFirst();
    // Unlike the other conversions, this one always yields a string; a pointer or no value gives
    // the empty string.
    constexpr unsigned kReadable = kNumeric | kText | bit(_Boolean);
    yieldString(FirstIs(kReadable) ? firstResult_->GetAsString() : std::string());
    releaseOperands();
}

void TNaStringOperator::ComputeTypeFlags() { AllowKind(_String); }

// ---- Two-operand operators ---------------------------------------------------------------------------------------

void TPlusOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    // Whole + whole stays Integer with an overflow check, any other numeric pair becomes Float,
    // and two text kinds concatenate. A Char and a String therefore give a String.
    if (FirstIs(kWhole) && SecondIs(kWhole)) {
        yieldInteger(checkedInt(static_cast<int64_t>(x->GetAsInteger()) + y->GetAsInteger()));
    } else if (FirstIs(kNumeric) && SecondIs(kNumeric)) {
        yieldFloat(x->GetAsFloat() + y->GetAsFloat());
    } else if (FirstIs(kText) && SecondIs(kText)) {
        yieldString(x->GetAsString() + y->GetAsString());
    } else {
        yieldNone();
    }
    releaseOperands();
}

// The static flags follow the same three cases; Float is possible when either side can be Float
// and the other numeric.
void TPlusOperator::ComputeTypeFlags()
{
    const unsigned a = FirstKinds();
    const unsigned b = SecondKinds();
    SetTypeFlag(_Integer, (a & kWhole) && (b & kWhole));
    SetTypeFlag(_Float, ((a & bit(_Float)) && (b & kNumeric)) || ((b & bit(_Float)) && (a & kNumeric)));
    SetTypeFlag(_String, (a & kText) && (b & kText));
}

void TMinusOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    if (FirstIs(kWhole) && SecondIs(kWhole)) {
        yieldInteger(checkedInt(static_cast<int64_t>(x->GetAsInteger()) - y->GetAsInteger()));
    } else if (FirstIs(kNumeric) && SecondIs(kNumeric)) {
        yieldFloat(x->GetAsFloat() - y->GetAsFloat());
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TMinusOperator::ComputeTypeFlags()
{
    const unsigned a = FirstKinds();
    const unsigned b = SecondKinds();
    SetTypeFlag(_Integer, (a & kWhole) && (b & kWhole));
    SetTypeFlag(_Float, ((a & bit(_Float)) && (b & kNumeric)) || ((b & bit(_Float)) && (a & kNumeric)));
}

void TKratOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    if (FirstIs(kWhole) && SecondIs(kWhole)) {
        // The operands are widened to 64 bits. The product is judged as a double and yields an
        // Integer only while its magnitude is at most 2147483647; otherwise it yields a Float. For
        // example, 50000 * 50000 = 2.5e9 gives a Float.
        const int64_t a = x->GetAsInteger();
        const int64_t b = y->GetAsInteger();
        const double product = static_cast<double>(a) * static_cast<double>(b);
        if (std::fabs(product) <= kInt32Max) {
            yieldInteger(static_cast<int32_t>(a * b));
        } else {
            yieldFloat(product);
        }
    } else if (FirstIs(kNumeric) && SecondIs(kNumeric)) {
        yieldFloat(x->GetAsFloat() * y->GetAsFloat());
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TKratOperator::ComputeTypeFlags()
{
    const unsigned a = FirstKinds();
    const unsigned b = SecondKinds();
    SetTypeFlag(_Integer, (a & kWhole) && (b & kWhole));
    SetTypeFlag(_Float, (a & kNumeric) && (b & kNumeric));
}

void TDelenoOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    if (FirstIs(kNumeric) && SecondIs(kNumeric)) {
        // Division is always done in floats; a zero divisor raises rather than giving an infinity.
        const double divisor = y->GetAsFloat();
        if (divisor == 0.0) {
            throw EZeroDivide("Floating point division by zero");
        }
        yieldFloat(x->GetAsFloat() / divisor);
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TDelenoOperator::ComputeTypeFlags() { SetTypeFlag(_Float, (FirstKinds() & kNumeric) && (SecondKinds() & kNumeric)); }

void TModOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    // A zero divisor yields no value. The result takes the sign of the dividend, so -7 MOD 2 gives
    // -1.
    if (FirstIs(kWhole) && SecondIs(kWhole) && y->GetAsInteger() != 0) {
        const int32_t a = x->GetAsInteger();
        const int32_t b = y->GetAsInteger();
        yieldInteger(b == -1 ? 0 : a % b);  // the smallest integer MOD -1 is 0, not a trap
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TModOperator::ComputeTypeFlags() { SetTypeFlag(_Integer, (FirstKinds() & kWhole) && (SecondKinds() & kWhole)); }

void TDivOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    if (FirstIs(kWhole) && SecondIs(kWhole) && y->GetAsInteger() != 0) {
        // Division truncates toward zero through 64 bits, so -2147483648 DIV -1 = 2147483648
        // raises an integer overflow.
        yieldInteger(checkedInt(static_cast<int64_t>(x->GetAsInteger()) / y->GetAsInteger()));
    } else {
        yieldNone();
    }
    releaseOperands();
}

void TDivOperator::ComputeTypeFlags() { SetTypeFlag(_Integer, (FirstKinds() & kWhole) && (SecondKinds() & kWhole)); }

void TIsOperator::Execute()
{
    evaluateFirst();
    // Only a non-null pointer has a class to test; the second operand is not evaluated otherwise.
    TElement* object = FirstIs(bit(_Pointer)) ? firstResult_->GetAsPointer() : nullptr;
    if (object == nullptr) {
        yieldNone();
    } else {
        evaluateSecond();
        if (SecondIs(bit(_String))) {
            yieldBoolean(classOrAncestorNamed(&object->classInfo(), secondResult_->GetAsString()));
        } else {
            yieldNone();
        }
    }
    releaseOperands();
}

void TIsOperator::ComputeTypeFlags() { SetTypeFlag(_Boolean, (FirstKinds() & bit(_Pointer)) && (SecondKinds() & bit(_String))); }

void TAndOperator::Execute()
{
    // Evaluation short-circuits: a false first operand yields false without the second being
    // evaluated, and a non-Boolean first operand yields no value.
    evaluateFirst();
    if (!FirstIs(bit(_Boolean))) {
        yieldNone();
    } else if (!firstResult_->GetAsBoolean()) {
        yieldBoolean(false);
    } else {
        evaluateSecond();
        if (SecondIs(bit(_Boolean))) {
            yieldBoolean(secondResult_->GetAsBoolean());
        } else {
            yieldNone();
        }
    }
    releaseOperands();
}

// The static flag looks at the first operand only, as the short-circuit result can come from it
// alone.
void TAndOperator::ComputeTypeFlags() { SetTypeFlag(_Boolean, FirstKinds() & bit(_Boolean)); }

void TOrOperator::Execute()
{
    // The mirror of AND: a true first operand yields true without the second being evaluated.
    evaluateFirst();
    if (!FirstIs(bit(_Boolean))) {
        yieldNone();
    } else if (firstResult_->GetAsBoolean()) {
        yieldBoolean(true);
    } else {
        evaluateSecond();
        if (SecondIs(bit(_Boolean))) {
            yieldBoolean(secondResult_->GetAsBoolean());
        } else {
            yieldNone();
        }
    }
    releaseOperands();
}

void TOrOperator::ComputeTypeFlags() { SetTypeFlag(_Boolean, FirstKinds() & bit(_Boolean)); }

void TSubstrOperator::Execute()
{
    // The second operand is evaluated only once the first is a string; both texts are read in
    // place when they are plain string elements.
    evaluateFirst();
    if (!FirstIs(bit(_String))) {
        yieldNone();
    } else {
        evaluateSecond();
        if (SecondIs(bit(_String))) {
            std::string scratchX;
            std::string scratchY;
            yieldBoolean(substringTest(stringOf(firstResult_, scratchX), stringOf(secondResult_, scratchY), Mode));
        } else {
            yieldNone();
        }
    }
    releaseOperands();
}

void TSubstrOperator::ComputeTypeFlags()
{
    SetTypeFlag(_Boolean, (FirstKinds() & bit(_String)) && (SecondKinds() & bit(_String)));
}

void TCompareOperator::Execute()
{
    evaluateFirst();
    evaluateSecond();
    TTypeElement* x = firstResult_;
    TTypeElement* y = secondResult_;
    const Relation r = Which();
    int order = 0;  // <0, 0, >0 for the ordered kinds
    // A missing operand value makes the comparison unknown, and it yields no value.
    bool known = x != nullptr && y != nullptr;
    TType kind = _Other;
    if (known) {
        kind = firstKind_;
        const TType other = secondKind_;
        // Any two numeric kinds compare as floats, so Byte 3 = Integer 3. Otherwise the kinds must
        // be the same.
        const bool bothNumeric = (bit(kind) & kNumeric) && (bit(other) & kNumeric);
        known = kind == other || bothNumeric;
        if (bothNumeric) {
            kind = _Float;
        }
    }
    if (known) {
        switch (kind) {
        case _Boolean:
            // Booleans have no order, so only = and <> are known; order 1 only marks that they
            // differ.
            known = r == rEqual || r == rNotEqual;
            order = x->GetAsBoolean() == y->GetAsBoolean() ? 0 : 1;
            break;
        case _Char:
            // Chars are ordered by their unsigned byte value, so a byte of 200 comes after 'A'.
            order = static_cast<unsigned char>(x->GetAsChar().value) - static_cast<unsigned char>(y->GetAsChar().value);
            break;
        case _String: {
            std::string scratchX;
            std::string scratchY;
            // Strings are compared byte by byte without the text fold, so 'a' > 'B'.
            order = stringOf(x, scratchX).compare(stringOf(y, scratchY));  // byte order, as memcmp
            break;
        }
        case _Pointer: {
            const TElement* a = x->GetAsPointer();
            const TElement* b = y->GetAsPointer();
            // Pointers are ordered by handle, with null standing as handle 0.
            const auto ha = static_cast<int32_t>(a != nullptr ? a->Handle() : 0);
            const auto hb = static_cast<int32_t>(b != nullptr ? b->Handle() : 0);
            order = ha < hb ? -1 : (ha > hb ? 1 : 0);
            break;
        }
        case _Float: {
            // As doubles: = within 1e-13, <> on any difference, the orderings exact (NaN: all false but <>).
            const double a = x->GetAsFloat();
            const double b = y->GetAsFloat();
            bool v = false;
            switch (r) {
            // Equality tolerates an absolute difference below 1e-13, so 0.1 + 0.2 = 0.3 holds; <>
            // is exact, so both = and <> can hold for the same pair.
            case rEqual: v = std::fabs(a - b) < 1e-13; break;
            case rNotEqual: v = a != b; break;
            case rLess: v = a < b; break;
            case rGreater: v = a > b; break;
            case rLessEqual: v = a <= b; break;
            case rGreaterEqual: v = a >= b; break;
            }
            yieldBoolean(v);
            // The float case yields its own answer and returns here, skipping the shared order
            // test below.
            releaseOperands();
            return;
        }
        default:
            known = false;
            break;
        }
    }
    // A kind without a rule (_Other, a mix of kinds that are not numeric, or a Boolean ordering)
    // yields no value.
    if (!known) {
        yieldNone();
    } else {
        bool v = false;
        switch (r) {
        case rEqual: v = order == 0; break;
        case rNotEqual: v = order != 0; break;
        case rLess: v = order < 0; break;
        case rGreater: v = order > 0; break;
        case rLessEqual: v = order <= 0; break;
        case rGreaterEqual: v = order >= 0; break;
        }
        yieldBoolean(v);
    }
    releaseOperands();
}

void TCompareOperator::ComputeTypeFlags()
{
    const unsigned a = FirstKinds();
    const unsigned b = SecondKinds();
    // A Boolean is possible when both sides share any kind other than _Other, or both may be
    // numeric.
    SetTypeFlag(_Boolean, (a & b & ~bit(_Other)) || ((a & kNumeric) && (b & kNumeric)));
}

// ---- TReadPropOperator ---------------------------------------------------------------------------------------------

TReadPropOperator::TReadPropOperator()
{
    // Each read owns an existence test as its first operand. Resolve runs it in direct mode to
    // learn whether the property is published.
    auto* exists = new TPropExistsOperator();
    SetFirstOperand(exists);
    SetPath("");
}

void TReadPropOperator::SetFirstOperand(TOperator* op)
{
    TOnePtrOperator::SetFirstOperand(op);
    // Only an operand of exactly TPropExistsOperator counts as the internal existence test. The
    // resolved way depends on that test, so it is dropped.
    firstIsExistsTest_ = op != nullptr && typeid(*op) == typeid(TPropExistsOperator);
    resolved_ = {};  // the way a class is read depends on the existence test
}

void TReadPropOperator::SetPath(std::string_view path)
{
    NoteOperatorTreeEdit();
    path_ = std::string(path);
    steps_.reset();
    resolved_ = {};
    // A path is split into steps only when it holds a '.' or a '\' or has outer spaces. A plain
    // name keeps no step list.
    if (path.find_first_of(".\\") != std::string_view::npos || U_string::TrimSpaces(path) != path) {
        splitPath(path);
    }
    // The internal existence test holds the same text as a string constant: the one made for the last path takes
    // the new text, unless its element is held elsewhere too.
    if (auto* exists = static_cast<TPropExistsOperator*>(first_)) {
        auto* constant = as<TConstOperator>(exists->FirstOperand());
        TTypeElement* value = constant != nullptr && !constant->IsVariable() ? constant->Constant() : nullptr;
        // The existing string constant is overwritten in place only while this test is its sole
        // listing and owner. Otherwise a new string constant replaces it, so a text shared
        // elsewhere is not changed.
        if (value != nullptr && typeid(*value) == typeid(TStringElement) && value->ListingCount() == 1 &&
            value->OwnersCount() == 1) {
            value->SetAsString(path_);
        } else {
            auto* text = new TConstOperator();
            text->SetConstant(TStringElement::CreateValue(path_));
            exists->SetFirstOperand(text);
        }
    }
}

void TReadPropOperator::splitPath(std::string_view path)
{
    // Each segment is trimmed of spaces. A segment ended by '.' is stored as a step with true and
    // the last segment with false; a segment ended by '\' is not stored. For example, "A.B\C"
    // gives steps "A" and "C".
    steps_ = std::make_unique<std::vector<Step>>();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        const char c = i < path.size() ? path[i] : '\0';
        const bool end = i == path.size();
        if (end || c == '.' || c == '\\') {
            std::string segment = U_string::TrimSpaces(path.substr(start, i - start));
            if (end) {
                steps_->push_back({std::move(segment), false});
            } else if (c == '.') {
                steps_->push_back({std::move(segment), true});
            }
            start = i + 1;
        }
    }
}

TPersistent* TReadPropOperator::StepFrom(TPersistent* object, const std::string& name, bool first)
{
    // Only the first step may name WORLD or a variable. Local variables are searched before the
    // others, and a pointer variable leads to the element it points at.
    if (first) {
        if (text::sameTextAscii(name, "WORLD")) {
            return WCSWorld;
        }
        for (TEntity* scope : {localVars_.get(), vars_.get()}) {
            if (scope == nullptr || scope->Count() == 0) {
                continue;
            }
            if (TElement* variable = scope->FindElementByName(name)) {
                auto* value = as<TTypeElement>(variable);
                if (value != nullptr && value->Typ() == _Pointer) {
                    return value->GetAsPointer();
                }
                return variable;
            }
        }
    }
    // On every step, an object property of the name comes first.
    if (TPersistent* held = U_props::GetObjectPropByName(object, name)) {
        return held;
    }
    if (auto* element = as<TElement>(object)) {
        // A property text that is the identity of a live element leads to that element.
        const U_string::ValIntResult number = U_string::ValIntEx(element->GetPropertyValue(name));
        // Next, a property text that reads as a positive whole number is taken as a handle and
        // leads to the live element it identifies, if there is one.
        if (number.whole && number.value > 0) {
            if (auto* target = as<TElement>(objectFromHandle(static_cast<ObjectHandle>(number.value)))) {
                return target;
            }
        }
    }
    // Next, a child of an entity found by name. Last, a value element leads to what it points at.
    // An object that is none of these ends the walk with null.
    if (auto* entity = as<TEntity>(object)) {
        return entity->FindElementByName(name);
    }
    if (auto* value = as<TTypeElement>(object)) {
        return value->GetAsPointer();
    }
    return nullptr;
}

TPersistent* TReadPropOperator::Walk(TPersistent* object)
{
    bool first = true;
    // The walk covers every step but the last and stops at the first null object.
    for (std::size_t i = 0; i + 1 < stepCount() && object != nullptr; ++i) {
        object = StepFrom(object, (*steps_)[i].name, first);
        first = false;
    }
    return object;
}

// The internal existence test (direct mode) decides whether the property is published; the declared type decides
// what is read.
void TReadPropOperator::Resolve(TPersistent* object)
{
    const ClassInfo* cls = &object->classInfo();
    // The way is recorded for the object's dynamic class and starts as a read by text. When the
    // property is not published, an element keeps that text read, and any other object gets none.
    resolved_ = {&typeid(*object), nullptr, ReadMode::text};
    const std::string& name = propertyName();
    bool published = false;
    if (auto* exists = as<TPropExistsOperator>(first_)) {
        exists->SetDirect(object, name);
        exists->Execute();
        published = exists->Result() != nullptr && exists->Result()->GetAsBoolean();
        exists->ReleaseResult();
    }
    const int index = published ? cls->indexOfProp(name) : -1;
    if (index < 0) {
        if (!object->Is<TElement>()) {
            resolved_.mode = ReadMode::none;
        }
        return;
    }
    const PropInfo* info = cls->prop(index);
    resolved_.info = info;
    resolved_.mode = ReadMode::none;
    if (!info->canRead()) {
        return;
    }
    switch (info->kind) {
    case TTypeKind::tkInteger:
        // An integer property whose declared type is named Byte is read as a byte, and any other
        // integer property as a 32-bit integer.
        resolved_.mode = text::sameTextAscii(info->typeName, "Byte") ? ReadMode::byte : ReadMode::integer;
        break;
    case TTypeKind::tkChar: resolved_.mode = ReadMode::character; break;
    case TTypeKind::tkEnumeration:
        // An enumeration is readable only when its type is Boolean.
        if (text::sameTextAscii(info->typeName, "Boolean")) {
            resolved_.mode = ReadMode::boolean;
        }
        break;
    case TTypeKind::tkFloat: resolved_.mode = ReadMode::floating; break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString: resolved_.mode = ReadMode::string; break;
    case TTypeKind::tkClass: resolved_.mode = ReadMode::pointer; break;
    default: break;  // other enumerations, sets, methods, wide types, variants, Int64: no value
    }
}

void TReadPropOperator::ReadText(TElement* element)
{
    // An empty text yields no value. Numeric text becomes a number, so "42" gives Integer 42,
    // "3.5" gives Float 3.5 and "12345678901" gives a Float.
    std::string text = element->GetPropertyValue(propertyName());
    if (text.empty()) {
        yieldNone();
    } else if (U_string::IsFloatAny(text)) {
        // A number read from text: an integer when it is whole and fits 32 bits, a float otherwise (also an
        // integral value wider than 32 bits, such as an 11-digit code).
        const double v = U_string::StrToFloatAny(text);
        // A value counts as whole when it equals its own rounding.
        if (v == std::nearbyint(v) && v >= kInt32Min && v <= kInt32Max) {
            yieldInteger(static_cast<int32_t>(v));
        } else {
            yieldFloat(v);
        }
    } else {
        yieldString(text);
    }
}

void TReadPropOperator::Execute()
{
    // A walk that ends at no object, including one with no element under test, yields no value.
    TPersistent* object = Walk(TestedElement());
    if (object == nullptr) {
        yieldNone();
        return;
    }
    // The way is found again whenever the dynamic class differs from the one it was found for, so
    // objects of one class share it.
    if (&typeid(*object) != resolved_.type) {
        Resolve(object);
    }
    PropValue value;
    // The property is read only when it is published and readable.
    if (resolved_.info != nullptr && resolved_.mode != ReadMode::none) {
        resolved_.info->read(*resolved_.info, *object, value);
    }
    switch (resolved_.mode) {
    case ReadMode::none: yieldNone(); break;
    case ReadMode::byte: yieldByte(static_cast<uint8_t>(value.ordinal)); break;
    case ReadMode::integer: yieldInteger(value.ordinal); break;
    // A char property yields a one-character String, not a Char.
    case ReadMode::character: yieldString(std::string(1, static_cast<char>(value.ordinal))); break;
    case ReadMode::boolean: yieldBoolean(value.ordinal != 0); break;
    case ReadMode::floating: yieldFloat(value.floating); break;
    case ReadMode::string: yieldString(value.string); break;
    case ReadMode::pointer: yieldPointer(as<TElement>(value.object)); break;
    // The text mode is set only when the object is an element, so the cast holds.
    case ReadMode::text: ReadText(static_cast<TElement*>(object)); break;
    }
}

// The kind read depends on the object met at run time, so every kind is allowed statically.
void TReadPropOperator::ComputeTypeFlags() { AllowAllKinds(); }

// ---- Property tables: the operators publish nothing of their own ---------------------------------------------------

#define LHP_NO_PROPERTIES(T) \
    NBX_PROPERTIES(T, p) {}

// Each operator class and the short list get an empty property table.
LHP_NO_PROPERTIES(TShortList)
LHP_NO_PROPERTIES(TOperator)
LHP_NO_PROPERTIES(TNoPtrOperator)
LHP_NO_PROPERTIES(TOnePtrOperator)
LHP_NO_PROPERTIES(TTwoPtrOperator)
LHP_NO_PROPERTIES(TConstOperator)
LHP_NO_PROPERTIES(TCondition)
LHP_NO_PROPERTIES(TClassIsOperator)
LHP_NO_PROPERTIES(TIsAncestorOperator)
LHP_NO_PROPERTIES(TPropExistsOperator)
LHP_NO_PROPERTIES(TRoundOperator)
LHP_NO_PROPERTIES(TTruncOperator)
LHP_NO_PROPERTIES(TAbsValOperator)
LHP_NO_PROPERTIES(TCosOperator)
LHP_NO_PROPERTIES(TSinOperator)
LHP_NO_PROPERTIES(TArcTanOperator)
LHP_NO_PROPERTIES(TExpOperator)
LHP_NO_PROPERTIES(TFracOperator)
LHP_NO_PROPERTIES(TLnOperator)
LHP_NO_PROPERTIES(TSqrOperator)
LHP_NO_PROPERTIES(TSqrtOperator)
LHP_NO_PROPERTIES(TOddOperator)
LHP_NO_PROPERTIES(TUnMinusOperator)
LHP_NO_PROPERTIES(TNotOperator)
LHP_NO_PROPERTIES(TNaBooleanOperator)
LHP_NO_PROPERTIES(TNaCharOperator)
LHP_NO_PROPERTIES(TNaByteOperator)
LHP_NO_PROPERTIES(TNaFloatOperator)
LHP_NO_PROPERTIES(TNaIntegerOperator)
LHP_NO_PROPERTIES(TNaStringOperator)
LHP_NO_PROPERTIES(TPlusOperator)
LHP_NO_PROPERTIES(TMinusOperator)
LHP_NO_PROPERTIES(TKratOperator)
LHP_NO_PROPERTIES(TDelenoOperator)
LHP_NO_PROPERTIES(TModOperator)
LHP_NO_PROPERTIES(TDivOperator)
LHP_NO_PROPERTIES(TIsOperator)
LHP_NO_PROPERTIES(TAndOperator)
LHP_NO_PROPERTIES(TOrOperator)
LHP_NO_PROPERTIES(TSubstrOperator)
LHP_NO_PROPERTIES(TCompareOperator)
LHP_NO_PROPERTIES(TRovnoOperator)
LHP_NO_PROPERTIES(TRuzneOperator)
LHP_NO_PROPERTIES(TMensiOperator)
LHP_NO_PROPERTIES(TVetsiOperator)
LHP_NO_PROPERTIES(TMensiRovnoOperator)
LHP_NO_PROPERTIES(TVetsiRovnoOperator)
LHP_NO_PROPERTIES(TReadPropOperator)

#undef LHP_NO_PROPERTIES

} // namespace lhp
