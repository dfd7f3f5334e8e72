#pragma once
// The class library's filer value encoding (the "Values" table of the model-file format): every value begins
// with a one-byte tag, numbers are little-endian. Elements write and read their own stream data with it, and
// the model-file writer and reader are built on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::filer {

enum Tag : uint8_t {
    vaNull = 0x00,      // end of a list
    vaList = 0x01,      // begin of a list
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,  // 80-bit extended float
    vaString = 0x06,    // 1-byte length, bytes below 0x80
    vaWString = 0x12,   // 4-byte length in UTF-16 code units (read only)
    vaLString = 0x0C,   // 4-byte length, bytes below 0x80
    vaUTF8String = 0x14 // 4-byte length in bytes, UTF-8
};

// The 80-bit extended format, converted from and to double by bit manipulation.
void doubleToExtended(double value, unsigned char out[10]);
double extendedToDouble(const unsigned char in[10]);  // rounds to nearest even; beyond the range: ±infinity

class Writer {
public:
    void writeListBegin() { buf_.push_back(static_cast<char>(vaList)); }
    void writeListEnd() { buf_.push_back(static_cast<char>(vaNull)); }
    void writeInteger(int32_t value);  // always the shortest form
    void writeFloat(double value);
    void writeString(std::string_view cp1250);  // tag 06, 0C or 14 (UTF-8 when any byte is 0x80 or above)
    void writeChar(char c) { writeString(std::string_view(&c, 1)); }
    void writeRaw(std::string_view bytes) { buf_.append(bytes); }
    // Room for `n` bytes in all, so that a large output grows without being copied again and again.
    void reserve(std::size_t n) { buf_.reserve(n); }

    const std::string& bytes() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
};

// Reads from a byte range it does not own. Errors raise EReadError: "Invalid property value" for a wrong tag,
// "Stream read error" when the data ends early. Lengths are checked against the bytes left before anything is
// allocated.
class Reader {
public:
    explicit Reader(std::string_view bytes) : data_(bytes) {}
    explicit Reader(std::string&&) = delete;  // the reader does not own its bytes

    Tag peekTag() const;  // raises "Stream read error" at the end
    bool endOfList() const { return peekTag() == vaNull; }
    void readListBegin();
    void readListEnd();
    int32_t readInteger();
    double readFloat();  // also from an integer tag
    std::string readString();  // CP1250; tags 06, 0C, 12, 14
    char readChar();  // a string of one character
    void readRaw(void* out, std::size_t n);
    void skipValue();  // one value of any tag, lists included

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    Tag readTag();
    uint32_t readU32();
    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace lhp::filer
