/*
 * Reads and writes a tagged binary value stream in which each value starts with a one-byte tag.
 * Integers take the shortest of 1, 2 or 4 little-endian bytes, and floats are stored as 10-byte
 * 80-bit extended numbers. Strings are stored raw with a length when all bytes are 7-bit, and
 * otherwise as UTF-8 converted from Windows-1250. Writer appends to buf_, while Reader walks data_
 * with the cursor pos_ and checks every length against the bytes left before copying. A list is a
 * vaList tag, its values, then a vaNull tag, and skipValue steps over one value of any nesting
 * depth.
 */
#include "framework/filer.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/errors.h"
#include "platform/text.h"

namespace lhp::filer {

namespace {
// Every reader failure goes through these two: a wrong tag or bad value gives the first message,
// and data that ends too early gives the second.
[[noreturn]] void invalidValue() { throw EReadError("Invalid property value"); }
[[noreturn]] void readError() { throw EReadError("Stream read error"); }

// Appends the low `bytes` bytes of v, least significant first; for example v = 0x12C with 4 bytes
// gives 2C 01 00 00.
void putLE(std::string& buf, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) buf.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Lets writeString choose between the raw forms and the UTF-8 form; an empty view counts as all
// below 0x80.
bool allBelow80(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// 80-bit extended <-> double

void doubleToExtended(double value, unsigned char out[10])
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    // The sign moves from bit 63 of the double to bit 15 of the sign-and-exponent word.
    const uint16_t sign = static_cast<uint16_t>((bits >> 63) ? 0x8000 : 0);
    const int exp = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
    // Both stay zero for a zero double, so ±0 is written as a zero mantissa and exponent with only
    // the sign bit.
    uint64_t mant = 0;
    int e = 0;
    if (exp == 0x7FF) {  // infinity or NaN
        e = 0x7FFF;
        // The extended format stores its integer bit explicitly, so it is set, and the 52 fraction
        // bits move to the top of the mantissa; a NaN keeps its payload this way.
        mant = (uint64_t(1) << 63) | (frac << 11);
    } else if (exp == 0) {
        if (frac != 0) {  // subnormal double: normalise, the extended format holds it as a normal number
            const int top = 63 - std::countl_zero(frac);  // 0..51
            mant = frac << (63 - top);
            // The value is frac * 2^-1074, so its leading bit sits at 2^(top-1074), rebiased by
            // 16383; for the smallest subnormal, frac = 1, top = 0, mant = 2^63 and e = 15309.
            e = top - 1074 + 16383;
        }
    } else {
        // Rebias from 1023 to 16383: 1.5 has exp 1023, giving e = 0x3FFF and mant =
        // 0xC000000000000000, so the bytes are seven zeros, C0, FF, 3F.
        e = exp - 1023 + 16383;
        mant = (uint64_t(1) << 63) | (frac << 11);
    }
    // The mantissa goes out little-endian in bytes 0 to 7, and the sign-and-exponent word in bytes
    // 8 and 9.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>((mant >> (8 * i)) & 0xFF);
    const uint16_t se = static_cast<uint16_t>(sign | static_cast<uint16_t>(e));
    out[8] = static_cast<unsigned char>(se & 0xFF);
    out[9] = static_cast<unsigned char>(se >> 8);
}

double extendedToDouble(const unsigned char in[10])
{
    uint64_t mant = 0;
    for (int i = 0; i < 8; ++i) mant |= uint64_t(in[i]) << (8 * i);
    // Bit 15 is the sign and the low 15 bits are the biased exponent.
    const uint16_t se = static_cast<uint16_t>(in[8] | (in[9] << 8));
    const uint64_t sign = (se & 0x8000) ? (uint64_t(1) << 63) : 0;
    const int e = se & 0x7FFF;
    if (e == 0x7FFF) {
        // With the integer bit ignored, an all-zero fraction means infinity; any other fraction
        // gives a NaN with the quiet bit forced on and the top 52 fraction bits as payload.
        if ((mant & ~(uint64_t(1) << 63)) == 0) return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52));
        return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52) | (uint64_t(1) << 51) |
                                     ((mant >> 11) & ((uint64_t(1) << 52) - 1)));
    }
    // A zero mantissa gives a zero of the stored sign whatever the exponent.
    if (mant == 0) return std::bit_cast<double>(sign);
    // value = mant * 2^e2, then normalise so that the top bit of mant is set
    int e2 = (e == 0 ? 1 : e) - 16383 - 63;
    // An exponent field of 0 is taken as 1, as for denormal extended numbers; shifting out the
    // leading zeros keeps value = mant * 2^e2 with bit 63 set.
    const int lz = std::countl_zero(mant);
    mant <<= lz;
    e2 -= lz;
    int exp = e2 + 63;  // exponent of the leading bit
    // Values at or above 2^1024 become infinity of the stored sign; for example, field 0x7FFE with
    // mantissa 2^63 gives exp = 16383.
    if (exp > 1023) return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52));
    if (exp >= -1022) {
        // Keeps the top 53 bits, integer bit included; the 11 bits below are the remainder, and
        // 0x400 among them is exactly half a unit in the last place.
        uint64_t m = mant >> 11;
        const uint64_t rem = mant & 0x7FF;
        // Rounds half to even: mantissa 0x8000000000000400 at field 0x3FFF is a tie with m even,
        // so it stays 1.0, while ...C00 makes m odd and rounds up.
        if (rem > 0x400 || (rem == 0x400 && (m & 1))) ++m;
        // Rounding can carry out to 2^53, as an all-ones mantissa at field 0x3FFF does; halving m
        // and raising the exponent gives 2.0, and this carry can itself overflow to infinity.
        if (m == (uint64_t(1) << 53)) {
            m >>= 1;
            ++exp;
            if (exp > 1023) return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52));
        }
        // The mask drops the integer bit, which a double does not store.
        return std::bit_cast<double>(sign | (uint64_t(exp + 1023) << 52) | (m & ((uint64_t(1) << 52) - 1)));
    }
    // subnormal double: value = m * 2^-1074
    const int shift = -1074 - e2;  // > 11
    // Since exp is at most -1023, shift is at least 12; beyond 64 even the leading bit lies below
    // half of 2^-1074, so the result is a signed zero.
    if (shift > 64) return std::bit_cast<double>(sign);
    // A shift by 64 is not defined on a 64-bit value, so that case is split out: m is 0 and the
    // whole mantissa is the remainder. Mantissa 2^63 at field 16383-1075 is then exactly half with
    // m even, giving 0.
    const uint64_t m = shift == 64 ? 0 : mant >> shift;
    const uint64_t rem = shift == 64 ? mant : mant & ((uint64_t(1) << shift) - 1);
    const uint64_t half = uint64_t(1) << (shift - 1);
    uint64_t r = m;
    if (rem > half || (rem == half && (m & 1))) ++r;  // r == 2^52 becomes the smallest normal number
    // With exponent field 0, the bits r stand for r * 2^-1074.
    return std::bit_cast<double>(sign | r);
}

// ---------------------------------------------------------------------------------------------------------------
// Writer

void Writer::writeInteger(int32_t value)
{
    // Picks the shortest form: 127 fits vaInt8 as 7F, 128 needs vaInt16 as 80 00, and -32769 needs
    // vaInt32 as FF 7F FF FF; the casts keep the two's-complement pattern.
    if (value >= -128 && value <= 127) {
        buf_.push_back(static_cast<char>(vaInt8));
        putLE(buf_, static_cast<uint8_t>(static_cast<int8_t>(value)), 1);
    } else if (value >= -32768 && value <= 32767) {
        buf_.push_back(static_cast<char>(vaInt16));
        putLE(buf_, static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
    } else {
        buf_.push_back(static_cast<char>(vaInt32));
        putLE(buf_, static_cast<uint32_t>(value), 4);
    }
}

void Writer::writeFloat(double value)
{
    // Finite doubles and infinities read back through readFloat with the same bits, because every
    // double fits the extended format exactly.
    unsigned char ext[10];
    doubleToExtended(value, ext);
    buf_.push_back(static_cast<char>(vaExtended));
    buf_.append(reinterpret_cast<const char*>(ext), 10);
}

void Writer::writeString(std::string_view s)
{
    // Only all-ASCII text is stored byte for byte: up to 255 bytes with a one-byte length, and
    // longer text with a four-byte length.
    if (allBelow80(s)) {
        if (s.size() <= 255) {
            buf_.push_back(static_cast<char>(vaString));
            buf_.push_back(static_cast<char>(s.size()));
        } else {
            buf_.push_back(static_cast<char>(vaLString));
            putLE(buf_, static_cast<uint32_t>(s.size()), 4);
        }
        buf_.append(s);
    } else {
        // A single byte of 0x80 or above sends the whole text through conversion, and the length
        // written counts the UTF-8 bytes, not the bytes of s.
        const std::string utf8 = text::cp1250ToUtf8(s);
        buf_.push_back(static_cast<char>(vaUTF8String));
        putLE(buf_, static_cast<uint32_t>(utf8.size()), 4);
        buf_.append(utf8);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

Tag Reader::peekTag() const
{
    // Looks without consuming; running out of data is a read error, not an invalid tag.
    if (pos_ >= data_.size()) readError();
    return static_cast<Tag>(static_cast<unsigned char>(data_[pos_]));
}

Tag Reader::readTag()
{
    const Tag t = peekTag();
    ++pos_;
    return t;
}

void Reader::readRaw(void* out, std::size_t n)
{
    // Compares n with what is left instead of adding it to pos_, so a huge n cannot wrap round; on
    // failure pos_ is unchanged.
    if (n > remaining()) readError();
    std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
}

uint32_t Reader::readU32()
{
    unsigned char b[4];
    readRaw(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void Reader::readListBegin()
{
    // The tag is consumed even when it is wrong.
    if (readTag() != vaList) invalidValue();
}

void Reader::readListEnd()
{
    if (readTag() != vaNull) invalidValue();
}

int32_t Reader::readInteger()
{
    // The tag sets the width, and the int8_t and int16_t casts sign-extend, so byte 80 under
    // vaInt8 reads as -128.
    switch (readTag()) {
    case vaInt8: {
        unsigned char b;
        readRaw(&b, 1);
        return static_cast<int8_t>(b);
    }
    case vaInt16: {
        unsigned char b[2];
        readRaw(b, 2);
        return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    }
    case vaInt32:
        return static_cast<int32_t>(readU32());
    default:
        invalidValue();
    }
}

double Reader::readFloat()
{
    // Peeks instead of reading so that an integer tag is left for readInteger, which consumes it
    // itself; writeInteger(7) thus reads back as 7.0.
    switch (peekTag()) {
    case vaExtended: {
        ++pos_;
        unsigned char ext[10];
        readRaw(ext, 10);
        return extendedToDouble(ext);
    }
    case vaInt8:
    case vaInt16:
    case vaInt32:
        return readInteger();
    default:
        invalidValue();
    }
}

std::string Reader::readString()
{
    switch (readTag()) {
    case vaString: {
        unsigned char len;
        readRaw(&len, 1);
        // The length is checked against the bytes left before anything is copied.
        if (len > remaining()) readError();
        std::string s(data_.substr(pos_, len));
        pos_ += len;
        return s;
    }
    case vaLString:
    case vaUTF8String: {
        // readTag has already advanced, so the tag just read sits at pos_ - 1; it tells the two
        // four-byte-length forms apart.
        const bool utf8 = data_[pos_ - 1] == static_cast<char>(vaUTF8String);
        const uint32_t len = readU32();
        if (len > remaining()) readError();
        const std::string_view bytes = data_.substr(pos_, len);
        pos_ += len;
        return utf8 ? text::utf8ToCp1250(bytes) : std::string(bytes);
    }
    case vaWString: {
        const uint32_t len = readU32();
        // Halving the bytes left instead of doubling len cannot overflow, and the check comes
        // before the u16string of len units is allocated.
        if (len > remaining() / 2) readError();
        std::u16string units(len, u'\0');
        for (uint32_t i = 0; i < len; ++i) {
            // Each UTF-16 unit is two bytes, low byte first.
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(data_[pos_]) |
                                             (static_cast<unsigned char>(data_[pos_ + 1]) << 8));
            pos_ += 2;
        }
        return text::utf16ToCp1250(units);
    }
    default:
        invalidValue();
    }
}

char Reader::readChar()
{
    const std::string s = readString();
    // A char is stored as a string of exactly one byte; any other length is an invalid value.
    if (s.size() != 1) invalidValue();
    return s[0];
}

void Reader::skipValue()
{
    // Iterative, so that a file of nested list markers cannot exhaust the stack.
    std::size_t depth = 0;
    // depth counts open lists. A scalar at depth 0 ends the loop after one value, and a vaList
    // keeps it running until the matching vaNull brings depth back to 0. A vaNull at depth 0 has
    // no list to close, and data that ends inside a list fails in peekTag.
    do {
        switch (peekTag()) {
        case vaNull:
            if (depth == 0) invalidValue();
            ++pos_;
            --depth;
            break;
        case vaList:
            ++pos_;
            ++depth;
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
            readInteger();
            break;
        case vaExtended:
            readFloat();
            break;
        case vaString:
        case vaLString:
        case vaUTF8String:
        case vaWString:
            readString();
            break;
        default:
            invalidValue();
        }
    } while (depth > 0);
}

} // namespace lhp::filer
