/*
 * Tests NactiCiselNebix_DB98, which fills a TCiselNebix with code lists read through a TOvr98
 * module from the tables of the fixture's RUR folder. Each test builds a fresh Ovr98Fixture and
 * reshapes, removes or damages RUR tables with the helpers below. It then creates a Module, where
 * kind 2 acts as the writable module and kind 3 as the read-only one, and calls the routine once
 * or twice. Lists are checked through rows<>, and files through fixture snapshots taken after the
 * module's creation, so any write by the routine shows as a changed snapshot. RecorderNotifier
 * collects the messages the routine reports.
 */
#include "datasources/CiselnikyRur.h"

#include "codelists/vrattab.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "datasources/Ovr98.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "platform/text.h"
#include "pxlib_crosscheck.h"
#include "table_rows.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using codelists::TCiselNebix;
using test::Ovr98Fixture;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

namespace {

// Full path of a RUR table, in the form the tables library takes, built from the fixture's native
// folder path.
std::string rurPath(const Ovr98Fixture& fx, const char* file) { return paths::fromNative(fx.rur() / file); }

// A RUR table made again with these columns (the first `keys` form the key), empty.
void remakeTable(const Ovr98Fixture& fx, const char* file, const std::vector<ColumnSpec>& columns, int keys = 0)
{
    tables::TableSession s;
    // The old table is deleted only when paths::resolve finds it, so the helper also works for a
    // table the fixture never made. createTable then lays out an empty table whose first `keys`
    // columns form the key; 0 gives no key columns.
    if (paths::resolve(rurPath(fx, file))) tables::deleteTable(s, rurPath(fx, file));
    tables::createTable(s, rurPath(fx, file), columns, keys);
}

void removeTable(const Ovr98Fixture& fx, const char* file)
{
    tables::TableSession s;
    // Deletes the table file through a short-lived session of its own.
    tables::deleteTable(s, rurPath(fx, file));
}

bool hasColumn(const std::string& path, std::string_view name)
{
    // Column names are read from the file at path, not from any open cursor, and compared
    // case-insensitively in ASCII.
    const auto columns = tables::tableColumns(path);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const ColumnSpec& c) { return text::sameTextAscii(c.name, name); });
}

// Collects a code list's elements as their row type. A null set yields an empty vector, so a list
// the routine never created counts as empty.
template <class Row> std::vector<Row*> rows(TLesniMnozina* set)
{
    std::vector<Row*> out;
    // A null set is the one case handled here; otherwise every element is passed through as<Row>.
    if (set == nullptr) return out;
    for (TElement* e : set->Prvky()) out.push_back(as<Row>(e));
    return out;
}

std::vector<ColumnSpec> dubrinColumns()
{
    // The DubrinRSH.DB layout is TVL as a long, then 10 + 3 + 4 + 4 + 7 = 28 six-character text
    // columns, 29 columns in all. fillRur writes only TVL, SLT_LT1 and MNG1.
    std::vector<ColumnSpec> columns{{"TVL", FieldType::Long, 0}};
    for (int i = 1; i <= 10; ++i) columns.push_back({"SLT_LT" + std::to_string(i), FieldType::Alpha, 6});
    for (int i = 1; i <= 3; ++i) columns.push_back({"MNG" + std::to_string(i), FieldType::Alpha, 6});
    for (int i = 1; i <= 4; ++i) columns.push_back({"HL_DR" + std::to_string(i), FieldType::Alpha, 6});
    for (int i = 1; i <= 4; ++i) columns.push_back({"ZAST_DR" + std::to_string(i), FieldType::Alpha, 6});
    for (int i = 1; i <= 7; ++i) columns.push_back({"V_DR" + std::to_string(i), FieldType::Alpha, 6});
    return columns;
}

// The RUR rows every test starts from (the generator's TAB_HS and ORGUR1/ORGUR2 rows, plus these).
void fillRur(const Ovr98Fixture& fx)
{
    const auto rur = fx.rur();
    test::appendTableRow(rur, "OLH.DB", {{"KOD", Value("01")}, {"POPIS", Value("Prvni")}, {"OLH_LIC", Value("L1")}});
    test::appendTableRow(rur, "OLH.DB", {{"KOD", Value("02")}, {"POPIS", Value("Druhy")}, {"OLH_LIC", Value("L2")}});
    // Row 1 lists BK and JD with a blank third species and a blank-separated type list; row 2
    // lists DB alone with a comma-separated one. The blank Mel_DR3 adds no rows, so the MZD list
    // comes to 2 x 2 + 1 x 2 = 6 rows.
    test::appendTableRow(rur, "MEL_DREV.DB", {{"Cislo_HS", Value(1.0)}, {"Mel_DR1", Value("BK")},
                                              {"Mel_DR2", Value("JD")}, {"Mel_DR3", Value("   ")},
                                              {"MZD", Value(30LL)}, {"LT", Value(" 1A2  3B4 X ")}});
    test::appendTableRow(rur, "MEL_DREV.DB", {{"Cislo_HS", Value(2.0)}, {"Mel_DR1", Value("DB")},
                                              {"MZD", Value(25LL)}, {"LT", Value("5C,6D")}});
    // SCHU code 4. The routine adds its own code 0 row after the file's rows, so the list ends
    // with 2 elements.
    test::appendTableRow(rur, "CisSCHU.db", {{"SCHU_KOD", Value(4.0)}, {"SCHU_NAZEV", Value("Luhy")},
                                             {"SCHU_SML", Value("S4")}, {"SCHU_POPIS", Value("Popis")}});
    // ORGUR2 gains a second row beside the generator's. ORGUR3 gets its only row.
    test::appendTableRow(rur, "ORGUR2.DB", {{"KOD", Value(2LL)}, {"POPIS", Value("Revir 2")}});
    test::appendTableRow(rur, "ORGUR3.DB", {{"KOD", Value(7LL)}, {"POPIS", Value("Useky")}});
    // Only procTV1, procTV16 and procTV19 are set, and they are read at ProcTV[0], [15] and [18],
    // so column procTVn lands at index n - 1.
    std::initializer_list<std::pair<const char*, Value>> probir = {
        {"DREVINA", Value("SM")}, {"PODMINKA", Value("vse")}, {"procTV1", Value(11LL)}, {"procTV16", Value(16LL)},
        {"procTV19", Value(19LL)}};
    test::appendTableRow(rur, "Probir.DB", probir);
    // The table is remade with dubrinColumns before its one row goes in. MNG1 holds the text "2"
    // and is read back as the number 2.
    remakeTable(fx, "DubrinRSH.DB", dubrinColumns());
    test::appendTableRow(rur, "DubrinRSH.DB", {{"TVL", Value(3LL)}, {"SLT_LT1", Value("3B4")}, {"MNG1", Value("2")}});
}

// Members are initialised in declaration order, so session and mzd exist before TOvr98 takes them.
// FormCreate opens the module's tables, and a problem met there is read back through
// ChybaVytvoreni, which is empty when there is none.
struct Module {
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 module;
    explicit Module(int kind) : module(kind, session, mzd) { module.FormCreate(); }
};

} // namespace

TEST(CiselnikyRur, EverySetIsFilledInItsShapeAndASecondCallReplacesWithoutWriting)
{
    Ovr98Fixture fx;
    fillRur(fx);
    test::RecorderNotifier recorder;
    // Creation may add columns to RUR tables, so the snapshot is taken only after the module
    // exists.
    Module m(2);
    ASSERT_EQ(m.module.ChybaVytvoreni(), "");
    const auto before = fx.snapshot();
    TCiselNebix lists;
    // The second pass runs on the same lists, so equal counts after it show that each list's
    // contents are replaced, not appended to.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        NactiCiselNebix_DB98(lists, m.module);

        const auto olh = rows<codelists::TOLH>(lists.GetOLHMN());
        ASSERT_EQ(olh.size(), 2u);
        EXPECT_EQ(olh[1]->KOD, "02");
        EXPECT_EQ(olh[1]->JMENO, "Druhy");
        EXPECT_EQ(olh[1]->CIS_LIC, "L2") << "OLH_LIC stands in for a missing CIS_LIC";

        const auto hs = rows<codelists::TCisHs>(lists.CisHsMN());
        // The three management sets come from the generator's TAB_HS; the third one is checked in
        // full.
        ASSERT_EQ(hs.size(), 3u);
        EXPECT_EQ(hs[2]->CISLO_HS, 3);
        EXPECT_EQ(hs[2]->NAZEV_HS, std::string("živná stanoviště"_cz));
        EXPECT_EQ(hs[2]->OBMYTI, 100);
        EXPECT_EQ(hs[2]->GetJdeDoSestavDTO(), "A");

        // 'BK$JD' x '1A2$3B4' and 'DB' x '5C$6D', each expanded to one row per species and type.
        std::multiset<std::string> mzd;
        for (auto* row : rows<codelists::TMZDHospSoub>(lists.MZDHospSoubMN()))
            mzd.insert(std::to_string(row->CISLO_HS) + "|" + std::to_string(row->MZD) + "|" + row->DR_ZKR + "|" +
                       row->LT_SLT);
        EXPECT_EQ(mzd, (std::multiset<std::string>{"1|30|BK|1A2", "1|30|BK|3B4", "1|30|JD|1A2", "1|30|JD|3B4",
                                                   "2|25|DB|5C", "2|25|DB|6D"}));

        const auto schu = rows<codelists::TCisSCHU>(lists.CisSCHUMN());
        ASSERT_EQ(schu.size(), 2u);
        EXPECT_EQ(schu[0]->SCHU_KOD, 4);
        EXPECT_EQ(schu[0]->SCHU_POPIS, "Popis");
        // Code 0 is appended after the rows of CisSCHU.db, with a fixed name and description.
        EXPECT_EQ(schu[1]->SCHU_KOD, 0);
        EXPECT_EQ(schu[1]->GetName(), lists.CisSCHUMN()->PredponaName + " " + std::string("0 - Není SCHU"_cz));
        EXPECT_EQ(schu[1]->SCHU_POPIS, std::string("Plocha není součástí žádného smluvně chráněného území"_cz));

        const auto ur2 = rows<codelists::TOrgUr>(lists.OrgUrMN(2));
        ASSERT_EQ(ur2.size(), 2u);
        EXPECT_EQ(ur2[1]->Kod, "2");
        EXPECT_EQ(ur2[1]->Popis, "Revir 2");
        // ORGUR1 holds only the generator's row and ORGUR3 only the one fillRur adds.
        EXPECT_EQ(rows<codelists::TOrgUr>(lists.OrgUrMN(1)).size(), 1u);
        EXPECT_EQ(rows<codelists::TOrgUr>(lists.OrgUrMN(3)).size(), 1u);

        const auto probir = rows<codelists::TProbirkaRur>(lists.ProbirkaRurMN());
        ASSERT_EQ(probir.size(), 1u);
        EXPECT_EQ(probir[0]->Drevina, "SM");
        EXPECT_EQ(probir[0]->Podminka, "vse");
        EXPECT_EQ(probir[0]->ProcTV[0], 11);
        EXPECT_EQ(probir[0]->ProcTV[15], 16);
        EXPECT_EQ(probir[0]->ProcTV[18], 19);

        const auto dubrin = rows<codelists::TDubrinRSH>(lists.DubrinRSHMN());
        ASSERT_EQ(dubrin.size(), 1u);
        EXPECT_EQ(dubrin[0]->TVL, 3);
        EXPECT_EQ(dubrin[0]->MNG[0], 2);
    }
    // No messages and an unchanged snapshot show that a writable module with every column present
    // writes nothing.
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(fx.snapshot(), before);
    // The module's own tables were left as they were: still open and bound.
    EXPECT_TRUE(m.module["TB_OLH"].Active());
    EXPECT_TRUE(m.module["TB_HS"].Active());
}

TEST(CiselnikyRur, TheLicenceColumnIsTakenFromWhicheverTheDistrictTableHas)
{
    struct Case {
        const char* column; // nullptr: neither
        const char* expected;
    };
    // Either column name gives X9. With neither present the licence reads as empty, and no error
    // is raised.
    for (const Case c : {Case{"CIS_LIC", "X9"}, Case{"OLH_LIC", "X9"}, Case{nullptr, ""}}) {
        SCOPED_TRACE(c.column ? c.column : "neither");
        Ovr98Fixture fx;
        std::vector<ColumnSpec> columns{{"KOD", FieldType::Alpha, 3}, {"POPIS", FieldType::Alpha, 40}};
        if (c.column) columns.push_back({c.column, FieldType::Alpha, 20});
        // OLH.DB is rebuilt with KOD as its only key column.
        remakeTable(fx, "OLH.DB", columns, 1);
        if (c.column)
            test::appendTableRow(fx.rur(), "OLH.DB", {{"KOD", Value("01")}, {"POPIS", Value("P")}, {c.column, Value("X9")}});
        else
            test::appendTableRow(fx.rur(), "OLH.DB", {{"KOD", Value("01")}, {"POPIS", Value("P")}});
        Module m(2);
        TCiselNebix lists;
        NactiCiselNebix_DB98(lists, m.module);
        const auto olh = rows<codelists::TOLH>(lists.GetOLHMN());
        ASSERT_EQ(olh.size(), 1u);
        EXPECT_EQ(olh[0]->CIS_LIC, c.expected);
    }
}

TEST(CiselnikyRur, AManagementSetTableWithoutSestDtoGainsItOnlyOnAWritableModule)
{
    // Kind 2 is the writable module and kind 3 the read-only one; only kind 2 may change TAB_HS.
    for (const int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        Ovr98Fixture fx;
        Module m(kind);
        // Taken away after the module's creation, which would have added it, with the module's table open again.
        m.module["TB_HS"].Close();
        // The module's table is closed while dropColumn rewrites the file and reopened after it,
        // so its component is open again when the routine runs.
        tables::dropColumn(m.session, rurPath(fx, "TAB_HS.DB"), "SEST_DTO");
        // Kind 3 also loses ODVOZ_TEZ, so the read must cope with both columns gone.
        if (kind == 3) tables::dropColumn(m.session, rurPath(fx, "TAB_HS.DB"), "ODVOZ_TEZ");
        m.module["TB_HS"].Open();
        const auto before = fx.snapshot();
        TCiselNebix lists;
        NactiCiselNebix_DB98(lists, m.module);
        const auto hs = rows<codelists::TCisHs>(lists.CisHsMN());
        ASSERT_EQ(hs.size(), 3u);
        // Without the column, every set still reads "A" and an empty ODVOZ_TEZ.
        EXPECT_EQ(hs[0]->GetJdeDoSestavDTO(), "A");
        EXPECT_EQ(hs[0]->ODVOZ_TEZ, "");
        if (kind == 2) {
            // On the writable module the column is added back to the file.
            EXPECT_TRUE(hasColumn(rurPath(fx, "TAB_HS.DB"), "SEST_DTO"));
            // The old rows are all there for an independent reader too.
            const std::string bytes = test::TempDir::readFile(fx.rur() / "TAB_HS.DB");
            // pxlib reads the raw file bytes, independently of the tables library that rewrote
            // them.
            const auto t = paradox::crosscheck::readWithPxlib(
                std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            EXPECT_EQ(t.rows.rowCount(), 3u);
            EXPECT_GE(t.header.fieldIndex("SEST_DTO"), 0);
            EXPECT_TRUE(m.module["TB_HS"].Active()) << "the module's table is open again";
        } else {
            // The read-only module leaves every file byte as it was.
            EXPECT_EQ(fx.snapshot(), before);
        }
    }
}

TEST(CiselnikyRur, AManagementSetListFilledBeforeIsLeftAloneWithItsTable)
{
    Ovr98Fixture fx;
    Module m(2);
    m.module["TB_HS"].Close();
    tables::dropColumn(m.session, rurPath(fx, "TAB_HS.DB"), "SEST_DTO");
    m.module["TB_HS"].Open();
    TCiselNebix lists;
    // A set that already holds element 99 counts as filled. TAB_HS is then skipped entirely, and
    // its missing SEST_DTO is neither added nor read.
    lists.CisHsMN()->NovyPrvekVzdy("99");
    as<codelists::TCisHs>(lists.CisHsMN()->AktualniPrvek())->CISLO_HS = 99;
    const auto before = fx.snapshot();
    NactiCiselNebix_DB98(lists, m.module);
    const auto hs = rows<codelists::TCisHs>(lists.CisHsMN());
    ASSERT_EQ(hs.size(), 1u);
    EXPECT_EQ(hs[0]->CISLO_HS, 99);
    EXPECT_EQ(fx.snapshot(), before) << "TAB_HS is neither read nor upgraded";
}

TEST(CiselnikyRur, TheOptionalTablesAreReadWhenThereAndTheirErrorsEndOnlyThemselves)
{
    // The older layout has 19 percentage bands, Proc06_10 up to Proc96_100, mapped one for one to
    // ProcTV[0]..[18]. Proc51_55 is the tenth band, so its 10 lands at index 9.
    std::vector<ColumnSpec> older{{"DREVINA", FieldType::Alpha, 20}, {"PODMINKA", FieldType::Alpha, 20}};
    const char* olderNames[] = {"Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30", "Proc31_35",
                                "Proc36_40", "Proc41_45", "Proc46_50", "Proc51_55", "Proc56_60", "Proc61_65",
                                "Proc66_70", "Proc71_75", "Proc76_80", "Proc81_85", "Proc86_90", "Proc91_95",
                                "Proc96_100"};
    for (const char* n : olderNames) older.push_back({n, FieldType::Short, 0});
    // A newer but shorter layout with ProcTV1..ProcTV16 only; the three trailing slots stay 0.
    std::vector<ColumnSpec> sixteen{{"DREVINA", FieldType::Alpha, 20}, {"PODMINKA", FieldType::Alpha, 20}};
    for (int k = 1; k <= 16; ++k) sixteen.push_back({"ProcTV" + std::to_string(k), FieldType::Long, 0});

    struct Case {
        const char* name;
        std::function<void(const Ovr98Fixture&)> prepare;
        size_t orgur3;
        std::vector<int32_t> procTV; // of the one thinning row; empty: no row
    };
    // Overwrites the table file with plain text, so the file exists but cannot be opened as a
    // table.
    const auto damage = [](const Ovr98Fixture& fx, const char* file) {
        fx.dir.writeFile(std::string("lhp/RUR/") + file, "not a table");
    };
    const Case cases[] = {
        {"absent", [](const Ovr98Fixture& fx) { removeTable(fx, "ORGUR3.DB"); removeTable(fx, "Probir.DB"); }, 0, {}},
        {"damaged", [&](const Ovr98Fixture& fx) { damage(fx, "ORGUR3.DB"); damage(fx, "Probir.DB"); }, 0, {}},
        {"sixteen columns",
         [&](const Ovr98Fixture& fx) {
             remakeTable(fx, "Probir.DB", sixteen);
             test::appendTableRow(fx.rur(), "Probir.DB", {{"DREVINA", Value("BK")}, {"ProcTV16", Value(5LL)}});
         },
         1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}},
        {"older columns",
         [&](const Ovr98Fixture& fx) {
             remakeTable(fx, "Probir.DB", older);
             test::appendTableRow(fx.rur(), "Probir.DB", {{"DREVINA", Value("BK")}, {"Proc06_10", Value(1LL)},
                                                          {"Proc51_55", Value(10LL)}, {"Proc96_100", Value(19LL)}});
         },
         1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ovr98Fixture fx;
        // Every case starts with one ORGUR3 row. The absent and damaged cases then remove or
        // overwrite that table, which is why they expect 0 rows.
        test::appendTableRow(fx.rur(), "ORGUR3.DB", {{"KOD", Value(7LL)}, {"POPIS", Value("Useky")}});
        c.prepare(fx);
        Module m(2);
        TCiselNebix lists;
        NactiCiselNebix_DB98(lists, m.module);
        EXPECT_EQ(rows<codelists::TOrgUr>(lists.OrgUrMN(3)).size(), c.orgur3);
        const auto probir = rows<codelists::TProbirkaRur>(lists.ProbirkaRurMN());
        // An empty procTV means the thinning list has no rows at all; otherwise all 19 slots of
        // the one row are compared.
        if (c.procTV.empty()) {
            EXPECT_TRUE(probir.empty());
        } else {
            ASSERT_EQ(probir.size(), 1u);
            EXPECT_EQ(std::vector<int32_t>(probir[0]->ProcTV.begin(), probir[0]->ProcTV.end()), c.procTV);
        }
        // The routine went on to the end.
        EXPECT_EQ(rows<codelists::TOrgUr>(lists.OrgUrMN(2)).size(), 1u);
    }
}

TEST(CiselnikyRur, AReadOnlyModuleOverAnOlderRurFolderFillsWhatTheFolderHas)
{
    Ovr98Fixture fx;
    fillRur(fx);
    removeTable(fx, "CisSCHU.db");
    {
        tables::TableSession s;
        // The three newest TAB_HS columns are dropped in a session that is closed before the
        // module opens the table.
        for (const char* c : {"SEST_DTO", "ODVOZ_TEZ", "PovTezPod80"}) tables::dropColumn(s, rurPath(fx, "TAB_HS.DB"), c);
    }
    test::RecorderNotifier recorder;
    // The read-only kind, so nothing may be added back to TAB_HS.
    Module m(3);
    const auto before = fx.snapshot();
    TCiselNebix lists;
    NactiCiselNebix_DB98(lists, m.module);
    EXPECT_EQ(rows<codelists::TOLH>(lists.GetOLHMN()).size(), 2u);
    EXPECT_EQ(rows<codelists::TCisHs>(lists.CisHsMN()).size(), 3u);
    EXPECT_EQ(rows<codelists::TMZDHospSoub>(lists.MZDHospSoubMN()).size(), 6u);
    // With CisSCHU.db absent the list stays empty, without even the code 0 row.
    EXPECT_TRUE(rows<codelists::TCisSCHU>(lists.CisSCHUMN()).empty());
    EXPECT_EQ(rows<codelists::TOrgUr>(lists.OrgUrMN(2)).size(), 2u);
    EXPECT_EQ(rows<codelists::TProbirkaRur>(lists.ProbirkaRurMN()).size(), 1u);
    EXPECT_EQ(rows<codelists::TDubrinRSH>(lists.DubrinRSHMN()).size(), 1u);
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(CiselnikyRur, OnAWritableModuleAMissingOrBrokenTableEndsTheRoutineWithItsError)
{
    struct Case {
        const char* file;
        bool damaged; // else removed after the module opened it
    };
    for (const Case c : {Case{"CisSCHU.db", false}, Case{"MEL_DREV.DB", true}}) {
        SCOPED_TRACE(c.file);
        Ovr98Fixture fx;
        fillRur(fx);
        Module m(2);
        // ZavriCiselniky closes the module's code-list tables, so the file can be deleted or
        // overwritten under the module.
        m.module.ZavriCiselniky();
        // MEL_DREV.DB is overwritten with 100 bytes of 0x01, so the file exists but is broken.
        // CisSCHU.db is deleted instead.
        if (c.damaged)
            fx.dir.writeFile(std::string("lhp/RUR/") + c.file, std::string(100, '\x01'));
        else
            removeTable(fx, c.file);
        TCiselNebix lists;
        try {
            NactiCiselNebix_DB98(lists, m.module);
            ADD_FAILURE() << "no error";
        } catch (const tables::TableError& e) {
            // The message must name the table. Both sides are compared in upper case because the
            // file names mix cases, as in CisSCHU.db.
            EXPECT_NE(text::toUpperAscii(e.what()).find(text::toUpperAscii(c.file)), std::string::npos) << e.what();
        }
        // What came before the failing table is kept.
        EXPECT_EQ(rows<codelists::TOLH>(lists.GetOLHMN()).size(), 2u);
    }
}

TEST(CiselnikyRur, BlanksAndCommasOfAForestTypeListBecomeSeparators)
{
    // Runs of blanks collapse to one separator, and leading and trailing blanks vanish, so the
    // text splits into three parts.
    EXPECT_EQ(MezeryNaText("  1A2   3B4 X ", "$"), "1A2$3B4$X");
    // Each comma becomes one separator, so a trailing comma leaves a trailing "$".
    EXPECT_EQ(ZnakNaText("5C,6D,", ',', "$"), "5C$6D$");
    EXPECT_EQ(MezeryNaText("", "$"), "");
}
