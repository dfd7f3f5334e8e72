#include "FlatCondition.h"

#include "framework/U_string.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <typeinfo>

namespace lhp {

using enum TType;
using condition_detail::stringOf;
using condition_detail::substringTest;

namespace {

// Terms nested deeper than this (groups inside groups) run by the tree walk, which keeps its own account of depth.
constexpr int kMostFlatDepth = 32;
// Elements of more classes than this are read through the single look-up the read operator keeps itself.
constexpr std::size_t kMostClasses = 32;

constexpr unsigned kindBit(TType t) { return 1u << static_cast<unsigned>(t); }
constexpr unsigned kNumericKinds = kindBit(_Byte) | kindBit(_Integer) | kindBit(_Float);

// A constant node's relation field: the plain class of its own element.
enum : uint8_t { plainNone, plainInteger, plainFloat, plainString };

// row_ of an evaluation that has not needed the class of its element under test yet, and of one whose class found
// no row.
constexpr int kRowUnknown = -1;
constexpr int kNoRow = -2;

template <class T> bool exactly(const TOperator* op) { return typeid(*op) == typeid(T); }

bool isCompare(const TOperator* op)
{
    const std::type_info& t = typeid(*op);
    return t == typeid(TRovnoOperator) || t == typeid(TRuzneOperator) || t == typeid(TMensiOperator) ||
           t == typeid(TVetsiOperator) || t == typeid(TMensiRovnoOperator) || t == typeid(TVetsiRovnoOperator);
}

bool isChainLink(const TOperator* op)
{
    return (exactly<TAndOperator>(op) || exactly<TOrOperator>(op)) && op->FirstOperand() != nullptr &&
           op->SecondOperand() != nullptr;
}

// A value the tree walk made is let go once it is used, as its parent operator would.
void released(TOperator* op)
{
    if (op != nullptr) op->ReleaseResult();
}

} // namespace

FlatCondition::FlatCondition(TOperator* root, TShortList* list, int index) : list_(list), index_(index)
{
    root_ = makeTruth(root, 0);
    columns_ = {};
}

bool FlatCondition::Holds()
{
    // The element under test and its class are asked for when first needed, as the tree walk would: an error of an
    // earlier operand comes first.
    if (level_ > 0) {
        return HoldsWithin();
    }
    if (scratch_.empty()) {
        scratch_.push_back(std::make_unique<std::array<Scratch, 2>>());
    }
    testedKnown_ = false;
    row_ = kRowUnknown;
    scratchNow_ = scratch_[0]->data();
    struct Level {
        int& level;
        explicit Level(int& l) : level(l) { level = 1; }
        ~Level() { level = 0; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level(level_);
    return truth(root_) == 1;
}

// An evaluation from within a property read of the one under way keeps the element under test, its class and the
// scratch values of that one apart.
bool FlatCondition::HoldsWithin()
{
    struct Fresh {
        FlatCondition& flat;
        TElement* tested;
        bool known;
        int row;
        Scratch* scratch;
        explicit Fresh(FlatCondition& f)
            : flat(f), tested(f.tested_), known(f.testedKnown_), row(f.row_), scratch(f.scratchNow_)
        {
            f.testedKnown_ = false;
            f.row_ = kRowUnknown;
            const auto level = static_cast<std::size_t>(f.level_++);
            if (level == f.scratch_.size()) {
                f.scratch_.push_back(std::make_unique<std::array<Scratch, 2>>());
            }
            f.scratchNow_ = f.scratch_[level]->data();
        }
        ~Fresh()
        {
            --flat.level_;
            flat.tested_ = tested;
            flat.testedKnown_ = known;
            flat.row_ = row;
            flat.scratchNow_ = scratch;
        }
        Fresh(const Fresh&) = delete;
        Fresh& operator=(const Fresh&) = delete;
    } fresh(*this);
    return truth(root_) == 1;
}

bool FlatCondition::sharesTested(TNoPtrOperator* op, TShortList* own) const
{
    return list_ != nullptr && own == list_ && op->ContextIndex() == index_;
}

[[gnu::always_inline]] inline TElement* FlatCondition::tested(const Node& node, TElement* (*own)(TOperator*))
{
    if (!node.shared) {
        return own(node.source);
    }
    if (!testedKnown_) {
        tested_ = list_->Context(index_);
        testedKnown_ = true;
    }
    return tested_;
}

int32_t FlatCondition::add(Op op, TOperator* source, int32_t a, int32_t b)
{
    nodes_.push_back(Node{op, 0, false, source, a, b});
    return static_cast<int32_t>(nodes_.size() - 1);
}

// The row of ways_ for the class of the root's element under test, made when the class is first met; kNoRow when
// the rows are full.
int FlatCondition::classRow(const TPersistent* object)
{
    const std::type_info* type = &typeid(*object);
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i] == type) {
            return static_cast<int>(i);
        }
    }
    if (classes_.size() >= kMostClasses) {
        return kNoRow;
    }
    classes_.push_back(type);
    ways_.resize(ways_.size() + static_cast<std::size_t>(sharedReads_));
    answers_.resize(answers_.size() + static_cast<std::size_t>(nameTests_), -1);
    return static_cast<int>(classes_.size() - 1);
}

// The row of the evaluation under way (object is its element under test), found once.
[[gnu::always_inline]] inline int FlatCondition::rowOf(TPersistent* object)
{
    if (row_ == kRowUnknown) {
        row_ = classRow(object);
    }
    return row_;
}

// How a shared read reads its property from the class of object, which has a row.
[[gnu::always_inline]] inline const FlatCondition::Way& FlatCondition::way(const Node& node, TPersistent* object)
{
    Way& way = ways_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(sharedReads_) +
                     static_cast<std::size_t>(node.a)];
    if (!way.known) {
        auto* op = static_cast<TReadPropOperator*>(node.source);
        op->Resolve(object);
        way = Way{op->resolved_.info, op->resolved_.mode, true};
    }
    return way;
}

bool FlatCondition::plainConstant(const Node& node, unsigned kinds)
{
    if (node.op != Op::constant) {
        return false;
    }
    switch (node.relation) {
    case plainInteger: return (kinds & kindBit(_Integer)) != 0;
    case plainFloat: return (kinds & kindBit(_Float)) != 0;
    case plainString: return (kinds & kindBit(_String)) != 0;
    default: return false;
    }
}

int32_t FlatCondition::makeTruth(TOperator* op, int depth)
{
    if (depth > kMostFlatDepth) {
        return add(Op::tree, op);
    }
    if (isChainLink(op)) {
        // The left spine, top first; its terms are then listed from the deepest on. What the links need of each
        // operator is taken on the way down: a long chain's operators are not fetched again.
        struct SpineLink {
            TOperator* term;
            bool orLink;
        };
        std::vector<SpineLink> spine;
        TOperator* bottom = op;
        for (; isChainLink(bottom); bottom = bottom->FirstOperand()) {
            spine.push_back(SpineLink{bottom->SecondOperand(), exactly<TOrOperator>(bottom)});
        }
        std::vector<Link> links;
        links.reserve(spine.size() + 1);
        // Room for the usual term (a comparison of two reads) at once: growing the arrays of a long chain step by
        // step would hold the old and the new copy together, at the moment the whole tree is there too. Room grows
        // at least twofold, so that chains nested in chains stay linear.
        const auto makeRoom = [](auto& array, std::size_t more) {
            if (array.size() + more > array.capacity()) {
                array.reserve(std::max(array.size() + more, 2 * array.capacity()));
            }
        };
        makeRoom(nodes_, 3 * (spine.size() + 1) + 1);
        makeRoom(links_, spine.size() + 1);
        links.push_back(Link{makeTruth(bottom, depth + 1), false});
        for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
            links.push_back(Link{makeTruth(it->term, depth + 1), it->orLink});
        }
        const auto first = static_cast<int32_t>(links_.size());
        links_.insert(links_.end(), links.begin(), links.end());
        return add(Op::chain, op, first, static_cast<int32_t>(links.size()));
    }
    TOperator* first = op->FirstOperand();
    TOperator* second = op->SecondOperand();
    if (isCompare(op) && first != nullptr && second != nullptr) {
        const int32_t a = makeValue(first);
        const int32_t b = makeValue(second);
        const Node& x = nodes_[static_cast<std::size_t>(a)];
        const bool number = x.op == Op::read && x.shared &&
                            plainConstant(nodes_[static_cast<std::size_t>(b)], kindBit(_Integer) | kindBit(_Float));
        const int32_t index = add(number ? Op::compareNumber : Op::compare, op, a, b);
        nodes_[static_cast<std::size_t>(index)].relation =
            static_cast<uint8_t>(static_cast<TCompareOperator*>(op)->Which());
        return index;
    }
    if (exactly<TSubstrOperator>(op) && first != nullptr && second != nullptr) {
        const int32_t a = makeValue(first);
        const int32_t b = makeValue(second);
        const Node& x = nodes_[static_cast<std::size_t>(a)];
        const bool text =
            x.op == Op::read && x.shared && plainConstant(nodes_[static_cast<std::size_t>(b)], kindBit(_String));
        return add(text ? Op::substrText : Op::substr, op, a, b);
    }
    if ((exactly<TClassIsOperator>(op) || exactly<TIsAncestorOperator>(op)) && first != nullptr) {
        auto* test = static_cast<TClassIsOperator*>(op);
        const int32_t name = makeValue(first);
        const bool shared = sharesTested(test, test->ExistingShortList());
        if (shared && plainConstant(nodes_[static_cast<std::size_t>(name)], kindBit(_String))) {
            const int32_t index = add(Op::classTestName, op, name, nameTests_++);
            nodes_[static_cast<std::size_t>(index)].shared = true;
            answeredNames_.emplace_back();
            return index;
        }
        const int32_t index = add(Op::classTest, op, name);
        nodes_[static_cast<std::size_t>(index)].shared = shared;
        return index;
    }
    if (exactly<TNotOperator>(op) && first != nullptr) {
        return add(Op::negate, op, makeTruth(first, depth + 1));
    }
    return add(Op::tree, op);
}

int32_t FlatCondition::makeValue(TOperator* op)
{
    if (exactly<TConstOperator>(op)) {
        const int32_t index = add(Op::constant, op);
        const auto* constant = static_cast<TConstOperator*>(op);
        if (constant->own_ != nullptr && constant->ownPlain_) {
            const TType kind = constant->ownKind_;
            nodes_[static_cast<std::size_t>(index)].relation = kind == _Integer ? plainInteger
                                                               : kind == _Float ? plainFloat
                                                               : kind == _String ? plainString
                                                                                 : plainNone;
        }
        return index;
    }
    if (exactly<TReadPropOperator>(op) && static_cast<TReadPropOperator*>(op)->stepCount() == 1) {
        auto* read = static_cast<TReadPropOperator*>(op);
        const bool shared = sharesTested(read, read->ExistingShortList());
        int32_t column = -1;
        if (shared) {
            // Reads of one property name share their look-ups, which depend on nothing else (their existence
            // test is the one the read made itself).
            if (read->first_ != nullptr && read->firstIsExistsTest_) {
                column = columns_.try_emplace(read->propertyName(), sharedReads_).first->second;
            } else {
                column = sharedReads_;
            }
            if (column == sharedReads_) {
                ++sharedReads_;
            }
        }
        const int32_t index = add(Op::read, op, column);
        nodes_[static_cast<std::size_t>(index)].shared = shared;
        return index;
    }
    return add(Op::tree, op);
}

// A term of a chain: the usual shapes decided here, any other by truth.
[[gnu::always_inline]] inline int FlatCondition::term(int32_t index)
{
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    switch (node.op) {
    case Op::compareNumber: return compareNumber(node);
    case Op::substrText: return substrText(node);
    case Op::classTestName: return classTestName(node);
    default: return truth(index);
    }
}

int FlatCondition::truth(int32_t index)
{
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    switch (node.op) {
    case Op::chain: {
        // As the left-nested operators decide: a term without a Boolean makes every operator above it yield
        // none; after a false AND and a true OR skip their term.
        const Link* link = links_.data() + node.a;
        const Link* end = link + node.b;
        int r = term(link->node);
        for (++link; link != end && r >= 0; ++link) {
            if (link->orLink ? r == 0 : r == 1) {
                r = term(link->node);
            }
        }
        return r;
    }
    case Op::compareNumber: return compareNumber(node);
    case Op::substrText: return substrText(node);
    case Op::classTestName: return classTestName(node);
    case Op::compare: return compare(node);
    case Op::substr: return substr(node);
    case Op::classTest: return classTest(node);
    case Op::negate: {
        const int r = truth(node.a);
        return r < 0 ? -1 : 1 - r;
    }
    default: {
        Value v;
        value(index, v, 0);
        const int r = v.kind == _Boolean && v.element != nullptr ? (v.element->GetAsBoolean() ? 1 : 0) : -1;
        released(v.release);
        return r;
    }
    }
}

// An operand: a property read and a constant are taken here, anything else runs by the tree walk.
inline void FlatCondition::value(int32_t index, Value& out, int side)
{
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    switch (node.op) {
    case Op::read: read(node, out, scratchNow_[side]); return;
    case Op::constant: constant(node, out); return;
    default: treeValue(node, out); return;
    }
}

inline void FlatCondition::constant(const Node& node, Value& out)
{
    auto* constant = static_cast<TConstOperator*>(node.source);
    // The constant's own element stays its Output once set; a variable is looked up at every evaluation.
    TTypeElement* own = constant->own_;
    if (own == nullptr || constant->Result() != own) {
        constant->TConstOperator::Execute();
    }
    out.element = constant->Result();
    out.kind = out.element != nullptr ? constant->ResultKind() : _Other;
    // An own element of the plain classes (its class is fixed until the constant is replaced, which makes the
    // flat form anew) gives its value without a virtual call.
    if (out.element == own && own != nullptr) {
        switch (node.relation) {
        case plainInteger:
            out.whole = static_cast<TIntegerElement*>(own)->TIntegerElement::GetAsInteger();
            out.element = nullptr;
            break;
        case plainFloat:
            out.real = static_cast<TFloatElement*>(own)->TFloatElement::GetAsFloat();
            out.element = nullptr;
            break;
        case plainString:
            out.text = &static_cast<TStringElement*>(own)->value();
            out.element = nullptr;
            break;
        default: break;
        }
    }
}

void FlatCondition::treeValue(const Node& node, Value& out)
{
    TOperator::ExecuteOperand(node.source);
    out.element = node.source->Result();
    out.kind = out.element != nullptr ? node.source->ResultKind() : _Other;
    out.release = node.source;
}

inline bool FlatCondition::holdsRelation(int r, double a, double b)
{
    // As doubles: = within 1e-13, <> on any difference, the orderings exact (NaN: all false but <>).
    switch (r) {
    case TCompareOperator::rEqual: return std::fabs(a - b) < 1e-13;
    case TCompareOperator::rNotEqual: return a != b;
    case TCompareOperator::rLess: return a < b;
    case TCompareOperator::rGreater: return a > b;
    case TCompareOperator::rLessEqual: return a <= b;
    default: return a >= b;
    }
}

bool FlatCondition::holdsOrder(int r, int order)
{
    switch (r) {
    case TCompareOperator::rEqual: return order == 0;
    case TCompareOperator::rNotEqual: return order != 0;
    case TCompareOperator::rLess: return order < 0;
    case TCompareOperator::rGreater: return order > 0;
    case TCompareOperator::rLessEqual: return order <= 0;
    default: return order >= 0;
    }
}

// The same decisions as TCompareOperator::Execute, on plain values where a property read gave them.
int FlatCondition::compare(const Node& node)
{
    Value x;
    value(node.a, x, 0);
    if (x.kind == _Other) {
        released(x.release);
        return -1;
    }
    Value y;
    value(node.b, y, 1);
    int answer = -1;
    const int r = node.relation;
    if ((kindBit(x.kind) & kNumericKinds) && (kindBit(y.kind) & kNumericKinds)) {
        const double a = x.element != nullptr ? x.element->GetAsFloat()
                                              : (x.kind == _Float ? x.real : static_cast<double>(x.whole));
        const double b = y.element != nullptr ? y.element->GetAsFloat()
                                              : (y.kind == _Float ? y.real : static_cast<double>(y.whole));
        answer = holdsRelation(r, a, b) ? 1 : 0;
    } else if (y.kind != _Other && x.kind == y.kind) {
        bool known = true;
        int order = 0;
        switch (x.kind) {
        case _Boolean: {
            known = r == TCompareOperator::rEqual || r == TCompareOperator::rNotEqual;
            const bool a = x.element != nullptr ? x.element->GetAsBoolean() : x.whole != 0;
            const bool b = y.element != nullptr ? y.element->GetAsBoolean() : y.whole != 0;
            order = a == b ? 0 : 1;
            break;
        }
        case _Char: {
            const auto a = static_cast<unsigned char>(x.element != nullptr ? x.element->GetAsChar().value
                                                                            : static_cast<char>(x.whole));
            const auto b = static_cast<unsigned char>(y.element != nullptr ? y.element->GetAsChar().value
                                                                            : static_cast<char>(y.whole));
            order = a - b;
            break;
        }
        case _String: {
            std::string scratchX;
            std::string scratchY;
            const std::string& a = x.element != nullptr ? stringOf(x.element, scratchX) : *x.text;
            const std::string& b = y.element != nullptr ? stringOf(y.element, scratchY) : *y.text;
            order = a.compare(b);
            break;
        }
        case _Pointer: {
            const TElement* a = x.element != nullptr ? x.element->GetAsPointer() : x.pointer;
            const TElement* b = y.element != nullptr ? y.element->GetAsPointer() : y.pointer;
            const auto ha = static_cast<int32_t>(a != nullptr ? a->Handle() : 0);
            const auto hb = static_cast<int32_t>(b != nullptr ? b->Handle() : 0);
            order = ha < hb ? -1 : (ha > hb ? 1 : 0);
            break;
        }
        default: known = false; break;
        }
        if (known) {
            answer = holdsOrder(r, order) ? 1 : 0;
        }
    }
    released(x.release);
    released(y.release);
    return answer;
}

int FlatCondition::substr(const Node& node)
{
    Value x;
    value(node.a, x, 0);
    int answer = -1;
    if (x.kind == _String) {
        Value y;
        value(node.b, y, 1);
        if (y.kind == _String) {
            std::string scratchX;
            std::string scratchY;
            const std::string& a = x.element != nullptr ? stringOf(x.element, scratchX) : *x.text;
            const std::string& b = y.element != nullptr ? stringOf(y.element, scratchY) : *y.text;
            answer = substringTest(a, b, static_cast<TSubstrOperator*>(node.source)->Mode) ? 1 : 0;
        }
        released(y.release);
    }
    released(x.release);
    return answer;
}

int FlatCondition::classTest(const Node& node)
{
    auto* op = static_cast<TClassIsOperator*>(node.source);
    Value name;
    value(node.a, name, 0);
    int answer = -1;
    if (name.kind == _String) {
        if (TElement* e = tested(node, [](TOperator* o) { return static_cast<TClassIsOperator*>(o)->TestedElement(); })) {
            std::string scratch;
            answer = op->Answer(*e, name.element != nullptr ? stringOf(name.element, scratch) : *name.text) ? 1 : 0;
        }
    }
    released(name.release);
    return answer;
}

// The plain constant's own element, made its Output as TConstOperator::Execute does at the first evaluation.
[[gnu::always_inline]] inline TTypeElement* FlatCondition::ownConstant(TOperator* op)
{
    auto* constant = static_cast<TConstOperator*>(op);
    TTypeElement* own = constant->own_;
    if (constant->Result() != own) {
        constant->TConstOperator::Execute();
    }
    return own;
}

// A number property of the element under test against a plain number constant: compare on the way it is read
// for a class that reads it as a number, on the general way otherwise.
[[gnu::always_inline]] inline int FlatCondition::compareNumber(const Node& node)
{
    const Node& x = nodes_[static_cast<std::size_t>(node.a)];
    TPersistent* object = tested(x, nullptr);
    if (object == nullptr || rowOf(object) < 0) {
        return compare(node);
    }
    const Way& w = way(x, object);
    using Mode = TReadPropOperator::ReadMode;
    if (w.info == nullptr || (w.mode != Mode::integer && w.mode != Mode::floating && w.mode != Mode::byte)) {
        return compare(node);
    }
    const PropInfo* info = w.info;
    const Mode mode = w.mode;
    PropValue& value = scratchNow_[0].value;
    info->read(*info, *object, value);
    const double a = mode == Mode::floating ? value.floating
                     : mode == Mode::integer ? static_cast<double>(value.ordinal)
                                             : static_cast<double>(static_cast<uint8_t>(value.ordinal));
    const Node& y = nodes_[static_cast<std::size_t>(node.b)];
    TTypeElement* own = ownConstant(y.source);
    const double b = y.relation == plainInteger
                         ? static_cast<double>(static_cast<TIntegerElement*>(own)->TIntegerElement::GetAsInteger())
                         : static_cast<TFloatElement*>(own)->TFloatElement::GetAsFloat();
    return holdsRelation(node.relation, a, b) ? 1 : 0;
}

// A text property of the element under test against a plain text constant.
[[gnu::always_inline]] inline int FlatCondition::substrText(const Node& node)
{
    const Node& x = nodes_[static_cast<std::size_t>(node.a)];
    TPersistent* object = tested(x, nullptr);
    if (object == nullptr || rowOf(object) < 0) {
        return substr(node);
    }
    const Way& w = way(x, object);
    if (w.info == nullptr || w.mode != TReadPropOperator::ReadMode::string) {
        return substr(node);
    }
    const PropInfo* info = w.info;
    PropValue& value = scratchNow_[0].value;
    info->read(*info, *object, value);
    const Node& y = nodes_[static_cast<std::size_t>(node.b)];
    const std::string& needle = static_cast<TStringElement*>(ownConstant(y.source))->value();
    return substringTest(value.string, needle, static_cast<TSubstrOperator*>(node.source)->Mode) ? 1 : 0;
}

// A class test of a plain name: the answer for each class met, until the name changes.
[[gnu::always_inline]] inline int FlatCondition::classTestName(const Node& node)
{
    const Node& y = nodes_[static_cast<std::size_t>(node.a)];
    const std::string& name = static_cast<TStringElement*>(ownConstant(y.source))->value();
    TElement* e = tested(node, nullptr);
    if (e == nullptr) {
        return -1;
    }
    const auto column = static_cast<std::size_t>(node.b);
    std::string& answered = answeredNames_[column];
    if (name.size() != answered.size() || std::memcmp(name.data(), answered.data(), name.size()) != 0) {
        answered = name;
        for (std::size_t i = column; i < answers_.size(); i += static_cast<std::size_t>(nameTests_)) {
            answers_[i] = -1;
        }
    }
    const int row = rowOf(e);
    if (row < 0) {
        return static_cast<TClassIsOperator*>(node.source)->Answer(*e, name) ? 1 : 0;
    }
    int8_t& answer = answers_[static_cast<std::size_t>(row) * static_cast<std::size_t>(nameTests_) + column];
    if (answer < 0) {
        answer = static_cast<TClassIsOperator*>(node.source)->Answer(*e, name) ? 1 : 0;
    }
    return answer;
}

// TReadPropOperator::Execute for a path of one step, giving the plain value instead of a value element. A read of
// the root's element under test looks its property up once for each class it meets.
inline void FlatCondition::read(const Node& node, Value& out, Scratch& scratch)
{
    auto* op = static_cast<TReadPropOperator*>(node.source);
    TPersistent* object = tested(node, [](TOperator* o) { return static_cast<TReadPropOperator*>(o)->TestedElement(); });
    if (object == nullptr) {
        return;
    }
    using Mode = TReadPropOperator::ReadMode;
    const PropInfo* info = nullptr;
    Mode mode = Mode::none;
    if (node.shared && row_ == kRowUnknown) {
        row_ = classRow(object);
    }
    if (node.shared && row_ >= 0) {
        Way& way = ways_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(sharedReads_) +
                         static_cast<std::size_t>(node.a)];
        if (!way.known) {
            op->Resolve(object);
            way = Way{op->resolved_.info, op->resolved_.mode, true};
        }
        info = way.info;
        mode = way.mode;
    } else {
        if (&typeid(*object) != op->resolved_.type) {
            op->Resolve(object);
        }
        info = op->resolved_.info;
        mode = op->resolved_.mode;
    }
    if (mode == Mode::text) {
        readText(op, static_cast<TElement*>(object), out, scratch);
        return;
    }
    if (info == nullptr || mode == Mode::none) {
        return;
    }
    PropValue& value = scratch.value;
    info->read(*info, *object, value);
    switch (mode) {
    case Mode::byte:
        out.kind = _Byte;
        out.whole = static_cast<uint8_t>(value.ordinal);
        break;
    case Mode::integer:
        out.kind = _Integer;
        out.whole = value.ordinal;
        break;
    case Mode::character:
        out.kind = _String;
        scratch.text.assign(1, static_cast<char>(value.ordinal));
        out.text = &scratch.text;
        break;
    case Mode::boolean:
        out.kind = _Boolean;
        out.whole = value.ordinal != 0 ? 1 : 0;
        break;
    case Mode::floating:
        out.kind = _Float;
        out.real = value.floating;
        break;
    case Mode::string:
        out.kind = _String;
        out.text = &value.string;
        break;
    case Mode::pointer:
        out.kind = _Pointer;
        out.pointer = as<TElement>(value.object);
        break;
    default: break;
    }
}

// TReadPropOperator::ReadText: the property text of an element, a number when it reads as one.
void FlatCondition::readText(TReadPropOperator* op, TElement* element, Value& out, Scratch& scratch)
{
    std::string& text = scratch.text;
    text = element->GetPropertyValue(op->propertyName());
    if (text.empty()) {
        return;
    }
    if (U_string::IsFloatAny(text)) {
        const double v = U_string::StrToFloatAny(text);
        if (v == std::nearbyint(v) && v >= -2147483648.0 && v <= 2147483647.0) {
            out.kind = _Integer;
            out.whole = static_cast<int32_t>(v);
        } else {
            out.kind = _Float;
            out.real = v;
        }
    } else {
        out.kind = _String;
        out.text = &text;
    }
}

} // namespace lhp
