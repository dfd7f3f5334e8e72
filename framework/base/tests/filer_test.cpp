/*
 * Tests the filer stream byte for byte: shortest integer forms, the 10-byte float, ASCII and UTF-8
 * strings, list markers and the exact read-error messages. It checks that random or deeply nested
 * input raises only EReadError, and covers the 80-bit float conversion with its rounding. The
 * element tests check the bytes WriteData produces and that ReadData resolves stored entry numbers
 * through a table of elements already read. Expected bytes are written as space-separated hex
 * pairs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "model_file_support.h"
#include "element_fixtures.h"
#include "framework/filer.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

using lhp::test::hex;

// Reads one byte from each 'XX ' group; the test i + 1 < size lets the last pair go without a
// trailing space.
std::string unhex(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    return out;
}

// Returns the message of the EReadError thrown by read, or '<no error>' when none is thrown; any
// other exception leaves the test.
std::string readError(const std::string& bytes, const std::function<void(filer::Reader&)>& read)
{
    filer::Reader r(bytes);
    try {
        read(r);
    } catch (const EReadError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(Filer, ValuesAreWrittenInTheShortestForm)
{
    struct Case {
        std::function<void(filer::Writer&)> write;
        const char* bytes;
    };
    // The cases show the tags: 02, 03 and 04 for the integer widths, 05 for the extended float, 06
    // for a string with a length byte, 14 for UTF-8 with a four-byte length, and 01 and 00 for
    // list markers.
    const Case cases[] = {
        {[](auto& w) { w.writeInteger(127); }, "02 7F"},
        {[](auto& w) { w.writeInteger(-128); }, "02 80"},
        {[](auto& w) { w.writeInteger(128); }, "03 80 00"},
        {[](auto& w) { w.writeInteger(-32769); }, "04 FF 7F FF FF"},
        {[](auto& w) { w.writeFloat(1.5); }, "05 00 00 00 00 00 00 00 C0 FF 3F"},
        {[](auto& w) { w.writeFloat(-2.0); }, "05 00 00 00 00 00 00 00 80 00 C0"},
        {[](auto& w) { w.writeFloat(0.1); }, "05 00 D0 CC CC CC CC CC CC FB 3F"},
        {[](auto& w) { w.writeString("ř"_cz); }, "14 02 00 00 00 C5 99"},
        {[](auto& w) { w.writeChar('\0'); }, "06 01 00"},
        {[](auto& w) { w.writeString("AB"); }, "06 02 41 42"},
        {[](auto& w) { w.writeListBegin(); w.writeListEnd(); }, "01 00"},
    };
    for (const Case& c : cases) {
        filer::Writer w;
        c.write(w);
        EXPECT_EQ(hex(w.bytes()), c.bytes);
    }
    filer::Writer w;
    w.writeString(std::string(300, 'a'));
    // 300 ASCII bytes exceed a one-byte length, so tag 0C with length 2C 01 00 00 is used.
    EXPECT_EQ(hex(w.bytes().substr(0, 5)), "0C 2C 01 00 00");
    filer::Reader r(w.bytes());
    EXPECT_EQ(r.readString(), std::string(300, 'a'));
}

TEST(Filer, ValuesReadBack)
{
    filer::Writer w;
    w.writeListBegin();
    // The values cover each integer width on both sides of its limits, INT32_MIN included.
    for (int32_t v : {0, -1, 127, 128, -32768, 40000, std::numeric_limits<int32_t>::min()}) w.writeInteger(v);
    w.writeString("Žluťoučký kůň"_cz);
    w.writeFloat(3.25);
    w.writeInteger(7);  // a float may be stored as an integer
    w.writeChar('x');
    w.writeListEnd();
    filer::Reader r(w.bytes());
    r.readListBegin();
    for (int32_t v : {0, -1, 127, 128, -32768, 40000, std::numeric_limits<int32_t>::min()})
        EXPECT_EQ(r.readInteger(), v);
    EXPECT_EQ(r.readString(), std::string("Žluťoučký kůň"_cz));
    EXPECT_EQ(r.readFloat(), 3.25);
    EXPECT_EQ(r.readFloat(), 7.0);
    EXPECT_EQ(r.readChar(), 'x');
    EXPECT_TRUE(r.endOfList());
    r.readListEnd();
    EXPECT_TRUE(r.atEnd());
    // UTF-16 is read only
    const std::string wideBytes = unhex("12 02 00 00 00 59 01 41 00");
    filer::Reader wide(wideBytes);
    EXPECT_EQ(wide.readString(), std::string("řA"_cz));
}

TEST(Filer, Errors)
{
    const std::string invalid = "Invalid property value";
    const std::string tooShort = "Stream read error";
    // A wrong tag gives the invalid-value message, and data that ends before a value is complete
    // gives the read-error message.
    EXPECT_EQ(readError(unhex("06 01 41"), [](auto& r) { r.readInteger(); }), invalid);
    EXPECT_EQ(readError(unhex("02 01"), [](auto& r) { r.readString(); }), invalid);
    EXPECT_EQ(readError(unhex("00"), [](auto& r) { r.readListBegin(); }), invalid);
    EXPECT_EQ(readError(unhex("01"), [](auto& r) { r.readListEnd(); }), invalid);
    // The string claims two bytes but holds one, so readString fails before readChar can check the
    // length.
    EXPECT_EQ(readError(unhex("06 02 41"), [](auto& r) { r.readChar(); }), tooShort);
    EXPECT_EQ(readError(unhex("06 02 41 42"), [](auto& r) { r.readChar(); }), invalid);
    // An int32 tag needs four bytes, and only two follow.
    EXPECT_EQ(readError(unhex("04 01 02"), [](auto& r) { r.readInteger(); }), tooShort);
    EXPECT_EQ(readError(unhex("05 00 00 00"), [](auto& r) { r.readFloat(); }), tooShort);
    EXPECT_EQ(readError("", [](auto& r) { r.readInteger(); }), tooShort);
    // a 4-GiB length in a 20-byte buffer: refused before anything is allocated
    std::string huge = unhex("0C FF FF FF FF");
    huge.append(15, 'a');
    EXPECT_EQ(readError(huge, [](auto& r) { r.readString(); }), tooShort);
    std::string wide = unhex("12 FF FF FF 7F");
    wide.append(15, 'a');
    // The UTF-16 unit count is compared with half of the 15 bytes left, so 0x7FFFFFFF units are
    // refused.
    EXPECT_EQ(readError(wide, [](auto& r) { r.readString(); }), tooShort);
}

TEST(Filer, ArbitraryBytesOnlyEverRaiseReadErrors)
{
    std::mt19937 random(7);
    for (int n = 0; n < 3000; ++n) {
        // Up to 39 bytes, each below 24; only EReadError is caught, so any other exception or a
        // crash fails the test.
        std::string bytes(random() % 40, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 24);  // mostly valid tags
        filer::Reader r(bytes);
        try {
            while (!r.atEnd()) r.skipValue();
        } catch (const EReadError&) {
        }
    }
    // List openers with no closer: the iterative skip walks them all, then fails at the end of
    // data.
    std::string deep(1 << 20, '\x01');  // a million nested lists
    filer::Reader r(deep);
    EXPECT_THROW(r.skipValue(), EReadError);
    // List, inner list, integer 5, string 'A' and two closers: one skipValue consumes the whole
    // nested value.
    const std::string nestedBytes = unhex("01 01 02 05 06 01 41 00 00");
    filer::Reader nested(nestedBytes);
    nested.skipValue();
    EXPECT_TRUE(nested.atEnd());
}

TEST(Filer, ExtendedFloatConversion)
{
    // Round trips must keep every bit, covering both zeros, the smallest subnormal, the smallest
    // normal, the largest double and both infinities.
    const double values[] = {0.0, -0.0, 1.0, -1.5, 0.1, 1e300, -1e-300, 4.9e-324, 2.2250738585072014e-308,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        unsigned char ext[10];
        filer::doubleToExtended(v, ext);
        const double back = filer::extendedToDouble(ext);
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << v;
    }
    unsigned char nan[10];
    filer::doubleToExtended(std::numeric_limits<double>::quiet_NaN(), nan);
    // A NaN is only checked to stay a NaN.
    EXPECT_TRUE(std::isnan(filer::extendedToDouble(nan)));

    // Builds the 10 bytes from a mantissa and a sign-and-exponent word, low bytes first, and
    // converts them.
    auto ext = [](uint64_t mantissa, uint16_t signExp) {
        std::string bytes;
        for (int i = 0; i < 8; ++i) bytes += static_cast<char>((mantissa >> (8 * i)) & 0xFF);
        bytes += static_cast<char>(signExp & 0xFF);
        bytes += static_cast<char>(signExp >> 8);
        return filer::extendedToDouble(reinterpret_cast<const unsigned char*>(bytes.data()));
    };
    // The low 11 mantissa bits are cut off, and 0x400 among them is exactly half of the last kept
    // bit.
    EXPECT_EQ(ext(0x8000000000000400ull, 0x3FFF), 1.0);                        // a tie rounds to even
    EXPECT_EQ(ext(0x8000000000000C00ull, 0x3FFF), 1.0 + std::ldexp(1.0, -51));  // a tie rounds to even: up
    EXPECT_EQ(ext(0x8000000000000401ull, 0x3FFF), 1.0 + std::ldexp(1.0, -52));  // above the tie: up
    EXPECT_EQ(ext(0xFFFFFFFFFFFFFFFFull, 0x3FFF), 2.0);                        // carries into the exponent
    EXPECT_EQ(ext(0x8000000000000000ull, 0x7FFE), std::numeric_limits<double>::infinity());  // beyond double
    EXPECT_EQ(ext(0x8000000000000000ull, 0xFFFE), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ext(0x8000000000000000ull, 0x0001), 0.0);  // far below the smallest double
    EXPECT_EQ(ext(0x8000000000000000ull, 16383 - 1074), 4.9e-324);
    EXPECT_EQ(ext(0x8000000000000000ull, 16383 - 1075), 0.0);                  // half the smallest: even
    EXPECT_EQ(ext(0xC000000000000000ull, 16383 - 1075), 4.9e-324);             // above half: up
}

// ---------------------------------------------------------------------------------------------------------------
// Stream data of elements

TEST(ElementData, WriteData)
{
    struct Case {
        const char* what;
        std::function<TElement*()> make;
        std::string bytes;
    };
    // Each element writes its class name as a string, then its ID, where 02 FF is -1 when none was
    // set. A name element adds its name, or its class name when none was given. An entity adds a
    // list of its entries' IDs, with 300 taking three bytes, and a named entity adds its name
    // after that list.
    const Case cases[] = {
        {"named element",
         [] {
             auto* e = new TNameElement();
             e->SetName("B");
             e->ID = 5;
             return e;
         },
         "06 0C " + hex("TNameElement") + " 02 05 06 01 42"},
        {"unnamed element: its class name as name",
         [] { return new TNameElement(); }, "06 0C " + hex("TNameElement") + " 02 FF 06 0C " + hex("TNameElement")},
        {"plain element", [] { return new TElement(); }, "06 08 " + hex("TElement") + " 02 FF"},
        {"entity with two entries",
         [] {
             auto* e = new TEntity();
             e->ID = 2;
             auto* a = new TElement();
             a->ID = 0;
             auto* b = new TElement();
             b->ID = 300;
             e->NextElement(a);
             e->NextElement(b);
             return e;
         },
         "06 07 " + hex("TEntity") + " 02 02 01 02 00 03 2C 01 00"},
        {"named entity",
         [] {
             auto* e = new TOwnerEntity();
             e->ID = 1;
             e->SetName("E");
             auto* a = new TElement();
             a->ID = 0;
             e->NextElement(a);
             return e;
         },
         "06 0C " + hex("TOwnerEntity") + " 02 01 01 02 00 00 06 01 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TElement> e(c.make());
        filer::Writer w;
        e->WriteData(w);
        EXPECT_EQ(hex(w.bytes()), c.bytes);
    }
}

TEST(ElementData, ReadDataWithATableOfElementsRead)
{
    // The IDs 0 and 1 set below match the positions of a and b in this table, through which
    // ReadData resolves stored entry IDs.
    TQuickEntity table;
    auto* a = new TNameElement();
    auto* b = new TNameElement();
    table.NextElement(a);
    table.NextElement(b);

    filer::Writer w;
    TOwnerEntity source;
    source.SetName("Les");
    source.ID = 2;
    a->ID = 0;
    b->ID = 1;
    source.NextElement(b);
    source.NextElement(a);
    source.WriteData(w);
    source.ClearList();
    TNameElement unnamed;
    unnamed.ID = 4;
    unnamed.WriteData(w);

    filer::Reader r(w.bytes());
    EXPECT_EQ(r.readString(), "TOwnerEntity");  // the reader reads the class name to create the element
    auto* read = new TOwnerEntity();
    read->ReadData(r, table);
    EXPECT_EQ(read->ID, 2);
    EXPECT_EQ(read->GetName(), "Les");
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->GetElement(0), b);
    // a is now listed both by the table and by the read entity.
    EXPECT_EQ(a->ListingCount(), 2);
    EXPECT_EQ(r.readString(), "TNameElement");
    TNameElement back;
    back.ReadData(r, table);
    EXPECT_EQ(back.ID, 4);
    EXPECT_TRUE(back.IsNameStored());  // the class name became a stored name
    EXPECT_EQ(back.GetName(), "TNameElement");

    // an entry number the table does not hold
    filer::Writer bad;
    TEntity holder;
    auto* c = new TElement();
    c->ID = 2;
    holder.NextElement(c);
    holder.WriteData(bad);
    filer::Reader badReader(bad.bytes());
    badReader.readString();
    TEntity target;
    // ID 2 lies past the two entries of the table.
    EXPECT_THROW(target.ReadData(badReader, table), EListError);

    table.ClearList();
    table.NextElement(read);  // the table frees what it holds alone
}

} // namespace
