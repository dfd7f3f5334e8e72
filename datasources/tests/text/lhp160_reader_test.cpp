/*
 * Tests TUnivStareLHP, the reader of LHP160 records whose fields D1 to D65 cover bytes 1 to 160,
 * and the free helpers RozlozJmenoSouboruLHP and StaryKodNaZkratkuDreviny. Records are built with
 * zaznamLHP160, popisLHP160 and radky and registered with ScopedBytes. Each reader is set up by
 * assigning FileName and calling Open, then moved with Next and First and read with D for text and
 * N for numbers. Description records come from the .tlh file that JmenoPopisu names from the data
 * file, and follow the runs of records of one sub-compartment. Messages go to RecorderNotifier.
 */
#include "datasources_text/Bajty.h"
#include "datasources_text/UnivStareLHP.h"
#include "framework/U_props.h"
#include "lhp160_records.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::popisLHP160;
using lhp::test::radky;
using lhp::test::zaznamLHP160;

namespace {

constexpr bool poleBezMezerAPrekryvu()
{
    // Fields are 1-based; each must start where the previous one ended, have a length of at least
    // 1, and the last must end at byte 160. For example D1 has length 5 (the "ABCDE" read below),
    // so D2 must start at 6.
    int next = 1;
    for (const PoleLHP& p : kPoleLHP160) {
        if (p.start != next || p.delka < 1) return false;
        next = p.start + p.delka;
    }
    return next == 161;
}
static_assert(poleBezMezerAPrekryvu(), "D1 to D65 cover 1 to 160 without gap or overlap");

std::string d7d8(const std::string& odd, const std::string& dil)
{
    return zaznamLHP160({{7, odd}, {8, dil}});
}

} // namespace

TEST(LHP160Reader, FieldsOfShortAndFullLinesAndTheEnd)
{
    test::RecorderNotifier rec;
    // D7 holds "  7": D keeps the blanks and N skips them.
    const std::string full = zaznamLHP160({{1, "Celek"}, {7, "  7"}, {8, "A"}, {20, "12010"}, {65, "9"}});
    // LF, CR LF and a last line without its end; a short line gives empty fields beyond it.
    ScopedBytes files({{"d/1.01V", full + "\n" + "ABCDEFGHIJKLMN\r\n" + "last"}});
    TUnivStareLHP r;
    r.FileName = "d/1.01V";
    r.Open();
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.D(1), "Celek");
    EXPECT_EQ(r.D(7), "  7");
    EXPECT_EQ(r.N(7), 7);
    EXPECT_EQ(r.D(20), "12010");
    EXPECT_EQ(r.D(65), "9");
    EXPECT_EQ(U_props::GetPropValueByName(&r, "D20"), "12010");
    // The published fields are read-only: a written value is ignored.
    U_props::SetPropValueByName(&r, "D20", "99999");
    EXPECT_EQ(r.D(20), "12010");
    r.Next();
    // The 14-byte line fills D1 to D7, with D7 being its last byte "N", and leaves D8 and the
    // fields after it empty; N of an empty field is 0.
    EXPECT_EQ(r.D(1), "ABCDE");
    EXPECT_EQ(r.D(6), "LM");
    EXPECT_EQ(r.D(7), "N");
    EXPECT_EQ(r.D(8), "");
    EXPECT_EQ(r.N(18), 0);
    r.Next();
    EXPECT_FALSE(r.Eof());
    EXPECT_EQ(r.D(1), "last");
    r.Next();
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.D(1), "last");  // the last record stays current
    // First returns to the first record even after Eof.
    r.First();
    EXPECT_FALSE(r.Eof());
    EXPECT_EQ(r.D(1), "Celek");
    EXPECT_TRUE(rec.messages().empty());
}

TEST(LHP160Reader, AMissingFileIsReportedAndLeavesTheReaderAtItsEnd)
{
    test::RecorderNotifier rec;
    ScopedBytes files({});
    TUnivStareLHP r;
    r.FileName = "d/9.01V";
    r.Open();
    EXPECT_TRUE(r.Eof());
    r.Next();
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Nemohu otevřít soubor LHP160 \"d/9.01V\""_cz)});
}

TEST(LHP160Reader, DescriptionRecordsFollowTheRunsOfSubCompartments)
{
    test::RecorderNotifier rec;
    // a holds the texts for the first run, compartment 7 sub-compartment A, and b those for the
    // second run, 7B; there is none for 8A.
    const std::string a = popisLHP160({"x", "popis A", "", "", "", "", "", "", "A9"});
    std::string b = popisLHP160({"", "popis B", "", "", "", "", "", "", std::string(88, 'b')});
    b[8 * 89] = static_cast<char>(200);  // a length above 88 counts as 88
    // The .tlh name joins the unit and part digits of 7.03V and stays in the same directory.
    ScopedBytes files({{"data.v1/7.03V", radky({d7d8("7", "A"), d7d8("7", "A"), d7d8("7", "B"), d7d8("8", "A")})},
                       {"data.v1/703.tlh", a + b}});
    TUnivStareLHP r;
    r.FileName = "data.v1/7.03V";
    r.Open();
    EXPECT_TRUE(r.MaPopis());
    EXPECT_EQ(r.TextPopisu(2), "popis A");
    EXPECT_EQ(r.TextPopisu(9), "A9");
    r.Next();
    EXPECT_EQ(r.TextPopisu(2), "popis A");
    r.Next();
    EXPECT_EQ(r.TextPopisu(2), "popis B");
    EXPECT_EQ(r.TextPopisu(9), std::string(88, 'b'));
    EXPECT_TRUE(rec.messages().empty());
    // The third run has no record left: the texts read last stay.
    r.Next();
    EXPECT_EQ(r.TextPopisu(2), "popis B");
    // Exactly one message reports the missing description.
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Nešel načíst popis file"_cz)});
}

TEST(LHP160Reader, DescriptionNamesAndFailures)
{
    // JmenoPopisu keeps the directory, even one with a dot in it, and replaces the file name with
    // its digits, without the dot, plus ".tlh".
    EXPECT_EQ(TUnivStareLHP::JmenoPopisu("7.03V"), "703.tlh");
    EXPECT_EQ(TUnivStareLHP::JmenoPopisu("C:\\data.old\\12345.02V"), "C:\\data.old\\1234502.tlh");
    EXPECT_EQ(TUnivStareLHP::JmenoPopisu("/x.y/z/7.03V"), "/x.y/z/703.tlh");
    test::RecorderNotifier rec;
    // A record without a sub-compartment letter cannot give the description key.
    ScopedBytes files({{"d/7.03V", radky({d7d8("7", "A").substr(0, 16)})}, {"d/703.tlh", popisLHP160({})}});
    TUnivStareLHP r;
    r.FileName = "d/7.03V";
    r.Open();
    EXPECT_FALSE(r.Eof());
    // The reader still stands on that record, and the failure is reported once.
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"chyba TUnivStareLHP.Next 2"});
}

TEST(LHP160Reader, FileNamesAndOldSpeciesCodes)
{
    struct NameCase {
        std::string_view name;
        bool ok;
        int32_t unit, part;
    };
    for (const NameCase& c : {NameCase{"7.03V", true, 7, 3}, NameCase{"12345.05V", true, 12345, 5},
                              NameCase{"X12.03V", false, 0, 0}, NameCase{"12345.BAKV", false, 0, 0},
                              NameCase{"12345.V", false, 0, 0}, NameCase{"12345", false, 0, 0}}) {
        // Names made of digits, a dot, digits and V split into two numbers (03 gives 3). A letter
        // in front, a non-digit or empty part, or no extension gives no value.
        const auto split = RozlozJmenoSouboruLHP(c.name);
        ASSERT_EQ(split.has_value(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(*split, std::make_pair(c.unit, c.part)) << c.name;
        }
    }
    struct CodeCase {
        int32_t code;
        std::string_view abbreviation;
    };
    for (const CodeCase& c : {CodeCase{1, "SM "}, CodeCase{9, "SMX"}, CodeCase{10, "JD "}, CodeCase{39, "JX "},
                              CodeCase{94, "KJ "}, CodeCase{99, "SOU"}, CodeCase{7, "   "}, CodeCase{0, "   "},
                              CodeCase{96, "   "}, CodeCase{100, "   "}, CodeCase{-1, "   "}}) {
        // Mapped abbreviations are three characters, padded with blanks; codes 7, 0, 96, 100 and
        // -1 give three blanks.
        EXPECT_EQ(StaryKodNaZkratkuDreviny(c.code), c.abbreviation) << c.code;
    }
}
