#pragma once
// Code-page tools of the text viewer: which code page a Czech or Slovak text was written in, and CP852 to
// Windows-1250. They work on the 38 accented letters only; every other byte is left alone. The forestry routines
// have their own CP852 conversion with a different table: the two are kept apart on purpose.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::cpconvrt {

// One accented letter and its code in the three code pages (0: the code page has no code above 128 for it).
struct Letter {
    unsigned char win1250;
    unsigned char cp852;
    unsigned char kamenicky;
};
inline constexpr int kLetterCount = 38;
extern const Letter kLetters[kLetterCount];

// The detection's answers.
inline constexpr int32_t kKamenicky = 1;
inline constexpr int32_t kPlainAscii = 2;
inline constexpr int32_t kUndecided = 3;
inline constexpr int32_t kLatin2 = 852;
inline constexpr int32_t kWindows = 1250;

// 2 without bytes above 128; 1250, 852 or 1 as soon as the bytes leave one candidate; 3 otherwise.
int32_t DetectCodePage(std::string_view text);
// Every byte above 128 is a CP852 code of the letter table (an empty text too).
bool IsCp852Text(std::string_view text);
// The CP852 codes of the letter table replaced by the Windows-1250 codes of the same letters.
std::string Cp852ToCp1250(std::string_view text);

} // namespace lhp::cpconvrt
