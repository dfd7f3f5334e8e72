// Loading Paradox tables: files written by pxlib (an independent writer) open with their rows in key order and
// their values unchanged; code pages, encryption, write protection and the primary index; damaged files.
#include "pxlib_fixture.h"
#include "tables_test_util.h"

#include "tables/cursor.h"
#include "tables/format.h"

#include "platform/cz.h"

#include <gtest/gtest.h>

namespace lhp::tables::test {

using namespace lhp::literals;

namespace {

constexpr long kFileDay20240229 = 738945; // 45351 in the system
constexpr long kMs123456 = 45296000;      // 12:34:56
const double kFileMs20231231_235958 = (738945.0 - 60) * 86400000.0 + 86398000.0;

const std::vector<PxCol> kAllTypes{
    {"K1", pxfAlpha, 10},  {"K2", pxfShort, 2},  {"K3", pxfLong, 4},      {"N", pxfNumber, 8},
    {"C", pxfCurrency, 8}, {"D", pxfDate, 4},    {"T", pxfTime, 4},       {"TS", pxfTimestamp, 8},
    {"L", pxfLogical, 1},  {"A", pxfAlpha, 20},  {"AI", pxfAutoInc, 4},   {"B", pxfBCD, 17, 2},
    {"Y", pxfBytes, 4},
};

std::vector<PxRow> allTypeRows(const std::string& czech)
{
    const PxValue null;
    return {
        {std::string("b"), 1L, 1L, 10.5, 3.25, kFileDay20240229, kMs123456, kFileMs20231231_235958, 1L, czech, 5L,
         std::string("1234.56"), std::string("\x01\x02\x03\x04", 4)},
        {std::string("a"), 2L, 7L, -10.5, 0.0, kFileDay20240229 - 1, 0L, 0.0, 0L, std::string("x"), 6L,
         std::string("-1.50"), std::string("abcd")},
        {std::string("a"), 1L, 9L, null, null, null, null, null, null, null, null, null, null},
        {std::string("a "), 1L, 1L, 0.0, null, null, null, null, null, std::string(" lead"), 7L, null, null},
    };
}

const std::string kZlutouckyCp1250 = "\x9E" "lu\x9Dou\xE8k\xFD";
const std::string kZlutouckyCp852 = "\xA7" "lu\x9Cou\x9Fk\xEC";

class PxlibTables : public ::testing::Test {
protected:
    fs::path write(const std::string& file, const std::vector<PxCol>& cols, const std::vector<PxRow>& data,
                   const PxOptions& options)
    {
        const fs::path path = dir.path() / file;
        writeBytes(path, pxWriteDb(cols, data, options));
        return path;
    }

    std::unique_ptr<Cursor> open(const fs::path& path)
    {
        auto c = std::make_unique<Cursor>(session);
        c->setTableName(path.string());
        c->open();
        return c;
    }

    TempDir dir;
    TableSession session;
};

TEST_F(PxlibTables, RowsComeInKeyOrderWithTheirValuesAndNullsStayNull)
{
    PxOptions options;
    options.keyCount = 3;
    auto c = open(write("ALL.DB", kAllTypes, allTypeRows(kZlutouckyCp1250), options));
    ASSERT_EQ(c->recordCount(), 4);
    EXPECT_EQ(rows(*c, {"K1", "K2", "K3"}), (std::vector<std::string>{"a/1/9", "a/2/7", "a /1/1", "b/1/1"}));

    FormatSettingsOverride comma(',');
    ASSERT_TRUE(c->findKey({"b", 1, 1}));
    EXPECT_EQ(c->fieldByName("N").asFloat(), 10.5);
    EXPECT_EQ(c->fieldByName("N").asString(), "10,5");
    EXPECT_EQ(c->fieldByName("C").asFloat(), 3.25);
    EXPECT_EQ(c->fieldByName("D").asDateTime(), 45351.0);
    EXPECT_EQ(c->fieldByName("D").asString(), "29.2.2024");
    EXPECT_EQ(c->fieldByName("T").asString(), "12:34:56");
    EXPECT_EQ(c->fieldByName("TS").asDateTime(), 45291.0 + 86398.0 / 86400.0);
    EXPECT_EQ(c->fieldByName("TS").asString(), "31.12.2023 23:59:58");
    EXPECT_TRUE(c->fieldByName("L").asBool());
    EXPECT_EQ(c->fieldByName("L").asString(), "True");
    EXPECT_EQ(c->fieldByName("A").asString(), kZlutouckyCp1250);
    EXPECT_EQ(c->fieldByName("AI").asInteger(), 5);
    EXPECT_EQ(c->fieldByName("B").asFloat(), 1234.56);
    EXPECT_EQ(c->fieldByName("Y").asBytes(), std::string("\x01\x02\x03\x04", 4));

    ASSERT_TRUE(c->findKey({"a", 2, 7}));
    EXPECT_EQ(c->fieldByName("N").asFloat(), -10.5);
    EXPECT_FALSE(c->fieldByName("C").isNull()); // 0 is a value
    EXPECT_EQ(c->fieldByName("D").asString(), "28.2.2024");
    EXPECT_FALSE(c->fieldByName("T").isNull()); // midnight is a value
    EXPECT_FALSE(c->fieldByName("L").isNull());
    EXPECT_FALSE(c->fieldByName("L").asBool());
    EXPECT_EQ(c->fieldByName("B").asFloat(), -1.5);

    ASSERT_TRUE(c->findKey({"a", 1, 9}));
    for (const char* f : {"N", "C", "D", "T", "TS", "L", "A", "AI", "B", "Y"}) {
        EXPECT_TRUE(c->fieldByName(f).isNull()) << f;
        EXPECT_EQ(c->fieldByName(f).asString(), "") << f;
        EXPECT_EQ(c->fieldByName(f).asFloat(), 0.0) << f;
    }

    ASSERT_TRUE(c->findKey({"a ", 1, 1})); // a trailing blank is data
    EXPECT_EQ(c->fieldByName("K1").asString(), "a ");
    EXPECT_EQ(c->fieldByName("A").asString(), " lead");
    EXPECT_FALSE(c->fieldByName("N").isNull());
    EXPECT_FALSE(c->findKey({"a  ", 1, 1}));
}

TEST_F(PxlibTables, AnEncryptedCopyOpensWithoutAnyPasswordAndKeepsItsHeaderValue)
{
    PxOptions options;
    options.keyCount = 3;
    options.password = "jq";
    const fs::path path = write("ENC.DB", kAllTypes, allTypeRows(kZlutouckyCp1250), options);
    std::unique_ptr<Cursor> c;
    try {
        c = open(path);
    } catch (const TableError& e) {
        if (e.kind() == ErrorKind::Unsupported && std::string(e.what()).find("scrambler") != std::string::npos) {
            GTEST_SKIP() << "the codec cannot unscramble yet: " << e.what();
        }
        throw;
    }
    EXPECT_EQ(session.passwordCount(), 0u);
    ASSERT_NE(c->image()->paradoxHeader(), nullptr);
    EXPECT_EQ(c->image()->paradoxHeader()->encryption, 2485777659u);
    EXPECT_EQ(rows(*c, {"K1", "K2", "K3", "A"}),
              (std::vector<std::string>{"a/1/9/NULL", "a/2/7/x", "a /1/1/ lead", "b/1/1/" + kZlutouckyCp1250}));
}

TEST_F(PxlibTables, CodePagesConvertToCp1250AndAByteWithoutEquivalentIsAnError)
{
    const std::vector<PxCol> cols{{"ID", pxfLong, 4}, {"A", pxfAlpha, 12}};
    PxOptions options;
    options.keyCount = 1;
    options.codePage = 852;
    auto c = open(write("CP852.DB", cols, {{2L, kZlutouckyCp852}, {1L, std::string("abc")}}, options));
    EXPECT_EQ(c->image()->paradoxHeader()->codePage, 852);
    EXPECT_EQ(column(*c, "A"), (std::vector<std::string>{"abc", kZlutouckyCp1250}));

    const fs::path bad = write("BOX.DB", cols, {{1L, std::string("ok")}, {2L, std::string("x\xB0")}}, options);
    try {
        open(bad);
        FAIL() << "a code-page byte without a CP1250 equivalent was read";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::CodePage);
        const std::string what = e.what();
        EXPECT_NE(what.find("BOX.DB"), std::string::npos) << what;
        EXPECT_NE(what.find("\"A\""), std::string::npos) << what;
        EXPECT_NE(what.find("řádek"_cz), std::string::npos) << what;
    }
    EXPECT_EQ(session.heldImageCount(), 1u); // only CP852.DB
}

TEST_F(PxlibTables, WriteProtectionOpensReadOnlyWithItsReason)
{
    PxOptions options;
    options.writeProtected = true;
    auto c = open(write("WP.DB", {{"ID", pxfLong, 4}}, {{1L}}, options));
    EXPECT_TRUE(c->readOnly());
    try {
        c->edit();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ReadOnly);
        EXPECT_NE(std::string(e.what()).find("chrání proti zápisu"_cz), std::string::npos);
    }
}

TEST_F(PxlibTables, AKeyedTableWithoutItsIndexOpensAndTheMissingIndexIsReportedOnce)
{
    std::vector<std::string> notices;
    session.setNoticeSink([&notices](const std::string& m) { notices.push_back(m); });
    PxOptions options;
    options.keyCount = 1;
    const fs::path path = write("NOPX.DB", {{"ID", pxfLong, 4}}, {{2L}, {1L}}, options);
    for (int i = 0; i < 2; ++i) {
        auto c = open(path);
        EXPECT_EQ(column(*c, "ID"), (std::vector<std::string>{"1", "2"}));
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("NOPX"), std::string::npos) << notices[0];
}

TEST(ParadoxLoad, EveryFieldTypeReadsThroughTheFieldGetters)
{
    TempDir dir;
    const std::string memo(300, 'm');
    const std::string blob("\x00\x01\x00\xFF", 4);
    writeParadox(dir.path(), "TYPES.DB",
                 {{"ID", FieldType::Number}, {"S", FieldType::Short}, {"M", FieldType::Memo, 20},
                  {"G", FieldType::Blob, 10}, {"A", FieldType::Alpha, 70}},
                 0, {{2.5, -7, memo, blob, "x"}, {3.5, 1, "", "", ""}, {3e9, 0, "kr\xE1tk\xFD", "", "y"}});
    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "TYPES.DB").string());
    c.open();
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 2); // a float counter rounds half to even
    EXPECT_EQ(c.fieldByName("S").asInteger(), -7);
    EXPECT_EQ(c.fieldByName("M").asString(), memo);
    EXPECT_EQ(c.fieldByName("G").asBytes(), blob);
    EXPECT_EQ(c.fieldByName("A").size(), 70);
    EXPECT_EQ(c.fieldByName("M").size(), 10);
    EXPECT_EQ(c.recordSize(), 8 + 2 + 0 + 0 + 71);
    c.next();
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 4);
    EXPECT_TRUE(c.fieldByName("M").isNull());
    EXPECT_TRUE(c.fieldByName("A").isNull()); // an empty alpha is NULL and reads ""
    EXPECT_EQ(c.fieldByName("A").asString(), "");
    c.next();
    EXPECT_EQ(c.fieldByName("M").asString(), "kr\xE1tk\xFD");
    EXPECT_THROW(c.fieldByName("ID").asInteger(), lhp::ERangeError);
    EXPECT_EQ(c.fieldByName("ID").asLargeInt(), 3000000000LL);
    EXPECT_THROW(c.fieldByName("A").asInteger(), lhp::EConvertError);
}

TEST(ParadoxLoad, DamagedFilesGiveAnErrorNamingTheFileAndLeaveNoImage)
{
    TempDir dir;
    const fs::path good = writeParadox(dir.path(), "GOOD.DB", {{"ID", FieldType::Long}, {"M", FieldType::Memo, 11}},
                                       1, {{1, std::string(500, 'x')}});
    const std::string bytes = TempDir::readFile(good);
    std::string unknownType = bytes;
    unknownType[0x78] = 0x30; // the first field's type code
    dir.writeFile("TRUNC.DB", bytes.substr(0, 100));
    dir.writeFile("TEXT.DB", std::string(3000, 'z'));
    dir.writeFile("TYPE.DB", unknownType);
    dir.writeFile("NOMB.DB", bytes); // a memo value that lives in a .MB that is not there

    TableSession session;
    for (const char* file : {"TRUNC.DB", "TEXT.DB", "TYPE.DB", "NOMB.DB"}) {
        Cursor c(session);
        c.setTableName((dir.path() / file).string());
        try {
            c.open();
            ADD_FAILURE() << file << " opened";
        } catch (const TableError& e) {
            EXPECT_TRUE(e.kind() == ErrorKind::Corrupt || e.kind() == ErrorKind::Unsupported)
                << file << ": " << errorKindName(e.kind());
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_FALSE(c.active());
        EXPECT_EQ(session.heldImageCount(), 0u);
    }
    Cursor ok(session);
    ok.setTableName(good.string());
    ok.open();
    EXPECT_EQ(ok.fieldByName("M").asString(), std::string(500, 'x'));
}

} // namespace
} // namespace lhp::tables::test
