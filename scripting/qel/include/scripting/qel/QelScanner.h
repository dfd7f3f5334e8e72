#pragma once
// The Qel scanner: CP1250 source lines into tokens (a code and its text as written). Columns count bytes from 1,
// lines from 0. The scan position is Line/Pos; the token position (RealLine/RealPos) is where the last token read
// began, which is where most compile errors point.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Tools.h"

namespace lhp {

namespace qeltok {
enum : int {
    Program = 0, Function, Procedure, Begin, If, Case, While, Repeat, For, Try,
    End = 10, Then, Else, Of, Do, To, Downto, Until, Or, Var,
    And = 20, Not, Mod, Div, Nil, Integer, Float, Char, Boolean, True, False, String,
    Dot = 32, Comma, Semicolon, Equal, Plus, Minus, Star, Slash, LBracket, RBracket, LParen, RParen,
    Colon = 44, Less, Greater, DoubleQuote, SingleQuote,
    LessEqual = 49, GreaterEqual, NotEqual, Assign,
    ElementDivider = 53, OwnerDivider, Bracket, OwnerBracket,
    Blank = 57, Identifier, FloatLiteral, IntegerLiteral, StringLiteral, EndOfText
};
} // namespace qeltok

// The written form of a token code (0..62); empty for the codes without one.
std::string_view qelTokenText(int code);

class TPreCompiler : public TTool {
    NBX_CLASS(TPreCompiler, TTool, "QelCompiler")
public:
    TPreCompiler();

    virtual void SetSourceLines(const std::vector<std::string>& lines);
    virtual const std::vector<std::string>& SourceLines() const { return lines_; }
    virtual void SetOwnerDivider(const std::string& divider);
    virtual void SetElementDivider(const std::string& divider);
    virtual void SetLine(int32_t line);
    virtual void NextLine();
    virtual void PutBackToken() { putBack_ = true; }
    virtual void ForgetPutBack() { putBack_ = false; }

    int NextToken(std::string& text);
    // The character at the scan position; 0 past the end of the line. Blanks are not skipped.
    char PeekChar() const
    {
        return Pos >= 1 && static_cast<std::size_t>(Pos) <= current_.size() ? current_[static_cast<std::size_t>(Pos - 1)]
                                                                             : '\0';
    }
    // Back to a token position saved earlier: the token there is read again.
    void Rewind(int32_t line, int32_t pos);

    int32_t GetLine() const { return line_; }
    int32_t Pos = 1;
    int32_t RealLine() const { return realLine_; }
    int32_t RealPos() const { return realPos_; }
    int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
    const std::string& ElementDivider() const { return elementDivider_; }
    const std::string& OwnerDivider() const { return ownerDivider_; }

    // Progress and pending messages: by default reported on a change of line at most every 20 ms; off, after every
    // token (kept to measure what the throttling saves).
    bool ThrottleProgress = true;
    // The nesting of the compilation that reads this scanner (compared with the limit by the compilers).
    int32_t Depth = 0;

private:
    bool skipBlanksAndComments();
    bool skipToClosing(const char* closing);
    void directive();
    void reportPosition();
    void recomputeSymbolStart();
    [[noreturn]] void fail(int code, const std::string& text, int32_t column) const;

    std::vector<std::string> lines_;
    std::string current_;
    int32_t line_ = 0;
    int32_t realLine_ = 0;
    int32_t realPos_ = 1;
    std::bitset<256> symbolStart_;
    std::string elementDivider_ = "\\";
    std::string ownerDivider_ = "\\\\";
    bool putBack_ = false;
    std::string savedText_;
    int savedCode_ = qeltok::EndOfText;
    int32_t lastReportedLine_ = -1;
    int64_t lastReportMs_ = 0;
    int64_t lastPumpMs_ = 0;
    bool reportedOnce_ = false;
};

} // namespace lhp
