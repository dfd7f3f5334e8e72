/*
 * Splits script text into token kinds for a syntax highlighter, one line at a time. A 256-entry
 * byte-class table steers next(), and words are looked up in a keyword list through a letter-sum
 * hash and a bucket table, both built once on first use. setLine loads a line and scans its first
 * token, and each later next() scans one more, with tokenStart_ and pos_ bounding the current
 * token. setLine never resets range_, so open comment blocks, asm blocks and a Property context
 * carry over from one line to the next.
 */
#include "scripting/editor/QelHighlighterScanner.h"

#include <array>

namespace lhp {

namespace {

// Each byte group gets one class, and next() switches on it; Symbol is what any byte without a
// class of its own gets.
enum class Rule : uint8_t {
    Null, LineFeed, CarriageReturn, Space, Ident, Number, Apostrophe, Quote, RoundOpen, RoundClose, SquareOpen,
    SquareClose, Point, Slash, Semicolon, Star, Colon, Less, Greater, At, Brace, Unknown, Symbol
};

// The character rules, filled once.
const std::array<Rule, 256>& rules()
{
    // Bytes 1 to 32 other than line feed and carriage return count as blanks, and letters and
    // underscore start identifiers. Bytes from 127 up, plus # $ |, are Unknown, and each listed
    // punctuation byte gets its own class; anything else, such as '+', falls to Symbol.
    static const std::array<Rule, 256> table = [] {
        std::array<Rule, 256> t {};
        for (int c = 0; c < 256; ++c) {
            Rule r = Rule::Symbol;
            if (c == 0) r = Rule::Null;
            else if (c == 10) r = Rule::LineFeed;
            else if (c == 13) r = Rule::CarriageReturn;
            else if (c <= 32) r = Rule::Space;
            else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') r = Rule::Ident;
            else if (c >= '0' && c <= '9') r = Rule::Number;
            else if (c >= 127 || c == '#' || c == '$' || c == '|') r = Rule::Unknown;
            else {
                switch (c) {
                case '\'': r = Rule::Apostrophe; break;
                case '"': r = Rule::Quote; break;
                case '(': r = Rule::RoundOpen; break;
                case ')': r = Rule::RoundClose; break;
                case '[': r = Rule::SquareOpen; break;
                case ']': r = Rule::SquareClose; break;
                case '.': r = Rule::Point; break;
                case '/': r = Rule::Slash; break;
                case ';': r = Rule::Semicolon; break;
                case '*': r = Rule::Star; break;
                case ':': r = Rule::Colon; break;
                case '<': r = Rule::Less; break;
                case '>': r = Rule::Greater; break;
                case '@': r = Rule::At; break;
                case '{': case '}': r = Rule::Brace; break;
                default: break;
                }
            }
            t[static_cast<std::size_t>(c)] = r;
        }
        return t;
    }();
    return table;
}

// The alphabet position of every byte (0 for all but the letters), filled once.
const std::array<uint8_t, 256>& letterValues()
{
    // Upper- and lower-case letters share the values 1 to 26, so the hash ignores case: "If" and
    // "IF" both give 9 + 6 = 15.
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t {};
        for (int c = 'A'; c <= 'Z'; ++c) {
            t[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c - 'A' + 1);
            t[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<uint8_t>(c - 'A' + 1);
        }
        return t;
    }();
    return table;
}

// Digits continue an identifier but cannot start one, because next() routes a leading digit to the
// number branch.
bool isIdentChar(unsigned char c) { return rules()[c] == Rule::Ident || rules()[c] == Rule::Number; }

// Only ASCII a-z are folded; every other byte, including those from 128 up, must match exactly.
unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Compares without regard to ASCII case; words of different length never match, so a prefix does
// not count as a match.
bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(static_cast<unsigned char>(a[i])) != upperAscii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// In these three ranges ordinary tokens are shown as assembler.
bool isAsmRange(int range) { return range == QelRangeAsm || range == QelRangeAnsiAsm || range == QelRangeStarBlockAsm; }

} // namespace

// keywordIndex returns positions in this list and treats the last PropertyOnlyKeywords entries as
// property-only, so a general keyword must go before that tail.
const std::vector<std::string_view>& QelHighlighterScanner::keywords()
{
    static const std::vector<std::string_view> words {
        "If", "Do", "And", "As", "Of", "End", "In", "Far", "Cdecl", "call", "Label", "Mod", "File", "Or", "Asm",
        "Free", "Nil", "To", "Div", "Begin", "Near", "For", "Shl", "Packed", "Else", "Var", "Set", "Shr", "Then",
        "DoIt", "Not", "Create", "Class", "Object", "Out", "Goto", "While", "Xor", "exit", "FreeAll", "With",
        "Dispid", "Public", "Record", "Array", "Try", "Inline", "Unit", "Uses", "Repeat", "Type", "Default",
        "Dynamic", "Message", "Stdcall", "Const", "Except", "Until", "Finally", "Interface", "Abstract", "Forward",
        "Library", "String", "Program", "Downto", "Private", "overload", "Inherited", "Assembler", "Absolute",
        "Published", "Override", "Threadvar", "Export", "External", "Register", "Function", "Virtual", "Procedure",
        "Protected", "CreateTool", "Exports", "CreateElement", "Dispinterface", "Reintroduce", "Property",
        "Finalization", "Destructor", "Constructor", "Implementation", "Initialization", "Resourcestring",
        "Stringresource",
        // reserved only after Property
        "Index", "Write", "Stored", "Readonly", "Nodefault", "Automated", "Writeonly"};
    return words;
}

int QelHighlighterScanner::keywordHash(std::string_view word)
{
    // Sums the letter values. Digits and underscore add 0, so "Do" gives 4 + 15 = 19, and so does
    // "Do1". Collisions do no harm because keywordIndex still compares the whole word.
    int sum = 0;
    for (char c : word) sum += letterValues()[static_cast<unsigned char>(c)];
    return sum;
}

const std::vector<int>& QelHighlighterScanner::bucket(int hash)
{
    // Each bucket lists the indices of the keywords whose hash equals the bucket number; a keyword
    // whose hash reaches HashBuckets is left out and can never be found.
    static const std::vector<std::vector<int>> buckets = [] {
        std::vector<std::vector<int>> b(HashBuckets);
        const auto& words = keywords();
        for (std::size_t i = 0; i < words.size(); ++i) {
            const int h = keywordHash(words[i]);
            if (h < HashBuckets) b[static_cast<std::size_t>(h)].push_back(static_cast<int>(i));
        }
        return b;
    }();
    static const std::vector<int> none;
    // A hash outside the table yields the shared empty list, so the word is simply not a keyword.
    return hash >= 0 && hash < HashBuckets ? buckets[static_cast<std::size_t>(hash)] : none;
}

int QelHighlighterScanner::keywordIndex(std::string_view word, bool propertyRange)
{
    // This is the index of the first property-only keyword; from here on, entries are skipped
    // unless the scanner is in the Property range.
    const int firstPropertyOnly = static_cast<int>(keywords().size()) - PropertyOnlyKeywords;
    for (int i : bucket(keywordHash(word))) {
        if (i >= firstPropertyOnly && !propertyRange) continue;
        if (sameWord(keywords()[static_cast<std::size_t>(i)], word)) return i;
    }
    return -1;
}

// Calling rules() here builds the table before the first line is scanned.
QelHighlighterScanner::QelHighlighterScanner() { rules(); }

void QelHighlighterScanner::setLine(std::string_view text)
{
    // range_ is left as it was, so a comment or asm block opened on an earlier line still applies
    // to this one.
    line_.assign(text);
    pos_ = 0;
    atLineStart_ = true;
    next();
}

QelTokenKind QelHighlighterScanner::tokenKind() const
{
    // Inside an asm range every token except comments, blanks and line ends is reported as Asm.
    // The one exception is the Asm keyword that opened the block, flagged by asmKeywordJustRead_,
    // which stays Key.
    if (isAsmRange(range_) && !asmKeywordJustRead_ && kind_ != QelTokenKind::Comment && kind_ != QelTokenKind::Eol &&
        kind_ != QelTokenKind::Space)
        return QelTokenKind::Asm;
    return kind_;
}

void QelHighlighterScanner::toLineEnd(QelTokenKind kind)
{
    while (at(pos_) != 0) ++pos_;
    kind_ = kind;
}

void QelHighlighterScanner::ansiComment()
{
    // If the line ends before "*)", range_ stays Ansi or AnsiAsm and the next line continues the
    // comment. On the closing pair the range falls back to Asm when the comment was opened inside
    // asm, and to Unknown otherwise.
    kind_ = QelTokenKind::Comment;
    for (;;) {
        const unsigned char c = at(pos_);
        if (c == 0) return;
        if (c == '*' && at(pos_ + 1) == ')') {
            pos_ += 2;
            range_ = range_ == QelRangeAnsiAsm ? QelRangeAsm : QelRangeUnknown;
            return;
        }
        ++pos_;
    }
}

void QelHighlighterScanner::starBlock()
{
    kind_ = QelTokenKind::Comment;
    // A star block ends at a line whose first non-blank byte is '*'; the blanks and that star form
    // the closing comment token, and scanning resumes after it. Any other line is comment to its
    // end. atLineStart_ is still true here, because the first token of a line comes straight after
    // setLine.
    if (atLineStart_) {
        int p = pos_;
        while (at(p) == ' ' || at(p) == '\t') ++p;
        if (at(p) == '*') {
            pos_ = p + 1;
            range_ = range_ == QelRangeStarBlockAsm ? QelRangeAsm : QelRangeUnknown;
            return;
        }
    }
    toLineEnd(QelTokenKind::Comment);
}

void QelHighlighterScanner::identifier()
{
    // Read before scanning, because the visibility words reset the range only when they open a
    // line.
    const bool lineStart = atLineStart_;
    while (isIdentChar(at(pos_))) ++pos_;
    const std::string_view word = tokenText();
    // The property-only keywords are recognised only while the scanner is in the Property range.
    const int k = keywordIndex(word, range_ == QelRangeProperty);
    if (k < 0) {
        kind_ = QelTokenKind::Identifier;
        return;
    }
    kind_ = QelTokenKind::Key;
    // These keywords move the range. Asm opens an asm block; End, Function, Procedure and
    // Automated return to Unknown; Property enters the Property range. Public, Private, Protected
    // and Published return to Unknown only at the start of a line.
    if (sameWord(word, "Asm")) {
        range_ = QelRangeAsm;
        asmKeywordJustRead_ = true;
    } else if (sameWord(word, "End") || sameWord(word, "Function") || sameWord(word, "Procedure")) {
        range_ = QelRangeUnknown;
    } else if (sameWord(word, "Property")) {
        range_ = QelRangeProperty;
    } else if (sameWord(word, "Automated")) {
        range_ = QelRangeUnknown;
    } else if (lineStart && (sameWord(word, "Public") || sameWord(word, "Private") || sameWord(word, "Protected") ||
                             sameWord(word, "Published"))) {
        range_ = QelRangeUnknown;
    }
}

void QelHighlighterScanner::next()
{
    // Cleared for every token, so only the Asm keyword's own token escapes the Asm colouring in
    // tokenKind.
    asmKeywordJustRead_ = false;
    tokenStart_ = pos_;
    if (at(pos_) == 0) {
        kind_ = QelTokenKind::Eol;
        return;
    }
    // An open comment range takes over before the byte classes, so everything up to the comment's
    // end, or the line's end, is one Comment token.
    if (range_ == QelRangeAnsi || range_ == QelRangeAnsiAsm) {
        ansiComment();
        atLineStart_ = false;
        return;
    }
    if (range_ == QelRangeStarBlock || range_ == QelRangeStarBlockAsm) {
        starBlock();
        atLineStart_ = false;
        return;
    }
    const unsigned char c = at(pos_);
    const unsigned char n = at(pos_ + 1);
    switch (rules()[c]) {
    case Rule::Null: kind_ = QelTokenKind::Eol; return;
    // Line breaks and blank runs return before atLineStart_ is cleared, so in "   ; note" the
    // semicolon still counts as opening the line.
    case Rule::LineFeed:
        ++pos_;
        kind_ = QelTokenKind::Space;
        return;  // blanks keep the line's start
    case Rule::CarriageReturn:
        // A CR LF pair is one two-byte token; a lone CR is one byte.
        pos_ += n == 10 ? 2 : 1;
        kind_ = QelTokenKind::Space;
        return;
    case Rule::Space:
        while (at(pos_) != 0 && rules()[at(pos_)] == Rule::Space) ++pos_;
        kind_ = QelTokenKind::Space;
        return;
    case Rule::Ident: identifier(); break;
    case Rule::Number:
        ++pos_;
        // Digits, a '.' not followed by another '.', and e or E continue a number. So "1..5" gives
        // "1" and then the ".." symbol, and "1e-5" gives "1e", "-" and "5", since signs are not
        // part of a number.
        for (;;) {
            const unsigned char d = at(pos_);
            if (d >= '0' && d <= '9') ++pos_;
            else if (d == '.' && at(pos_ + 1) != '.') ++pos_;
            else if (d == 'e' || d == 'E') ++pos_;
            else break;
        }
        kind_ = QelTokenKind::Number;
        break;
    case Rule::Apostrophe:
        // Three apostrophes in a row are skipped as a unit before the search for the closing one,
        // so in '''a' the token covers all five bytes. An unclosed string runs to the end of the
        // line, and no range carries it on.
        if (n == '\'' && at(pos_ + 2) == '\'') pos_ += 2;
        do ++pos_;
        while (at(pos_) != 0 && at(pos_) != '\'');
        if (at(pos_) == '\'') ++pos_;
        kind_ = QelTokenKind::String;
        break;
    case Rule::Quote:
        // Double-quoted strings have no escape rule: the token ends at the next quote or at the
        // line's end.
        do ++pos_;
        while (at(pos_) != 0 && at(pos_) != '"');
        if (at(pos_) == '"') ++pos_;
        kind_ = QelTokenKind::String;
        break;
    case Rule::RoundOpen:
        // "(*" opens a comment and scans it at once, remembering whether it sits inside asm. "(."
        // counts as an opening bracket, like '['.
        if (n == '*') {
            pos_ += 2;
            range_ = range_ == QelRangeAsm ? QelRangeAnsiAsm : QelRangeAnsi;
            ansiComment();
        } else if (n == '.') {
            pos_ += 2;
            ++brackets_;
            kind_ = QelTokenKind::Symbol;
        } else {
            ++pos_;
            ++parens_;
            kind_ = QelTokenKind::Symbol;
        }
        break;
    case Rule::RoundClose:
        ++pos_;
        // parens_ and brackets_ have no lower bound here, so a closing symbol without its opener
        // makes them negative.
        --parens_;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::SquareOpen:
        ++pos_;
        ++brackets_;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::SquareClose:
        ++pos_;
        --brackets_;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::Point:
        // ".)" closes a "(." bracket pair, and ".." is a single two-byte symbol.
        if (n == '.' || n == ')') {
            if (n == ')') --brackets_;
            pos_ += 2;
        } else {
            ++pos_;
        }
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::Slash:
        if (n == '/') {
            toLineEnd(QelTokenKind::Comment);
        } else {
            ++pos_;
            kind_ = QelTokenKind::Symbol;
        }
        break;
    case Rule::Semicolon:
        // A semicolon that opens the line, with blanks allowed before it, makes the whole line a
        // comment; anywhere else it is a symbol.
        if (atLineStart_) {
            toLineEnd(QelTokenKind::Comment);
        } else {
            ++pos_;
            kind_ = QelTokenKind::Symbol;
        }
        break;
    case Rule::Star:
        // A star that opens the line makes that line a comment and starts a star block, which
        // starBlock keeps as comment until a line begins with '*'.
        if (atLineStart_) {
            toLineEnd(QelTokenKind::Comment);
            range_ = range_ == QelRangeAsm ? QelRangeStarBlockAsm : QelRangeStarBlock;
        } else {
            ++pos_;
            kind_ = QelTokenKind::Symbol;
        }
        break;
    case Rule::Colon:
    case Rule::Greater:
        // The two-byte operators ":=", ">=", "<=", "<>" and "@@" are one token each.
        pos_ += n == '=' ? 2 : 1;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::Less:
        pos_ += (n == '=' || n == '>') ? 2 : 1;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::At:
        pos_ += n == '@' ? 2 : 1;
        kind_ = QelTokenKind::Symbol;
        break;
    case Rule::Brace:
        // A single brace is shown as Key; braces do not start comments in this scanner.
        ++pos_;
        kind_ = QelTokenKind::Key;
        break;
    case Rule::Unknown:
        ++pos_;
        kind_ = QelTokenKind::Unknown;
        break;
    case Rule::Symbol:
        ++pos_;
        kind_ = QelTokenKind::Symbol;
        break;
    }
    // Any token other than a blank or a line break ends the line's start.
    atLineStart_ = false;
}

} // namespace lhp
