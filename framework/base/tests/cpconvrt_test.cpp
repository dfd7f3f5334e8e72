// Code-page detection and the CP852 conversion of the text viewer.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "framework/cpconvrt.h"
#include "platform/text.h"

namespace lhp::cpconvrt {
namespace {

TEST(codepage, DetectionDecidesAtTheFirstByteThatLeavesOneCandidate)
{
    struct Case {
        const char* what;
        std::string text;
        int32_t expected;
    };
    // DetectCodePage skips bytes up to 128, drops each column that lacks the byte, and returns as
    // soon as exactly one column remains. Texts that keep two columns to the end, or lose all
    // three, stay kUndecided.
    const Case cases[] = {
        {"no byte above 128", "Plain text 128\x80", kPlainAscii},
        {"empty", "", kPlainAscii},
        {"0x8A only in Windows-1250", "x\x8A\xA0\xB5", kWindows},
        {"0xA0 is in CP852 and Kamenicky", "\xA0\xA0\xA0", kUndecided},
        {"0xA0 then 0xB5 leaves CP852", "\xA0\xB5", kLatin2},
        {"0x80 is not counted (128)", "\x80", kPlainAscii},
        {"0x87 only in Kamenicky", "\x87", kKamenicky},
        {"no candidate left", "\xFF", kUndecided},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectCodePage(c.text), c.expected) << c.what;
}

// The letter table against the platform's own code pages: iconv for CP852, the project codec for Windows-1250.
TEST(codepage, EveryLetterConvertsToTheSameLetterInWindows1250)
{
    // iconv gives the UTF-8 of each CP852 byte, and the table's Windows-1250 byte, converted by
    // the project codec, must give the same text.
    iconv_t cd = iconv_open("UTF-8", "CP852");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (const Letter& l : kLetters) {
        char in[1] = {static_cast<char>(l.cp852)};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        // Each table byte must be one complete CP852 character, so this conversion may not fail.
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1));
        const std::string fromCp852(out, sizeof out - outLeft);
        const std::string converted = Cp852ToCp1250(std::string(1, static_cast<char>(l.cp852)));
        EXPECT_EQ(converted, std::string(1, static_cast<char>(l.win1250)));
        EXPECT_EQ(text::cp1250ToUtf8(converted), fromCp852) << std::hex << int(l.cp852);
    }
    iconv_close(cd);
}

TEST(codepage, ConversionLeavesOtherBytesAndIsCp852TextChecksEveryHighByte)
{
    std::string low;
    // Bytes 0 to 128 map to themselves because toWin starts as the identity and the table only
    // rewrites its own CP852 bytes.
    for (int b = 0; b <= 128; ++b) low.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp852ToCp1250(low), low);
    EXPECT_EQ(Cp852ToCp1250("\xE6\xA1p"), "\x8A\xEDp");  // Šíp
    EXPECT_EQ(Cp852ToCp1250("\xFF"), "\xFF");              // not a letter of the table

    EXPECT_TRUE(IsCp852Text(""));
    EXPECT_TRUE(IsCp852Text("abc"));
    EXPECT_TRUE(IsCp852Text("\xE6\xA1p"));
    // Any byte above 128 that is not a CP852 byte of the table makes the whole text fail.
    EXPECT_FALSE(IsCp852Text("\xE6\x8A"));
}

} // namespace
} // namespace lhp::cpconvrt
