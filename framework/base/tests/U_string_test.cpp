/*
 * Pins down the U_string helpers with table-driven cases: path expansion against a program folder,
 * integer and float parsing with stop positions and separator rules, number formatting, truth
 * words, name prefixing and trimming. It also covers the 1-based tokenizers and their CharSet
 * delimiters. Helpers that change an argument in place are checked on both the result and the
 * argument. The last test feeds bytes of every value, NUL and high bytes included, to each parser
 * and tokenizer, and checks only that returned positions stay in bounds.
 */
#include "framework/U_string.h"

#include "platform/cz.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <climits>

using namespace lhp;
using namespace lhp::U_string;
using namespace lhp::literals;

namespace {

// Sets the program and Windows folders before each test and resets them afterwards, so the
// settings do not leak into other tests.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths::setProgramDir("/opt/lhp");
        paths::setWindowsDir("/srv/win/");
    }
    void TearDown() override { paths::resetSettings(); }
};

} // namespace

TEST_F(ProgramFolder, ExpandDataPathAndRelativeNames)
{
    // A program folder set without a trailing separator comes back with one.
    EXPECT_EQ(ProgramDir(), "/opt/lhp/");
    struct Case {
        const char* name;
        const char* expanded;
        bool relative;
    };
    // Relative names get the program folder put in front, separators unchanged, and an empty name
    // expands to the folder itself. A drive, a doubled leading backslash, any colon or a leading
    // slash makes a name absolute, and it is returned as is.
    const Case cases[] = {
        {"", "/opt/lhp/", true},
        {"Plugin.NBX", "/opt/lhp/Plugin.NBX", true},
        {"ciselnik\\kody.db", "/opt/lhp/ciselnik\\kody.db", true},
        {"\\DATA\\x.ini", "/opt/lhp/\\DATA\\x.ini", true}, // a single leading backslash counts as relative
        {"C:\\LHP\\x.ini", "C:\\LHP\\x.ini", false},
        {"c:x.ini", "c:x.ini", false},
        {"\\\\server\\share\\x", "\\\\server\\share\\x", false},
        {"data:x", "data:x", false},                      // a colon anywhere
        {"/home/user/x.ini", "/home/user/x.ini", false},  // a native absolute name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRelativePath(c.name), c.relative) << c.name;
        EXPECT_EQ(ExpandDataPath(c.name), c.expanded) << c.name;
    }
    // A Windows folder set with a trailing slash comes back without it.
    EXPECT_EQ(WindowsDir(), "/srv/win");
}

TEST(U_string, AddBackslash)
{
    std::string empty;
    // An empty argument gives a lone backslash but is itself left empty, while the cases below are
    // changed in place.
    EXPECT_EQ(AddBackslash(empty), "\\");
    EXPECT_EQ(empty, "");
    struct Case {
        const char* in;
        const char* out;
    };
    // A path already ending in either separator is unchanged. '/opt/lhp' gets a slash, while a
    // path with no separator or with a backslash gets a backslash.
    for (const Case& c : {Case{"C:\\LHP", "C:\\LHP\\"}, Case{"C:\\LHP\\", "C:\\LHP\\"}, Case{"/opt/lhp", "/opt/lhp/"},
                          Case{"/opt/lhp/", "/opt/lhp/"}, Case{"data", "data\\"}, Case{"/opt\\x", "/opt\\x\\"}}) {
        std::string path = c.in;
        EXPECT_EQ(AddBackslash(path), c.out);
        EXPECT_EQ(path, c.out);
    }
}

TEST(U_string, ValInt)
{
    struct Case {
        const char* text;
        int32_t value;
        bool whole;
        size_t stop;
    };
    // stop is the 1-based position of the first character not read, or 0 when the whole text is a
    // number: '12a' stops at 3 and the empty text at 1. After an early stop, value holds the
    // digits read without the sign, as '-7a' gives 7.
    const Case cases[] = {
        {"", 0, false, 1},
        {" 42", 42, true, 0},
        {"$1F", 31, true, 0},
        {"$1f", 31, true, 0},
        {"x1F", 31, true, 0},
        {"X10", 16, true, 0},
        {"0x10", 16, true, 0},
        {"0X10", 16, true, 0},
        {"-7", -7, true, 0},
        {"+7", 7, true, 0},
        {"-7a", 7, false, 3},      // stopped early: the digits without the sign
        {"-42 ", 42, false, 4},    // a trailing blank stops reading as well
        {"12a", 12, false, 3},
        {"abc", 0, false, 1},
        {"-", 0, false, 2},
        {"   ", 0, false, 4},
        {"$", 0, false, 2},
        {"0x", 0, false, 3},
        {"- 5", 0, false, 2},
        {"007", 7, true, 0},
        {"2147483647", INT32_MAX, true, 0},
        {"2147483648", 214748364, false, 10},  // the signed range for decimal digits
        {"-2147483648", INT32_MIN, true, 0},
        {"-2147483649", 214748364, false, 11},
        {"99999999999", 999999999, false, 10},
        {"$FFFFFFFF", -1, true, 0},             // the 32-bit pattern for hexadecimal
        {"$7FFFFFFF", INT32_MAX, true, 0},
        {"$80000000", INT32_MIN, true, 0},
        {"-$1", -1, true, 0},
        {"$100000000", 0x10000000, false, 10},
        {"1.5", 1, false, 2},
    };
    // Decimal reading stops at the digit that would leave the signed 32-bit range, so '2147483648'
    // keeps 214748364 and stops at 10. Hexadecimal after $, x, X, 0x or 0X takes any 32-bit
    // pattern and stops at a ninth digit. ValInt must give the same value as ValIntEx.
    for (const auto& c : cases) {
        const ValIntResult r = ValIntEx(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.whole, c.whole) << '"' << c.text << '"';
        EXPECT_EQ(r.stopPos, c.stop) << '"' << c.text << '"';
        EXPECT_EQ(ValInt(c.text), c.value);
    }
}

TEST(U_string, StrToFloatAnyUnderBothSeparators)
{
    struct Case {
        const char* text;
        double value;
        bool isFloat;
    };
    // Either '.' or ',' is taken as the decimal point whatever the current separator, but a text
    // with both is not a number and gives 0; surrounding blanks and an exponent are allowed.
    const Case cases[] = {
        {"1.5", 1.5, true},   {"1,5", 1.5, true},  {" -2,25 ", -2.25, true}, {"1,234.5", 0.0, false},
        {"1.234,5", 0.0, false}, {"abc", 0.0, false}, {"", 0.0, false},         {"3", 3.0, true},
        {"1e3", 1000.0, true},  {"1,5E-1", 0.15, true},
    };
    for (char separator : {',', '.'}) {
        // Sets the decimal separator for this scope, so every case runs once under each setting.
        FormatSettingsOverride scoped(separator);
        for (const auto& c : cases) {
            EXPECT_EQ(StrToFloatAny(c.text), c.value) << c.text << " sep " << separator;
            EXPECT_EQ(IsFloatAny(c.text), c.isFloat) << c.text << " sep " << separator;
        }
    }
    // Only the first 63 characters are read.
    EXPECT_EQ(StrToFloatAny(std::string(62, ' ') + "7"), 7.0);
    // 62 blanks and a digit make 63 characters and parse; with 63 blanks the digit is the 64th and
    // is dropped, leaving 0. Likewise only the 1 and 62 zeros of the 65-character number are read,
    // giving 1e62.
    EXPECT_EQ(StrToFloatAny(std::string(63, ' ') + "7"), 0.0);
    EXPECT_EQ(StrToFloatAny("1" + std::string(62, '0') + "99"), 1e62);
}

TEST(U_string, SwapDecimalSeparatorAndFloatToStrWD)
{
    std::string a = "1.234,5";
    // The '.' becomes ',' while the ',' already there stays, so the result holds two commas.
    SwapDecimalSeparator(a, '.', ',');
    EXPECT_EQ(a, "1,234,5");
    std::string b = "12";
    SwapDecimalSeparator(b, '.', ',');
    EXPECT_EQ(b, "12");

    FormatSettingsOverride comma(',');
    // Width pads on the left and the current separator is used; width 0 means no padding, and 2.5
    // at no decimals gives 2.
    EXPECT_EQ(FloatToStrWD(8, 2, 3.14159), "    3,14");
    EXPECT_EQ(FloatToStrWD(0, 0, 2.5), "2");
    FormatSettingsOverride dot('.');
    // This override sets '.' while the comma one is still in scope.
    EXPECT_EQ(FloatToStrWD(6, 1, -0.25), "  -0.2");
}

TEST(U_string, TruthValues)
{
    EXPECT_EQ(BoolToText(true), "TRUE");
    EXPECT_EQ(BoolToText(false), "FALSE");
    // T and TRUE are accepted in either case; a leading blank, '1' or 'yes' gives false, and so
    // does the empty text.
    for (const char* t : {"T", "t", "TRUE", "true", "tak"}) {
        EXPECT_TRUE(TextToBool(t)) << t;
    }
    for (const char* f : {"", "1", "F", "yes", " T"}) {
        EXPECT_FALSE(TextToBool(f)) << f;
    }
}

TEST(U_string, AddTPrefixAndTrimSpaces)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // A 'T' is added unless the name already starts with 'T' or 't'. An empty name stays empty,
    // and a digit or a non-ASCII first letter still gets the prefix.
    const Case cases[] = {{"Element", "TElement"}, {"tool", "tool"}, {"TTool", "TTool"}, {"", ""},
                          {"1x", "T1x"},           {std::string("Čára"_cz), "T" + std::string("Čára"_cz)}};
    for (const auto& c : cases) {
        std::string name = c.in;
        EXPECT_EQ(AddTPrefix(name), c.out);
        EXPECT_EQ(name, c.out);
    }
    EXPECT_EQ(TrimSpaces("     "), "");
    // Blanks and NUL bytes are trimmed from both ends; tabs are kept.
    EXPECT_EQ(TrimSpaces(std::string("\0 ab c \0", 8)), "ab c");
    EXPECT_EQ(TrimSpaces("\tab\t"), "\tab\t");
    EXPECT_EQ(TrimSpaces(""), "");
}

TEST(U_string, SplitNameValueAndSplitAtChar)
{
    std::string name, value;
    // Splits at the first '=' and trims both sides, so any later '=' stays in the value.
    EXPECT_TRUE(SplitNameValue("  Barva = 12 = 3 ", name, value));
    EXPECT_EQ(name, "Barva");
    EXPECT_EQ(value, "12 = 3");
    // Without '=', the trimmed text becomes the name, the value is cleared and false is returned.
    EXPECT_FALSE(SplitNameValue("  jen jmeno ", name, value));
    EXPECT_EQ(name, "jen jmeno");
    EXPECT_EQ(value, "");
    // No length limit: a separator at position 300 splits there.
    const std::string longName(299, 'a');
    EXPECT_TRUE(SplitNameValue(longName + "=b", name, value));
    EXPECT_EQ(name, longName);
    EXPECT_EQ(value, "b");

    std::string head, tail = "stale";
    // A separator at the end gives an empty tail, overwriting the stale one; without the
    // separator, head gets the whole text and tail is cleared.
    EXPECT_TRUE(SplitAtChar("a:", ':', head, tail));
    EXPECT_EQ(head, "a");
    EXPECT_EQ(tail, "");
    EXPECT_TRUE(SplitAtChar(" a : b ", ':', head, tail));
    EXPECT_EQ(tail, "b");
    EXPECT_FALSE(SplitAtChar("ab", ':', head, tail));
    EXPECT_EQ(head, "ab");
    EXPECT_EQ(tail, "");
}

TEST(U_string, NextTokenPositions)
{
    const CharSet dot(".");
    struct Case {
        std::string text;
        int start;
        std::string token;
        int next;
        char delimiter;
    };
    // Positions are 1-based, and next is the position after the delimiter. It is size + 2 when the
    // token runs to the end or start lies past it, and delimiter is then 0. For empty text next
    // stays at start, and a start below 1 counts as 1.
    const Case cases[] = {
        {"a.b", 1, "a", 3, '.'},
        {"a.b", 3, "b", 5, 0},
        {"a.b", 2, "", 3, '.'},      // delimiter at the start position
        {"", 4, "", 4, 0},           // empty text: next = start
        {"a.b", 4, "", 5, 0},        // start beyond the end
        {"a.b", 99, "", 5, 0},
        {"a.b", 0, "a", 3, '.'},     // start below 1 counts as 1
        {" a .b", 1, " a ", 5, '.'},
    };
    for (const auto& c : cases) {
        const Token t = NextToken(c.text, dot, c.start);
        EXPECT_EQ(t.token, c.token) << c.text << '@' << c.start;
        EXPECT_EQ(t.next, c.next) << c.text << '@' << c.start;
        EXPECT_EQ(t.delimiter, c.delimiter) << c.text << '@' << c.start;
    }
    EXPECT_EQ(NextTrimmedToken(" a .b", dot, 1).token, "a");

    // Walking a path query through every token.
    const CharSet pathDelims("().");
    // Feeding next back as start visits each token once, and the loop ends when next passes the
    // length; the adjacent ')' and '.' yield an empty token.
    std::string text = "Owner.Items(3).Name";
    std::vector<std::pair<std::string, char>> seen;
    for (int pos = 1; pos <= static_cast<int>(text.size());) {
        const Token t = NextTrimmedToken(text, pathDelims, pos);
        seen.emplace_back(t.token, t.delimiter);
        pos = t.next;
    }
    const std::vector<std::pair<std::string, char>> expected = {
        {"Owner", '.'}, {"Items", '('}, {"3", ')'}, {"", '.'}, {"Name", 0}};
    EXPECT_EQ(seen, expected);
}

TEST(U_string, CharSetIgnoresMembersOutside32To127)
{
    // Only bytes 32 to 127 become members, so tab, newline, NUL and bytes above 127 are ignored
    // here and are later read as part of a token.
    CharSet set(std::string("\t\n\0\x80\xF8;", 6));
    EXPECT_TRUE(set.contains(';'));
    for (char c : {'\t', '\n', '\0', '\x80', '\xF8'}) {
        EXPECT_FALSE(set.contains(c)) << static_cast<int>(static_cast<unsigned char>(c));
    }
    EXPECT_TRUE(CharSet("\x7F").contains('\x7F'));
    EXPECT_TRUE(CharSet(" ").contains(' '));
    const Token t = NextToken(std::string("a\tb\xF8" "c;d", 7), set, 1);
    EXPECT_EQ(t.token, std::string("a\tb\xF8" "c", 5));
    EXPECT_EQ(t.delimiter, ';');
}

TEST(U_string, NextQuotedToken)
{
    const CharSet eq("="), quote("'"), quotes("'\"");
    struct Case {
        std::string text;
        CharSet delimiters;
        CharSet quoteSet;
        std::string token;
        int next;
        char delimiter;
    };
    // Delimiters inside the first quoted part are skipped and the quotes stay in the token; next
    // and delimiter follow the rules of NextToken.
    const Case cases[] = {
        {"'a=b' = c", eq, quote, "'a=b'", 8, '='},
        {"x 'a=b' y=z", eq, quote, "x 'a=b' y", 11, '='},
        {"'a=b'x'=y'=z", eq, quote, "'a=b'x'", 9, '='},  // only the first quoted part is special
        {"'a=b", eq, quote, "'a=b", 6, 0},                // unclosed quote runs to the end
        {"\"a'=\"=1", eq, quotes, "\"a'=\"", 7, '='},     // the closing quote is the same character
        {"a'b", CharSet("'"), quote, "a", 3, '\''},       // in both sets: a delimiter
    };
    for (const auto& c : cases) {
        const Token t = NextQuotedToken(c.text, c.delimiters, c.quoteSet, 1);
        EXPECT_EQ(t.token, c.token) << c.text;
        EXPECT_EQ(t.next, c.next) << c.text;
        EXPECT_EQ(t.delimiter, c.delimiter) << c.text;
    }
    // When start lies beyond the text, empty text leaves next at start; otherwise next is size +
    // 2, here 4.
    EXPECT_EQ(NextQuotedToken("", eq, quote, 3).next, 3);
    EXPECT_EQ(NextQuotedToken("ab", eq, quote, 5).next, 4);

    std::string name, value;
    // The quotes stay in the name, and the value is trimmed.
    EXPECT_TRUE(SplitQuotedNameValue(" 'a=b' = c d ", quote, name, value));
    EXPECT_EQ(name, "'a=b'");
    EXPECT_EQ(value, "c d");
    EXPECT_FALSE(SplitQuotedNameValue("'a=b'", quote, name, value));
    EXPECT_EQ(name, "'a=b'");
    EXPECT_EQ(value, "");
    EXPECT_TRUE(SplitQuotedNameValue("a=", quote, name, value));
    EXPECT_EQ(value, "");
}

TEST(U_string, ArbitraryBytesNeverCrash)
{
    // Texts of any bytes, NUL and bytes above 127 included; run under the sanitizers in CI.
    std::vector<std::string> texts = {std::string(1, '\0'), std::string("\0\0=\0", 4), "\xFF\xFE\x80", "'", "''",
                                      "=", "'=", "$", "0x", "-", "+", ",", ".", "e", "1e", "\xA0" "1",
                                      std::string(300, '\''), std::string(1000, '9'), std::string(70, ',')};
    // Each byte value is placed on both sides of a digit, so every byte is tried as a prefix, sign
    // or delimiter.
    for (int b = 0; b < 256; ++b) {
        texts.push_back(std::string(1, static_cast<char>(b)) + "1" + std::string(1, static_cast<char>(b)));
    }
    const CharSet all(std::string_view("!\"#$%&'()*+,-./:;<=>?@[]^_`{|}~"));
    for (const auto& t : texts) {
        (void)ValIntEx(t);
        (void)StrToFloatAny(t);
        (void)IsFloatAny(t);
        (void)TrimSpaces(t);
        std::string a, b;
        (void)SplitNameValue(t, a, b);
        (void)SplitQuotedNameValue(t, CharSet("'\""), a, b);
        // Starts from -1 to size + 2 cover positions below the range, inside it and past its end.
        for (int start = -1; start <= static_cast<int>(t.size()) + 2; ++start) {
            const Token x = NextToken(t, all, start);
            const Token y = NextQuotedToken(t, CharSet("=,"), CharSet("'\""), start);
            EXPECT_GE(x.next, 1);
            EXPECT_LE(y.next, static_cast<int>(t.size()) + 2);
        }
    }
}
