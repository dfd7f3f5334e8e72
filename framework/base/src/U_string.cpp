/*
 * Implements the header's string and path helpers. The path helpers join ProgramDir with relative
 * names. ValIntEx reads integers by hand, and the float readers go through num::parseFloat with
 * the configured decimal separator. The token scanners share one 1-based position scheme, so each
 * Token::next can be passed back as the next start. No helper keeps state between calls; the float
 * readers read FormatSettings::global() on every call.
 */
#include "framework/U_string.h"

#include "platform/numbers.h"
#include "platform/paths.h"

#include <optional>

namespace lhp::U_string {

namespace {

// Only spaces and NUL are trimmed; tabs and other control characters stay.
bool isTrimmed(char c)
{
    return c == ' ' || c == '\0';
}

// An answer of -1 ends the hexadecimal loop.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Caps the characters read as a float and sizes the stack buffer used for the swapped reading.
constexpr size_t kFloatTextLimit = 63;

} // namespace

// ---- Paths -------------------------------------------------------------------------------------------------

std::string ProgramDir()
{
    // A '/' is added unless the path already ends in either separator, so an empty answer becomes
    // "/".
    std::string dir = paths::programDir();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) {
        dir.push_back('/');
    }
    return dir;
}

bool IsRelativePath(std::string_view name)
{
    // Any ':', a drive letter included, makes the name absolute.
    if (name.find(':') != std::string_view::npos) {
        return false;
    }
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') {
        return false;
    }
    // An empty name counts as relative.
    return name.empty() || name[0] != '/';
}

std::string ExpandDataPath(std::string_view name)
{
    if (name.empty()) {
        return ProgramDir();
    }
    if (IsRelativePath(name)) {
        return ProgramDir() + std::string(name);
    }
    return std::string(name);
}

std::string WindowsDir()
{
    std::string dir = paths::windowsDir();
    // Strips every trailing separator but keeps the first character, so a root "/" stays "/".
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) {
        dir.pop_back();
    }
    return dir;
}

std::string AddBackslash(std::string& path)
{
    if (path.empty()) {
        return "\\";
    }
    const char last = path.back();
    if (last != '\\' && last != '/') {
        // Examples: "a/b" gets '/', while "a\b", "a/b\c" and "name" get '\'.
        const bool nativeOnly = path.find('/') != std::string::npos && path.find('\\') == std::string::npos;
        path.push_back(nativeOnly ? '/' : '\\');
    }
    return path;
}

// ---- Numbers and truth values ------------------------------------------------------------------------------

ValIntResult ValIntEx(std::string_view s)
{
    ValIntResult r;
    const size_t n = s.size();
    // Empty text: value 0, not whole, stopPos 1.
    if (n == 0) {
        r.stopPos = 1;
        return r;
    }
    size_t i = 0;
    // Only spaces are skipped, not tabs.
    while (i < n && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    uint32_t v = 0;
    bool anyDigit = false;
    if (hex) {
        while (i < n) {
            const int d = hexDigit(s[i]);
            // Once v exceeds 0x0FFFFFFF a further digit would need more than 32 bits, so reading
            // stops there. Eight digits fit, which makes "$FFFFFFFF" read as the pattern for -1.
            if (d < 0 || v > 0x0FFFFFFFu) {
                break;
            }
            v = v * 16 + static_cast<uint32_t>(d);
            anyDigit = true;
            ++i;
        }
    } else {
        // The signed range: one more for a negative number, so "-2147483648" reads whole.
        const uint32_t limit = negative ? 2147483648u : 2147483647u;
        while (i < n) {
            const auto d = static_cast<uint32_t>(static_cast<unsigned char>(s[i])) - '0';
            // Tests v*10+d > limit without overflow. "214748364" followed by 8 stops, since
            // (2147483647-8)/10 = 214748363 is below v. After "-" the limit is one higher, so the
            // 8 is accepted.
            if (d > 9 || v > (limit - d) / 10) {
                break;
            }
            v = v * 10 + d;
            anyDigit = true;
            ++i;
        }
    }
    // Whole only when every character was used and at least one digit was read. "-7a" stops at
    // index 2, giving stopPos 3 and value 7.
    if (i == n && anyDigit) {
        r.whole = true;
        // Negating in unsigned arithmetic turns 2147483648 into the minimum with no signed
        // overflow.
        r.value = static_cast<int32_t>(negative ? 0u - v : v);
    } else {
        r.stopPos = i + 1;
        // Stopped early: the digits' value without the sign, as the 32-bit pattern.
        r.value = anyDigit ? static_cast<int32_t>(v) : 0;
    }
    return r;
}

int32_t ValInt(std::string_view text)
{
    return ValIntEx(text).value;
}

void SwapDecimalSeparator(std::string& text, char first, char second)
{
    // Only the first character that matches either one is swapped.
    for (char& c : text) {
        if (c == first) {
            c = second;
            return;
        }
        if (c == second) {
            c = first;
            return;
        }
    }
}

namespace {

// Both readings of StrToFloatAny, without allocating for texts up to the limit.
std::optional<double> readFloatAny(std::string_view text)
{
    const std::string_view t = text.substr(0, kFloatTextLimit);
    const char separator = FormatSettings::global().decimalSeparator;
    if (auto v = num::parseFloat(t, separator)) {
        return v;
    }
    // Only the first '.' or ',' is swapped: "1.234,5" is retried as "1,234,5".
    const size_t p = t.find_first_of(".,");
    if (p == std::string_view::npos) {
        return std::nullopt;
    }
    char buf[kFloatTextLimit];
    t.copy(buf, t.size());
    buf[p] = buf[p] == '.' ? ',' : '.';
    return num::parseFloat(std::string_view(buf, t.size()), separator);
}

} // namespace

double StrToFloatAny(std::string_view text)
{
    return readFloatAny(text).value_or(0.0);
}

bool IsFloatAny(std::string_view text)
{
    return readFloatAny(text).has_value();
}

std::string FloatToStrWD(int width, int decimals, double value)
{
    return num::formatFixed(value, width, decimals);
}

std::string BoolToText(bool flag)
{
    return flag ? "TRUE" : "FALSE";
}

bool TextToBool(std::string_view text)
{
    // Only the first character counts: "true" and "Tx" are true, while "1" and "" are false.
    return !text.empty() && (text[0] == 'T' || text[0] == 't');
}

// ---- Names and trimming ------------------------------------------------------------------------------------

std::string AddTPrefix(std::string& name)
{
    // The name is changed in place as well as returned.
    if (!name.empty() && name[0] != 'T' && name[0] != 't') {
        name.insert(name.begin(), 'T');
    }
    return name;
}

std::string TrimSpaces(std::string_view text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isTrimmed(text[b])) {
        ++b;
    }
    // The e > b guard keeps an all-blank text from crossing over and gives "".
    while (e > b && isTrimmed(text[e - 1])) {
        --e;
    }
    return std::string(text.substr(b, e - b));
}

bool SplitAtChar(std::string_view text, char separator, std::string& head, std::string& tail)
{
    // The tail is cleared first, so it stays empty on false or when the separator is the last
    // character.
    tail.clear();
    const size_t p = text.find(separator);
    if (p == std::string_view::npos) {
        head = TrimSpaces(text);
        return false;
    }
    head = TrimSpaces(text.substr(0, p));
    if (p + 1 < text.size()) {
        tail = TrimSpaces(text.substr(p + 1));
    }
    return true;
}

bool SplitNameValue(std::string_view text, std::string& name, std::string& value)
{
    return SplitAtChar(text, '=', name, value);
}

// ---- Token scanners ----------------------------------------------------------------------------------------

namespace {

Token makeToken(std::string_view text, int start, int end, int next, char delimiter, bool trim)
{
    // `start` and `end` are 1-based; the token is text[start .. end-1].
    const std::string_view raw = text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start));
    return Token{trim ? TrimSpaces(raw) : std::string(raw), next, delimiter};
}

Token scan(std::string_view text, const CharSet& delimiters, int start, bool trim)
{
    const int len = static_cast<int>(text.size());
    if (len == 0) {
        // For an empty text, next is the start unchanged, even when the start is below 1.
        return Token{std::string(), start, 0};
    }
    if (start < 1) {
        start = 1;
    }
    // A start past the end gives the same next as a token that reaches the end.
    if (start > len) {
        return Token{std::string(), len + 2, 0};
    }
    for (int i = start; i <= len; ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        if (delimiters.contains(c)) {
            // Example: "ab,cd" from 1 gives "ab", ',' and next 4. From 4 it gives "cd", delimiter
            // 0 and next 7.
            return makeToken(text, start, i, i + 1, c, trim);
        }
    }
    return makeToken(text, start, len + 1, len + 2, 0, trim);
}

} // namespace

Token NextToken(std::string_view text, const CharSet& delimiters, int start)
{
    return scan(text, delimiters, start, false);
}

Token NextTrimmedToken(std::string_view text, const CharSet& delimiters, int start)
{
    return scan(text, delimiters, start, true);
}

Token NextQuotedToken(std::string_view text, const CharSet& delimiters, const CharSet& quotes, int start)
{
    const int len = static_cast<int>(text.size());
    if (len == 0) {
        return Token{std::string(), start, 0};
    }
    if (start < 1) {
        start = 1;
    }
    if (start > len) {
        return Token{std::string(), len + 2, 0};
    }
    for (int i = start; i <= len; ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        // The delimiter test comes first, so a character in both sets acts as a delimiter.
        if (delimiters.contains(c)) {
            return makeToken(text, start, i, i + 1, c, true);
        }
        if (quotes.contains(c)) {
            const size_t close = text.find(c, static_cast<size_t>(i)); // 0-based index after the opening quote
            if (close == std::string_view::npos) {
                break; // unclosed: the token runs to the end
            }
            // Scanning resumes at the 1-based position after the closing quote. Example: `"a=b"=c`
            // with '=' and '"' gives the token `"a=b"` with the quotes kept, and next 7.
            for (int j = static_cast<int>(close) + 2; j <= len; ++j) {
                const char d = text[static_cast<size_t>(j - 1)];
                if (delimiters.contains(d)) {
                    return makeToken(text, start, j, j + 1, d, true);
                }
            }
            // After the closing quote no quote is special; with no delimiter left the token runs
            // to the end.
            break;
        }
    }
    return makeToken(text, start, len + 1, len + 2, 0, true);
}

bool SplitQuotedNameValue(std::string_view text, const CharSet& quotes, std::string& name, std::string& value)
{
    const Token t = NextQuotedToken(text, CharSet("="), quotes, 1);
    name = t.token;
    value.clear();
    if (t.delimiter != '=') {
        return false;
    }
    // The value is everything after the first unquoted '=', trimmed, so further '=' signs stay in
    // it. For `"a=b"=c` the value is "c".
    value = TrimSpaces(text.substr(static_cast<size_t>(t.next - 1)));
    return true;
}

} // namespace lhp::U_string
