#pragma once
// String and path utilities shared by every subsystem: free functions without state over CP1250 texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::U_string {

// ---- Paths -------------------------------------------------------------------------------------------------

// The program folder, ending with a separator (native, as CP1250 text).
std::string ProgramDir();
// False when the name holds ":" anywhere, begins with two backslashes, or (on this platform) begins with "/".
// A single leading backslash counts as relative.
bool IsRelativePath(std::string_view name);
// ProgramDir for an empty name; ProgramDir + name for a relative name; the name unchanged otherwise.
std::string ExpandDataPath(std::string_view name);
// The configured "Windows folder", without a trailing separator.
std::string WindowsDir();
// Empty path: answers "\" and leaves the path empty. Otherwise appends a separator to the path itself unless it
// already ends with "\" or "/" and answers the path. The appended separator is "/" when the path uses "/" only
// (a native path), else "\".
std::string AddBackslash(std::string& path);

// ---- Numbers and truth values ------------------------------------------------------------------------------

struct ValIntResult {
    int32_t value = 0;
    bool whole = false;     // the whole text was read as an integer
    size_t stopPos = 0;     // 1-based position where reading stopped; 0 when whole
};
// Integer reading: leading blanks, optional sign, "$", "x", "X", "0x" or "0X" for hexadecimal, else decimal.
// Reading stops at a non-digit or before a digit that would leave the range: the signed 32-bit range for decimal
// ("2147483648" stops early, "-2147483648" is the minimum), the 32-bit pattern for hexadecimal ("$FFFFFFFF" is
// -1). Read whole: the value, negated after "-". Stopped early: the value read so far WITHOUT its sign ("-7a" gives
// 7); no digit gives 0.
ValIntResult ValIntEx(std::string_view text);
int32_t ValInt(std::string_view text);

// The first 63 characters read as a float with the configured decimal separator; failing that, once more with the
// first "." or "," swapped for the other; failing that too, 0.
double StrToFloatAny(std::string_view text);
// Whether StrToFloatAny reads a number (with or without the swap).
bool IsFloatAny(std::string_view text);
// Replaces the first occurrence of either character by the other one; nothing when neither occurs.
void SwapDecimalSeparator(std::string& text, char first, char second);
// "%*.*f" with the configured decimal separator.
std::string FloatToStrWD(int width, int decimals, double value);
std::string BoolToText(bool flag);            // "TRUE" / "FALSE"
bool TextToBool(std::string_view text);       // first character "T" or "t"; "1" is false

// ---- Names and trimming ------------------------------------------------------------------------------------

// Puts "T" in front of a non-empty name that does not already start with "T" or "t" (in the variable too).
std::string AddTPrefix(std::string& name);
// Without leading and trailing blanks (code 32) and NUL characters; tabs stay.
std::string TrimSpaces(std::string_view text);
// Splits at the first "="; name and value trimmed. Without "=": false, name = the whole trimmed text, value empty.
bool SplitNameValue(std::string_view text, std::string& name, std::string& value);
// The same with any separator; the tail stays empty when the separator is the last character.
bool SplitAtChar(std::string_view text, char separator, std::string& head, std::string& tail);

// ---- Token scanners ----------------------------------------------------------------------------------------

// A set of delimiter or quote characters. Only codes 32 to 127 can be members; others are silently ignored, so
// control characters and bytes above 127 never delimit.
class CharSet {
public:
    constexpr CharSet() = default;
    constexpr CharSet(std::string_view members)
    {
        for (char c : members) {
            add(c);
        }
    }
    constexpr CharSet(const char* members) : CharSet(std::string_view(members)) {}
    constexpr void add(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u <= 127) {
            bits_[(u - 32) / 32] |= 1u << ((u - 32) % 32);
        }
    }
    constexpr bool contains(char c) const
    {
        const auto u = static_cast<unsigned char>(c);
        return u >= 32 && u <= 127 && (bits_[(u - 32) / 32] & (1u << ((u - 32) % 32))) != 0;
    }

private:
    uint32_t bits_[3] {};
};

struct Token {
    std::string token;
    int next = 0;         // 1-based position after the delimiter; length + 2 after the end
    char delimiter = 0;   // the delimiter met, 0 at the end of the text
};

// Scans from `start` (1-based) to the first delimiter. Empty text: empty token, next = start, delimiter 0. A start
// beyond the end: empty token, delimiter 0, next = length + 2. A start below 1 counts as 1.
Token NextToken(std::string_view text, const CharSet& delimiters, int start);
// NextToken with the token trimmed by TrimSpaces.
Token NextTrimmedToken(std::string_view text, const CharSet& delimiters, int start);
// NextTrimmedToken that also stops at a quote character: it then skips to the matching closing quote (the same
// character) once and runs on to the next delimiter without regard to quotes. An unclosed quote runs to the end.
// A character in both sets is a delimiter.
Token NextQuotedToken(std::string_view text, const CharSet& delimiters, const CharSet& quotes, int start);
// Name = trimmed token before the first "=" outside the first quoted part (quotes kept); value = trimmed rest.
// Without such "=": false, value empty, name the trimmed token.
bool SplitQuotedNameValue(std::string_view text, const CharSet& quotes, std::string& name, std::string& value);

} // namespace lhp::U_string
