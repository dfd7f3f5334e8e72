// The management sets as the box-drawn RUR.POM: frame widths, one row per set with its measure codes by age,
// the overview with its column heads, wrapped species and category lists, code page 852 cells, and a failed
// write that leaves the earlier file alone.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/RurPom.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;

namespace {

// Splits on CRLF. A final piece without CRLF gets "<no CRLF>" appended so that a missing
// terminator fails the comparisons, while text ending in CRLF adds no empty last line.
std::vector<std::string> pomLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back(text.substr(from) + "<no CRLF>");
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The references are bound to sets owned by lists; lists is declared first, so it is built before
// they are bound.
struct PomSets {
    TCiselNebix lists;
    TCisHsMN& sets = *lists.CisHsMN();
    TLesTypRurMN& heads = *lists.LesTypRurMN();
    THospSoubRurMN& overview = *lists.HospSoubRurMN();
    TDrKtgRurMN& rows = *lists.DrKtgRurMN();

    std::string text() { return URur::RurPomText(lists); }
};

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(RurPom, EmptySetsDrawTheTitlesAndFramesOnly)
{
    PomSets s;
    const std::vector<std::string> lines = pomLines(s.text());
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "           Pestebni a tezebni zasahy na jednotlivych hospodarskych souborech");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].substr(0, 8), "\xDA\xC4\xC4\xC4\xC4\xC4\xC2\xC4");
    EXPECT_EQ(lines[3].substr(0, 16), "\xB3hosp.\xB3 forma \xB3 ");
    EXPECT_EQ(lines[4].substr(0, 20), "\xB3soub.\xB3hosp.zp\xB3    \xB3");
    EXPECT_EQ(lines[5].front(), '\xC0');
    EXPECT_EQ(lines[7], "                            Prehled hospodarskych souboru");
    EXPECT_EQ(lines[10].substr(0, 43), "\xB3   rada    \xB3 J,X,Y,Z \xB3    C/W/,N,A,F     \xB3");
    // The site series split the 21 cells 2, 4, 4, 4, 3, 2, 2.
    std::string joints;
    // Reads every fifth character of the frame line from position 12 and maps the three joint
    // bytes to letters; any other byte becomes '?'.
    for (std::size_t i = 12; i < lines[11].size(); i += 5)
        joints += lines[11][i] == '\xC5' ? '+' : lines[11][i] == '\xC2' ? 'T' : lines[11][i] == '\xB4' ? '|' : '?';
    EXPECT_EQ(joints, "+T+TTT+TTT+TTT+TT+T+T|");
    EXPECT_EQ(lines[12].front(), '\xC0');
    EXPECT_EQ(lines[14], "       Dreviny  a  kategorie  pro jednotlive kolonky  prehledu hosp. souboru");
    EXPECT_EQ(lines[15], "\xDA\xC4\xC4\xC2" + std::string(29, '\xC4') + "\xC2" + std::string(134, '\xC4') + "\xBF");
    EXPECT_EQ(lines[16], "\xC0\xC4\xC4\xC1" + std::string(29, '\xC4') + "\xC1" + std::string(134, '\xC4') + "\xD9");
    // The management-set frame is 225 characters wide and the overview frame 118.
    for (const std::size_t i : {2u, 3u, 4u, 5u})
        EXPECT_EQ(lines[i].size(), 225u) << i;
    for (const std::size_t i : {8u, 9u, 10u, 11u, 12u})
        EXPECT_EQ(lines[i].size(), 118u) << i;

    TCiselNebix missing;
    for (TElement* set : std::vector<TElement*>{missing.CisHsMN(), missing.LesTypRurMN(), missing.HospSoubRurMN(),
             missing.DrKtgRurMN()})
        missing.FreeElement(set);
    // Sets that have been freed draw exactly like empty ones.
    EXPECT_EQ(URur::RurPomText(missing), s.text());
}

TEST(RurPom, EachManagementSetGetsASeparatorAndItsMeasureCodesByAge)
{
    PomSets s;
    for (const int32_t n : {45, 7}) {
        auto* hs = new TCisHs;
        hs->CISLO_HS = n;
        hs->HOSP_ZP = 2;
        hs->OBMYTI = 100;
        hs->OBN_DOBA = 30;
        hs->POC_PROB = 20;
        hs->POC_PROR = 10;
        s.sets.NextElement(hs);
    }
    const std::vector<std::string> lines = pomLines(s.text());
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[5], "\xC3\xC4\xC4\xC4\xC4\xC4\xC5" + std::string(7, '\xC4') + [] {
        std::string r;
        for (int j = 0; j < 42; ++j) r += "\xC5\xC4\xC4\xC4\xC4";
        return r;
    }() + "\xB4");
    // Regeneration rows: age 73 is row 2 (4 %), 93 row 4 (50 %), 208 row 7; earlier ages thin by their limits.
    const std::string& row = lines[6];
    ASSERT_EQ(row.size(), 225u);
    // The set number is right-aligned in 5 characters, followed by the management form.
    EXPECT_EQ(row.substr(0, 14), "\xB3   45\xB3   2   ");
    std::vector<std::string> codes;
    // The 42 code cells are 4 characters wide and start every 5 characters from position 15. Cell
    // i stands for age 3 + 5i, so cell 14 is age 73 and cell 41 is age 208.
    for (std::size_t i = 15; i + 4 <= row.size(); i += 5)
        codes.push_back(row.substr(i, 4));
    ASSERT_EQ(codes.size(), 42u);
    EXPECT_EQ(codes[0], "   o");  // age 3
    EXPECT_EQ(codes[1], "   o");  // age 8, before the first thinning at 10
    EXPECT_EQ(codes[2], "  p1");  // age 13
    EXPECT_EQ(codes[4], " v10");  // age 23
    EXPECT_EQ(codes[14], "  t4"); // age 73
    EXPECT_EQ(codes[18], " t50"); // age 93
    EXPECT_EQ(codes[41], "t100"); // age 208
    // Sets are drawn in insertion order, 45 and then 7, with a separator line between them.
    EXPECT_EQ(lines[8].substr(0, 14), "\xB3    7\xB3   2   ");
    EXPECT_EQ(lines[9].front(), '\xC0');
}

TEST(RurPom, OverviewCellsAreCodePage852AndLongTextsOverflowTheirCell)
{
    PomSets s;
    auto* heads = new TLesTypRur;
    heads->SlLesTyp[0] = "3B";
    heads->SlLesTyp[20] = std::string("Žá"_cz);
    // Column 30 lies beyond the 21 overview columns, so its text is never drawn.
    heads->SlLesTyp[30] = "never shown";
    s.heads.NextElement(heads);
    auto* row = new THospSoubRur;
    row->CisRad1 = 12;
    row->SlHospSoub[1] = "45";
    row->SlHospSoub[2] = "12345";
    s.overview.NextElement(row);
    const std::vector<std::string> lines = pomLines(s.text());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[12], "\xB3" + std::string(11, ' ') + "\xB3  3B" + [] {
        std::string r;
        for (int j = 1; j < 20; ++j) r += "\xB3    ";
        return r;
    }() + "\xB3  \xA6\xA0\xB3");
    EXPECT_EQ(lines[13], "\xC3" + std::string(11, '\xC4') + [] {
        std::string r;
        for (int j = 0; j < 21; ++j) r += "\xC5\xC4\xC4\xC4\xC4";
        return r;
    }() + "\xB4");
    EXPECT_EQ(lines[14].substr(0, 29), "\xB3    12     \xB3    \xB3  45\xB3" "12345\xB3");
    // "12345" overflows its 4-character cell and pushes the line to 119 characters, one more than
    // the frame.
    EXPECT_EQ(lines[14].size(), 119u);
    EXPECT_EQ(lines[15].front(), '\xC0');
}

TEST(RurPom, CategoryAndSpeciesListsWrapAtCommasWithTheNumberOnTheFirstLine)
{
    PomSets s;
    auto* wrapped = new TDrKtgRur;
    wrapped->CisRadku = 3;
    wrapped->Ktg_ZvlSt = "10a,10b,10c,10d,10e,10f,10g,10h"; // 31 characters: cut at the comma after "10g"
    wrapped->ZkrDrev = std::string("SM,BK,DB"_cz);
    s.rows.NextElement(wrapped);
    auto* plain = new TDrKtgRur;
    plain->CisRadku = 14;
    plain->Ktg_ZvlSt = std::string("č"_cz);
    s.rows.NextElement(plain);
    const std::vector<std::string> lines = pomLines(s.text());
    ASSERT_EQ(lines.size(), 21u);
    const auto body = [](const std::string& number, const std::string& categories, const std::string& species) {
        return "\xB3" + number + "\xB3" + std::string(29 - categories.size(), ' ') + categories + "\xB3" + species
            + std::string(134 - species.size(), ' ') + "\xB3";
    };
    EXPECT_EQ(lines[16], body(" 3", "10a,10b,10c,10d,10e,10f,10g", "SM,BK,DB"));
    // A wrapped continuation line leaves the number blank and carries the rest of each list.
    EXPECT_EQ(lines[17], body("  ", "10h", ""));
    EXPECT_EQ(lines[18], "\xC3\xC4\xC4\xC5" + std::string(29, '\xC4') + "\xC5" + std::string(134, '\xC4') + "\xB4");
    EXPECT_EQ(lines[19], body("14", "\x9F", ""));
    EXPECT_EQ(lines[20].front(), '\xC0');
    for (std::size_t i = 15; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 169u) << i;

    // Exactly 29 characters fit; a species list of 135 is cut among its first 134.
    PomSets edge;
    auto* fits = new TDrKtgRur;
    fits->Ktg_ZvlSt = std::string(29, 'K');
    fits->ZkrDrev = std::string(131, 'D') + ",SMX";
    edge.rows.NextElement(fits);
    const std::vector<std::string> e = pomLines(edge.text());
    ASSERT_EQ(e.size(), 19u);
    EXPECT_EQ(e[16], body(" 0", std::string(29, 'K'), std::string(131, 'D')));
    // 131 D's and ",SMX" make 135 characters, so the list is cut at the last comma within 134, and
    // SMX goes to the next line.
    EXPECT_EQ(e[17], body("  ", "", "SMX"));
}

TEST(RurPom, WritingReplacesTheFileAndAFailureKeepsTheEarlierOne)
{
    lhp::test::TempDir dir;
    lhp::test::RecorderNotifier notifier;
    PomSets s;
    const std::string folder = paths::fromNative(dir.path());
    {
        std::ofstream old(dir.path() / "RUR.POM", std::ios::binary);
        old << "old";
    }
    // A successful write replaces the old content with the exact text and reports nothing.
    URur::WriteRurPom(s.lists, folder);
    EXPECT_EQ(slurp(dir.path() / "RUR.POM"), s.text());
    EXPECT_TRUE(notifier.messages().empty());

    const std::vector<std::string> failed{std::string(" RUR.POM ponechán původní."_cz)};
    URur::WriteRurPom(s.lists, folder + "\\missing");
    EXPECT_EQ(notifier.messages(), failed);
    // A missing folder is reported once and is not created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

    // A RUR.POM that cannot be replaced stays as it is.
    const std::filesystem::path blocked = dir.path() / "blocked";
    std::filesystem::create_directories(blocked / "RUR.POM" / "inside");
    URur::WriteRurPom(s.lists, paths::fromNative(blocked));
    EXPECT_EQ(notifier.messages().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "RUR.POM" / "inside"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(blocked))
        ++entries;
    // A RUR.POM that is a directory cannot be replaced: a second message follows, the directory
    // survives, and nothing else is left in the folder.
    EXPECT_EQ(entries, 1u);
}

} // namespace lhp::codelists::test
