/*
 * Scans condition text with 1-based positions, where a position of 0 means the text is used up:
 * each scanner skips blanks, reads its run and moves the caller's position past it. Keywords is
 * the table KeywordIndex searches without regard to ASCII letter case. The operator finders share
 * one walk that steps over quoted parts and parenthesized groups, so only top-level operators are
 * found. FindOperatorMatches tries the finders in a fixed order, AND/OR first and * or / last, and
 * stops at the first that finds any. GroupEnds records where each group ends, so later finders on
 * the same text reuse it instead of rescanning.
 */
#include "framework/Syntax.h"

#include "platform/errors.h"

#include <string>
#include <utility>
#include <vector>

namespace lhp::Syntax {

// Slot 0 and the last slot are empty; KeywordIndex searches slots 1 to KeywordCount and answers 0
// for no match, and entries must be upper case because only the word is folded.
const std::array<std::string_view, KeywordCount + 2> Keywords = {
    "",
    "CONTAINSTEXT", "STARTSTEXT", "ENDSTEXT", "FINDTOLEVEL", "CLASS", "ANCESTOR", "EXISTSPROP",
    "ROUND", "TRUNC", "COS", "SIN", "ARCTAN", "EXP", "FRAC", "LN", "SQR", "SQRT", "ODD", "ABS",
    "NOT", "AND", "OR", "MOD", "DIV", "<", ">", "=", "<=", ">=", "<>", "+", "-", "*", "/",
    "TOBOOLEAN", "TOCHAR", "TOBYTE", "TOFLOAT", "TOSTRING", "TOINTEGER", "IS", "NIL",
    "",
};

namespace {

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }
// p is 1-based and must lie in 1..length.
unsigned char at(std::string_view text, int p) { return static_cast<unsigned char>(text[p - 1]); }
// Only a to z are folded; other bytes, non-ASCII ones included, stay as they are.
unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Moves p over the run of characters that pass the test, after blanks; answers the run.
template <class Test>
std::string_view scanRun(std::string_view text, int& p, Test test)
{
    SkipBlanks(text, p);
    // At the end already, the run is empty and p stays 0.
    if (p == 0) {
        return {};
    }
    const int start = p;
    const int len = lengthOf(text);
    // A first character that fails the test gives an empty run, with p left on that character.
    while (p <= len && test(at(text, p))) {
        ++p;
    }
    std::string_view run = text.substr(start - 1, p - start);
    // For ScanNumber on "12 3.5" from 1, the run is "12" and p becomes 3; the next call skips to
    // 4, reads "3.5" and, having passed the end at 7, sets p to 0.
    if (p > len) {
        p = 0;
    }
    return run;
}

} // namespace

void SkipBlanks(std::string_view text, int& p)
{
    const int len = lengthOf(text);
    // A position outside the text is treated as the end.
    if (p <= 0 || p > len) {
        p = 0;
        return;
    }
    while (p <= len && IsBlank(at(text, p))) {
        ++p;
    }
    if (p > len) {
        p = 0;
    }
}

bool RestIsBlank(std::string_view text, int p)
{
    // p is a copy, so the caller's position does not move.
    SkipBlanks(text, p);
    return p == 0;
}

std::string_view ScanWord(std::string_view text, int& p) { return scanRun(text, p, IsWordChar); }

std::string_view ScanNumber(std::string_view text, int& p)
{
    // Digits and dots in any mix, several dots included, make one run.
    return scanRun(text, p, [](unsigned char c) { return IsDigit(c) || c == '.'; });
}

std::string_view ScanQuoted(std::string_view text, int& p)
{
    // The character at p after blanks is taken as the opening quote without checking it.
    SkipBlanks(text, p);
    if (p == 0) {
        return {};
    }
    const int len = lengthOf(text);
    const int start = p + 1; // after the opening quote
    int q = start;
    // A quote has no escape, so the content ends at the next quote; with none, it runs to the end
    // and p becomes 0. For "'ab' x" from 1, the content is "ab" and p is 5.
    while (q <= len && at(text, q) != '\'') {
        ++q;
    }
    std::string_view content = text.substr(start - 1, q - start);
    p = q + 1; // after the closing quote
    if (p > len) {
        p = 0;
    }
    return content;
}

std::string_view ScanParenthesis(std::string_view text, int& p)
{
    const int len = lengthOf(text);
    // The position reported for a missing "(" is the end plus one when p was already 0, else the p
    // given.
    const int given = p;
    SkipBlanks(text, p);
    if (p == 0) {
        throw SyntaxExcept("Ocekavam: (", given == 0 ? len + 1 : given);
    }
    if (at(text, p) != '(') {
        throw SyntaxExcept("Ocekavam: (", p);
    }
    const int start = p + 1;
    int q = start;
    int depth = 1;
    // Depth counts nested pairs, and quotes are not looked at, so a parenthesis inside a quoted
    // part counts too.
    while (q <= len) {
        const unsigned char c = at(text, q);
        ++q;
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
    }
    if (depth > 0) {
        throw SyntaxExcept("Ocekavam: )", len + 1);
    }
    // For "(a(b)) c" from 1, the content is "a(b)" without the outer pair, and p is 7, the blank
    // after the closing parenthesis.
    std::string_view content = text.substr(start - 1, q - 1 - start);
    p = q > len ? 0 : q;
    return content;
}

int KeywordIndex(std::string_view word)
{
    // Only slots 1 to KeywordCount are compared, so the empty first slot is never matched.
    for (int i = 1; i <= KeywordCount; ++i) {
        const std::string_view kw = Keywords[i];
        if (kw.size() != word.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < kw.size() && same; ++k) {
            same = upperAscii(static_cast<unsigned char>(word[k])) == static_cast<unsigned char>(kw[k]);
        }
        if (same) {
            return i;
        }
    }
    return 0;
}

namespace {

// The walk all finders share: from position 1 to `last`, a quote skips to the next quote (the walk ends when
// there is none), a "(" skips its whole group through ScanParenthesis (raising for an unbalanced one), and every
// other character goes to onChar(i, c), which answers how many characters it consumed. onSkip() is called after a
// quoted part or a group.
template <class OnChar, class OnSkip>
void walk(std::string_view text, int last, GroupEnds& groups, OnChar onChar, OnSkip onSkip)
{
    const int len = lengthOf(text);
    std::size_t group = 0;
    int i = 1;
    while (i <= last) {
        const unsigned char c = at(text, i);
        if (c == '\'') {
            // i is 1-based, so as a 0-based index it points at the character after the opening
            // quote; closing + 2 is the 1-based position after the closing quote.
            const std::size_t closing = text.find('\'', static_cast<std::size_t>(i));
            if (closing == std::string_view::npos) {
                return;
            }
            i = static_cast<int>(closing) + 2;
            onSkip();
        } else if (c == '(') {
            int p = i;
            // Every finder meets the groups in the same order, so when the start of the group
            // numbered group matches what an earlier finder recorded, its end is reused.
            if (group < groups.ends.size() && groups.ends[group].first == i) {
                p = groups.ends[group].second;
            } else {
                ScanParenthesis(text, p);
                groups.ends.emplace_back(i, p);
            }
            ++group;
            onSkip();
            // A group closing at the end of the text ends the walk.
            if (p == 0 || p > len) {
                return;
            }
            i = p;
        } else {
            i += onChar(i, c);
        }
    }
}

// The keyword at position i, any letter case, followed by no word character (or by the end of the text).
bool keywordAt(std::string_view text, int i, std::string_view kw)
{
    const int len = lengthOf(text);
    const int n = static_cast<int>(kw.size());
    if (i - 1 + n > len) {
        return false;
    }
    for (int k = 0; k < n; ++k) {
        if (upperAscii(at(text, i + k)) != static_cast<unsigned char>(kw[k])) {
            return false;
        }
    }
    return i + n > len || !IsWordChar(at(text, i + n));
}

// A keyword boundary: the character looked at last was no letter and no "_".
bool endsBoundary(unsigned char c) { return !IsWordStart(c); }

void findAndOr(std::string_view text, GroupEnds& groups, std::vector<OperatorMatch>& m)
{
    bool boundary = true;
    walk(
        text, lengthOf(text) - 1, groups,
        [&](int i, unsigned char c) {
            const unsigned char u = upperAscii(c);
            // A keyword counts only at a boundary: in "x AND y" the blank before A allows it, and
            // in "BAND" the B does not; a digit is no word start, so in "2AND x" the AND is found.
            if (boundary && u == 'A' && keywordAt(text, i, "AND")) {
                m.push_back({i, 3}); // the boundary stays true
            } else if (boundary && u == 'O' && keywordAt(text, i, "OR")) {
                m.push_back({i, 2});
            } else {
                boundary = endsBoundary(c);
            }
            return 1;
        },
        [&] { boundary = true; });
}

void findRelation(std::string_view text, GroupEnds& groups, std::vector<OperatorMatch>& m)
{
    const int len = lengthOf(text);
    walk(
        text, len, groups,
        [&](int i, unsigned char c) {
            const unsigned char next = i < len ? at(text, i + 1) : 0;
            int length = 1;
            // Two-character relations take both characters, so "a<=b" gives one match of length 2
            // at 2, not "<" and "=" apart.
            if (c == '<' && (next == '=' || next == '>')) {
                length = 2;
            } else if (c == '>' && next == '=') {
                length = 2;
            } else if (c != '=' && c != '<' && c != '>') {
                return 1;
            }
            m.push_back({i, length});
            return length; // the second character of "<=", "<>", ">=" is not looked at again
        },
        [] {});
}

void findTextOperator(std::string_view text, GroupEnds& groups, std::vector<OperatorMatch>& m)
{
    static constexpr std::string_view kWords[] = {"CONTAINSTEXT", "STARTSTEXT", "ENDSTEXT", "MOD", "DIV", "IS"};
    bool boundary = true;
    walk(
        text, lengthOf(text) - 1, groups,
        [&](int i, unsigned char c) {
            if (boundary) {
                const unsigned char u = upperAscii(c);
                for (std::string_view kw : kWords) {
                    // At one position the first word of the list that fits wins; keywordAt's end
                    // check keeps IS from matching the start of ISX.
                    if (static_cast<unsigned char>(kw[0]) == u && keywordAt(text, i, kw)) {
                        m.push_back({i, static_cast<int>(kw.size())});
                        return 1; // the boundary stays true
                    }
                }
            }
            boundary = endsBoundary(c);
            return 1;
        },
        [&] { boundary = true; });
}

void findPlusMinus(std::string_view text, GroupEnds& groups, std::vector<OperatorMatch>& m)
{
    bool operandBefore = false;
    walk(
        text, lengthOf(text), groups,
        [&](int i, unsigned char c) {
            // Only a sign after an operand is binary: in "a - -b" the first minus, at 3, is
            // matched and the second is skipped as the sign of b; a group or quoted part counts as
            // an operand, so "(a)-b" matches.
            if (c == '+' || c == '-') {
                if (operandBefore) {
                    m.push_back({i, 1});
                    operandBefore = false;
                }
            } else if (c == '*' || c == '/') {
                operandBefore = false;
            } else if (!IsBlank(c)) {
                operandBefore = true;
            }
            return 1;
        },
        [&] { operandBefore = true; });
}

void findTimesDivide(std::string_view text, GroupEnds& groups, std::vector<OperatorMatch>& m)
{
    walk(
        text, lengthOf(text), groups,
        [&](int i, unsigned char c) {
            if (c == '*' || c == '/') {
                m.push_back({i, 1});
            }
            return 1;
        },
        [] {});
}

} // namespace

int FindOperatorMatches(std::string_view text, int firstFinder, std::vector<OperatorMatch>& matches,
                        GroupEnds* groupsOut)
{
    using Finder = void (*)(std::string_view, GroupEnds&, std::vector<OperatorMatch>&);
    static constexpr Finder kFinders[FinderCount] = {
        findAndOr, findRelation, findTextOperator, findPlusMinus, findTimesDivide};
    GroupEnds local;
    // groups is cleared here, so ends recorded for another text are never reused; groupsOut lets
    // the caller keep them.
    GroupEnds& groups = groupsOut != nullptr ? *groupsOut : local;
    groups.ends.clear();
    // Matches are cleared before each finder, so they hold only the level answered; -1 means no
    // finder from firstFinder on found anything.
    for (int f = firstFinder; f < FinderCount; ++f) {
        matches.clear();
        kFinders[f](text, groups, matches);
        if (!matches.empty()) {
            return f;
        }
    }
    return -1;
}

bool FindOperator(std::string_view text, int& p, std::string_view& op, int& start)
{
    std::vector<OperatorMatch> matches;
    if (FindOperatorMatches(text, 0, matches) < 0) {
        return false;
    }
    // The last match of the first level found is answered: for "a - b + c" that is the plus at 7,
    // giving op "+", start 7 and p 8.
    const OperatorMatch m = matches.back();
    start = m.start;
    op = text.substr(m.start - 1, m.length);
    p = m.start + m.length;
    if (p > lengthOf(text)) {
        p = 0;
    }
    return true;
}

} // namespace lhp::Syntax
