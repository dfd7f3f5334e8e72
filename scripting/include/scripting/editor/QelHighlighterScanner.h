#pragma once
// The token scanner of the script highlighter: one CP1250 line at a time, starting in the range the previous line
// ended in. It knows both script languages: Qel's keywords, the line interpreter's comment forms (";" or "*" as the
// first non-blank character of a line, "//"), braces, strings in apostrophes or double quotes, "(*" comments over
// several lines and "*" comment blocks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

enum class QelTokenKind : uint8_t { Asm, Comment, Identifier, Key, Eol, Number, Space, String, Symbol, Unknown };

// The range a line ends in, kept by the editor for the next line.
enum QelRange : int {
    QelRangeNone = 0,
    QelRangeAnsi = 1,          // inside "(*" ... "*)"
    QelRangeAnsiAsm = 2,       // the same inside an asm block
    QelRangeAsm = 3,
    QelRangeStarBlock = 4,     // inside a block opened by "*" at the start of a line
    QelRangeStarBlockAsm = 5,
    QelRangeProperty = 6,      // after Property
    QelRangeUnknown = 7,       // normal text
};

class QelHighlighterScanner {
public:
    QelHighlighterScanner();

    // A new line (CP1250; the scanner keeps a copy): position 0, at the line's start; reads the first token.
    void setLine(std::string_view text);
    void setRange(int range) { range_ = range; }
    void resetRange() { range_ = QelRangeUnknown; }
    int range() const { return range_; }
    void next();
    bool atEol() const { return kind_ == QelTokenKind::Eol; }

    // The current token: its kind as shown (inside asm most tokens are assembler), start and length in characters.
    QelTokenKind tokenKind() const;
    int tokenStart() const { return tokenStart_; }
    int tokenLength() const { return pos_ - tokenStart_; }
    std::string_view tokenText() const { return std::string_view(line_).substr(tokenStart_, pos_ - tokenStart_); }

    // The keyword table: the words reserved everywhere, then those reserved only after Property.
    static const std::vector<std::string_view>& keywords();
    static constexpr int PropertyOnlyKeywords = 7;
    // The sum of the letters' alphabet positions (A = a = 1); 192 or more is never a keyword.
    static int keywordHash(std::string_view word);
    static constexpr int HashBuckets = 192;
    // The keyword indices of one bucket.
    static const std::vector<int>& bucket(int hash);
    // The keyword the word is (its index), or -1; the property-only words count only in the property range.
    static int keywordIndex(std::string_view word, bool propertyRange);

private:
    unsigned char at(int i) const { return i < static_cast<int>(line_.size()) ? static_cast<unsigned char>(line_[i]) : 0; }
    void ansiComment();
    void starBlock();
    void identifier();
    void toLineEnd(QelTokenKind kind);

    std::string line_;
    int pos_ = 0;
    int tokenStart_ = 0;
    int range_ = QelRangeUnknown;
    QelTokenKind kind_ = QelTokenKind::Eol;
    bool atLineStart_ = true;
    bool asmKeywordJustRead_ = false;
    int parens_ = 0;
    int brackets_ = 0;
};

} // namespace lhp
