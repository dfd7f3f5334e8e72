/*
 * Turns source lines into tokens for the QEL compiler. NextToken skips spaces, comments and
 * divider directives, then reads one string, number, identifier or keyword, or symbol, and returns
 * its code with its text. The position is a 0-based line_ plus a 1-based Pos into current_, the
 * cached copy of that line, and SetSourceLines must run before scanning. Each token is saved in
 * savedCode_/savedText_ so a put-back can replay it; Rewind drops it. Divider directives can
 * change the two divider strings mid-text, so symbolStart_ is rebuilt after each change and symbol
 * dispatch sees their new first characters.
 */
#include "scripting/qel/QelScanner.h"

#include <array>
#include <cstring>

#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/pump.h"
#include "scripting/qel/QelErrors.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Indexed by token code. The Program..String entries are the keywords, matched case-insensitively.
// The Dot..RParen entries are one-character symbols, and later entries hold the two-character
// operators. The order must match the qeltok codes, because NextToken returns kTokens[code] as the
// token text and qelTokenText serves it for messages.
constexpr std::array<std::string_view, 63> kTokens = {
    "PROGRAM", "FUNCTION", "PROCEDURE", "BEGIN", "IF", "CASE", "WHILE", "REPEAT", "FOR", "TRY",
    "END", "THEN", "ELSE", "OF", "DO", "TO", "DOWNTO", "UNTIL", "OR", "VAR",
    "AND", "NOT", "MOD", "DIV", "NIL", "INTEGER", "FLOAT", "CHAR", "BOOLEAN", "TRUE", "FALSE", "STRING",
    ".", ",", ";", "=", "+", "-", "*", "/", "[", "]", "(", ")",
    ":", "<", ">", "\"", "'",
    "<=", ">=", "<>", ":=",
    "\\", "\\\\", "[", "\\\\[", " ", "", "", "", "", "",
};

// The minimum gap in steady-clock milliseconds between throttled progress reports, and between
// message-pump calls when nothing is reported.
constexpr int kProgressMillis = 20;

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isIdentChar(unsigned char c) { return isLetter(c) || isDigit(c); }
// A divider may use only these punctuation characters. The c != 0 test is needed because strchr
// also finds the string's terminating null.
bool isDividerChar(unsigned char c) { return c != 0 && std::strchr("!#$%&?@\\^|~", c) != nullptr; }
// Uppercases ASCII only; any byte outside a to z, including non-ASCII bytes, is returned
// unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only text is uppercased, so word must already be in capitals, as every keyword in kTokens is;
// for example "Begin" matches "BEGIN".
bool equalsUpper(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// Returns the table text for a token code, or an empty view for a code outside the table, such as
// -1.
std::string_view qelTokenText(int code)
{
    return code >= 0 && code < static_cast<int>(kTokens.size()) ? kTokens[static_cast<std::size_t>(code)]
                                                                : std::string_view();
}

// symbolStart_ depends on both dividers, so it is built as soon as the object exists.
TPreCompiler::TPreCompiler() { recomputeSymbolStart(); }

void TPreCompiler::fail(int code, const std::string& text, int32_t column) const
{
    throw TCompilerError(code, text, column, line_);
}

// Rebuilds the set of bytes that may open a symbol token: the first character of each table entry
// from Dot to SingleQuote, plus the first character of each divider. NextToken rejects any other
// start that is not a letter, digit or quote with code 3.
void TPreCompiler::recomputeSymbolStart()
{
    symbolStart_.reset();
    for (int code = qeltok::Dot; code <= qeltok::SingleQuote; ++code) {
        symbolStart_.set(static_cast<unsigned char>(kTokens[static_cast<std::size_t>(code)][0]));
    }
    symbolStart_.set(static_cast<unsigned char>(elementDivider_[0]));
    symbolStart_.set(static_cast<unsigned char>(ownerDivider_[0]));
}

void TPreCompiler::SetSourceLines(const std::vector<std::string>& lines)
{
    lines_ = lines;
    putBack_ = false;
    Depth = 0;
    SetLine(0);
    Pos = 1;
}

void TPreCompiler::SetLine(int32_t line)
{
    line_ = line;
    // A line outside 0..LineCount()-1 leaves current_ empty, so stepping one past the last line
    // reads as end of text without indexing lines_.
    if (line >= 0 && line < LineCount()) {
        current_ = lines_[static_cast<std::size_t>(line)];
    } else {
        current_.clear();
    }
}

void TPreCompiler::NextLine()
{
    Pos = 1;
    SetLine(line_ + 1);
}

// Moves the scan point to (line, pos). The saved token is forgotten because it belongs to the old
// position, and replaying it would skip or repeat text.
void TPreCompiler::Rewind(int32_t line, int32_t pos)
{
    if (line != line_) {
        SetLine(line);
    }
    Pos = pos;
    ForgetPutBack();
}

// Sets the owner divider. It must differ from the element divider and contain only divider
// characters; otherwise fail throws before anything changes.
void TPreCompiler::SetOwnerDivider(const std::string& divider)
{
    const auto n = static_cast<int32_t>(divider.size());
    if (divider == elementDivider_) {
        fail(19, {}, Pos - n);
    }
    for (char c : divider) {
        if (!isDividerChar(static_cast<unsigned char>(c))) {
            fail(20, std::string(1, c), Pos - n - 1);
        }
    }
    ownerDivider_ = divider;
    recomputeSymbolStart();
}

// The same rules as SetOwnerDivider, checked against the owner divider instead.
void TPreCompiler::SetElementDivider(const std::string& divider)
{
    const auto n = static_cast<int32_t>(divider.size());
    if (divider == ownerDivider_) {
        fail(19, {}, Pos);
    }
    for (char c : divider) {
        if (!isDividerChar(static_cast<unsigned char>(c))) {
            fail(20, std::string(1, c), Pos - n - 1);
        }
    }
    elementDivider_ = divider;
    recomputeSymbolStart();
}

// From the scan position, everything up to and including `closing`, across lines; false at the end of the text.
bool TPreCompiler::skipToClosing(const char* closing)
{
    for (;;) {
        // Pos is 1-based, so Pos - 1 is the index. A Pos more than one past the line end skips the
        // search and moves to the next line.
        const std::size_t from = static_cast<std::size_t>(Pos - 1);
        const std::size_t at = from <= current_.size() ? current_.find(closing, from) : std::string::npos;
        if (at != std::string::npos) {
            // Leaves Pos just after the closing text. For "*)" found at index 4, Pos becomes 4 + 2
            // + 1 = 7, the 1-based column after ')'.
            Pos = static_cast<int32_t>(at + std::strlen(closing)) + 1;
            return true;
        }
        // The search continues from column 1 of each following line, which lets comments span
        // lines.
        NextLine();
        if (line_ >= LineCount()) {
            return false;
        }
    }
}

void TPreCompiler::directive()
{
    // Pos is at "{", Pos + 1 at "$".
    const std::size_t word = static_cast<std::size_t>(Pos + 1);  // index of the word's first character
    // The word must start right after "{$". On a short line, rest is empty and the code falls to
    // the error branch.
    const std::string_view rest = std::string_view(current_).substr(std::min(word, current_.size()));
    bool element = false;
    std::size_t length = 0;
    // Matching is case-insensitive and works as a prefix test, so "{$elementdivider ##}" selects
    // the element divider. ELEMENTDIVIDER is tried first.
    if (rest.size() >= 14 && equalsUpper(rest.substr(0, 14), "ELEMENTDIVIDER")) {
        element = true;
        length = 14;
    } else if (rest.size() >= 12 && equalsUpper(rest.substr(0, 12), "OWNERDIVIDER")) {
        length = 12;
    } else {
        fail(1, std::string("identifikátor"_cz), static_cast<int32_t>(word) + 1);
    }
    // Pos becomes the 1-based column just after the word. Spaces between the word and the divider
    // are then skipped.
    Pos = static_cast<int32_t>(word + length) + 1;
    while (PeekChar() == ' ') {
        ++Pos;
    }
    const char first = PeekChar();
    if (first == '\0') {
        fail(1, std::string("identifikátor"_cz), Pos);
    }
    if (!isDividerChar(static_cast<unsigned char>(first))) {
        fail(20, std::string(1, first), Pos);
    }
    std::string divider(1, first);
    ++Pos;
    // The divider runs until a space, '}' or a '\0' from PeekChar. Only its first character is
    // checked here; the setter validates the rest and checks for a clash with the other divider.
    for (char c = PeekChar(); c != '\0' && c != ' ' && c != '}'; c = PeekChar()) {
        divider += c;
        ++Pos;
    }
    if (element) {
        SetElementDivider(divider);
    } else {
        SetOwnerDivider(divider);
    }
}

bool TPreCompiler::skipBlanksAndComments()
{
    if (line_ >= LineCount()) {
        return false;
    }
    for (;;) {
        // A Pos past the last character, which includes any Pos on an empty line, means the line
        // is used up.
        if (static_cast<std::size_t>(Pos) > current_.size()) {
            NextLine();
            if (line_ >= LineCount()) {
                return false;
            }
            continue;
        }
        const char c = current_[static_cast<std::size_t>(Pos - 1)];
        const char next = static_cast<std::size_t>(Pos) < current_.size() ? current_[static_cast<std::size_t>(Pos)] : '\0';
        // Only the space character counts as blank. A tab reaches the token switch and is rejected
        // there, because it is not a symbol start.
        if (c == ' ') {
            ++Pos;
        } else if (c == '(' && next == '*') {
            Pos += 2;
            if (!skipToClosing("*)")) {
                return false;
            }
        } else if (c == '/' && next == '/') {
            // A // comment ends the line. Pos is set past the line's end, so the next pass moves
            // to the following line.
            Pos = static_cast<int32_t>(current_.size()) + 1;
        } else if (c == '{') {
            // A {$ directive is applied first and leaves Pos after the divider. Whatever follows,
            // up to '}', is then skipped like a comment.
            if (next == '$') {
                directive();
            } else {
                ++Pos;
            }
            if (!skipToClosing("}")) {
                return false;
            }
        } else {
            // Any other character starts a token, and Pos stays on it.
            return true;
        }
    }
}

void TPreCompiler::reportPosition()
{
    // RealLine and RealPos record where the current token starts, after blanks and comments; the
    // statement compilers read RealLine for their line numbers.
    realLine_ = line_;
    realPos_ = Pos;
    // In unthrottled mode, every token reports progress and pumps messages.
    if (!ThrottleProgress) {
        ReportProgressText("Line no." + std::to_string(line_));
        ReportProgress(line_);
        messagePump().processPending();
        return;
    }
    const int64_t now = currentClock().steadyMillis();
    if (line_ != lastReportedLine_ && (!reportedOnce_ || now - lastReportMs_ >= kProgressMillis)) {
        reportedOnce_ = true;
        lastReportedLine_ = line_;
        lastReportMs_ = now;
        lastPumpMs_ = now;
        ReportProgressText("Line no." + std::to_string(line_));
        ReportProgress(line_);
        messagePump().processPending();
    } else if (now - lastPumpMs_ >= kProgressMillis) {
        lastPumpMs_ = now;
        messagePump().processPending();
    }
}

int TPreCompiler::NextToken(std::string& text)
{
    using namespace qeltok;
    // A put-back replays the saved token without scanning, because the scan position is already
    // past it.
    if (putBack_) {
        putBack_ = false;
        text = savedText_;
        return savedCode_;
    }
    if (!skipBlanksAndComments()) {
        // End of text is saved too, so a put-back of it replays EndOfText.
        savedCode_ = EndOfText;
        savedText_ = text;
        return EndOfText;
    }
    reportPosition();
    const std::size_t start = static_cast<std::size_t>(Pos - 1);
    const std::size_t size = current_.size();
    const auto c = static_cast<unsigned char>(current_[start]);
    int code = 0;
    // A string runs to the next matching quote on the same line, with no escapes. The text keeps
    // both quotes, so 'ab' gives four characters of text and leaves Pos just past the closing
    // quote.
    if (c == '"' || c == '\'') {
        const std::size_t close = current_.find(static_cast<char>(c), start + 1);
        if (close == std::string::npos) {
            Pos = static_cast<int32_t>(size) + 1;
            // An unclosed string moves Pos to the line end before failing, so the error column
            // points there.
            fail(16, {}, Pos);
        }
        text.assign(current_, start, close - start + 1);
        Pos = static_cast<int32_t>(close) + 2;
        code = StringLiteral;
    } else if (isDigit(c)) {
        std::size_t i = start;
        auto digits = [&]() {
            const std::size_t from = i;
            while (i < size && isDigit(static_cast<unsigned char>(current_[i]))) {
                ++i;
            }
            if (i == from) {
                Pos = static_cast<int32_t>(i) + 1;
                fail(1, std::string("celé číslo"_cz), Pos);
            }
        };
        digits();
        code = IntegerLiteral;
        if (i < size && current_[i] == '.') {
            ++i;
            digits();
            code = FloatLiteral;
        }
        if (i < size && (current_[i] == 'e' || current_[i] == 'E')) {
            ++i;
            if (i < size && (current_[i] == '+' || current_[i] == '-')) {
                ++i;
            }
            digits();
            code = FloatLiteral;
        }
        text.assign(current_, start, i - start);
        Pos = static_cast<int32_t>(i) + 1;
    } else if (isLetter(c)) {
        std::size_t i = start + 1;
        while (i < size && isIdentChar(static_cast<unsigned char>(current_[i]))) {
            ++i;
        }
        text.assign(current_, start, i - start);
        Pos = static_cast<int32_t>(i) + 1;
        code = Identifier;
        // The longest keyword, PROCEDURE, has 9 characters, so a longer word skips the keyword
        // search and stays an Identifier.
        if (text.size() <= 9) {
            for (int k = Program; k <= String; ++k) {
                if (equalsUpper(text, kTokens[static_cast<std::size_t>(k)])) {
                    code = k;
                    break;
                }
            }
        }
    } else {
        // A character outside symbolStart_ cannot begin any token.
        if (!symbolStart_.test(c)) {
            fail(3, {}, Pos);
        }
        const std::string_view rest = std::string_view(current_).substr(start);
        const bool ownerStart = c == static_cast<unsigned char>(ownerDivider_[0]);
        const bool elementStart = c == static_cast<unsigned char>(elementDivider_[0]);
        bool owner = false;
        bool element = false;
        // The owner divider directly followed by '[' forms one OwnerBracket token; with owner
        // divider "@@", the text "@@[" gives that token. It returns early after saving itself for
        // put-back.
        if (ownerStart && rest.substr(0, ownerDivider_.size()) == ownerDivider_) {
            if (rest.size() > ownerDivider_.size() && rest[ownerDivider_.size()] == '[') {
                text = ownerDivider_ + "[";
                Pos += static_cast<int32_t>(ownerDivider_.size()) + 1;
                savedText_ = text;
                savedCode_ = OwnerBracket;
                return OwnerBracket;
            }
            owner = true;
        }
        if (elementStart && rest.substr(0, elementDivider_.size()) == elementDivider_) {
            element = true;
        }
        // When both dividers match here, one is a prefix of the other and the longer one wins. For
        // example, with element "#" and owner "##", the text "##x" gives OwnerDivider.
        if (owner && element) {
            owner = elementDivider_.size() < ownerDivider_.size();
            element = !owner;
        }
        if (owner) {
            text = ownerDivider_;
            Pos += static_cast<int32_t>(ownerDivider_.size());
            code = qeltok::OwnerDivider;
        } else if (element) {
            text = elementDivider_;
            Pos += static_cast<int32_t>(elementDivider_.size());
            code = qeltok::ElementDivider;
        } else if (ownerStart || elementStart) {
            fail(3, {}, Pos);
        } else {
            // The next character decides the two-character operators: ":=" gives Assign and "<>"
            // gives NotEqual, while "<" followed by anything else gives Less.
            const char next = rest.size() > 1 ? rest[1] : '\0';
            Pos += 1;
            if (c == ':') {
                code = next == '=' ? Assign : Colon;
            } else if (c == '>') {
                code = next == '=' ? GreaterEqual : Greater;
            } else if (c == '<') {
                code = next == '=' ? LessEqual : (next == '>' ? NotEqual : Less);
            } else {
                code = -1;
                for (int k = Dot; k <= RParen; ++k) {
                    if (kTokens[static_cast<std::size_t>(k)][0] == static_cast<char>(c)) {
                        code = k;
                        break;
                    }
                }
                if (code < 0) {
                    Pos -= 1;
                    fail(3, {}, Pos);
                }
            }
            // The second character of a two-character operator is consumed here, after the single
            // step above.
            if (code == Assign || code == GreaterEqual || code == LessEqual || code == NotEqual) {
                Pos += 1;
            }
            // The token text comes from the table, not from the source slice.
            text = std::string(kTokens[static_cast<std::size_t>(code)]);
        }
    }
    savedText_ = text;
    savedCode_ = code;
    return code;
}

// Exposes the scan position and the token start to reflection; all four entries are marked not
// stored.
NBX_PROPERTIES(TPreCompiler, p)
{
    p.prop("Line", &TPreCompiler::GetLine, &TPreCompiler::SetLine).stored(false);
    p.field("Pos", &TPreCompiler::Pos).stored(false);
    p.readOnly("RealLine", &TPreCompiler::RealLine).stored(false);
    p.readOnly("RealPos", &TPreCompiler::RealPos).stored(false);
}

} // namespace lhp
