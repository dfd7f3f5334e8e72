// Byte-level encoding of every field type: one row per case, expected bytes from the public format facts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "paradox_test_util.h"
#include "pxlib_crosscheck.h"
#include "platform/cz.h"
#include "platform/numbers.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;
using namespace lhp::literals;

namespace {

struct EncodingCase {
    const char* name;
    FieldDef def;
    Value value;
    std::string expected;  // hex of the whole field as stored in the record
};

std::string zeros(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += i ? " 00" : "00";
    return s;
}


std::vector<EncodingCase> encodingCases()
{
    const std::string memo300 = std::string(300, 'm').replace(0, 10, "0123456789");
    return {
        {"S 1", field("f", FieldType::Short, 2), int64_t(1), "80 01"},
        {"S 256", field("f", FieldType::Short, 2), int64_t(256), "81 00"},
        {"S -1", field("f", FieldType::Short, 2), int64_t(-1), "7F FF"},
        {"S NULL", field("f", FieldType::Short, 2), Null{}, "00 00"},
        {"I 2e9", field("f", FieldType::Long, 4), int64_t(2000000000), "F7 35 94 00"},
        {"I -1", field("f", FieldType::Long, 4), int64_t(-1), "7F FF FF FF"},
        {"D 2024-02-29", field("f", FieldType::Date, 4), day(2024, 2, 29), "80 0B 46 81"},
        {"T 12:34:56", field("f", FieldType::Time, 4), int64_t((12 * 3600 + 34 * 60 + 56) * 1000), "82 B3 29 80"},
        {"N 10.5", field("f", FieldType::Number, 8), 10.5, "C0 25 00 00 00 00 00 00"},
        {"N -10.5", field("f", FieldType::Number, 8), -10.5, "3F DA FF FF FF FF FF FF"},
        {"N 0", field("f", FieldType::Number, 8), 0.0, "80 00 00 00 00 00 00 00"},
        {"N -0 as 0", field("f", FieldType::Number, 8), -0.0, "80 00 00 00 00 00 00 00"},
        {"N NULL", field("f", FieldType::Number, 8), Null{}, zeros(8)},
        {"$ 10.5", field("f", FieldType::Currency, 8), 10.5, "C0 25 00 00 00 00 00 00"},
        {"@ 2023-12-31 23:59:58", field("f", FieldType::Timestamp, 8),
         double(day(2023, 12, 31)) * 86400000.0 + 86398000.0, "C2 CD 07 EC D2 90 18 00"},
        {"L false", field("f", FieldType::Logical, 1), int64_t(0), "80"},
        {"L true", field("f", FieldType::Logical, 1), int64_t(1), "81"},
        {"L NULL", field("f", FieldType::Logical, 1), Null{}, "00"},
        {"A Czech", field("f", FieldType::Alpha, 10), std::string("Oddělení"_cz), "4F 64 64 EC 6C 65 6E ED 00 00"},
        {"A trailing blank", field("f", FieldType::Alpha, 3), std::string("a "), "61 20 00"},
        {"A empty is NULL", field("f", FieldType::Alpha, 3), std::string(), "00 00 00"},
        {"+ 1", field("f", FieldType::AutoInc, 4), int64_t(1), "80 00 00 01"},
        {"Y bytes", field("f", FieldType::Bytes, 4), std::string("\x01\x00\x02", 3), "01 00 02 00"},
        {"# 1234.56", field("f", FieldType::Bcd, 2), std::string("1234.56"), "C2 " + zeros(13) + " 12 34 56"},
        {"# -1234.56", field("f", FieldType::Bcd, 2), std::string("-1234.56"),
         "42 FF FF FF FF FF FF FF FF FF FF FF FF FF ED CB A9"},
        {"M 300 bytes in M20", field("f", FieldType::Memo, 20), memo300,
         "30 31 32 33 34 35 36 37 38 39 3F 10 00 00 2C 01 00 00 01 00"},
        {"M in the leader", field("f", FieldType::Memo, 20), std::string("abc"),
         "61 62 63 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00"},
        {"B NULL", field("f", FieldType::Blob, 10), Null{}, zeros(10)},
    };
}

class Encoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Encoding, StoresTheFormatBytesAndReadsTheValueBack)
{
    const EncodingCase& c = GetParam();
    ParadoxHeader h = header({c.def});
    RowStore rows(1);
    rows.appendRow();
    setValue(rows, 0, 0, c.value);
    const WrittenTable w = writeTable(h, rows);
    const size_t headerSize = le16(w.db, 2);
    ASSERT_GE(w.db.size(), headerSize + 6 + size_t(c.def.recordBytes()));
    EXPECT_EQ(hexBytes(std::span(w.db).subspan(headerSize + 6, size_t(c.def.recordBytes()))), c.expected);

    const ReadResult r = readBack(w);
    ASSERT_EQ(r.table.rows.rowCount(), 1u);
    Value expected = c.value;
    if (auto* d = std::get_if<double>(&expected); d && *d == 0) *d = 0.0;
    if (auto* s = std::get_if<std::string>(&expected)) {
        if (s->empty()) {
            expected = Null{};
        } else if (c.def.type == FieldType::Bytes) {
            s->resize(c.def.size, '\0');
        }
    }
    const Value got = getValue(r.table.rows, r.table.header, 0, 0);
    EXPECT_EQ(describe(got), describe(expected));
    if (!isBlobType(c.def.type)) {
        // pxlib's decoders on the same bytes (NULL taken from the raw bytes).
        const lhp::paradox::ParadoxTable theirs = lhp::paradox::crosscheck::readWithPxlib(w.db);
        Value pxlibValue = getValue(theirs.rows, theirs.header, 0, 0);
        if (c.def.type == FieldType::Bcd)
            if (auto* s = std::get_if<std::string>(&pxlibValue); s && s->front() == '+') s->erase(0, 1);
        EXPECT_EQ(describe(pxlibValue), describe(expected)) << "pxlib";
    }
    if (auto* d = std::get_if<double>(&got)) {
        EXPECT_FALSE(std::signbit(*d) && *d == 0) << "-0.0 must read as 0.0";
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, Encoding, ::testing::ValuesIn(encodingCases()), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) {
        switch (ch) {
        case '$': n += "Cur"; break;
        case '@': n += "Ts"; break;
        case '+': n += "Inc"; break;
        case '#': n += "Bcd"; break;
        case '-': n += "Minus"; break;
        default: n += std::isalnum(uint8_t(ch)) ? ch : '_';
        }
    }
    return n;
});

TEST(Encoding, AllZeroFieldsReadAsNullForEveryType)
{
    // NULL of any type reads as NULL: never 0, a zero date, a garbage time or 1 January of year 1.
    std::vector<FieldDef> fields = {
        field("a", FieldType::Alpha, 5),    field("d", FieldType::Date, 4),     field("s", FieldType::Short, 2),
        field("i", FieldType::Long, 4),     field("c", FieldType::Currency, 8), field("n", FieldType::Number, 8),
        field("l", FieldType::Logical, 1),  field("m", FieldType::Memo, 11),    field("b", FieldType::Blob, 10),
        field("f", FieldType::FmtMemo, 10), field("o", FieldType::Ole, 10),     field("g", FieldType::Graphic, 10),
        field("t", FieldType::Time, 4),     field("ts", FieldType::Timestamp, 8), field("p", FieldType::AutoInc, 4),
        field("bcd", FieldType::Bcd, 2),    field("y", FieldType::Bytes, 3),
    };
    ParadoxHeader h = header(fields);
    RowStore rows(fields.size());
    rows.appendRow();
    const WrittenTable w = writeTable(h, rows);
    const ReadResult r = readBack(w);
    ASSERT_EQ(r.table.rows.rowCount(), 1u);
    for (size_t f = 0; f < fields.size(); ++f) EXPECT_TRUE(r.table.rows.isNull(0, f)) << fields[f].name;
}

TEST(Encoding, WriterRefusesValuesTheFieldCannotHold)
{
    struct Bad {
        FieldDef def;
        Value value;
        ErrorKind kind;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Bad> bad = {
        {field("s", FieldType::Short, 2), int64_t(-32768), ErrorKind::Range},
        {field("s", FieldType::Short, 2), int64_t(40000), ErrorKind::Range},
        {field("i", FieldType::Long, 4), int64_t(-2147483648LL), ErrorKind::Range},
        {field("i", FieldType::Long, 4), int64_t(1) << 40, ErrorKind::Range},
        {field("n", FieldType::Number, 8), std::nan(""), ErrorKind::Range},
        {field("n", FieldType::Number, 8), inf, ErrorKind::Range},
        {field("ts", FieldType::Timestamp, 8), -inf, ErrorKind::Range},
        {field("a", FieldType::Alpha, 3), std::string("abcd"), ErrorKind::Range},
        {field("a", FieldType::Alpha, 5), std::string("a\0b", 3), ErrorKind::Range},
        {field("y", FieldType::Bytes, 2), std::string("abc"), ErrorKind::Range},
        {field("bcd", FieldType::Bcd, 2), std::string("1.234"), ErrorKind::Range},
        {field("bcd", FieldType::Bcd, 2), std::string("12a"), ErrorKind::Range},
        {field("bcd", FieldType::Bcd, 30), std::string("123"), ErrorKind::Range},
    };
    for (const Bad& b : bad) {
        ParadoxHeader h = header({b.def});
        h.tableName = "ODDELENI.DB";
        RowStore rows(1);
        rows.appendRow();
        rows.appendRow();
        setValue(rows, 1, 0, b.value);
        try {
            writeTable(h, rows);
            ADD_FAILURE() << b.def.name << " " << describe(b.value) << " was written";
        } catch (const ParadoxError& e) {
            EXPECT_EQ(e.kind(), b.kind) << e.what();
            EXPECT_EQ(e.row(), 1) << e.what();
            EXPECT_EQ(e.field(), 0) << e.what();
            EXPECT_NE(std::string(e.what()).find("ODDELENI.DB"), std::string::npos) << e.what();
        }
    }
}

TEST(Encoding, BcdKeepsItsDigitsAndSign)
{
    const std::vector<std::pair<std::string, std::string>> values = {
        {"0", "0.000"}, {"-0.5", "-0.500"}, {"12345678901234567890123456789", "12345678901234567890123456789.000"},
        {"+7.1", "7.100"}, {"-.25", "-0.250"}, {"3.1400", "3.140"},
    };
    ParadoxHeader h = header({field("bcd", FieldType::Bcd, 3)});
    RowStore rows(1);
    for (const auto& v : values) rows.setBytes(rows.appendRow(), 0, v.first);
    const ReadResult r = readBack(writeTable(h, rows));
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(r.table.rows.bytes(i, 0), values[i].second);
}

}  // namespace

namespace {

TEST(Encoding, BcdWithoutDecimalsAndWithAllThirtyTwo)
{
    struct Case {
        int decimals;
        std::string value, expected;
    };
    const std::vector<Case> cases = {
        {0, "1", "1"},
        {0, "0", "0"},
        {0, "-0", "0"},
        {0, "-12", "-12"},
        {0, "99999999999999999999999999999999", "99999999999999999999999999999999"},
        {32, "0.5", "0.5" + std::string(31, '0')},
        {32, "-0.25", "-0.25" + std::string(30, '0')},
        {32, "0", "0." + std::string(32, '0')},
        {32, ".00000000000000000000000000000001", "0.00000000000000000000000000000001"},
    };
    for (const Case& c : cases) {
        ParadoxHeader h = header({field("bcd", FieldType::Bcd, c.decimals)});
        RowStore rows(1);
        rows.setBytes(rows.appendRow(), 0, c.value);
        const ReadResult r = readBack(writeTable(h, rows));
        EXPECT_EQ(r.table.rows.bytes(0, 0), c.expected) << c.decimals << " " << c.value;
    }
}

}  // namespace

TEST(Encoding, TextForDosProgramsGoesThroughTheCodecsCp852Table)
{
    EXPECT_EQ(cp1250ToCp852("Abc 12,;"), "Abc 12,;");
    EXPECT_EQ(cp1250ToCp852("č"_cz), "\x9F");
    EXPECT_EQ(cp1250ToCp852("Žluťoučký kůň"_cz), "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5");
    EXPECT_EQ(cp1250ToCp852("\x80"), "?");        // the euro sign has no place in CP852
    EXPECT_EQ(cp1250ToCp852("\x80", '#'), "#");
    EXPECT_EQ(cp1250ToCp852(std::string("a\0b", 3)), std::string("a\0b", 3));
}
