// The Qel scanner: tokens, comments, dividers and directives, positions, put-back and rewinding, progress.
#include <gtest/gtest.h>

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "qel_compile.h"
#include "testsupport/deque_pump.h"
#include "testsupport/manual_clock.h"

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::qelcompile;

namespace {

// "code text|code text|..." up to the end of the text, or the error as "E<n> <argument> <line> <column>".
std::string scanText(std::string_view text)
{
    // A new scanner for each text, so dividers that a directive set in an earlier case never leak
    // into the next one.
    TPreCompiler scanner;
    scanner.SetSourceLines(splitLines(text));
    std::string out;
    try {
        std::string token;
        // The guard stops after 100 tokens, so a scanner that never reaches the end of its text
        // ends the string with "..." instead of hanging the test.
        for (int guard = 0; guard < 100; ++guard) {
            const int code = scanner.NextToken(token);
            // The end of text is written as the literal "62" with no token text, which is how
            // every expected string in the table ends.
            if (code == qeltok::EndOfText) {
                return out + "62";
            }
            out += std::to_string(code) + " " + token + "|";
        }
    } catch (const TCompilerError& e) {
        // An error ends the string with its code, message, line and column from the exception; any
        // tokens scanned before it stay in front, as in "58 x|E16 ...".
        return out + "E" + std::to_string(e.Code) + " " + std::string(e.what()) + " " + std::to_string(e.SourceLine) +
               " " + std::to_string(e.SourceColumn);
    }
    return out + "...";
}

// Builds the same error form from compilerText, so expected strings use the compiler's own message
// table. For example, scanErr(1, "celé číslo", 0, 3) gives "E1 ", that message with its argument,
// then " 0 3".
std::string scanErr(int code, std::string_view arg, int line, int column)
{
    return "E" + std::to_string(code) + " " + compilerText(code, arg) + " " + std::to_string(line) + " " +
           std::to_string(column);
}

} // namespace

NBX_PROPERTIES(lhp::qelcompile::TQelProgressMain, p) {}

TEST(qel_scanner, TokensAndErrorsOfSingleTexts)
{
    // The argument of error 1 for a malformed number ("3.", "3.x", "1e+") is built from the _cz
    // literal, so it has the same encoding as the compiler's text.
    const std::string celeCislo(std::string("celé číslo"_cz));
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"x:=1", "58 x|52 :=|60 1|62"},
        {"x: =1", "58 x|44 :|35 =|60 1|62"},
        {"3.14 1e5 2E-3 12", "59 3.14|59 1e5|59 2E-3|60 12|62"},
        {"3.", scanErr(1, celeCislo, 0, 3)},
        {"3.x", scanErr(1, celeCislo, 0, 3)},
        {"1e+", scanErr(1, celeCislo, 0, 4)},
        {"'a' \"abc\" \"a'b\"", "61 'a'|61 \"abc\"|61 \"a'b\"|62"},
        {"x 'open", "58 x|" + scanErr(16, "", 0, 8)},
        {"begin Begin BEGIN", "3 begin|3 Begin|3 BEGIN|62"},
        {"a\tb", "58 a|" + scanErr(3, "", 0, 2)},
        {std::string("Oddělení"_cz), "58 Odd|" + scanErr(3, "", 0, 4)},
        {"(* a **) x", "58 x|62"},
        {"x (* open\nstill", "58 x|62"},
        {"{ a\nb } x", "58 x|62"},
        {"// only\n  ", "62"},
        {"", "62"},
        {"a\\\\b", "58 a|54 \\\\|58 b|62"},
        {"a\\b", "58 a|53 \\|58 b|62"},
        {"a\\\\[1]", "58 a|56 \\\\[|60 1|41 ]|62"},
        {"{$OWNERDIVIDER #} a#b", "58 a|54 #|58 b|62"},
        {"{$ownerdivider #} a\\\\b", "58 a|53 \\|53 \\|58 b|62"},
        {"{$OWNERDIVIDER \\}", scanErr(19, "", 0, 16)},
        {"{$ELEMENTDIVIDER x}", scanErr(20, "x", 0, 18)},
        {"{$FOO}", scanErr(1, std::string("identifikátor"_cz), 0, 3)},
        {"{$ELEMENTDIVIDER @@} a@@b a@b", "58 a|53 @@|58 b|58 a|" + scanErr(3, "", 0, 28)},
        {"a <= b >= c <> d < e > f", "58 a|49 <=|58 b|50 >=|58 c|51 <>|58 d|45 <|58 e|46 >|58 f|62"},
        {"(a,b);[c].*/+-", "42 (|58 a|33 ,|58 b|43 )|34 ;|40 [|58 c|41 ]|32 .|38 *|39 /|36 +|37 -|62"},
    };
    // The cases show that ":=" splits into ":" and "=" when spaced, that keywords and directives
    // ignore case, and that after OWNERDIVIDER is set to "#" a doubled backslash scans as two
    // element dividers (code 53).
    for (const auto& c : cases) {
        EXPECT_EQ(scanText(c.text), c.expected) << c.text;
    }
}

TEST(qel_scanner, PositionsPutBackAndRewind)
{
    TPreCompiler scanner;
    // The leading spaces and the empty middle line test column counting and the skipping of blank
    // lines.
    scanner.SetSourceLines({"  alpha beta", "", "gamma"});
    std::string t;
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    // "alpha" starts at column 3 after two spaces, so columns count from 1. Pos is already at 8,
    // the space just after the identifier, which PeekChar returns.
    EXPECT_EQ(scanner.RealLine(), 0);
    EXPECT_EQ(scanner.RealPos(), 3);
    EXPECT_EQ(scanner.Pos, 8);
    EXPECT_EQ(scanner.PeekChar(), ' ');
    scanner.PutBackToken();
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(t, "alpha");
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(t, "beta");
    EXPECT_EQ(scanner.PeekChar(), '\0');
    const int32_t line = scanner.RealLine();
    const int32_t pos = scanner.RealPos();
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(t, "gamma");
    EXPECT_EQ(scanner.RealLine(), 2);
    scanner.PutBackToken();
    scanner.SetLine(line);
    scanner.Pos = pos;
    // ForgetPutBack drops the "gamma" put back just before, so the next token is scanned from the
    // restored line and column and is "beta" again.
    scanner.ForgetPutBack();
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(t, "beta");
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(t, "gamma");
    EXPECT_EQ(scanner.NextToken(t), qeltok::EndOfText);
}

TEST(qel_scanner, ReusedScannerKeepsItsDividers)
{
    TPreCompiler scanner;
    scanner.SetSourceLines({"{$ELEMENTDIVIDER ?}"});
    std::string t;
    // A text holding only a directive yields no token, only the end of text.
    EXPECT_EQ(scanner.NextToken(t), qeltok::EndOfText);
    scanner.SetSourceLines({"a?b"});
    // The "?" divider set from the first text still applies after SetSourceLines loads new lines
    // into the same scanner.
    EXPECT_EQ(scanner.NextToken(t), qeltok::Identifier);
    EXPECT_EQ(scanner.NextToken(t), qeltok::ElementDivider);
    EXPECT_EQ(t, "?");
}

TEST(qel_scanner, ProgressIsReportedOncePerLineAndThrottled)
{
    qeltest::QelWorld fixture;
    test::DequePump pump;
    auto* main = new TQelProgressMain();
    fixture.world->SetMainTool(main);
    fixture.world->InstallMessageHook(pump);
    // Every read of the clock moves it on by 25 ms.
    struct SteppingClock : test::ManualClock {
        int64_t steadyMillis() const override
        {
            // The const_cast is needed because steadyMillis is a const override but has to advance
            // the clock.
            const_cast<SteppingClock*>(this)->advanceMillis(25);
            return test::ManualClock::steadyMillis();
        }
    } clock;

    auto scanAll = [&](const std::vector<std::string>& lines) {
        auto* scanner = new TPreCompiler();
        // The scanner is placed in the object model and freed from it after scanning, as the
        // progress path requires an element that lives in the world.
        fixture.world->ObjectModel()->NextElement(scanner);
        scanner->SetSourceLines(lines);
        // The progress range is 0 to the number of lines, one step per source line.
        scanner->StartProgress("Compiling: x", 0, static_cast<int32_t>(lines.size()));
        std::string t;
        while (scanner->NextToken(t) != qeltok::EndOfText) {
        }
        fixture.world->ObjectModel()->FreeElement(scanner);
        // The hook queues the messages on the pump, so main->seen fills only once the queue is
        // processed here.
        pump.processPending();
        std::vector<std::string> texts;
        for (const std::string& s : main->seen) {
            // Only messages that begin with "14:" are progress texts; the prefix is cut off.
            if (s.rfind("14:", 0) == 0) {
                texts.push_back(s.substr(3));
            }
        }
        main->seen.clear();
        return texts;
    };
    EXPECT_EQ(scanAll({"a b c", "d e", "f"}), (std::vector<std::string>{"Line no.0", "Line no.1", "Line no.2"}));
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "x ";
    }
    // A single line of 1000 tokens, with the clock moving 25 ms per read, still gives one report:
    // progress follows lines, not tokens.
    EXPECT_EQ(scanAll({many}), (std::vector<std::string>{"Line no.0"}));
}
