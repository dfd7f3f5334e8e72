#pragma once
// Text inside the program is std::string of Windows-1250 bytes: one byte, one character.
// Conversion to Unicode happens only at the edges (widgets, file names, terminal, model-file tags).
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::text {

// CP1250 <-> Unicode. The five bytes the code page leaves undefined map to the C1 code points of the
// same value, so every byte round-trips.
char32_t cp1250ToUnicode(unsigned char byte);
// Returns false when the code point has no CP1250 byte (then *out is '?').
bool unicodeToCp1250(char32_t cp, unsigned char* out);

std::string cp1250ToUtf8(std::string_view cp1250);
// lossy (optional) is set to true when a character could not be held and became '?'.
std::string utf8ToCp1250(std::string_view utf8, bool* lossy = nullptr);
std::string utf16ToCp1250(std::u16string_view utf16, bool* lossy = nullptr);
std::u16string cp1250ToUtf16(std::string_view cp1250);

// Case folding by fixed CP1250 tables (never the C locale).
unsigned char upperCp1250(unsigned char c);
unsigned char lowerCp1250(unsigned char c);
std::string toUpper(std::string_view s);   // locale-aware flavour: fold table
std::string toLower(std::string_view s);
std::string toUpperAscii(std::string_view s); // a-z only
std::string toLowerAscii(std::string_view s);

// Three comparison flavours; each caller picks the one its rules name.
// Ordering under the fold table is folded byte order, not Czech collation ("ch" does not sort after "h").
bool sameText(std::string_view a, std::string_view b);          // fold table, case-insensitive
int compareText(std::string_view a, std::string_view b);        // fold table; <0, 0, >0
bool sameTextAscii(std::string_view a, std::string_view b);     // a-z folded only
int compareTextAscii(std::string_view a, std::string_view b);
// exact comparison is plain ==.

// The order a Czech reader expects of a list sorted by name; <0, 0, >0. Letters of either case sort together
// (lower case first where two texts differ only in case), an accent only breaks ties between otherwise equal
// texts, except that č, ř, š and ž are letters of their own after c, r, s and z, and "ch" is one letter after h.
// Other characters sort before digits, digits before letters. Texts that differ only in bytes this order does not
// tell apart compare by their bytes, so 0 means equal texts.
int compareCzech(std::string_view a, std::string_view b);

} // namespace lhp::text
