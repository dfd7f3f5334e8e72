#pragma once
// Surface of the condition language: the keyword table, the character classes, the scanners and the operator
// finders over which the parser splits a text.
//
// Positions are 1-based byte positions inside the text handed to a routine; position 0 means "past the end of the
// text". Every routine works on a slice (std::string_view) of the text: a NUL byte is an ordinary character.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace lhp::Syntax {

// Keywords 1 to 42 (entries 0 and 43 are empty). The number is what the parser switches on.
inline constexpr int KeywordCount = 42;
extern const std::array<std::string_view, KeywordCount + 2> Keywords;

enum Keyword : int {
    kwNone = 0,
    kwContainsText = 1, kwStartsText, kwEndsText, kwFindToLevel,
    kwClass = 5, kwAncestor, kwExistsProp,
    kwRound = 8, kwTrunc, kwCos, kwSin, kwArcTan, kwExp, kwFrac, kwLn, kwSqr, kwSqrt, kwOdd, kwAbs,
    kwNot = 20, kwAnd, kwOr, kwMod, kwDiv,
    kwLess = 25, kwGreater, kwEqual, kwLessEqual, kwGreaterEqual, kwNotEqual,
    kwPlus = 31, kwMinus, kwTimes, kwDivide,
    kwToBoolean = 35, kwToChar, kwToByte, kwToFloat, kwToString, kwToInteger,
    kwIs = 41, kwNil = 42,
};

// Character classes, each a test of one byte.
// Letter: codes 64..90 ("@" and "A".."Z") and 97..122 ("a".."z"); not digits, not "_".
constexpr bool IsLetter(unsigned char c) { return (c >= 64 && c <= 90) || (c >= 97 && c <= 122); }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsWordStart(unsigned char c) { return IsLetter(c) || c == '_'; }
constexpr bool IsWordChar(unsigned char c) { return IsWordStart(c) || IsDigit(c) || c == '.'; }
constexpr bool IsBlank(unsigned char c) { return c == ' '; }

// Moves p over blanks; p becomes 0 when it was 0, lay beyond the text or ran past its end.
void SkipBlanks(std::string_view text, int& p);
// True when nothing but blanks follows from p on (or p is 0). Does not move p.
bool RestIsBlank(std::string_view text, int p);
// Skips blanks, then the longest run of word characters (possibly empty). p ends after it, 0 at the end.
std::string_view ScanWord(std::string_view text, int& p);
// Skips blanks, then the longest run of "0".."9" and ".". p as for ScanWord.
std::string_view ScanNumber(std::string_view text, int& p);
// Skips blanks and the opening quote; the content runs to the next quote or the end of the text (a missing
// closing quote is accepted). p ends after the closing quote, 0 when that lies past the end.
std::string_view ScanQuoted(std::string_view text, int& p);
// Skips blanks; expects "(" (else SyntaxExcept "Ocekavam: (" at the given p, length + 1 when that was 0), then
// counts nesting without regard to quotes; an unmatched group raises "Ocekavam: )" at length + 1. Answers the
// content between the parentheses; p ends after the ")", 0 at the end.
std::string_view ScanParenthesis(std::string_view text, int& p);

// The number of the keyword equal to the word upper-cased in ASCII; 0 when none.
int KeywordIndex(std::string_view word);

// Looks for the operator of lowest precedence outside quotes and groups: five finders in a fixed order (AND/OR;
// relations; CONTAINSTEXT, STARTSTEXT, ENDSTEXT, IS, MOD, DIV; binary + and -; * and /), the rightmost match of the
// first finder that finds anything. On success answers true, op is the operator as written (a slice of text),
// start its 1-based position and p the position after its last character (0 when that lies past the end).
// An unbalanced "(" raises "Ocekavam: )" at length + 1.
bool FindOperator(std::string_view text, int& p, std::string_view& op, int& start);

// The finders one by one: runs them from `firstFinder` (0 to FinderCount - 1, in the order above) and answers the
// index of the first that finds anything, -1 when none does; `matches` receives all its matches, left to right.
inline constexpr int FinderCount = 5;
struct OperatorMatch {
    int start;  // 1-based position of the operator's first character
    int length;
};
// groups (optional) receives the groups the finders skipped, each as (position of its "(", ScanParenthesis's p
// after it): every finder meets the same groups, so only the first one scans them, and a caller can do without
// scanning them again.
struct GroupEnds {
    std::vector<std::pair<int, int>> ends;
};
int FindOperatorMatches(std::string_view text, int firstFinder, std::vector<OperatorMatch>& matches,
                        GroupEnds* groups = nullptr);

} // namespace lhp::Syntax
