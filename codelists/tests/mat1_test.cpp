// The pure forestry utility routines: texts, SQL literals and code pages, numbers, forestry codes.
#include "codelists/mat1.h"

#include <platform/errors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace lhp::mat1;

TEST(Mat1Text, BlanksAndDigits)
{
    EXPECT_EQ(RemoveBlanks(" a b\tc "), "ab\tc"); // blanks are spaces only
    EXPECT_EQ(RemoveBlanksOrZero("   "), "0");
    EXPECT_EQ(RemoveBlanksOrZero(" 7 "), "7");
    EXPECT_EQ(DigitsOnly("abc"), "0");
    EXPECT_EQ(DigitsOnly("a1b02"), "102");
    EXPECT_EQ(NonZeroDigits(" 0 1 0 2 "), "12");
    EXPECT_EQ(NonZeroDigits("000"), "");

    const std::pair<const char*, int> ints[] = {
        {"2147483647", 2147483647}, {"2147483648", 0}, {"12345678901", 0}, {"000000000000042", 42},
        {"abc", 0}, {"-17", 17}, {"1 2 3", 123},
    };
    for (auto [text, want] : ints) {
        EXPECT_EQ(DigitsToInt(text), want) << text;
    }

    EXPECT_EQ(TextToFloat(" 1 , 5 "), 1.5);
    EXPECT_EQ(TextToFloat("1.5"), 1.5);
    EXPECT_EQ(TextToFloat("   "), 0);
    EXPECT_EQ(TextToFloat("x"), 0);
}

TEST(Mat1Text, ReplacingAndPadding)
{
    EXPECT_EQ(CommaToPoint("1,5,6"), "1.5.6");
    EXPECT_EQ(ReplaceChar("a-b-c", '-', '+'), "a+b+c");
    EXPECT_EQ(StripTrailingChar("12,,,", ','), "12");
    EXPECT_EQ(StripTrailingChar(",,,", ','), "");
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
    EXPECT_EQ(PadLeft("7", -5, '0'), "7");
    EXPECT_EQ(PadRight("SM", 3, ' '), "SM ");
}

TEST(Mat1Text, SplittingAtCharactersAndTexts)
{
    std::string head, tail;
    SplitAtText("x/y/z", "/", head, tail);
    EXPECT_EQ(head + "|" + tail, "x|y/z");
    SplitAtText("xyz", "/", head, tail);
    EXPECT_EQ(head + "|" + tail, "xyz|");
    SplitAtText("xyz", "", head, tail);
    EXPECT_EQ(head + "|" + tail, "xyz|");
    SplitAtText("a<>b<>c", "<>", head, tail);
    EXPECT_EQ(head + "|" + tail, "a|b<>c");

    EXPECT_EQ(TextAfterText("a<>b<>c", "<>"), "b<>c");
    EXPECT_EQ(TextAfterText("abc", "<>"), "abc");
    EXPECT_EQ(TextBeforeChar("a.b.c", '.'), "a");
    EXPECT_EQ(TextAfterChar("a.b.c", '.'), "b.c");
    EXPECT_EQ(TextBeforeLastChar("C:\\LHP\\DATA", '\\'), "C:\\LHP");
    EXPECT_EQ(TextAfterLastChar("a.b.c", '.'), "c");
    for (auto f : {TextBeforeChar, TextAfterChar, TextBeforeLastChar, TextAfterLastChar}) {
        EXPECT_EQ(f("abc", '.'), "abc");
        EXPECT_EQ(f("", '.'), "");
    }
    EXPECT_EQ(InsertBeforeLastChar("RUR.POM", '.', "_1"), "RUR_1.POM");
    EXPECT_EQ(InsertBeforeLastChar("a.b.c", '.', "_1"), "a.b_1.c");
    EXPECT_EQ(InsertBeforeLastChar("RUR", '.', "_1"), "RUR_1");
}

TEST(Mat1Text, MarkerWrapAndDistinctParts)
{
    std::vector<std::string> list {"stale"};
    SplitByMarker(list, "a@$&b@$&c");
    EXPECT_EQ(list, (std::vector<std::string> {"a", "b", "c"}));
    SplitByMarker(list, "a@$&");
    EXPECT_EQ(list, (std::vector<std::string> {"a", ""}));
    SplitByMarker(list, "");
    EXPECT_EQ(list, (std::vector<std::string> {""}));

    // A display shows the parts one to a line, and what it shows stores the same text again.
    const struct {
        const char* stored;
        const char* shown;
    } breaks[] = {
        {"a@$&b@$&c", "a\nb\nc"}, {"a@$&", "a\n"}, {"@$&@$&", "\n\n"}, {"", ""}, {"abc", "abc"}, {"a@$b", "a@$b"},
    };
    for (const auto& b : breaks) {
        EXPECT_EQ(MarkersToLineBreaks(b.stored), b.shown) << b.stored;
        EXPECT_EQ(LineBreaksToMarkers(b.shown), b.stored) << b.stored;
    }
    EXPECT_EQ(LineBreaksToMarkers("a\r\nb"), "a@$&b");  // a break pasted with its carriage return

    const struct {
        const char* text;
        const char* sep;
        int n;
        const char* head;
        const char* tail;
    } wraps[] = {
        {"ab,cd,ef", ",", 5, "ab", "cd,ef"},
        {"ab,cd,ef", ",", 6, "ab,cd", "ef"},
        {"ab,cd,ef", ",", 2, "a", "b,cd,ef"},     // no separator in the first n: cut after n - 1
        {"ab, cd", ", ", 3, "ab", ", cd"},       // the separator must end at or before n
        {"ab, cd", ", ", 4, "ab", "cd"},
        {"abc", ",", 10, "abc", ""},
        {"abc", ",", 0, "", "abc"},
        {"abc", "", 2, "a", "bc"},
    };
    for (const auto& w : wraps) {
        std::string head, tail;
        WrapSplit(w.text, w.sep, w.n, head, tail);
        EXPECT_EQ(head, w.head) << w.text << " " << w.n;
        EXPECT_EQ(tail, w.tail) << w.text << " " << w.n;
    }

    EXPECT_EQ(DistinctParts('/', "32/10/ 32//"), "32/10");
    EXPECT_EQ(DistinctParts('/', ""), "");
    EXPECT_EQ(DistinctParts(',', ",a,,b ,a,"), "a,b");
}

TEST(Mat1Text, CharacterClassTests)
{
    EXPECT_TRUE(IsLetterText(""));
    EXPECT_TRUE(IsLetterText("  Jan Novak-Svoboda "));
    EXPECT_FALSE(IsLetterText("Nov\xE1k")); // accented letters fail
    EXPECT_FALSE(IsLetterText("a1"));
    EXPECT_TRUE(IsDigitText(" 123 "));
    EXPECT_FALSE(IsDigitText("   "));
    EXPECT_FALSE(IsDigitText("1 2"));
    EXPECT_TRUE(IsDigitSlashText("12/3"));
    EXPECT_FALSE(IsDigitSlashText(""));
    EXPECT_FALSE(IsDigitSlashText("1-2"));
    EXPECT_TRUE(TextIsYes("ANO"));
    EXPECT_TRUE(TextIsYes("True"));
    EXPECT_FALSE(TextIsYes("ano"));
    EXPECT_FALSE(TextIsYes(""));
}

TEST(Mat1Sql, DateAndNumberLiterals)
{
    EXPECT_EQ(DateToSqlLiteral("5.3.2010"), "'05-B\xD8" "E-2010'");
    EXPECT_EQ(DateToSqlLiteral("7.10.2011"), "'07-\xD8\xCDJ-2011'");
    EXPECT_EQ(DateToSqlLiteral(" 1 . 1 . 1999"), "'01-LED- 1999'"); // the year is taken as it stands
    EXPECT_EQ(DateToSqlLiteral("1.13.2010"), "null");
    EXPECT_EQ(DateToSqlLiteral("1.0.2010"), "null");
    EXPECT_EQ(DateToSqlLiteral("1.3"), "null");
    EXPECT_EQ(DateToSqlLiteral("2010"), "null");
    EXPECT_THROW(DateToSqlLiteral("1.III.2010"), lhp::EConvertError);
    EXPECT_THROW(DateToSqlLiteral("1..2010"), lhp::EConvertError);

    EXPECT_EQ(NumberToSqlLiteral("1,5"), "1.5");
    EXPECT_EQ(NumberToSqlLiteral(""), "null");
    EXPECT_EQ(EscapeApostrophes("O'Brien''s"), "O''Brien''''s");
}

TEST(Mat1Sql, CodePages)
{
    const std::string accented = "\xC1\xC9\xCD\xC5\xD3\xC0\xDA\xDD\xE1\xE9\xED\xE5\xF3\xE0\xFA\xFD\xC8\xCF\xCC\xBC"
                                 "\xD2\xD6\xD8\x8A\x8D\xD9\x8E\xE8\xEF\xEC\xBE\xF2\xF6\xF8\x9A\x9D\xF9\x9E";
    EXPECT_EQ(RemoveDiacritics("x" + accented + "\xD4"), "xAEILORUYaeiloruyCDELNORSTUZcdelnorstuz\xD4");

    const std::string cp852 = "\xB5\x90\xD6\x91\xE0\xE8\xE9\xED\xA0\x82\xA1\x92\xA2\xEA\xA3\xEC\xAC\xD2\xB7\x95"
                              "\xD5\xE2\xFC\xE6\x9B\xDE\xA6\x9F\xD4\xD8\x96\xE5\x93\xFD\xE7\x9C\x85\xA7";
    EXPECT_EQ(Cp852ToCp1250(cp852), accented);
    EXPECT_EQ(Cp852ToCp1250("\xE2\x99\x94\x93 ok"), "\xD6\x99\x94\xF6 ok"); // E2, 93 -> Ö, ö; 99, 94 stay

    EXPECT_EQ(DbfCodeToCp1250("\xC5\xE0\xE5\x80"), "\xC1\xE0\xE5\xF8"); // first position wins: Á ŕ ĺ; 80 -> ř
}

TEST(Mat1Numbers, RoundingAndComparison)
{
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntMin(-3, 2), -3);

    EXPECT_TRUE(SameToDecimals(2, 1.004, 1.0049));
    EXPECT_FALSE(SameToDecimals(9, 1.004, 1.0049)); // compares at six decimals
    EXPECT_TRUE(SameToDecimals(9, 1.0000001, 1.0000004));
    EXPECT_TRUE(SameToDecimals(0, 2.5, 1.5));  // both round to 2
    EXPECT_FALSE(SameToDecimals(-3, 2.5, 3.5));
    EXPECT_THROW(SameToDecimals(2, std::numeric_limits<double>::quiet_NaN(), 1), lhp::EInvalidOp);

    EXPECT_EQ(RoundTo6(0.0000005), 0);        // half to even
    EXPECT_EQ(RoundTo6(0.0000015), 0.000002);
    EXPECT_EQ(RoundTo6(1.23456789), 1.234568);

    const struct {
        int n;
        double x;
        double want;
    } pow10[] = {{1, 25, 30}, {1, -25, -30}, {-1, 0.05, 0.1}, {-2, 0.125, 0.13}, {2, 149, 100}, {0, -0.5, -1}, {0, 0.4, 0}};
    for (const auto& c : pow10) {
        EXPECT_NEAR(RoundToPow10(static_cast<int8_t>(c.n), c.x), c.want, 1e-12) << c.n << " " << c.x;
    }
    // Two decimals give exactly the double of the decimal number, as a table holds it.
    for (double area : {1.65, 0.15, 2.35, 4.05, 0.07, 123.45}) {
        EXPECT_EQ(RoundToPow10(-2, area), area) << area;
    }
}

TEST(Mat1Numbers, PowerN)
{
    const struct {
        double base;
        double exponent;
        double want;
    } cases[] = {
        {10, 2, 100}, {-2, 3, -8}, {1.5, 4, 5.0625}, {2, 5, 32}, {0, 7, 0}, {0, -1, 0}, {0.5, 200, 0},
        {0.5, -200, 1e30}, {1, 3.7, 1}, {-2, 1.5, 0}, {-2, 2, 4}, {4, 0.5, 2}, {0.25, 0.5, 0.5}, {2, 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PowerN(c.base, c.exponent), c.want, 1e-12 * std::max(1.0, std::fabs(c.want)))
            << c.base << "^" << c.exponent;
    }
}

TEST(Mat1Codes, StoreyDesignations)
{
    const std::pair<const char*, const char*> etaz[] = {
        {"1", " 1 "}, {"12", "12 "}, {"1A", " 1a"}, {"123", "123"}, {" 1 A ", " 1a"}, {"A", " a "},
        {"", ""}, {" 1 2 3", " 1 2 3"}, {"XYZW", "xyzw"},
    };
    for (auto [in, want] : etaz) {
        std::string s = in;
        NormalizeEtaz(s);
        EXPECT_EQ(s, want) << "[" << in << "]";
        EXPECT_EQ(EtazNormalized(in), want);
    }
    EXPECT_EQ(NormalizeEtazNoZero("01"), " 1 ");
    EXPECT_EQ(NormalizeEtazNoZero(""), " ");
    EXPECT_EQ(NormalizeEtazNoZero("0a"), " 0a");

    for (const char* valid : {" 1 ", "12 ", " 1a", "01z"}) {
        EXPECT_TRUE(IsValidEtaz(valid)) << valid;
    }
    for (const char* invalid : {"1", " 1A", "a1 ", "1  ", "12ab", ""}) {
        EXPECT_FALSE(IsValidEtaz(invalid)) << invalid;
    }

    EXPECT_TRUE(IsValidPSK(" 1 / 2a"));
    EXPECT_TRUE(IsValidPSK(" 1 / 2a/"));
    EXPECT_FALSE(IsValidPSK(""));
    EXPECT_FALSE(IsValidPSK("/1  "));
    EXPECT_FALSE(IsValidPSK(" 1 // 2a"));

    EXPECT_EQ(NormalizePSK("1/2A\\12"), " 1 / 2a/12 ");
    const std::string longPsk(300, '1');
    EXPECT_EQ(NormalizePSK(longPsk + "/1"), longPsk + "/ 1 "); // no length limit
}

TEST(Mat1Codes, ForestTypesSpeciesAndShortCodes)
{
    EXPECT_TRUE(IsValidLT("3K1"));
    EXPECT_TRUE(IsValidLT(" 3 K 1 "));
    EXPECT_FALSE(IsValidLT("3k1"));
    EXPECT_FALSE(IsValidLT("3K"));

    const std::pair<const char*, const char*> drZkr[] = {{" sm", "SM "}, {"", "   "}, {"d b z", "DBZ"}, {"abcd", "ABCD"}};
    for (auto [in, want] : drZkr) {
        std::string s = in;
        NormalizeDrZkr(s);
        EXPECT_EQ(s, want);
        EXPECT_EQ(DrZkrNormalized(in), want);
    }

    const struct {
        const char* in;
        const char* code;
        const char* code3;
    } shortCodes[] = {
        {"a", " a", " a "}, {"3A", " 3a", " 3a"}, {"35", "35", "35 "}, {"XXX", "XXX", "XXX"},
        {"xXx", "xxx", "xxx"}, {"ABC", "abc", "abc"}, {"", "", "   "}, {" B ", " b", " b "},
    };
    for (const auto& c : shortCodes) {
        EXPECT_EQ(ShortCodeNormalized(c.in), c.code) << c.in;
        EXPECT_EQ(ShortCode3Normalized(c.in), c.code3) << c.in;
        std::string s = c.in;
        NormalizeShortCode3(s);
        EXPECT_EQ(s, c.code3);
    }
}

TEST(Mat1Version, MajorTextAndReleaseLabel)
{
    EXPECT_EQ(MajorVersionText("9.0.1.0"), "09");
    EXPECT_EQ(MajorVersionText("14.0.1.0"), "14");
    EXPECT_EQ(ReleaseLabel("14.0.1.0"), "Kv\xECten 2013");
    EXPECT_EQ(ReleaseLabel("9.0.3.0"), "\xDApln\xE1 betaverze z\xE1\xF8\xED");
    EXPECT_EQ(ReleaseLabel("1.2.3.4"), "pracovni nepojmenovan\xE1");
    EXPECT_EQ(ReleaseLabel("14.0.1.0 "), "pracovni nepojmenovan\xE1"); // exact text
}

} // namespace
