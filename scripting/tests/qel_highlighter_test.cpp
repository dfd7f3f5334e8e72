// The highlighter's scanner: lines and start ranges into tokens (kind and text) and the range the line ends in.
#include <gtest/gtest.h>

#include <map>

#include "scripting/editor/QelHighlighterScanner.h"

using namespace lhp;

namespace {

const char* kindName(QelTokenKind k)
{
    switch (k) {
    case QelTokenKind::Asm: return "asm";
    case QelTokenKind::Comment: return "comment";
    case QelTokenKind::Identifier: return "ident";
    case QelTokenKind::Key: return "key";
    case QelTokenKind::Eol: return "eol";
    case QelTokenKind::Number: return "number";
    case QelTokenKind::Space: return "space";
    case QelTokenKind::String: return "string";
    case QelTokenKind::Symbol: return "symbol";
    case QelTokenKind::Unknown: return "unknown";
    }
    return "?";
}

// "kind:text" per token, space tokens left out, then "|" and the end range.
std::string scan(std::string_view line, int range)
{
    QelHighlighterScanner s;
    s.setRange(range);
    std::string out;
    for (s.setLine(line); !s.atEol(); s.next()) {
        if (s.tokenKind() == QelTokenKind::Space && s.tokenText().find_first_not_of(' ') == std::string_view::npos &&
            !s.tokenText().empty())
            continue;
        out += std::string(kindName(s.tokenKind())) + ":" + std::string(s.tokenText()) + " ";
    }
    return out + "| " + std::to_string(s.range());
}

} // namespace

TEST(qel_highlighter, TokensAndRanges)
{
    constexpr int U = QelRangeUnknown;
    const struct {
        std::string_view line;
        int range;
        std::string expected;
    } cases[] = {
        // "*" blocks: opened by a "*" line, ended by a "*" at the start of a later line.
        {"* block", U, "comment:* block | 4"},
        {"x := 1", QelRangeStarBlock, "comment:x := 1 | 4"},
        {"  * x := 1", QelRangeStarBlock, "comment:  * ident:x symbol::= number:1 | 7"},
        {"a * b", U, "ident:a symbol:* ident:b | 7"},
        // ";" comments only at a line's start.
        {"; x", U, "comment:; x | 7"},
        {"  ; x", U, "comment:; x | 7"},
        {"x ; y", U, "ident:x symbol:; ident:y | 7"},
        {"{a}", U, "key:{ ident:a key:} | 7"},
        // Strings end at the line's end at the latest.
        {"'abc", U, "string:'abc | 7"},
        {"'a''b' \"q\"", U, "string:'a' string:'b' string:\"q\" | 7"},
        // A doubled apostrophe right after the opening one is passed over.
        {"'''a'", U, "string:'''a' | 7"},
        // Property words.
        {"Index Write", U, "ident:Index ident:Write | 7"},
        {"Property Index Write", U, "key:Property key:Index key:Write | 6"},
        {"Stored Readonly", QelRangeProperty, "key:Stored key:Readonly | 6"},
        {"x End", QelRangeProperty, "ident:x key:End | 7"},
        {"Function", QelRangeProperty, "key:Function | 7"},
        {"  Public", QelRangeProperty, "key:Public | 7"},
        {"x Public", QelRangeProperty, "ident:x key:Public | 6"},
        {"Automated", QelRangeProperty, "key:Automated | 7"},
        {"Automated", U, "ident:Automated | 7"},
        // Numbers and symbols.
        {"1..5", U, "number:1 symbol:.. number:5 | 7"},
        {"1.5e3", U, "number:1.5e3 | 7"},
        {"x:=1", U, "ident:x symbol::= number:1 | 7"},
        {"a<=b<>c>=d@@e", U, "ident:a symbol:<= ident:b symbol:<> ident:c symbol:>= ident:d symbol:@@ ident:e | 7"},
        {"(.x.)", U, "symbol:(. ident:x symbol:.) | 7"},
        // Keywords without regard to case; the whole identifier counts.
        {"CreateElement createelement CreateElements", U,
         "key:CreateElement key:createelement ident:CreateElements | 7"},
        {"BEGIN end", U, "key:BEGIN key:end | 7"},
        // "(*" comments over lines.
        {"(* a", U, "comment:(* a | 1"},
        {"b *) c", QelRangeAnsi, "comment:b *) ident:c | 7"},
        {"(*)", U, "comment:(*) | 1"},
        // asm blocks.
        {"Asm mov", U, "key:Asm asm:mov | 3"},
        {"mov (* x *) 1", QelRangeAsm, "asm:mov comment:(* x *) asm:1 | 3"},
        {"(* x", QelRangeAsm, "comment:(* x | 2"},
        {"y *) z", QelRangeAnsiAsm, "comment:y *) asm:z | 3"},
        {"* c", QelRangeAsm, "comment:* c | 5"},
        {"*", QelRangeStarBlockAsm, "comment:* | 3"},
        {"end", QelRangeAsm, "key:end | 7"},
        // Unknown characters.
        {"# $ | \x7f \xc8", U, "unknown:# unknown:$ unknown:| unknown:\x7f unknown:\xc8 | 7"},
        {"//x", U, "comment://x | 7"},
        {"a//x", U, "ident:a comment://x | 7"},
        {"", QelRangeAnsi, "| 1"},
        {"", U, "| 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(scan(c.line, c.range), c.expected) << c.line;
}

TEST(qel_highlighter, StringThenNextLineStartsUnknown)
{
    QelHighlighterScanner s;
    s.resetRange();
    for (s.setLine("'abc"); !s.atEol(); s.next()) {}
    EXPECT_EQ(s.range(), QelRangeUnknown);
    s.setLine("x");
    EXPECT_EQ(s.tokenKind(), QelTokenKind::Identifier);
}

TEST(qel_highlighter, SpaceKeepsTheLineStartAndControlCharactersAreSpace)
{
    EXPECT_EQ(scan("\t; c", QelRangeUnknown), "space:\t comment:; c | 7");
    EXPECT_EQ(scan("\x01*", QelRangeUnknown), "space:\x01 comment:* | 4");
    EXPECT_EQ(scan("x\r\n", QelRangeUnknown), "ident:x space:\r\n | 7");
    // A NUL ends the line.
    EXPECT_EQ(scan(std::string_view("a\0b", 3), QelRangeUnknown), "ident:a | 7");
}

TEST(qel_highlighter, KeywordTable)
{
    const auto& words = QelHighlighterScanner::keywords();
    ASSERT_EQ(words.size(), 101u);
    std::map<int, int> perBucket;
    for (std::string_view w : words) {
        const int h = QelHighlighterScanner::keywordHash(w);
        EXPECT_LT(h, QelHighlighterScanner::HashBuckets) << w;
        ++perBucket[h];
    }
    for (const auto& [hash, count] : perBucket) EXPECT_LE(count, 5) << "bucket " << hash;
    // Every word found through its bucket, the property-only ones only in that range.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool propertyOnly = i >= words.size() - QelHighlighterScanner::PropertyOnlyKeywords;
        EXPECT_EQ(QelHighlighterScanner::keywordIndex(words[i], true), static_cast<int>(i)) << words[i];
        EXPECT_EQ(QelHighlighterScanner::keywordIndex(words[i], false), propertyOnly ? -1 : static_cast<int>(i))
            << words[i];
    }
    EXPECT_EQ(QelHighlighterScanner::keywordIndex("zzzzzzzzzzzzzzzzzzzzzzzzzz", true), -1);
}
