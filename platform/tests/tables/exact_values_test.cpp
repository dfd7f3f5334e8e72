// BCD texts and date-times go through the engine exactly as the file holds them: posted, committed, read
// back by the engine, by the codec and by pxlib.
#include "pxlib_crosscheck.h"
#include "tables/cursor.h"
#include "tables/format.h"
#include "tables/write_batch.h"
#include "tables_test_util.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace lhp::tables::test {
namespace {

std::vector<uint8_t> fileBytes(const fs::path& p)
{
    const std::string s = TempDir::readFile(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Posts rows (values by field number) into <dir>/<file> through one committed batch.
void postRows(const fs::path& dir, const std::string& file, const std::vector<Values>& rows)
{
    TableSession session;
    Cursor c(session);
    c.setTableName((dir / file).string());
    c.open();
    WriteBatch batch(session, std::vector<fs::path>{dir}, "exact");
    for (const Values& row : rows) {
        c.append();
        for (size_t f = 0; f < row.size(); ++f) {
            c.field(static_cast<int>(f)).setValue(row[f]);
        }
        c.post();
    }
    batch.commit();
}

// ------------------------------------------------------------------ BCD

// Decimal texts as the codec keeps them: 1 to 28 integer digits, 4 decimals, either sign.
std::vector<std::string> bcdTexts(size_t count)
{
    std::mt19937_64 random(20240611);
    std::vector<std::string> out;
    while (out.size() < count) {
        const int intDigits = 1 + static_cast<int>(random() % 28);
        std::string s;
        for (int i = 0; i < intDigits; ++i) {
            s += static_cast<char>('0' + (i == 0 && intDigits > 1 ? 1 + random() % 9 : random() % 10));
        }
        s += '.';
        for (int i = 0; i < 4; ++i) {
            s += static_cast<char>('0' + random() % 10);
        }
        if (s.find_first_not_of("0.") != std::string::npos && random() % 2 == 0) {
            s.insert(s.begin(), '-');
        }
        out.push_back(s);
    }
    out[0] = "765474421808308.2140";
    return out;
}

// What asString shows for a stored BCD text: the decimal separator of the settings, no trailing zeros.
std::string shown(std::string text)
{
    if (const size_t point = text.find('.'); point != std::string::npos) {
        text[point] = FormatSettings::global().decimalSeparator;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == FormatSettings::global().decimalSeparator) {
            text.pop_back();
        }
    }
    return text;
}

TEST(ExactBcd, ThreeThousandCellsPostAndReadBackUnchangedByTheEngineTheCodecAndPxlib)
{
    TempDir dir;
    writeParadox(dir.path(), "BCD.DB",
                 {{"K", FieldType::Long}, {"B1", FieldType::Bcd, 4}, {"B2", FieldType::Bcd, 4}, {"B3", FieldType::Bcd, 4}},
                 1, {});
    const std::vector<std::string> texts = bcdTexts(3000);
    std::vector<Values> input;
    for (size_t r = 0; r < 1000; ++r) {
        input.push_back({static_cast<long long>(r), texts[3 * r], texts[3 * r + 1], texts[3 * r + 2]});
    }
    postRows(dir.path(), "BCD.DB", input);

    TableSession fresh;
    Cursor c(fresh);
    c.setTableName((dir.path() / "BCD.DB").string());
    c.open();
    c.first();
    size_t changed = 0;
    for (size_t r = 0; r < 1000; ++r, c.next()) {
        ASSERT_FALSE(c.eof());
        for (int f = 1; f <= 3; ++f) {
            const std::string& text = texts[3 * r + static_cast<size_t>(f) - 1];
            changed += c.field(f).value() != Value(text);
            EXPECT_EQ(c.field(f).asString(), shown(text)) << "row " << r;
        }
    }
    EXPECT_EQ(changed, 0u);
    const auto ours = paradox::readTable(dir.path() / "BCD.DB").table;
    const auto theirs = paradox::crosscheck::readWithPxlib(fileBytes(dir.path() / "BCD.DB"));
    ASSERT_EQ(ours.rows.rowCount(), 1000u);
    ASSERT_EQ(theirs.rows.rowCount(), 1000u);
    for (size_t r = 0; r < 1000; ++r) {
        for (size_t f = 1; f <= 3; ++f) {
            ASSERT_EQ(ours.rows.bytes(r, f), texts[3 * r + f - 1]) << "row " << r;
            ASSERT_EQ(theirs.rows.bytes(r, f), texts[3 * r + f - 1]) << "row " << r;
        }
    }
}

// Keys that a double cannot tell apart: distinct, in order, each found by its own text.
TEST(ExactBcd, KeysDifferingPastADoublesDigitsStayDistinctAndOrdered)
{
    TempDir dir;
    writeParadox(dir.path(), "KLIC.DB", {{"K", FieldType::Bcd, 4}, {"N", FieldType::Long}}, 1, {});
    const std::vector<std::string> keys{"-12345678901234567890.0002", "-12345678901234567890.0001", "-0.0001",
                                        "0.0000", "0.0001", "9007199254740993.0000", "9007199254740993.0001",
                                        "12345678901234567890.0001", "12345678901234567890.0002",
                                        "123456789012345678901.0000"};
    std::vector<Values> input;
    for (size_t i = keys.size(); i-- > 0;) {
        input.push_back({keys[i], static_cast<long long>(i)});
    }
    postRows(dir.path(), "KLIC.DB", input);
    TableSession fresh;
    Cursor c(fresh);
    c.setTableName((dir.path() / "KLIC.DB").string());
    c.open();
    std::vector<std::string> order;
    for (c.first(); !c.eof(); c.next()) {
        order.push_back(c.field(0).value().string());
    }
    EXPECT_EQ(order, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(c.findKey({keys[i]})) << keys[i];
        EXPECT_EQ(c.field(1).asInteger(), static_cast<int>(i)) << keys[i];
    }
}

struct BcdPost {
    const char* name;
    Value given;
    int decimals;
    std::optional<std::string> stored;  // nullopt: refused
};

void PrintTo(const BcdPost& c, std::ostream* os) { *os << c.name; }

class BcdPosts : public ::testing::TestWithParam<BcdPost> {};

TEST_P(BcdPosts, KeepTheExactDecimalRoundedHalfToEvenOnlyPastTheFieldsDecimals)
{
    const BcdPost& c = GetParam();
    const FieldDef def{"B", FieldType::Bcd, c.decimals, c.decimals};
    if (!c.stored) {
        EXPECT_THROW(convertForField(c.given, def, false), lhp::EConvertError);
        return;
    }
    EXPECT_EQ(convertForField(c.given, def, false), Value(*c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, BcdPosts,
    ::testing::Values(
        BcdPost{"SixteenSignificantDigits", Value("765474421808308.2140"), 4, "765474421808308.2140"},
        BcdPost{"TwentyEightIntegerDigits", Value("-9999999999999999999999999999.9999"), 4,
                "-9999999999999999999999999999.9999"},
        BcdPost{"FewerDecimalsArePadded", Value("12.5"), 4, "12.5000"},
        BcdPost{"CommaSeparator", Value("765474421808308,214"), 4, "765474421808308.2140"},
        BcdPost{"BlanksAroundAndAPlus", Value(" +7 "), 2, "7.00"},
        BcdPost{"LeadingZeros", Value("000123.40"), 2, "123.40"},
        BcdPost{"HalfGoesToEvenDown", Value("1.23445"), 4, "1.2344"},
        BcdPost{"HalfGoesToEvenUp", Value("1.23455"), 4, "1.2346"},
        BcdPost{"MoreThanHalfGoesUp", Value("1.234450001"), 4, "1.2345"},
        BcdPost{"NegativeHalfToEven", Value("-2.5"), 0, "-2"},
        BcdPost{"CarryThroughNines", Value("9999.99995"), 4, "10000.0000"},
        BcdPost{"RoundsToZeroWithoutASign", Value("-0.00004"), 4, "0.0000"},
        BcdPost{"Exponent", Value("1.5E3"), 2, "1500.00"},
        BcdPost{"NegativeExponent", Value("25e-4"), 3, "0.002"},
        BcdPost{"TinyExponent", Value("7e-300"), 2, "0.00"},
        BcdPost{"ThirtyTwoDecimals", Value("0.12345678901234567890123456789012"), 32,
                "0.12345678901234567890123456789012"},
        BcdPost{"LargeInteger", Value(1234567890123456789LL), 2, "1234567890123456789.00"},
        BcdPost{"FloatIsItsShortestDecimal", Value(0.1), 4, "0.1000"},
        BcdPost{"FloatRoundedOnceHalfToEven", Value(2.675), 2, "2.68"},
        BcdPost{"LargeFloat", Value(765474421808308.2), 4, "765474421808308.2000"},
        BcdPost{"NegativeZeroFloat", Value(-0.0), 2, "0.00"},
        BcdPost{"True", Value(true), 1, "1.0"},
        BcdPost{"NotANumber", Value("12a"), 2, std::nullopt},
        BcdPost{"TwoSeparators", Value("1.2.3"), 2, std::nullopt},
        BcdPost{"OnlyASign", Value("-"), 2, std::nullopt},
        BcdPost{"InfiniteFloat", Value(HUGE_VAL), 2, std::nullopt}),
    [](const ::testing::TestParamInfo<BcdPost>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ Dates and timestamps

struct Moment {
    int year, month, day, hour, minute, second;
};

// Before 1899-12-30 the day counts back and the fraction's magnitude is still the time of day.
DateTime dateTimeOf(const Moment& m)
{
    const DateTime day = date::encodeDate(m.year, m.month, m.day);
    const DateTime time = date::encodeTime(m.hour, m.minute, m.second, 0);
    return day < 0 ? day - time : day + time;
}

std::string dateText(const Moment& m)
{
    return std::to_string(m.day) + "." + std::to_string(m.month) + "." + (m.year < 1000 ? "0" : "") +
           (m.year < 100 ? "0" : "") + (m.year < 10 ? "0" : "") + std::to_string(m.year);
}

std::string timeText(const Moment& m)
{
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(m.hour) + ":" + two(m.minute) + ":" + two(m.second);
}

std::string dateTimeText(const Moment& m)
{
    return dateText(m) + (m.hour || m.minute || m.second ? " " + timeText(m) : "");
}

// Milliseconds since 1899-12-30 00:00 on one straight time line, as the file holds a timestamp.
double fileMillis(const Moment& m)
{
    return date::encodeDate(m.year, m.month, m.day) * 86400000.0 +
           ((m.hour * 60.0 + m.minute) * 60.0 + m.second) * 1000.0;
}

const std::vector<Moment>& moments()
{
    static const std::vector<Moment> all{
        {1, 1, 1, 0, 0, 0},        {1, 1, 1, 23, 59, 59},     {991, 4, 26, 8, 59, 46},  {1600, 2, 29, 12, 34, 56},
        {1899, 12, 28, 23, 59, 59}, {1899, 12, 29, 0, 0, 0},   {1899, 12, 29, 6, 0, 0},  {1899, 12, 29, 18, 0, 0},
        {1899, 12, 30, 0, 0, 0},   {1899, 12, 30, 6, 0, 0},   {1899, 12, 31, 12, 0, 1}, {2024, 2, 29, 13, 14, 15},
        {9999, 12, 31, 23, 59, 59}};
    return all;
}

// Each moment posted as text (TS1, D1) and as a DateTime (TS2, D2, T), committed and read back by a new session.
TEST(ExactDates, MomentsFromYearOneTo9999ReadBackAsPostedInTextValueAndFile)
{
    TempDir dir;
    writeParadox(dir.path(), "CASY.DB",
                 {{"K", FieldType::Long},
                  {"TS1", FieldType::Timestamp},
                  {"TS2", FieldType::Timestamp},
                  {"D1", FieldType::Date},
                  {"D2", FieldType::Date},
                  {"T", FieldType::Time}},
                 1, {});
    std::vector<Values> input;
    for (size_t i = 0; i < moments().size(); ++i) {
        const Moment& m = moments()[i];
        input.push_back({static_cast<long long>(i), dateText(m) + " " + timeText(m), dateTimeOf(m), dateText(m),
                         dateTimeOf(m), dateTimeOf(m)});
    }
    postRows(dir.path(), "CASY.DB", input);

    TableSession fresh;
    Cursor c(fresh);
    c.setTableName((dir.path() / "CASY.DB").string());
    c.open();
    c.first();
    for (const Moment& m : moments()) {
        SCOPED_TRACE(dateTimeText(m));
        ASSERT_FALSE(c.eof());
        for (const char* ts : {"TS1", "TS2"}) {
            EXPECT_EQ(c.fieldByName(ts).asString(), dateTimeText(m)) << ts;
            EXPECT_EQ(c.fieldByName(ts).asDateTime(), dateTimeOf(m)) << ts;
            EXPECT_EQ(c.fieldByName(ts).value(), Value(dateTimeOf(m))) << ts;
        }
        for (const char* d : {"D1", "D2"}) {
            EXPECT_EQ(c.fieldByName(d).asString(), dateText(m)) << d;
            EXPECT_EQ(c.fieldByName(d).asDateTime(), date::encodeDate(m.year, m.month, m.day)) << d;
        }
        EXPECT_EQ(c.fieldByName("T").asString(), timeText(m));
        c.next();
    }
    const auto file = paradox::readTable(dir.path() / "CASY.DB").table;
    ASSERT_EQ(file.rows.rowCount(), moments().size());
    for (size_t r = 0; r < moments().size(); ++r) {
        EXPECT_EQ(file.rows.real(r, 1), fileMillis(moments()[r])) << dateTimeText(moments()[r]);
        EXPECT_EQ(file.rows.real(r, 2), fileMillis(moments()[r])) << dateTimeText(moments()[r]);
    }
}

// A timestamp key orders by the time line and is found by its DateTime on both sides of 1899-12-30.
TEST(ExactDates, TimestampKeysOrderAndSeekAcross1899)
{
    TempDir dir;
    writeParadox(dir.path(), "KLIC.DB", {{"TS", FieldType::Timestamp}, {"N", FieldType::Long}}, 1, {});
    std::vector<Values> input;
    for (size_t i = moments().size(); i-- > 0;) {
        input.push_back({dateTimeOf(moments()[i]), static_cast<long long>(i)});
    }
    postRows(dir.path(), "KLIC.DB", input);
    TableSession fresh;
    Cursor c(fresh);
    c.setTableName((dir.path() / "KLIC.DB").string());
    c.open();
    std::vector<std::string> order;
    for (c.first(); !c.eof(); c.next()) {
        order.push_back(c.field(0).asString());
    }
    std::vector<std::string> expected;
    for (const Moment& m : moments()) {
        expected.push_back(dateTimeText(m));
    }
    EXPECT_EQ(order, expected);
    for (size_t i = 0; i < moments().size(); ++i) {
        ASSERT_TRUE(c.findKey({dateTimeOf(moments()[i])})) << expected[i];
        EXPECT_EQ(c.field(1).asInteger(), static_cast<int>(i)) << expected[i];
    }
}

} // namespace
} // namespace lhp::tables::test
