/*
 * Tests the TOvr98 data-set module against a fixture data set. Creation opens the component tables
 * and ties detail cursors to their masters. It reads RUR.INI switches into the forest model and
 * creates missing link tables only when writable. A missing organisation table goes to a filler
 * callback. Later tests add rows through the module's cursors and check the rules hooked on them:
 * rounding, defaults, removing duplicates, species checks, and proposal views that follow the
 * current storey. Every test runs FormCreate before using the module; RecorderNotifier collects
 * the messages the module shows.
 */
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "codelists_model/Ciselnik.h"
#include "forest/Prepinace.h"
#include "ovr98_fixture.h"
#include "pxlib_rows.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::datasources;
using test::Ovr98Fixture;

namespace {

// Components the creation test does not expect to be active after FormCreate, besides those whose
// opened mode is Users.
const std::set<std::string_view> kNotOpenedByCreation{
    "Tb9_6Win", "TbKU", "TbObce", "TbORP", "Tb_KU6", "TbKU6", "TbObce6", "Tb_OrgUr3"};

// The module is declared last, so it is destroyed before the session and MZD tables it was built
// on.
struct ModuleRun {
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;

    // The tests pass 2 for a writable module and 5 for a read-only one. A second call builds the
    // new module before the previous one is released.
    TOvr98& make(int kind)
    {
        module = std::make_unique<TOvr98>(kind, session, mzd);
        module->FormCreate();
        return *module;
    }
};

// The row goes through post, so any rules hooked on the cursor's post run as they would for a
// typed row.
void appendRow(tables::Cursor& c, std::initializer_list<std::pair<const char*, tables::Value>> values)
{
    c.append();
    for (const auto& [name, value] : values) {
        c.fieldByName(name).setValue(value);
    }
    c.post();
}

// A compartment, sub-compartment, stand and stand group under the generator's LHC row.
void makeStand(TOvr98& m)
{
    // Only the compartment row sets VAZBA. The later rows are appended while the row above them is
    // current; the damage test expects rows added this way to carry their master's ID.
    appendRow(m["TB_ODD"].cursor(), {{"VAZBA", 1}, {"ODD", 1}, {"ID", 101}});
    appendRow(m["TB_DL"].cursor(), {{"DIL", "1"}, {"ID", 102}});
    appendRow(m["TB_Porost"].cursor(), {{"POR", "a"}, {"ID", 103}});
    // PSK is empty and both fractions sit on a tie, so the rounding test can see PSK filled in and
    // 0.125, 0.375 rounded to 0.12, 0.38.
    appendRow(m["TB_SK"].cursor(), {{"PSK", ""}, {"PSK_P", 0.125}, {"PSK_P0", 0.375}, {"ID", 104}});
}

// makeStand's group with storey 1 (ID 105), of the age where one is given, and its spruce (ID 106).
void makeSpruceStorey(TOvr98& m, std::optional<int> age = std::nullopt)
{
    makeStand(m);
    // Without an age the storey is appended with VEK unset.
    if (age) {
        appendRow(m["TB_ETAZ"].cursor(), {{"ETAZ", "1"}, {"ID", 105}, {"VEK", *age}});
    } else {
        appendRow(m["TB_ETAZ"].cursor(), {{"ETAZ", "1"}, {"ID", 105}});
    }
    appendRow(m["TB_DR"].cursor(), {{"DR_ZKR", "SM"}, {"ID", 106}});
}

} // namespace

TEST(Ovr98, CreationOpensItsTablesAndWritesNothingOnAnUpToDateDataSet)
{
    Ovr98Fixture fx;
    // The snapshot of the fixture's files is compared at the end: creation on an up-to-date data
    // set must write nothing.
    const auto before = fx.snapshot();
    test::RecorderNotifier recorder;
    {
        ModuleRun run;
        TOvr98& m = run.make(2);
        EXPECT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_FALSE(m.isReadOnly());
        // For each component: it must be active unless Users opens it or it is listed above, and a
        // component with a detail field must have its master component's cursor as master.
        for (const Ovr98Component& c : ovr98Components()) {
            if (c.opened != Ovr98Open::Users && !kNotOpenedByCreation.contains(c.name)) {
                EXPECT_TRUE(m[c.name].Active()) << c.name;
            }
            if (!c.detailField.empty()) {
                EXPECT_EQ(m[c.name].cursor().master(), &m[c.master].cursor()) << c.name;
            }
        }
        EXPECT_EQ(m.AdresarDat(), paths::fromNative(fx.zdroj()));
        EXPECT_EQ(m.AdresarRUR(), paths::fromNative(fx.root) + "\\RUR");
        EXPECT_TRUE(m.PovolStarouEtaz);
        EXPECT_FALSE(m.StaraEtaz);
        EXPECT_EQ(m.HledaniPOR.DataSource, m.dataSource("TB_Porost"));
        EXPECT_EQ(m.HledaniPOR.FindStyle, codelists::TFindStyle::FromTop);
        // Creation registers these passwords on the session. A second module on the same session
        // must not add them again, so the count stays the same.
        EXPECT_TRUE(run.session.hasPassword("jq"));
        EXPECT_TRUE(run.session.hasPassword(kOvr98Password));
        const size_t passwords = run.session.passwordCount();
        TOvr98 second(2, run.session, run.mzd);
        second.FormCreate();
        EXPECT_EQ(run.session.passwordCount(), passwords);
    }
    // The message expression runs only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(Ovr98, RurIniSwitchesReachTheForestModelAndPickTheStatusList)
{
    struct Case {
        const char* rurIni;
        bool statusListWithoutNature; // CISELNIK holds ZVL_STBzOchr.DB
        bool pocitatHS, probirky, bezOchrPrir;
        const char* katastr;
        const char* statusTable;
    };
    // An absent CiselnikZvlStBezOchrPrir counts as on, but ZVL_STBzOchr.DB is opened only if
    // CISELNIK holds it. In the third case ANO without the file gives off and ZVL_STAT.DB, and
    // explicit NE turns it off even with the file there.
    const Case cases[] = {
        {"", false, true, false, false, "dleDat", "ZVL_STAT.DB"},
        {"", true, true, false, true, "dleDat", "ZVL_STBzOchr.DB"},
        {"[ObecneParametry]\r\nPocitatHSdleZODAraPostaru=ne\r\nprobirky_Z_Tabulky= a n o\r\n"
         "Katastr6mist9Mist=6mist\r\nCiselnikZvlStBezOchrPrir=ANO\r\n",
         false, false, true, false, "6mist", "ZVL_STAT.DB"},
        {"[ObecneParametry]\r\nCiselnikZvlStBezOchrPrir=NE\r\n", true, true, false, false, "dleDat", "ZVL_STAT.DB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rurIni);
        // Creation writes the global forest switches; this guard restores them after each case.
        forest::ScopedForestSwitches scoped;
        Ovr98Fixture fx;
        fx.dir.writeFile("lhp/RUR/RUR.INI", c.rurIni);
        if (c.statusListWithoutNature) {
            std::filesystem::copy_file(fx.root / "CISELNIK" / "ZVL_STAT.DB", fx.root / "CISELNIK" / "ZVL_STBzOchr.DB");
        }
        ModuleRun run;
        TOvr98& m = run.make(2);
        EXPECT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_EQ(forest::switches().PocitatHSdleZODAraPostaru, c.pocitatHS);
        EXPECT_EQ(forest::switches().probirky_Z_Tabulky, c.probirky);
        EXPECT_EQ(forest::switches().KatastrMode, c.katastr);
        EXPECT_EQ(forest::switches().CiselnikZvlStBezOchrPrir, c.bezOchrPrir);
        EXPECT_EQ(m.CiselnikZvlStBezOchrPrir, c.bezOchrPrir);
        EXPECT_EQ(m["Tb_Zvl_Stat"].GetTableName(), c.statusTable);
        EXPECT_TRUE(m["Tb_Zvl_Stat"].Active());
    }
}

TEST(Ovr98, MissingLinkTablesAreCreatedByAWritableModuleOnly)
{
    Ovr98Fixture fx;
    {
        // The deleting session is closed at the end of this block, before the module opens the
        // folder.
        tables::TableSession s;
        for (const char* file : {"PorKtg.DB", "PorPP.DB", "CisSCHU.db"}) {
            tables::deleteTable(s, paths::fromNative(fx.rur() / file));
        }
    }
    const auto before = fx.snapshot();
    test::RecorderNotifier recorder;
    {
        ModuleRun run;
        // Kind 5 is read-only: it may not create the deleted tables, leaves TB_ODD closed too, and
        // refuses UpravIDvOddeleni with a ReadOnly error.
        TOvr98& m = run.make(5);
        EXPECT_TRUE(m.isReadOnly());
        EXPECT_FALSE(m["TB_PorKtg"].Active());
        EXPECT_FALSE(m["TB_ODD"].Active());
        try {
            m.UpravIDvOddeleni();
            FAIL() << "no error";
        } catch (const tables::TableError& e) {
            EXPECT_EQ(e.kind(), tables::ErrorKind::ReadOnly);
        }
    }
    EXPECT_EQ(fx.snapshot(), before);
    // One message is shown; the check covers only that it names PorKtg.DB, not the other two
    // files.
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_NE(recorder.messages()[0].find("PorKtg.DB"), std::string::npos);

    // A writable module on the same fixture then creates the three tables and opens them.
    ModuleRun run;
    TOvr98& m = run.make(2);
    EXPECT_EQ(m.ChybaVytvoreni(), "");
    for (const char* name : {"TB_PorKtg", "Tb_PorPP", "Tb_cisSchu"}) {
        EXPECT_TRUE(m[name].Active()) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(fx.rur() / "PorKtg.DB"));
}

TEST(Ovr98, WithoutADataLineCreationStopsAtItsFirstTable)
{
    Ovr98Fixture fx(false);
    // kel.ini holds no DATABASE section, so the default data line is used.
    fx.writeKel("[JINE]\r\n");
    // The empty drives folder lets the test show that the failed creation made no folder or file
    // there.
    paths::setDriveRoot(fx.dir.makeDir("drives"));
    test::RecorderNotifier recorder;
    ModuleRun run;
    TOvr98& m = run.make(2);
    EXPECT_EQ(run.session.database(kDbPm98).paramLine, "path=\\dor\\data\\zdroj");
    EXPECT_EQ(m.AdresarRUR(), "\\dor\\data\\RUR");
    EXPECT_FALSE(m.ChybaVytvoreni().empty());
    // The only message shown is the creation error itself.
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{m.ChybaVytvoreni()});
    EXPECT_TRUE(std::filesystem::is_empty(fx.dir.path() / "drives"));
    EXPECT_FALSE(m["TB_OrgUr1"].Active());
}

TEST(Ovr98, AMissingOrgLevelTableIsHandedToTheFiller)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::deleteTable(s, paths::fromNative(fx.rur() / "ORGUR1.DB"));
    }
    ModuleRun run;
    // The module is built without make() because VyplnTabulku must be set before FormCreate, which
    // calls it.
    run.module = std::make_unique<TOvr98>(2, run.session, run.mzd);
    std::vector<std::string> labels;
    // The filler gets a label and the newly created table; the row it appends must reach ORGUR1.DB
    // on disk.
    run.module->VyplnTabulku = [&](const std::string& label, codelists::TTable& table) {
        labels.push_back(label);
        appendRow(table.cursor(), {{"KOD", 7}, {"POPIS", "Lesní správa"_cz}});
    };
    run.module->FormCreate();
    EXPECT_EQ(run.module->ChybaVytvoreni(), "");
    EXPECT_EQ(labels, std::vector<std::string>{std::string("Zapiš čiselník správ( lesních závodů )."_cz)});

    // A fresh session reads the file independently of the module's open cursors.
    tables::TableSession fresh;
    tables::Cursor check(fresh);
    check.setTableName(paths::fromNative(fx.rur() / "ORGUR1.DB"));
    check.open();
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.fieldByName("POPIS").asString(), std::string("Lesní správa"_cz));
}

TEST(Ovr98, RulesRoundAndCompleteStandGroupsAndStoreys)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    makeStand(m);
    tables::Cursor& ps = m["TB_SK"].cursor();
    // The group was appended with an empty PSK and ties 0.125, 0.375; post filled PSK and rounded
    // half to even.
    EXPECT_EQ(ps.fieldByName("PSK").asString(), "vv");
    EXPECT_DOUBLE_EQ(ps.fieldByName("PSK_P").asFloat(), 0.12);
    EXPECT_DOUBLE_EQ(ps.fieldByName("PSK_P0").asFloat(), 0.38);
    // ETAZ_PP 1.125 rounds down to 1.12 on the tie; ETAZ_PS is given but not checked.
    appendRow(m["TB_ETAZ"].cursor(), {{"ETAZ", "1"}, {"ID", 105}, {"ETAZ_PP", 1.125}, {"ETAZ_PS", 2.675}});
    EXPECT_DOUBLE_EQ(m["TB_ETAZ"].cursor().fieldByName("ETAZ_PP").asFloat(), 1.12);
}

TEST(Ovr98, ProposalViewsFollowTheStoreyWithoutACeiling)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    makeStand(m);
    tables::Cursor& etaz = m["TB_ETAZ"].cursor();
    // Two storeys, IDs 105 and 106; each proposal row is appended while the storey cursor stands
    // on its storey.
    appendRow(etaz, {{"ETAZ", "1"}, {"ID", 105}});
    appendRow(etaz, {{"ETAZ", "2"}, {"ID", 106}});
    tables::Cursor& all = m["Tb_navrh1"].cursor();
    struct Row {
        int storey, kind, id;
    };
    // Storey 105 gets kinds 11, 10, 3, 12 and a second 11 with ID 950000; storey 106 gets kinds
    // 11, 7 and 0.
    for (const Row r : {Row{105, 11, 10}, Row{105, 10, 11}, Row{105, 3, 12}, Row{105, 12, 13}, Row{105, 11, 950000},
                        Row{106, 11, 14}, Row{106, 7, 15}, Row{106, 0, 16}}) {
        etaz.first();
        if (r.storey == 106) {
            etaz.next();
        }
        appendRow(all, {{"N_Druh_vykonu", r.kind}, {"ID", r.id}, {"N_Zkratka_dreviny", "SM"}});
    }
    struct Expect {
        const char* view;
        int first, second;
    };
    // Expected counts per storey: TB_NAVRH holds the kind-11 rows (2, including ID 950000, then
    // 1); TB_TEZOB kind 10 (1, 0); TB_ZAL kind 3, then kinds 7 and 0 (1, 2); TB_Pror kind 12 (1,
    // 0).
    for (const Expect e : {Expect{"TB_NAVRH", 2, 1}, Expect{"TB_TEZOB", 1, 0}, Expect{"TB_ZAL", 1, 2},
                           Expect{"TB_Pror", 1, 0}}) {
        etaz.first();
        // The ranges are set once per view with storey 105 current; moving the storey cursor must
        // change the counts without calling this again.
        m.NastavRozsahyNavrhu();
        EXPECT_EQ(m[e.view].cursor().recordCount(), e.first) << e.view;
        etaz.next();
        EXPECT_EQ(m[e.view].cursor().recordCount(), e.second) << e.view;
    }
}

TEST(Ovr98, AfforestationRowsTakeOnlyKnownSpeciesOfTheirKinds)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    makeStand(m);
    appendRow(m["TB_ETAZ"].cursor(), {{"ETAZ", "1"}, {"ID", 105}});
    // Kind 3 and kind 6 rows both fall in TB_ZAL, so the view holds two rows.
    appendRow(m["Tb_navrh1"].cursor(), {{"N_Druh_vykonu", 3}, {"ID", 12}, {"N_Zkratka_dreviny", "SM"}});
    appendRow(m["Tb_navrh1"].cursor(), {{"N_Druh_vykonu", 6}, {"ID", 13}, {"N_Zkratka_dreviny", "SM"}});
    m.NastavRozsahyNavrhu();
    tables::Cursor& zal = m["TB_ZAL"].cursor();
    ASSERT_EQ(zal.recordCount(), 2);
    test::RecorderNotifier recorder;
    struct Case {
        int id;
        const char* typed;
        const char* stored;
        bool message;
    };
    // The cases run in order: the second starts from the BK stored by the first, and an unknown
    // code keeps it with a message. The kind-6 row keeps SM silently when BK is typed.
    for (const Case c : {Case{12, "BK", "BK", false}, Case{12, "XX9", "BK", true}, Case{13, "BK", "SM", false}}) {
        SCOPED_TRACE(c.typed);
        recorder.clear();
        // Empty body: the loop only moves the cursor to the row with the wanted ID.
        for (zal.first(); !zal.eof() && zal.fieldByName("ID").asInteger() != c.id; zal.next()) {
        }
        zal.edit();
        zal.fieldByName("N_Zkratka_dreviny").setString(c.typed);
        zal.fieldByName("N_Plocha").setFloat(0.125);
        zal.post();
        // The value is read after checkBrowseMode, so it is the stored one, not a pending edit.
        zal.checkBrowseMode();
        EXPECT_EQ(zal.fieldByName("N_Zkratka_dreviny").asString(), c.stored);
        if (c.message) {
            EXPECT_EQ(recorder.messages(),
                      std::vector<std::string>{std::string("Chybně zales.dřevina 11a 1 \"XX9\""_cz)});
        } else {
            EXPECT_TRUE(recorder.messages().empty());
        }
    }
}

TEST(Ovr98, ASecondDamageOfOneKindIsRemoved)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    makeSpruceStorey(m);
    test::RecorderNotifier recorder;
    tables::Cursor& poskoz = m["Tb_Poskoz"].cursor();
    appendRow(poskoz, {{"Druh_poskozeni", 3}});
    appendRow(poskoz, {{"Druh_poskozeni", 4}});
    // The third row repeats kind 3 and is removed on post, leaving 2 rows and one message.
    appendRow(poskoz, {{"Druh_poskozeni", 3}});
    poskoz.checkBrowseMode();
    EXPECT_EQ(poskoz.recordCount(), 2);
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{std::string(
                  "U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek."_cz)});
    // No row set VAZBA, yet each carries 106, the spruce's ID, from the current species row.
    for (poskoz.first(); !poskoz.eof(); poskoz.next()) {
        EXPECT_EQ(poskoz.fieldByName("VAZBA").asInteger(), 106);
    }
}

TEST(Ovr98, ANewSpeciesStartsATendingRowWithTheStoreysUrgency)
{
    struct Case {
        int age;
        const char* urgency;
    };
    // Age 40 gives urgency "1" and 41 gives "2", so the boundary lies between them.
    for (const Case c : {Case{40, "1"}, Case{41, "2"}}) {
        SCOPED_TRACE(c.age);
        Ovr98Fixture fx;
        ModuleRun run;
        TOvr98& m = run.make(2);
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        // The counter row for NAVRH starts at 500, so IDs handed out next are 501 and 502.
        appendRow(m["TB_ID"].cursor(), {{"TABULKA", "NAVRH"}, {"ID", 500}});
        makeSpruceStorey(m, c.age);
        m.NastavRozsahyNavrhu();
        appendRow(m["TB_NAVRH"].cursor(), {{"N_Zkratka_dreviny", "SM"}, {"ID", 20}});
        // Appending a new species to TB_DR is what starts the tending row checked below.
        appendRow(m["TB_DR"].cursor(), {{"DR_ZKR", "BK"}, {"ID", 107}});
        tables::Cursor& tending = m["TB_NAVRH"].cursor();
        // The started row took its ID from the counter and stands in edit state.
        ASSERT_EQ(tending.state(), tables::CursorState::Edit);
        EXPECT_EQ(tending.fieldByName("N_Zkratka_dreviny").asString(), "BK");
        EXPECT_EQ(tending.fieldByName("N_Druh_vykonu").asInteger(), 11);
        EXPECT_EQ(tending.fieldByName("N_Nalehavost").asString(), c.urgency);
        EXPECT_EQ(tending.fieldByName("ID").asInteger(), 502); // the row typed above took 501
        // Posting the started row leaves both the typed SM row and the BK row in the view.
        tending.post();
        EXPECT_EQ(tending.recordCount(), 2);
        // The harvest view had no row: nothing started there.
        EXPECT_EQ(m["TB_TEZOB"].cursor().recordCount(), 0);
    }
}

TEST(Ovr98, SpeciesRulesComeBackAfterASaveThatFailed)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    // Before the guard, the harvest view has its afterInsert rule.
    EXPECT_TRUE(static_cast<bool>(m["TB_TEZOB"].cursor().hooks().afterInsert));
    try {
        // While the guard lives, the species rules are cleared from the three cursors. Its scope
        // ends through the exception, and the loop below checks they are back.
        TOvr98::BezPravidelDreviny guard(m);
        for (const char* name : {"TB_DR", "TB_NAVRH", "TB_TEZOB"}) {
            const auto& h = m[name].cursor().hooks();
            EXPECT_FALSE(h.afterInsert || h.afterOpen || h.afterPost || h.beforeInsert) << name;
        }
        throw std::runtime_error("save failed");
    } catch (const std::runtime_error&) {
    }
    for (const char* name : {"TB_DR", "TB_NAVRH", "TB_TEZOB"}) {
        const auto& h = m[name].cursor().hooks();
        // TB_DR need not regain afterInsert; only the two proposal views are checked for it below.
        EXPECT_TRUE(h.afterOpen && h.afterPost && h.beforeInsert) << name;
    }
    EXPECT_TRUE(static_cast<bool>(m["TB_TEZOB"].cursor().hooks().afterInsert));
    EXPECT_TRUE(static_cast<bool>(m["TB_NAVRH"].cursor().hooks().afterInsert));
    // The other rules stayed.
    EXPECT_TRUE(static_cast<bool>(m["TB_ZAL"].cursor().hooks().beforePost));
}

TEST(Ovr98, TheCodeListManagerHoldsTheModulesTablesWeakly)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    codelists::tciselnik manager;
    // Binds the manager's slots to the module's components. Property and component names differ in
    // case, and Tb_Ktg and tb_DrevCis map to components of other names.
    PripojCiselnik_DB98(manager, m);
    struct Case {
        const char* property;
        const char* component;
    };
    const Case bound[] = {{"Tb_HS", "TB_HS"}, {"Tb_PorKtg", "TB_PorKtg"}, {"tb_Katastry", "TB_KATAStry"},
                          {"TB_Mel_Drev", "TB_MEL_DREV"}, {"Tb_OrgUr3", "Tb_OrgUr3"},
                          {"Tb_PorZvlSt", "Tb_porZvlSt"}};
    for (const Case c : bound) {
        EXPECT_EQ(manager.Table(codelists::tableSlot(c.property)), &m[c.component]) << c.property;
    }
    EXPECT_EQ(manager.Table(codelists::tableSlot("Tb_Ktg")), &m["Tb_kategorie"]);
    EXPECT_EQ(manager.Table(codelists::tableSlot("tb_DrevCis")), &m["Tb_DrevCis"]);
    // After the module is destroyed the bound slots read null; only the slots in bound are
    // checked, not the two checked separately above.
    run.module.reset();
    for (const Case c : bound) {
        EXPECT_EQ(manager.Table(codelists::tableSlot(c.property)), nullptr) << c.property;
    }
}

// A harvest row started in its view right after the module is made takes the storey, the species, the kind and
// an ID from the counter, as one started after a save does; stored so (the independent reader sees the row).
TEST(Ovr98, AHarvestRowBeforeAnySaveTakesItsDefaults)
{
    Ovr98Fixture fx;
    {
        ModuleRun run;
        TOvr98& m = run.make(2);
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        // The NAVRH counter starts at 700, so the harvest row takes 701.
        appendRow(m["TB_ID"].cursor(), {{"TABULKA", "NAVRH"}, {"ID", 700}});
        makeSpruceStorey(m, 90);
        m.NastavRozsahyNavrhu();
        tables::Cursor& harvest = m["TB_TEZOB"].cursor();
        // Right after append, the harvest row holds kind 10, the current species SM and the
        // current storey 105.
        harvest.append();
        EXPECT_EQ(harvest.fieldByName("N_Druh_vykonu").asInteger(), 10);
        EXPECT_EQ(harvest.fieldByName("N_Zkratka_dreviny").asString(), "SM");
        EXPECT_EQ(harvest.fieldByName("Vazba").asInteger(), 105);
        EXPECT_EQ(harvest.fieldByName("ID").asInteger(), 701);
        harvest.fieldByName("N_Objem").setInteger(40);
        harvest.post();
        // Closing the data tables before the pxlib read lets it see the row on disk.
        m.ZavriDatoveTabulky();
    }
    std::vector<std::string> columns{"Vazba", "N_Druh_vykonu", "N_Zkratka_dreviny", "N_Objem", "ID"};
    const auto rows = test::pxlibRows(paths::fromNative(fx.zdroj() / "NAVRH.DB"), columns);
    // pxlibRows joins a row's values in the order of columns, each followed by "|".
    EXPECT_NE(std::find(rows.begin(), rows.end(), "105|10|SM|40|701|"), rows.end())
        << (rows.empty() ? std::string("no rows") : rows.back());
}

// Each of the thirteen finders searches a column its table has, and finds a row by it.
TEST(Ovr98, EveryFinderSearchesAColumnOfItsTable)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    makeSpruceStorey(m);
    appendRow(m["Tb_Poskoz"].cursor(), {{"Druh_poskozeni", 3}});
    struct Case {
        // A pointer to member, so one loop can reach each finder on the module.
        codelists::TKSekvenFind TOvr98::*finder;
        const char* name;
        const char* value;  // a value of a row the data set holds; "" where none is made here
    };
    const Case cases[] = {
        {&TOvr98::HledaniNavrhDreviny, "HledaniNavrhDreviny", ""},
        {&TOvr98::HledaniTezbyDreviny, "HledaniTezbyDreviny", ""},
        {&TOvr98::HledaniDR_ZKR, "HledaniDR_ZKR", "SM"},
        {&TOvr98::HledaniODD, "HledaniODD", "1"},
        {&TOvr98::HledaniDIL, "HledaniDIL", "1"},
        {&TOvr98::HledaniPOR, "HledaniPOR", "a"},
        {&TOvr98::HledaniPSK, "HledaniPSK", ""},
        {&TOvr98::HledaniBZL, "HledaniBZL", ""},
        {&TOvr98::HledaniOST, "HledaniOST", ""},
        {&TOvr98::HledaniJP, "HledaniJP", ""},
        {&TOvr98::HledaniKtg_Str, "HledaniKtg_Str", ""},
        {&TOvr98::HledaniZVL_STATUT, "HledaniZVL_STATUT", ""},
        {&TOvr98::HledaniPOSKOZ_D, "HledaniPOSKOZ_D", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        codelists::TKSekvenFind& finder = m.*c.finder;
        ASSERT_NE(finder.DataSource, nullptr);
        codelists::TTable* table = finder.DataSource->DataSet.get();
        ASSERT_NE(table, nullptr);
        // Find needs an open table, so a finder's table left closed by creation is opened here.
        if (!table->Active()) {
            table->Open();
        }
        EXPECT_NE(table->cursor().findField(finder.DataField), nullptr) << finder.DataField;
        // An empty value means no row was made, so only the column check runs.
        if (*c.value != '\0') {
            EXPECT_TRUE(finder.Find(c.value, true)) << c.value;
        }
    }
}

// ORGUR3.DB is opened from the data set's RUR folder, so it is looked for there: one held only there is opened,
// one held only in the program's code-list folder is not.
TEST(Ovr98, TheThirdOrgLevelIsLookedForInTheRurFolder)
{
    {
        // The first fixture and module sit in their own scope, so they are gone before the second
        // fixture is made.
        Ovr98Fixture fx;
        ModuleRun run;
        TOvr98& m = run.make(2);
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_TRUE(m["Tb_OrgUr3"].Active());
    }
    Ovr98Fixture fx;
    std::filesystem::create_directories(fx.root / "CISELNIK");
    // Both files of the table are moved if present, so no ORGUR3 remains in the RUR folder.
    for (const char* ext : {".DB", ".PX"}) {
        const auto from = fx.rur() / (std::string("ORGUR3") + ext);
        if (std::filesystem::exists(from)) {
            std::filesystem::rename(from, fx.root / "CISELNIK" / (std::string("ORGUR3") + ext));
        }
    }
    test::RecorderNotifier recorder;
    ModuleRun run;
    TOvr98& m = run.make(2);
    // Unlike a missing ORGUR1, a missing ORGUR3 gives no creation error and no message; the table
    // just stays closed.
    EXPECT_EQ(m.ChybaVytvoreni(), "");
    EXPECT_FALSE(m["Tb_OrgUr3"].Active());
    EXPECT_TRUE(recorder.messages().empty());
}

// Closing the code lists leaves the organisation levels and the link tables open.
TEST(Ovr98, ClosingTheCodeListsLeavesLevelsAndLinksOpen)
{
    Ovr98Fixture fx;
    ModuleRun run;
    TOvr98& m = run.make(2);
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    m.ZavriCiselniky();
    // Organisation levels and link tables expected open after ZavriCiselniky.
    for (const char* open : {"TB_OrgUr1", "TB_OrgUr2", "Tb_OrgUr3", "Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorNPR",
                             "Tb_PorNPP", "Tb_PorEVL", "Tb_PorSCHU", "Tb_PorCHKO", "Tb_PorNP", "Tb_PorZvl", "TB_PorKtg"}) {
        EXPECT_TRUE(m[open].Active()) << open;
    }
    // Code lists expected closed after ZavriCiselniky.
    for (const char* closed : {"Tb_Nal", "Tb_Zvl_Stat", "TB_Majetky", "TB_HS", "Tb_cisSchu", "TB_MEL_DREV",
                               "Tb_RustTab"}) {
        EXPECT_FALSE(m[closed].Active()) << closed;
    }
}
