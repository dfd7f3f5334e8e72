#pragma once
// The split parser of the condition language: finds the operator of lowest precedence outside quotes and groups,
// splits the text there and parses both sides again; a text without operator is one operand. It works on slices of
// the outermost text and carries SyntaxExcept positions out to it by the shifts of each construct. What it makes
// is a tree of operator elements (Operators.h); when an error passes, what was made so far is freed.
#include "framework/Operators.h"
#include "framework/Syntax.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace lhp {

class SplitParser {
public:
    // Deeper nesting than this (groups, prefix operators NOT, unary minus and plus, function arguments) is refused
    // with "Vyraz je prilis slozity". A chain of binary operators is one level, however long.
    static constexpr int MaxDepth = 500;
    // A longer text is refused at once with the same error, at the first byte beyond the limit: no rule of a real
    // data set comes near it, and a rule file that comes with a data set must not be able to exhaust the memory.
    static constexpr std::size_t MaxLength = std::size_t{1} << 20;

    // The variable scopes (either may be none): a name is looked up in localVars first, then in vars.
    // reuseLeftMatches false scans every sub-text afresh (the reference the fuzz target compares with).
    SplitParser(TEntity* localVars, TEntity* vars, bool reuseLeftMatches = true);

    // The root operator of the text; SyntaxExcept (or ERangeError for an oversized integer) when it does not parse.
    // With a short list, every operator shares it from the moment its operands are in place: giving it to the
    // finished tree would walk a long chain once more, when its first operators have long left the caches.
    std::unique_ptr<TOperator> Parse(std::string_view text, TShortList* shortList = nullptr);

private:
    using Node = std::unique_ptr<TOperator>;

    // The matches of the finder that split a text; see parseLevel.
    struct LeftChain {
        int finder = -1;
        std::vector<Syntax::OperatorMatch> matches;
    };

    // nested: the text is a level of real nesting (counted against MaxDepth), not an operand of a split.
    Node parseLevel(std::string_view text, bool nested);
    Node parseShifted(std::string_view text, int shift, bool nested);
    void refuseDeepPrefixRun(std::string_view text, int p) const;
    Node parseOperand(std::string_view text, const Syntax::GroupEnds* groups);
    Node parseNumber(std::string_view text, int p, bool negative);
    Node parseWord(std::string_view text, int p);

    static Node makeOperator(int keyword);
    static Node makeConstant(TTypeElement* value);
    Node makeName(const std::string& upperWord) const;

    void share(TOperator* node) const
    {
        if (shortList_ != nullptr) TNoPtrOperator::ShareShortList(node, shortList_);
    }

    TEntity* localVars_;
    TEntity* vars_;
    TShortList* shortList_ = nullptr;
    bool reuseLeftMatches_;
    int depth_ = 0;
};

} // namespace lhp
