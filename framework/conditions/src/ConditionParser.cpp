#include "framework/ConditionParser.h"

#include "platform/errors.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace lhp {

namespace {

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }
unsigned char at(std::string_view text, int p) { return static_cast<unsigned char>(text[p - 1]); }

// The text from position p (1-based) to the end; empty for p 0.
std::string_view from(std::string_view text, int p)
{
    return p == 0 ? std::string_view() : text.substr(static_cast<std::size_t>(p - 1));
}

void requireBlankRest(std::string_view text, int p, const char* message)
{
    if (!Syntax::RestIsBlank(text, p)) {
        throw SyntaxExcept(message, p);
    }
}

// Counts a level of real nesting (groups, prefix operators, function arguments); the operands of a split do not
// count, so an operator chain of any length stays at one level.
struct DepthGuard {
    int& depth;
    bool counted;
    DepthGuard(int& d, bool nested) : depth(d), counted(nested)
    {
        if (counted) ++depth;
    }
    ~DepthGuard()
    {
        if (counted) --depth;
    }
};

template <class T> std::unique_ptr<TOperator> make() { return std::make_unique<T>(); }

} // namespace

SplitParser::SplitParser(TEntity* localVars, TEntity* vars, bool reuseLeftMatches)
    : localVars_(localVars), vars_(vars), reuseLeftMatches_(reuseLeftMatches)
{
}

std::unique_ptr<TOperator> SplitParser::Parse(std::string_view text, TShortList* shortList)
{
    if (text.size() > MaxLength) {
        throw SyntaxExcept("Vyraz je prilis slozity", static_cast<int>(MaxLength) + 1);
    }
    depth_ = 0;
    shortList_ = shortList;
    return parseLevel(text, true);
}

SplitParser::Node SplitParser::parseShifted(std::string_view text, int shift, bool nested)
{
    try {
        return parseLevel(text, nested);
    } catch (SyntaxExcept& e) {
        e.Position += shift;
        throw;
    }
}

// The left operand of a split is a prefix of the text that ends right before the operator, and scanning a prefix
// repeats the scan of the whole text up to there: the prefix holds no match of an earlier finder and exactly the
// earlier matches of this one. So the left operand takes the next match from the right without scanning again, and
// only when none is left runs the later finders. This keeps a long operator chain linear instead of quadratic.
// The left operands are peeled off in a loop (rightmost operator first, as the descent would meet them) and the
// tree is then assembled from the leftmost operand outwards, parsing the right operands from left to right: the
// same tree and the same first error as a recursive descent, without a stack frame per operator.
SplitParser::Node SplitParser::parseLevel(std::string_view text, bool nested)
{
    DepthGuard guard(depth_, nested);
    if (depth_ > MaxDepth) {
        throw SyntaxExcept("Vyraz je prilis slozity", 1);
    }
    // The right operand of a split runs from after the operator to the end of the text left of the previous
    // split: two offsets into the text, so that a chain of half a million operators keeps 16 bytes for each.
    struct Split {
        Node node;
        uint32_t rightStart;  // 0-based; also what an error position in the right operand is shifted by
        uint32_t rightEnd;
    };
    std::vector<Split> splits;
    LeftChain chain;
    std::string_view current = text;
    bool first = true;
    Node left;
    for (;;) {
        const int len = lengthOf(current);
        if (Syntax::RestIsBlank(current, 1)) {
            throw SyntaxExcept("Ocekavam vyraz", 1);
        }
        Syntax::GroupEnds groups;
        if (first || !reuseLeftMatches_) {
            chain.matches.clear();
            chain.finder = Syntax::FindOperatorMatches(current, 0, chain.matches, &groups);
            if (reuseLeftMatches_ && splits.empty()) {
                splits.reserve(chain.matches.size());
            }
        } else if (chain.matches.empty()) {
            chain.finder = Syntax::FindOperatorMatches(current, chain.finder + 1, chain.matches, &groups);
        }
        first = false;
        if (chain.finder < 0) {
            left = parseOperand(current, &groups);
            share(left.get());
            break;
        }
        const Syntax::OperatorMatch m = chain.matches.back();
        chain.matches.pop_back();
        const int p = m.start + m.length;  // after the operator
        if (p > len) {
            throw SyntaxExcept("Ocekavam vyraz", len + 1);
        }
        if (m.start == 1) {
            throw SyntaxExcept("Ocekavam vyraz", 1);
        }
        Node node =
            makeOperator(Syntax::KeywordIndex(current.substr(static_cast<std::size_t>(m.start - 1), m.length)));
        splits.push_back(Split{std::move(node), static_cast<uint32_t>(p - 1), static_cast<uint32_t>(len)});
        current = current.substr(0, static_cast<std::size_t>(m.start - 1));
    }
    for (auto it = splits.rbegin(); it != splits.rend(); ++it) {
        it->node->SetFirstOperand(left.release());
        const std::string_view right = text.substr(it->rightStart, it->rightEnd - it->rightStart);
        it->node->SetSecondOperand(parseShifted(right, static_cast<int>(it->rightStart), false).release());
        share(it->node.get());
        left = std::move(it->node);
    }
    return left;
}

// A run of prefix operators (NOT, unary minus and plus) at the start of an operand nests one level each, and every
// level would scan the rest of the text again; a run deeper than the limit is refused at once, with the error the
// descent would raise at the first level beyond it. The text has no operator outside groups (or it would have been
// split), so neither has any suffix of it: each prefix's operand starts with the next prefix.
void SplitParser::refuseDeepPrefixRun(std::string_view text, int p) const
{
    int depth = depth_;
    int base = 1;   // where the text of the current level starts
    int shift = 0;  // what the levels passed add to an error position
    for (int pos = p; pos != 0;) {
        Syntax::SkipBlanks(text, pos);
        if (pos == 0) {
            return;
        }
        const unsigned char c = at(text, pos);
        int next = 0;
        int added = 0;
        if (c == '+' || c == '-') {
            int q = pos + 1;
            Syntax::SkipBlanks(text, q);
            if (q == 0 || at(text, q) == '\'') {
                return;
            }
            if (c == '+') {
                next = pos + 1;
                added = pos - base + 1;
            } else {
                if (Syntax::IsDigit(at(text, q))) {
                    return;
                }
                next = q;
                added = q - base;
            }
        } else if (Syntax::IsWordStart(c)) {
            int after = pos;
            std::string word(Syntax::ScanWord(text, after));
            if (Syntax::KeywordIndex(word) != Syntax::kwNot) {
                return;
            }
            next = after;  // 0: NOT ends the text, its empty operand is one level deeper still
        } else {
            return;
        }
        ++depth;
        shift += added;
        if (depth > MaxDepth) {
            throw SyntaxExcept("Vyraz je prilis slozity", 1 + shift);
        }
        base = next;
        pos = next;
    }
}

// groups: what the finders found out about the groups of this text, if they ran on it.
SplitParser::Node SplitParser::parseOperand(std::string_view text, const Syntax::GroupEnds* groups)
{
    const int len = lengthOf(text);
    int p = 1;
    Syntax::SkipBlanks(text, p);
    const unsigned char c = at(text, p);
    if (depth_ + 1 > MaxDepth || c == '+' || c == '-' || c == 'N' || c == 'n') {
        refuseDeepPrefixRun(text, p);
    }
    if (c == '\'') {
        std::string_view content = Syntax::ScanQuoted(text, p);
        requireBlankRest(text, p, "Chyba v syntaxi");
        return makeConstant(TStringElement::CreateValue(std::string(content)));
    }
    if (c == '(') {
        std::string_view content;
        if (groups != nullptr && !groups->ends.empty() && groups->ends.front().first == p) {
            // The finders have scanned this group already.
            const int open = p;
            p = groups->ends.front().second;
            const int close = (p == 0 ? len + 1 : p) - 1;
            content = text.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1));
        } else {
            content = Syntax::ScanParenthesis(text, p);
        }
        requireBlankRest(text, p, "Chyba v syntaxi");
        return parseShifted(content, 1, true);
    }
    if (c == '+' || c == '-') {
        const int sign = p;
        int q = p + 1;
        Syntax::SkipBlanks(text, q);
        if (q == 0) {
            throw SyntaxExcept("Ocekavam vyraz", len + 1);
        }
        if (at(text, q) == '\'') {
            throw SyntaxExcept("Vyraz nema smysl", q);
        }
        if (c == '+') {
            return parseShifted(from(text, sign + 1), sign, true);
        }
        if (!Syntax::IsDigit(at(text, q))) {
            Node node = make<TUnMinusOperator>();
            node->SetFirstOperand(parseShifted(from(text, q), q - 1, true).release());
            return node;
        }
        return parseNumber(text, q, true);
    }
    if (Syntax::IsDigit(c)) {
        return parseNumber(text, p, false);
    }
    if (Syntax::IsWordStart(c)) {
        return parseWord(text, p);
    }
    throw SyntaxExcept("Nesmyslny znak", p);
}

SplitParser::Node SplitParser::parseNumber(std::string_view text, int p, bool negative)
{
    const int first = p;
    std::string_view digits = Syntax::ScanNumber(text, p);
    requireBlankRest(text, p, "Chyba v sytaxi");
    // "." is the decimal point whatever the settings say; "5." is 5.
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw SyntaxExcept("Chybna hodnota", first);
    }
    if (negative) {
        value = -value;
    }
    if (value != std::trunc(value)) {
        return makeConstant(TFloatElement::CreateValue(value));
    }
    if (value < -2147483648.0 || value > 2147483647.0) {
        throw ERangeError("Range check error");
    }
    return makeConstant(TIntegerElement::CreateValue(static_cast<int32_t>(value)));
}

SplitParser::Node SplitParser::parseWord(std::string_view text, int p)
{
    using namespace Syntax;
    std::string word(ScanWord(text, p));
    for (char& ch : word) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - ('a' - 'A'));
        }
    }
    const int kw = KeywordIndex(word);
    if ((kw >= kwClass && kw <= kwAbs) || (kw >= kwToBoolean && kw <= kwToInteger)) {
        if (p == 0) {
            throw SyntaxExcept("Ocekavam: (", lengthOf(text) + 1);
        }
        if (at(text, p) != '(') {
            throw SyntaxExcept("Ocekavam: (", p);
        }
        std::string_view argument = ScanParenthesis(text, p);
        requireBlankRest(text, p, "Chyba v syntaxi");
        Node node = makeOperator(kw);
        if (kw <= kwExistsProp) {
            // The argument is a class or property name as written: parsed as a string constant.
            std::string quoted;
            quoted.reserve(argument.size() + 2);
            quoted.append(1, '\'').append(argument).append(1, '\'');
            node->SetFirstOperand(parseLevel(quoted, true).release());
        } else {
            node->SetFirstOperand(parseLevel(argument, true).release());
        }
        return node;
    }
    if (kw == kwNot) {
        Node node = makeOperator(kw);
        node->SetFirstOperand(parseLevel(from(text, p), true).release());
        return node;
    }
    requireBlankRest(text, p, "Chyba v syntaxi");
    if (kw == kwNil) {
        return makeConstant(TPointerElement::CreateValue(nullptr));
    }
    return makeName(word);
}

SplitParser::Node SplitParser::makeConstant(TTypeElement* value)
{
    auto node = std::make_unique<TConstOperator>();
    node->SetConstant(value);
    return node;
}

SplitParser::Node SplitParser::makeName(const std::string& upperWord) const
{
    for (TEntity* scope : {localVars_, vars_}) {
        if (scope == nullptr) {
            continue;
        }
        if (auto* variable = as<TTypeElement>(scope->FindElementByName(upperWord))) {
            auto node = std::make_unique<TConstOperator>();
            node->SetVariable(variable);
            return node;
        }
    }
    auto node = std::make_unique<TReadPropOperator>();
    node->SetPath(upperWord);
    node->SetLocalVars(localVars_);
    node->SetVars(vars_);
    return node;
}

SplitParser::Node SplitParser::makeOperator(int keyword)
{
    using namespace Syntax;
    switch (keyword) {
    case kwContainsText:
    case kwStartsText:
    case kwEndsText: {
        auto node = std::make_unique<TSubstrOperator>();
        node->Mode = keyword - kwContainsText;
        return node;
    }
    case kwClass: return make<TClassIsOperator>();
    case kwAncestor: return make<TIsAncestorOperator>();
    case kwExistsProp: return make<TPropExistsOperator>();
    case kwRound: return make<TRoundOperator>();
    case kwTrunc: return make<TTruncOperator>();
    case kwCos: return make<TCosOperator>();
    case kwSin: return make<TSinOperator>();
    case kwArcTan: return make<TArcTanOperator>();
    case kwExp: return make<TExpOperator>();
    case kwFrac: return make<TFracOperator>();
    case kwLn: return make<TLnOperator>();
    case kwSqr: return make<TSqrOperator>();
    case kwSqrt: return make<TSqrtOperator>();
    case kwOdd: return make<TOddOperator>();
    case kwAbs: return make<TAbsValOperator>();
    case kwNot: return make<TNotOperator>();
    case kwAnd: return make<TAndOperator>();
    case kwOr: return make<TOrOperator>();
    case kwMod: return make<TModOperator>();
    case kwDiv: return make<TDivOperator>();
    case kwLess: return make<TMensiOperator>();
    case kwGreater: return make<TVetsiOperator>();
    case kwEqual: return make<TRovnoOperator>();
    case kwLessEqual: return make<TMensiRovnoOperator>();
    case kwGreaterEqual: return make<TVetsiRovnoOperator>();
    case kwNotEqual: return make<TRuzneOperator>();
    case kwPlus: return make<TPlusOperator>();
    case kwMinus: return make<TMinusOperator>();
    case kwTimes: return make<TKratOperator>();
    case kwDivide: return make<TDelenoOperator>();
    case kwToBoolean: return make<TNaBooleanOperator>();
    case kwToChar: return make<TNaCharOperator>();
    case kwToByte: return make<TNaByteOperator>();
    case kwToFloat: return make<TNaFloatOperator>();
    case kwToString: return make<TNaStringOperator>();
    case kwToInteger: return make<TNaIntegerOperator>();
    case kwIs: return make<TIsOperator>();
    default: break;
    }
    // The finders match only the words above.
    throw SyntaxExcept("Chyba v syntaxi", 1);
}

} // namespace lhp
