/*
 * Tests TPrenasecZeStandarduData and TPrenasecZeStandarduCiselnik against byte strings registered
 * with ScopedBytes under file names, which the readers then open by name, with RecorderNotifier
 * holding any messages reported meanwhile. Each data test builds its text with hlavicka and reads
 * rows through NactiRadek until GetKonec. It then compares the values, the compartment number from
 * GetCisloOddeleni, the row starts in SeekRadku and the mended-row count PocetChybnychRadku. The
 * index pass is the same reader with cistJenPoODD set, checked against a full read of the same
 * bytes. Every jump back here runs NastavPozici, resets CisloNactenehoRadku to 0 and calls
 * NactiBlok before the next NactiRadek.
 */
#include "datasources_text/Bajty.h"
#include "datasources_text/Standard.h"
#include "framework/TypeElements.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

using Row = std::vector<std::string>;

std::string hlavicka(std::initializer_list<std::string_view> names, std::string_view rows)
{
    // The text built is a ";x" line, whose separator the reader reports as ";" (see
    // HeaderKnownColumnsSeekAndOddOnly), then a "$" line, the number of names, each name on its
    // own CR LF line and the stated row count. Callers append the data rows right after it.
    std::string out = ";x\r\n$\r\n" + std::to_string(names.size()) + "\r\n";
    for (auto n : names) out += std::string(n) + "\r\n";
    return out + std::string(rows) + "\r\n";
}

std::vector<Row> vsechnyRadky(TPrenasecZeStandarduData& r)
{
    std::vector<Row> rows;
    // The first row is read before GetKonec is checked, so the read that finds the end adds
    // nothing. Each row takes PocetSloupcu values, so a short row shows up with empty strings
    // instead of missing entries.
    for (r.NactiRadek(); !r.GetKonec(); r.NactiRadek()) {
        Row row;
        for (size_t i = 0; i < r.PocetSloupcu(); ++i) row.push_back(r.Hodnota(i));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(FstDataReader, RowsStayAlignedWhateverTheDamage)
{
    // rowCount is the text of the header's stated row count, and indexMode goes to
    // konecJenDleRadku. expected lists every row the reader must return, and mended is the
    // PocetChybnychRadku wanted once the rows are read.
    struct Case {
        const char* what;
        std::string rowCount;
        std::string rows;
        bool indexMode;
        std::vector<Row> expected;
        int mended;
    };
    // 2001 bytes, one more than the 2000 the case expects to be kept: the value is cut to 2000 and
    // the row counts as mended.
    const std::string a2001(2001, 'a');
    // A stated count of 2 stops the reader after two rows even when five are there, while the
    // million-row case, read with konecJenDleRadku, ends at the file's end after three rows with
    // nothing mended. A trailing separator or a missing final line end is not counted as damage; a
    // short row, extra values or an over-long value counts the row once, as in the first row of
    // "separators only" with its eleven empty values.
    const Case cases[] = {
        {"two rows", "2", "5;a;x\r\n5;b;y\r\n", false, {{"5", "a", "x"}, {"5", "b", "y"}}, 0},
        {"count 2 over five rows", "2", "1;a;x\r\n2;b;y\r\n3;c;z\r\n4;d;w\r\n5;e;v\r\n", false,
         {{"1", "a", "x"}, {"2", "b", "y"}}, 0},
        {"a short row", "2", "5;a\r\n6;b;y\r\n", false, {{"5", "a", ""}, {"6", "b", "y"}}, 1},
        {"a trailing separator", "2", "5;a;x;\r\n6;b;y\r\n", false, {{"5", "a", "x"}, {"6", "b", "y"}}, 0},
        {"a value too many", "2", "5;a;x;zz\r\n6;b;y\r\n", false, {{"5", "a", "x"}, {"6", "b", "y"}}, 1},
        {"a 2001-byte value", "2", "5;" + a2001 + ";x\r\n6;b;y\r\n", false,
         {{"5", std::string(2000, 'a'), "x"}, {"6", "b", "y"}}, 1},
        {"no final line end", "2", "5;a;x\r\n6;b;y", false, {{"5", "a", "x"}, {"6", "b", "y"}}, 0},
        {"a truncated last row", "2", "5;a;x\r\n6;b", false, {{"5", "a", "x"}, {"6", "b", ""}}, 1},
        {"a million rows said, three there, index mode", "1000000", "1;a;x\r\n2;b;y\r\n3;c;z\r\n", true,
         {{"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}}, 0},
        {"separators only", "3", ";;;;;;;;;;\r\n;;\r\n", false, {{"", "", ""}, {"", "", ""}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecorderNotifier rec;
        ScopedBytes files({{"PP.FST", hlavicka({"odd", "A", "b"}, c.rowCount) + c.rows}});
        TPrenasecZeStandarduData r("PP.FST");
        r.konecJenDleRadku = c.indexMode;
        EXPECT_EQ(r.PocetHodnotHlavicky, 3);
        EXPECT_EQ(vsechnyRadky(r), c.expected);
        EXPECT_EQ(r.PocetChybnychRadku, c.mended);
        EXPECT_TRUE(r.GetKonec());
        // Once the end is reached the compartment number reads 32000 in every case, whatever the
        // last row held.
        EXPECT_EQ(r.GetCisloOddeleni(), 32000);
        // A read past the end leaves the reader at its end.
        r.NactiRadek();
        EXPECT_TRUE(r.GetKonec());
        // Damage is only counted here: none of these cases reports a message.
        EXPECT_TRUE(rec.messages().empty());
    }
}

// Line ends and stray control bytes inside and around values, in short values and in values long enough to be
// scanned in wide steps, read the same in full rows and in the index pass (which keeps the values up to ODD).
TEST(FstDataReader, LineEndsAndStrayBytesInShortAndLongValues)
{
    // full holds the rows a full read must give, and odd the GetCisloOddeleni after each of them.
    // The index pass must give the same numbers and the same rows with the value after ODD
    // emptied.
    struct Case {
        const char* what;
        std::string rows;
        std::vector<Row> full;
        std::vector<int32_t> odd;
        int mended;
    };
    // Both lengths are above sixteen bytes. In the first long case the CR is byte 21 of the value,
    // and the CR and the z after it drop out, joining the two halves of l's.
    const std::string l20(20, 'l'), m33(33, 'm');
    // The compartment number is the ODD value read as a 32-bit integer. Blanks around the digits
    // are accepted (" 12 " gives 12) and "-2147483648" is kept, while "x12", "c", a value of m's,
    // "2147483648" and "-0" all give 0.
    const Case cases[] = {
        {"a CR inside a value drops the byte after it", "A\rxB;7;c\r\nD;8;e\r\n", {{"AB", "7", "c"}, {"D", "8", "e"}},
         {7, 8}, 0},
        {"a CR before a separator takes the separator along", "A\r;7;c\r\nD;8;e\r\n",
         {{"A7", "c", ""}, {"D", "8", "e"}}, {0, 8}, 1},
        {"a LF alone is no line end", "A;7;c\nD;8;e\r\n", {{"A", "7", "cD"}}, {7}, 1},
        {"long values with a CR past the first sixteen bytes",
         l20 + "\rz" + l20 + ";" + m33 + ";" + l20 + "\r\nD;9;e\r\n",
         {{l20 + l20, m33, l20}, {"D", "9", "e"}}, {0, 9}, 0},
        {"a long compartment value with blanks", m33 + "; 12 ;" + m33 + "\r\n" + m33 + ";x12;e",
         {{m33, " 12 ", m33}, {m33, "x12", "e"}},
         {12, 0}, 0},
        {"a CR at the very end", "A;5;c\r\nD;6;e\r", {{"A", "5", "c"}, {"D", "6", "e"}}, {5, 6}, 0},
        {"numbers at the edges of 32 bits", "A;-2147483648;c\r\nD;2147483648;e\r\nF;-0;g\r\n",
         {{"A", "-2147483648", "c"}, {"D", "2147483648", "e"}, {"F", "-0", "g"}}, {INT32_MIN, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecorderNotifier rec;
        // The stated count 9 is above the rows of every case, so reading ends at the file's end.
        ScopedBytes files({{"PP.FST", hlavicka({"DIL", "ODD", "PSK"}, "9") + c.rows}});
        TPrenasecZeStandarduData full("PP.FST");
        std::vector<int32_t> odds;
        std::vector<Row> rows;
        for (full.NactiRadek(); !full.GetKonec(); full.NactiRadek()) {
            rows.push_back({full.Hodnota(0), full.Hodnota(1), full.Hodnota(2)});
            odds.push_back(full.GetCisloOddeleni());
        }
        EXPECT_EQ(rows, c.full);
        EXPECT_EQ(odds, c.odd);
        EXPECT_EQ(full.PocetChybnychRadku, c.mended);

        TPrenasecZeStandarduData index("PP.FST");
        // A second reader of the same file with cistJenPoODD set gives the index pass.
        index.cistJenPoODD = true;
        std::vector<Row> indexRows;
        odds.clear();
        for (index.NactiRadek(); !index.GetKonec(); index.NactiRadek()) {
            indexRows.push_back({index.Hodnota(0), index.Hodnota(1), index.Hodnota(2)});
            odds.push_back(index.GetCisloOddeleni());
        }
        std::vector<Row> expected = c.full;
        // PSK, the column after ODD, stays empty in the index pass.
        for (Row& r : expected) r[2].clear();
        EXPECT_EQ(indexRows, expected);
        EXPECT_EQ(odds, c.odd);
        EXPECT_TRUE(rec.messages().empty());
    }
}

// Rows of one compartment mostly begin with the same bytes up to their compartment; whatever follows, differs or
// is damaged in such rows, the index pass keeps, row by row, what the same rows read in full give up to ODD, the
// same compartments and row starts, and counts each mended row.
TEST(FstDataReader, RowsBeginningAlikeInTheIndexPass)
{
    // rowCount is how many rows both readers must give; mendedInIndex is compared only for the
    // index reader.
    struct Case {
        const char* what;
        std::string rows;
        int rowCount;
        int mendedInIndex;
    };
    const std::string a2001(2001, 'a');
    const Case cases[] = {
        {"same beginnings, different rests", "L;N;5;a\r\nL;N;5;bb;cc;dd\r\nL;N;5\r\nL;N;6;x\r\nL;N;6;y\r\n", 5, 1},
        {"a compartment left and come back to", "L;N;5;a\r\nL;N;6;a\r\nL;N;5;a\r\nL;N;05;a\r\nL;N;5;a\r\n", 5, 0},
        {"an over-long value before the compartment, row after row",
         "L;" + a2001 + ";5;a\r\nL;" + a2001 + ";5;b\r\nL;" + a2001 + ";5;c\r\n", 3, 3},
        {"a CR inside a value before the compartment, row after row",
         "L\rx;N;5;a\r\nL\rx;N;5;b\r\nL\rx;N;6;c\r\n", 3, 0},
        {"a LF alone before the compartment", "L;N;5;a\r\nL\n;N;5;b\r\nL;N;5;c\r\n", 3, 0},
        {"the beginning alone, then a CR LF", "L;N;5;a\r\nL;N;5;\r\nL;N;5;\r\n", 3, 0},
        {"a CR and a stray byte right after the beginning", "L;N;5;a\r\nL;N;5;\rzq\r\nL;N;5;b\r\n", 3, 0},
        {"a row cut short before its compartment after alike rows", "L;N;5;a\r\nL;N;5;b\r\nL;N\r\nL;N;5;c\r\n", 4, 1},
        {"the file ending right after the beginning", "L;N;5;a\r\nL;N;5;", 2, 0},
        {"the file ending inside the beginning", "L;N;5;a\r\nL;N;", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecorderNotifier rec;
        // Columns 0 to 2 run up to ODD, so the index pass keeps them and leaves PSK and DIL empty.
        // The stated 99 exceeds the rows of each case.
        ScopedBytes files({{"PP.FST", hlavicka({"LHC_KOD", "LHC_NAZ", "ODD", "PSK", "DIL"}, "99") + c.rows}});
        TPrenasecZeStandarduData full("PP.FST");
        TPrenasecZeStandarduData index("PP.FST");
        index.cistJenPoODD = true;
        int rows = 0;
        // Both readers advance in lockstep and the loop follows the full reader. The index reader
        // must not end earlier, and must start each row at the same offset with the same
        // compartment.
        for (full.NactiRadek(), index.NactiRadek(); !full.GetKonec(); full.NactiRadek(), index.NactiRadek()) {
            SCOPED_TRACE(rows);
            ASSERT_FALSE(index.GetKonec());
            EXPECT_EQ(index.SeekRadku, full.SeekRadku);
            EXPECT_EQ(index.GetCisloOddeleni(), full.GetCisloOddeleni());
            for (size_t k = 0; k < 3; ++k) EXPECT_EQ(index.Hodnota(k), full.Hodnota(k));
            EXPECT_EQ(index.Hodnota(3), "");
            EXPECT_EQ(index.Hodnota(4), "");
            ++rows;
        }
        // The index reader must also be at its end once the full reader is.
        EXPECT_TRUE(index.GetKonec());
        EXPECT_EQ(rows, c.rowCount);
        EXPECT_EQ(index.PocetChybnychRadku, c.mendedInIndex);
        EXPECT_TRUE(rec.messages().empty());
    }

    // Alike rows after a full row and after a jump back: the values kept are the row's own.
    test::RecorderNotifier rec;
    // Each row here is 9 bytes long, so the second row starts at first + 9.
    ScopedBytes files(
        {{"PP.FST", hlavicka({"LHC_KOD", "LHC_NAZ", "ODD", "PSK"}, "9") + "L;N;5;a\r\nL;N;5;b\r\nM;N;5;c\r\n"}});
    TPrenasecZeStandarduData r("PP.FST");
    r.cistJenPoODD = true;
    r.NactiRadek();
    const int32_t first = r.SeekRadku;
    r.NactiRadek();
    // The third row is read in full, so "c" is in its fourth column; the rereads below must not
    // show it.
    r.cistJenPoODD = false;
    r.NactiRadek();
    EXPECT_EQ((Row{r.Hodnota(0), r.Hodnota(1), r.Hodnota(2), r.Hodnota(3)}), (Row{"M", "N", "5", "c"}));
    r.cistJenPoODD = true;
    // Back to the first row with the index pass on again: reposition, reset the read-row counter,
    // then load the block before reading.
    r.NastavPozici(first);
    r.CisloNactenehoRadku = 0;
    r.NactiBlok();
    for (const int32_t start : {first, first + 9}) {
        r.NactiRadek();
        EXPECT_EQ(r.SeekRadku, start);
        EXPECT_EQ((Row{r.Hodnota(0), r.Hodnota(1), r.Hodnota(2), r.Hodnota(3)}), (Row{"L", "N", "5", ""}));
        EXPECT_EQ(r.GetCisloOddeleni(), 5);
    }
    // The third row in the index pass gives its own "M" with the fourth value empty.
    r.NactiRadek();
    EXPECT_EQ((Row{r.Hodnota(0), r.Hodnota(1), r.Hodnota(2), r.Hodnota(3)}), (Row{"M", "N", "5", ""}));
    EXPECT_EQ(r.PocetChybnychRadku, 0);
}

// The reader holds one block of the file at a time: rows that straddle the block's end, wherever the cut falls (in
// a value, at a separator, between CR and LF, in the compartment value), read whole, in full rows and in the index
// pass, and a remembered row start in a later block reads that row again.
TEST(FstDataReader, RowsAcrossTheBlockEnd)
{
    // The stated count 999999 is far above the rows written, so reading ends at the file's end.
    const std::string head = hlavicka({"DIL", "ODD", "PSK"}, "999999");
    const std::string pad(30, 'p');
    // row1 is 66 bytes: 30 + 4 + 30 + 2.
    const std::string row1 = pad + ";11;" + pad + "\r\n";
    struct Case {
        const char* what;
        size_t cutAfter;  // bytes of the straddling row before the block's end
    };
    // The straddling row "abcdef;1234;xyz\r\n": after 3 bytes the cut is in DIL, after 6 at its separator, after 9 in
    // ODD, after 16 between its CR and LF.
    const Case cases[] = {{"in a value", 3},
                          {"at a separator", 6},
                          {"in the compartment", 9},
                          {"between CR and LF", 16},
                          {"at the row's start", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of compartment 11 up to the cut (the last one filled to end just there), then the straddling row
        // and one more.
        const size_t cut = kVelikostBloku - c.cutAfter;
        std::string bytes = head;
        while (bytes.size() + row1.size() + 10 <= cut) bytes += row1;
        // The filler is q bytes plus the 7 bytes ";11;q\r\n", sized so that the row ends exactly
        // at the cut. With 10 bytes left it is "qqq;11;q\r\n".
        bytes += std::string(cut - bytes.size() - 7, 'q') + ";11;q\r\n";
        // The straddling row starts at kVelikostBloku - cutAfter; with cutAfter 0 it begins
        // exactly at kVelikostBloku.
        const size_t straddler = bytes.size();
        ASSERT_EQ(straddler, cut);
        bytes += "abcdef;1234;xyz\r\nlast;7;end\r\n";
        // Every data row ends with LF, so the LF bytes after the header give the number of rows
        // the reader must return.
        const auto rows = static_cast<size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(head.size()),
                                                         bytes.end(), '\n'));
        ScopedBytes files({{"PP.FST", bytes}});
        for (bool index : {false, true}) {
            SCOPED_TRACE(index ? "index pass" : "full rows");
            test::RecorderNotifier rec;
            TPrenasecZeStandarduData r("PP.FST");
            r.cistJenPoODD = index;
            std::vector<Row> tail;
            std::vector<int32_t> odds, starts;
            for (r.NactiRadek(); !r.GetKonec(); r.NactiRadek()) {
                tail.push_back({r.Hodnota(0), r.Hodnota(1), r.Hodnota(2)});
                odds.push_back(r.GetCisloOddeleni());
                starts.push_back(r.SeekRadku);
            }
            ASSERT_EQ(tail.size(), rows);
            EXPECT_EQ(tail[tail.size() - 2], (Row{"abcdef", "1234", index ? "" : "xyz"}));
            EXPECT_EQ(tail.back(), (Row{"last", "7", index ? "" : "end"}));
            // Third from the end is the filler row, in compartment 11.
            EXPECT_EQ(odds[odds.size() - 3], 11);
            EXPECT_EQ(odds[odds.size() - 2], 1234);
            EXPECT_EQ(odds.back(), 7);
            // SeekRadku of the straddling row is its byte offset in the file.
            EXPECT_EQ(starts[starts.size() - 2], static_cast<int32_t>(straddler));
            EXPECT_EQ(r.PocetChybnychRadku, 0);
            // Back to the straddling row from past the first block.
            r.NastavPozici(starts[starts.size() - 2]);
            r.CisloNactenehoRadku = 0;
            r.NactiBlok();
            r.NactiRadek();
            EXPECT_EQ(r.GetCisloOddeleni(), 1234);
            EXPECT_EQ(r.Hodnota(0), "abcdef");
            EXPECT_TRUE(rec.messages().empty());
        }
    }
}

TEST(FstDataReader, HeaderKnownColumnsSeekAndOddOnly)
{
    test::RecorderNotifier rec;
    // The names come in mixed case and are reported upper-cased; ODD is the second column.
    ScopedBytes files({{"PP.FST", hlavicka({"DIL", "odd", "Psk"}, "3") + "A;5;1\r\nB;x;2\r\nC;12;3\r\n"}});
    TPrenasecZeStandarduData r("PP.FST");
    EXPECT_EQ(r.OddelovacPropert, ";");
    EXPECT_EQ(r.OddelovacMeziNasobnymiHodnotami, "$");
    EXPECT_EQ(r.PocetDatovychRadku, 3);
    EXPECT_EQ(r.GetNosicHlavicka()->GetNamesString(), "DIL,ODD,PSK");
    r.NactiRadek();
    EXPECT_EQ(r.GetCisloOddeleni(), 5);
    // HodnotaZnameKolonky takes a known-column number: 8 and 22 reach DIL and PSK, and 9, 119 and
    // 300 name columns absent from the file, which give an empty string, while 301 and -1 throw
    // ERangeError.
    EXPECT_EQ(r.HodnotaZnameKolonky(8), "A");    // DIL
    EXPECT_EQ(r.HodnotaZnameKolonky(22), "1");   // PSK
    EXPECT_EQ(r.HodnotaZnameKolonky(9), "");     // POR: not in the file
    EXPECT_EQ(r.HodnotaZnameKolonky(119), "");
    EXPECT_EQ(r.HodnotaZnameKolonky(300), "");
    EXPECT_THROW(r.HodnotaZnameKolonky(301), ERangeError);
    EXPECT_THROW(r.HodnotaZnameKolonky(-1), ERangeError);
    // The header item PSK gives the current row's value through its AsString property.
    EXPECT_EQ(U_props::GetPropValueByName(r.GetNosicHlavicka()->FindItem("PSK"), "AsString"), "1");
    r.NactiRadek();
    EXPECT_EQ(r.GetCisloOddeleni(), 0);  // "x" is not a number
    r.NactiRadek();
    // Start of the third and last row, kept for the jump back.
    const int32_t last = r.SeekRadku;
    r.NactiRadek();
    EXPECT_TRUE(r.GetKonec());
    // Back to the last row: it reads again, and the next read finds the end.
    r.NastavPozici(last);
    r.CisloNactenehoRadku = 0;
    r.NactiBlok();
    r.NactiRadek();
    EXPECT_FALSE(r.GetKonec());
    EXPECT_EQ(r.GetCisloOddeleni(), 12);
    r.NactiRadek();
    EXPECT_TRUE(r.GetKonec());

    // Only up to ODD: the rest of each row is skipped and the next row starts on its own line.
    TPrenasecZeStandarduData odd("PP.FST");
    odd.cistJenPoODD = true;
    EXPECT_EQ(vsechnyRadky(odd), (std::vector<Row>{{"A", "5", ""}, {"B", "x", ""}, {"C", "12", ""}}));
    EXPECT_TRUE(rec.messages().empty());
}

TEST(FstDataReader, MissingEmptyAndCutShortFiles)
{
    test::RecorderNotifier rec;
    // EMPTY.FST has no bytes and LINE2.FST has an empty second line. SHORT.FST declares five names
    // but has only two before the file ends, and HUGE.FST declares 2147483647 names but gives one.
    ScopedBytes files({{"EMPTY.FST", ""},
                       {"LINE2.FST", ";\r\n\r\n3\r\n"},
                       {"SHORT.FST", ";\r\n$\r\n5\r\nODD\r\nA\r\n"},
                       {"HUGE.FST", ";\r\n$\r\n2147483647\r\nODD\r\n"},
                       {"BINARY.FST", std::string("\xff\x00\r\n\x01\r\n", 7)}});
    // A missing file is no error: no columns, PocetDatovychRadku -1, the reader at its end and no
    // message.
    TPrenasecZeStandarduData missing("NONE.FST");
    EXPECT_EQ(missing.PocetHodnotHlavicky, 0);
    EXPECT_EQ(missing.PocetDatovychRadku, -1);
    EXPECT_TRUE(missing.GetKonec());
    missing.NactiRadek();
    EXPECT_TRUE(missing.GetKonec());
    EXPECT_TRUE(rec.messages().empty());
    // These two fail in the constructor with ERangeError instead.
    EXPECT_THROW(TPrenasecZeStandarduData("EMPTY.FST"), ERangeError);
    EXPECT_THROW(TPrenasecZeStandarduData("LINE2.FST"), ERangeError);
    for (const char* name : {"SHORT.FST", "HUGE.FST", "BINARY.FST"}) {
        SCOPED_TRACE(name);
        // One notifier per file, so each holds only the one message naming that file.
        test::RecorderNotifier one;
        TPrenasecZeStandarduData r(name);
        EXPECT_TRUE(r.GetKonec());
        EXPECT_EQ(r.PocetHodnotHlavicky, 0);
        r.NactiRadek();
        EXPECT_TRUE(r.GetKonec());
        EXPECT_EQ(one.messages(),
                  std::vector<std::string>{std::string("Soubor \"") + name + std::string("\" nemá úplnou hlavičku."_cz)});
    }
}

TEST(FstCodeListReader, RowsCountsAndDamage)
{
    // A code-list file starts with its name, the column count, one line per column name and the
    // separator line; the row count comes after them.
    const std::string head = "Cis_052\r\n2\r\nkod\r\nPOPIS\r\n;\r\n";
    {
        test::RecorderNotifier rec;
        // Stated count 3, one row with a value too many and a last row without its line end.
        ScopedBytes files({{"C.FST", head + "3\r\n1;jedna\r\n2;dva;navic\r\n3;tri"}});
        TPrenasecZeStandarduCiselnik r("C.FST");
        EXPECT_EQ(r.JmenoCiselniku, "Cis_052");
        // Column names are reported upper-cased.
        EXPECT_EQ(r.GetNosicHlavicka()->GetNamesString(), "KOD,POPIS");
        std::vector<Row> rows;
        for (r.NactiRadek(); !r.GetKonec(); r.NactiRadek()) rows.push_back({r.Hodnota(0), r.Hodnota(1)});
        // A value too many is reported and the next row is read from its own line; the end of the file ends the
        // last row.
        EXPECT_EQ(rows, (std::vector<Row>{{"1", "jedna"}, {"2", "dva"}, {"3", "tri"}}));
        // Only the row with the extra value is reported, and the message carries its second value.
        EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Chybná délka řádku \"dva\""_cz)});
    }
    {
        test::RecorderNotifier rec;
        // A stated count above the rows present ends at the file's end without a message.
        ScopedBytes files({{"C.FST", head + "9\r\n1;jedna\r\n"}});
        TPrenasecZeStandarduCiselnik r("C.FST");
        int rows = 0;
        for (r.NactiRadek(); !r.GetKonec(); r.NactiRadek()) ++rows;
        EXPECT_EQ(rows, 1);
        EXPECT_TRUE(rec.messages().empty());
    }
    // X.FST has a non-numeric column count, R.FST a non-numeric row count, SEP.FST an empty
    // separator line, and N0.FST declares zero columns.
    ScopedBytes files({{"X.FST", "Cis\r\nx\r\n"},
                       {"R.FST", head + "x\r\n"},
                       {"SEP.FST", "Cis\r\n1\r\nKOD\r\n\r\n1\r\n"},
                       {"N0.FST", "Cis\r\n0\r\n;\r\n3\r\na\r\nb\r\nc\r\n"}});
    EXPECT_THROW(TPrenasecZeStandarduCiselnik("X.FST"), EConvertError);
    EXPECT_THROW(TPrenasecZeStandarduCiselnik("R.FST"), EConvertError);
    EXPECT_THROW(TPrenasecZeStandarduCiselnik("SEP.FST"), ERangeError);
    test::RecorderNotifier rec;
    // A missing code-list file gives no exception, and the reader is at its end after one read.
    TPrenasecZeStandarduCiselnik none("NONE.FST");
    none.NactiRadek();
    EXPECT_TRUE(none.GetKonec());
    TPrenasecZeStandarduCiselnik n0("N0.FST");
    int rows = 0;
    // With zero columns declared, each of the three lines after the count of 3 is still read as a
    // row.
    for (n0.NactiRadek(); !n0.GetKonec(); n0.NactiRadek()) ++rows;
    EXPECT_EQ(rows, 3);
    // Neither the missing file nor N0.FST reports anything.
    EXPECT_TRUE(rec.messages().empty());
}
