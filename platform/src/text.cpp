#include "platform/text.h"

#include "platform/cp1250_tables.h"

#include <algorithm>

namespace lhp::text {

namespace {

constexpr unsigned char kReplacement = '?';

bool lookupHigh(char32_t cp, unsigned char* out)
{
    if (cp > 0xFFFF) {
        return false;
    }
    const auto* first = std::begin(tables::kFromUnicodeHigh);
    const auto* last = std::end(tables::kFromUnicodeHigh);
    const auto* it = std::lower_bound(first, last, cp, [](const tables::ReverseEntry& e, char32_t v) {
        return static_cast<char32_t>(e.codePoint) < v;
    });
    if (it != last && it->codePoint == cp) {
        *out = it->byte;
        return true;
    }
    return false;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at `i`; advances `i`. Returns false for a malformed sequence (then `i` moves one byte).
bool decodeUtf8(std::string_view s, size_t& i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int extra;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (s.size() - i <= static_cast<size_t>(extra)) {
        ++i;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += 1 + extra;
    return true;
}

} // namespace

char32_t cp1250ToUnicode(unsigned char byte)
{
    return tables::kToUnicode[byte];
}

bool unicodeToCp1250(char32_t cp, unsigned char* out)
{
    if (cp < 0x80) {
        *out = static_cast<unsigned char>(cp);
        return true;
    }
    if (lookupHigh(cp, out)) {
        return true;
    }
    *out = kReplacement;
    return false;
}

std::string cp1250ToUtf8(std::string_view cp1250)
{
    std::string out;
    out.reserve(cp1250.size() + cp1250.size() / 4);
    for (char c : cp1250) {
        appendUtf8(out, tables::kToUnicode[static_cast<unsigned char>(c)]);
    }
    return out;
}

std::string utf8ToCp1250(std::string_view utf8, bool* lossy)
{
    std::string out;
    out.reserve(utf8.size());
    bool lost = false;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        unsigned char b = kReplacement;
        if (!decodeUtf8(utf8, i, cp) || !unicodeToCp1250(cp, &b)) {
            lost = true;
            b = kReplacement;
        }
        out.push_back(static_cast<char>(b));
    }
    if (lossy) {
        *lossy = lost;
    }
    return out;
}

std::string utf16ToCp1250(std::u16string_view utf16, bool* lossy)
{
    std::string out;
    out.reserve(utf16.size());
    bool lost = false;
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        unsigned char b = kReplacement;
        if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate pair (or a lone surrogate) is never a CP1250 character: one "?" for the pair.
            if (u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                ++i;
            }
            lost = true;
        } else if (!unicodeToCp1250(u, &b)) {
            lost = true;
        }
        out.push_back(static_cast<char>(b));
    }
    if (lossy) {
        *lossy = lost;
    }
    return out;
}

std::u16string cp1250ToUtf16(std::string_view cp1250)
{
    std::u16string out;
    out.resize(cp1250.size());
    for (size_t i = 0; i < cp1250.size(); ++i) {
        out[i] = tables::kToUnicode[static_cast<unsigned char>(cp1250[i])];
    }
    return out;
}

unsigned char upperCp1250(unsigned char c)
{
    return tables::kUpper[c];
}

unsigned char lowerCp1250(unsigned char c)
{
    return tables::kLower[c];
}

namespace {

unsigned char upperAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

unsigned char lowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

template <typename Fold>
std::string mapBytes(std::string_view s, Fold fold)
{
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    }
    return out;
}

template <typename Fold>
int compareFolded(std::string_view a, std::string_view b, Fold fold)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = fold(static_cast<unsigned char>(a[i]));
        const int cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

unsigned char foldUpper(unsigned char c)
{
    return tables::kUpper[c];
}

} // namespace

std::string toUpper(std::string_view s)
{
    return mapBytes(s, foldUpper);
}

std::string toLower(std::string_view s)
{
    return mapBytes(s, [](unsigned char c) { return tables::kLower[c]; });
}

std::string toUpperAscii(std::string_view s)
{
    return mapBytes(s, upperAscii);
}

std::string toLowerAscii(std::string_view s)
{
    return mapBytes(s, lowerAscii);
}

// Deliberate choice: ordering under the fold table is the byte order of the upper-cased texts, not Czech
// collation ("ch" does not sort after "h", "č" sorts after every ASCII letter). It only affects listing order.
bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compareFolded(a, b, foldUpper) == 0;
}

int compareText(std::string_view a, std::string_view b)
{
    return compareFolded(a, b, foldUpper);
}

bool sameTextAscii(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compareFolded(a, b, upperAscii) == 0;
}

int compareTextAscii(std::string_view a, std::string_view b)
{
    return compareFolded(a, b, upperAscii);
}

namespace {

// The plain letter of each CP1250 byte from 0x80 on that is an accented Latin letter, 0 for the rest.
constexpr char kPlainLetter[128] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   'S', 0,   'S', 'T', 'Z', 'Z', //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   's', 0,   's', 't', 'z', 'z', //
    0,   0,   0,   'L', 0,   'A', 0,   0,   0,   0,   'S', 0,   0,   0,   0,   'Z', //
    0,   0,   0,   'l', 0,   0,   0,   0,   0,   'a', 's', 0,   'L', 0,   'l', 'z', //
    'R', 'A', 'A', 'A', 'A', 'L', 'C', 'C', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'D', //
    'D', 'N', 'N', 'O', 'O', 'O', 'O', 0,   'R', 'U', 'U', 'U', 'U', 'Y', 'T', 's', //
    'r', 'a', 'a', 'a', 'a', 'l', 'c', 'c', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'd', //
    'd', 'n', 'n', 'o', 'o', 'o', 'o', 0,   'r', 'u', 'u', 'u', 'u', 'y', 't', 0,   //
};

// One unit of the order: "ch" is one, every other byte one.
struct CzechUnit {
    int primary;    // the letter (or digit, or other character)
    int secondary;  // 0 plain, else the accented byte (lower-cased)
    int tertiary;   // 0 lower case, 1 upper case
};

CzechUnit czechUnit(std::string_view s, size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    ++i;
    unsigned char plain = c;
    if (c >= 0x80 && kPlainLetter[c - 0x80] != 0) plain = static_cast<unsigned char>(kPlainLetter[c - 0x80]);
    const bool isLetter = (plain >= 'A' && plain <= 'Z') || (plain >= 'a' && plain <= 'z');
    if (!isLetter) {
        if (c >= '0' && c <= '9') return {0x200 + (c - '0'), 0, 0};
        return {c, 0, 0};
    }
    const bool upper = plain <= 'Z';
    const int letter = (upper ? plain - 'A' : plain - 'a');
    // Two slots per letter: the letter itself, then the letter of its own that follows it (č after c, "ch" after
    // h, ř after r, š after s, ž after z).
    int primary = 0x300 + letter * 2;
    const unsigned char lower = tables::kLower[c];
    int secondary = c == plain ? 0 : lower;
    if (lower == 0xE8 || lower == 0xF8 || lower == 0x9A || lower == 0x9E) {  // č ř š ž
        primary += 1;
        secondary = 0;
    } else if ((plain == 'c' || plain == 'C') && c == plain && i < s.size() &&
               (s[i] == 'h' || s[i] == 'H')) {
        ++i;
        primary = 0x300 + ('h' - 'a') * 2 + 1;
    }
    return {primary, secondary, upper ? 1 : 0};
}

} // namespace

int compareCzech(std::string_view a, std::string_view b)
{
    // Each level decides only where every level before it found the texts equal.
    for (int level = 0; level < 3; ++level) {
        size_t i = 0;
        size_t j = 0;
        while (i < a.size() && j < b.size()) {
            const CzechUnit x = czechUnit(a, i);
            const CzechUnit y = czechUnit(b, j);
            const int p = level == 0 ? x.primary : level == 1 ? x.secondary : x.tertiary;
            const int q = level == 0 ? y.primary : level == 1 ? y.secondary : y.tertiary;
            if (p != q) return p < q ? -1 : 1;
        }
        if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    }
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

} // namespace lhp::text
