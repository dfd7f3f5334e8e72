#include "platform/cz.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace lhp::text;
using namespace lhp::literals;

namespace {

std::string allBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

} // namespace

TEST(Codec, EveryByteRoundTripsThroughUtf8AndUtf16)
{
    const std::string bytes = allBytes();
    bool lossy = true;
    EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(bytes), &lossy), bytes);
    EXPECT_FALSE(lossy);
    lossy = true;
    EXPECT_EQ(utf16ToCp1250(cp1250ToUtf16(bytes), &lossy), bytes);
    EXPECT_FALSE(lossy);
    for (int b = 0; b < 256; ++b) {
        unsigned char back = 0;
        ASSERT_TRUE(unicodeToCp1250(cp1250ToUnicode(static_cast<unsigned char>(b)), &back)) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(Codec, PublishedCodePoints)
{
    struct Case {
        unsigned char byte;
        char32_t cp;
        const char* utf8;
    };
    const Case cases[] = {
        {0xF8, U'\u0159', "\xC5\x99"},     // ř
        {0x80, U'\u20AC', "\xE2\x82\xAC"}, // €
        {0x8A, U'\u0160', "\xC5\xA0"},     // Š
        {0x9E, U'\u017E', "\xC5\xBE"},     // ž
        {0xBC, U'\u013D', "\xC4\xBD"},     // Ľ
        {0xE8, U'\u010D', "\xC4\x8D"},     // č
        {0xA0, U'\u00A0', "\xC2\xA0"},     // no-break space
        {0x81, U'\u0081', "\xC2\x81"},     // undefined bytes -> C1 of the same value
        {0x83, U'\u0083', "\xC2\x83"},
        {0x88, U'\u0088', "\xC2\x88"},
        {0x90, U'\u0090', "\xC2\x90"},
        {0x98, U'\u0098', "\xC2\x98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(cp1250ToUnicode(c.byte), c.cp);
        EXPECT_EQ(cp1250ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
        EXPECT_EQ(utf8ToCp1250(c.utf8), std::string(1, static_cast<char>(c.byte)));
    }
}

TEST(Codec, UnrepresentableBecomesQuestionMarkAndReportsLossy)
{
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"a\xC3\xB1z", "a?z"},            // ñ is not in CP1250
        {"\xF0\x9F\x98\x80!", "?!"},      // 4-byte sequence: one "?"
        {"\xE4\xB8\xAD", "?"},            // CJK
        {"x\xFFy", "x?y"},                // invalid lead byte
        {"\xC5", "?"},                    // truncated sequence
        {"\xC0\xAF", "??"},               // overlong encoding
        {"\xED\xA0\x80", "???"},          // encoded surrogate
    };
    for (const auto& c : cases) {
        bool lossy = false;
        EXPECT_EQ(utf8ToCp1250(c.utf8, &lossy), c.expected) << c.utf8;
        EXPECT_TRUE(lossy) << c.utf8;
    }
    bool lossy = false;
    EXPECT_EQ(utf16ToCp1250(u"a\U0001F600b\xD800", &lossy), "a?b?");
    EXPECT_TRUE(lossy);
    unsigned char out = 0;
    EXPECT_FALSE(unicodeToCp1250(U'\u00F1', &out));
    EXPECT_EQ(out, '?');
}

TEST(Folding, CzechAndSlovakLettersFoldInPairs)
{
    // The 38 Czech and Slovak letters with diacritics (upper, lower) plus ä, ô, ü, as CP1250 bytes.
    const std::pair<unsigned char, unsigned char> pairs[] = {
        {0xC1, 0xE1}, {0xC9, 0xE9}, {0xCD, 0xED}, {0xC5, 0xE5}, {0xD3, 0xF3}, {0xC0, 0xE0}, {0xDA, 0xFA},
        {0xDD, 0xFD}, {0xC8, 0xE8}, {0xCF, 0xEF}, {0xCC, 0xEC}, {0xBC, 0xBE}, {0xD2, 0xF2}, {0xD6, 0xF6},
        {0xD8, 0xF8}, {0x8A, 0x9A}, {0x8D, 0x9D}, {0xD9, 0xF9}, {0x8E, 0x9E}, {0xC4, 0xE4}, {0xD4, 0xF4},
        {0xDC, 0xFC}, {'A', 'a'},   {'Z', 'z'},
    };
    for (auto [up, low] : pairs) {
        SCOPED_TRACE(static_cast<int>(up));
        EXPECT_EQ(upperCp1250(low), up);
        EXPECT_EQ(lowerCp1250(up), low);
        EXPECT_EQ(upperCp1250(up), up);
        EXPECT_EQ(lowerCp1250(low), low);
    }
    // Non-letters and letters without a CP1250 partner stay.
    for (int c : {0x30, 0x5F, 0x40, 0x5B, 0x80, 0xDF /* ß */, 0xB5 /* µ */, 0xD7, 0xF7, 0xFF}) {
        EXPECT_EQ(upperCp1250(static_cast<unsigned char>(c)), c);
        EXPECT_EQ(lowerCp1250(static_cast<unsigned char>(c)), c);
    }
}

TEST(Folding, ThreeComparisonFlavours)
{
    const std::string upper("ŘEKA ŠÍPEK ĽAD"_cz);
    const std::string lower("řeka šípek ľad"_cz);
    EXPECT_TRUE(sameText(upper, lower));
    EXPECT_EQ(compareText(upper, lower), 0);
    EXPECT_EQ(toUpper(lower), upper);
    EXPECT_EQ(toLower(upper), lower);

    // ASCII flavour folds a-z only.
    EXPECT_FALSE(sameTextAscii(upper, lower));
    EXPECT_TRUE(sameTextAscii("Caption", "CAPTION"));
    EXPECT_EQ(toUpperAscii(lower), std::string("řEKA šíPEK ľAD"_cz));
    EXPECT_EQ(toLowerAscii("AbC"), "abc");

    EXPECT_FALSE(sameText("abc", "abcd"));
    EXPECT_LT(compareText("abc", "ABCD"), 0);
    EXPECT_GT(compareTextAscii("b", "A"), 0);
    // Folded byte order, not Czech collation: "ch" stays before "h", "č" after every ASCII letter.
    EXPECT_LT(compareText("CH", "h"), 0);
    EXPECT_GT(compareText(std::string("č"_cz), "z"), 0);
}

TEST(Folding, CzechOrderOfListsSortedByName)
{
    // In the order a Czech reader expects; every pair is checked both ways.
    const char* ordered[] = {
        " ",       "-",      "0",           "10",      "9x",     "a",          "A",       "á",       "Alpy",
        "Beskydy", "bez ochrany", "Bukový vrch", "cesta", "Cesta", "Čechy",     "černé",   "Černé jezero",
        "ďábel",   "Ďáblice", "Dub",        "Horní údolí", "Hory", "Ch",        "chata",   "Chráněná",
        "Ihla",    "ich",    "Jedle",       "ľad",     "Lom",    "Pahorkatina", "Pralesní", "Rašeliniště",
        "Rybník",  "Řeka",   "Sad",         "Šumava",  "Ťapka",  "tma",        "Údolí",   "Ústí",    "Zahrada",
        "Žďár",
    };
    std::vector<std::string> texts;
    for (const char* t : ordered) texts.push_back(lhp::text::utf8ToCp1250(t));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(compareCzech(texts[i], texts[i]), 0) << ordered[i];
        for (size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_LT(compareCzech(texts[i], texts[j]), 0) << ordered[i] << " < " << ordered[j];
            EXPECT_GT(compareCzech(texts[j], texts[i]), 0) << ordered[j] << " > " << ordered[i];
        }
    }
}

TEST(CzLiteral, CompilesToCp1250Bytes)
{
    static_assert("ř"_cz == "\xF8");
    static_assert("Opravdu ukončit aplikaci ?"_cz == "Opravdu ukon\xE8it aplikaci ?");
    static_assert(""_cz.empty());
    constexpr std::string_view all = "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěňöřšťůžľ€"_cz;
    static_assert(all.size() == 39);
    EXPECT_EQ(all, "\xC1\xC9\xCD\xC5\xD3\xC0\xDA\xDD\xE1\xE9\xED\xE5\xF3\xE0\xFA\xFD\xC8\xCF\xCC\xBC\xD2\xD6\xD8"
                   "\x8A\x8D\xD9\x8E\xE8\xEF\xEC\xF2\xF6\xF8\x9A\x9D\xF9\x9E\xBE\x80");
    // The literal equals the run-time conversion of the same UTF-8 text.
    EXPECT_EQ(std::string("Lesní hospodářský plán"_cz), utf8ToCp1250("Lesní hospodářský plán"));
}

TEST(Codec, ArbitraryBytesNeverCrashTheConverters)
{
    // Random byte texts (NUL and bytes above 127 included); run under the sanitizers in CI.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int n = 0; n < 5000; ++n) {
        std::string bytes;
        for (int k = length(rng); k > 0; --k) {
            bytes.push_back(static_cast<char>(byte(rng)));
        }
        bool lossy = false;
        const std::string back = utf8ToCp1250(bytes, &lossy);
        EXPECT_LE(back.size(), bytes.size());
        EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(bytes)), bytes);
        std::u16string wide(bytes.size() / 2, u'\0');
        std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
        (void)utf16ToCp1250(wide, &lossy);
        EXPECT_EQ(toLower(toUpper(bytes)).size(), bytes.size());
        (void)lhp::num::parseFloat(bytes, ',');
        (void)lhp::num::parseFloat(bytes, '.');
    }
}
