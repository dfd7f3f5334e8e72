/*
 * Runs the TOvr data module against an older data-set fixture and checks what it opens, asks,
 * writes and reports. Chooser stands in for the folder picker through ScopedVyhledaniSouboru, and
 * RecorderNotifier collects every user message. Most tests compare a fixture snapshot taken before
 * FormCreate with one taken after, so any unplanned write fails them. The cases cover read-only
 * opening, kel.ini settings, adding missing columns, a missing or damaged organisation level, a
 * failing disk, binding a code-list manager and reading the LHC header.
 */
#include "datasources/Ovr.h"

#include "codelists_model/Ciselnik.h"
#include "datasources/DtbLes.h"
#include "forest/LesniPrvky.h"

#include "dataset_generator.h"
#include "datasources/Ovr98.h"
#include "datasources_picker/Sp_vyhso.h"
#include "older_fixture.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "platform/text.h"
#include "pxlib_crosscheck.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/file_ops.h"
#include "tables/write_batch.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::OlderFixture;
using test::Ovr98Fixture;

namespace {

// Answers the folder picker with a folder, or leaves it; remembers what it was asked.
class Chooser : public VyhledaniSouboru {
public:
    // The folder given back to the picker; nullopt makes the chooser leave instead.
    std::optional<std::string> answer;
    std::vector<PozadavekVyhledani> asked;
    void vyber(TS_VyhlSoub1Model& model) override
    {
        // Each request is recorded before it is answered, so tests can check the title, mode,
        // start folder and count.
        asked.push_back(model.Pozadavek());
        if (answer) {
            // The chooser moves to the folder and then selects the same folder.
            model.ZmenAdresar(*answer);
            model.Vybrat(*answer);
        } else {
            model.Opustit();
        }
    }
};

// Looks up a column by name using an ASCII case-insensitive comparison, so "vyuziti" matches
// "Vyuziti".
bool hasColumn(const std::string& path, std::string_view name)
{
    const auto columns = tables::tableColumns(path);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const tables::ColumnSpec& c) { return text::sameTextAscii(c.name, name); });
}

} // namespace

TEST(Ovr, ACompleteOlderDataSetOpensReadOnlyWithoutAQuestionOrAWrite)
{
    OlderFixture fx;
    test::RecorderNotifier recorder;
    const auto before = fx.snapshot();
    tables::TableSession session;
    {
        TOvr m(session);
        m.FormCreate();
        // Creation errors are returned through ChybaVytvoreni rather than thrown, so this must be
        // empty before any table is used.
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_EQ(m.AdresarDat(), paths::fromNative(fx.zdroj()));
        EXPECT_TRUE(m.PristupRUR);
        for (const OvrComponent& c : ovrComponents()) {
            // TB_porKTG1 is the only component left out of the Active check.
            if (c.name != "TB_porKTG1") { EXPECT_TRUE(m[c.name].Active()) << c.name; }
        }
        // Every data table is read only.
        tables::Cursor& dr = m["TB_DR"].cursor();
        ASSERT_FALSE(dr.isEmpty());
        try {
            // Editing and posting must fail with ReadOnly; cancel then brings the cursor back out
            // of edit state.
            dr.edit();
            dr.fieldByName("ZAST").setInteger(1);
            dr.post();
            ADD_FAILURE() << "posted";
        } catch (const tables::TableError& e) {
            EXPECT_EQ(e.kind(), tables::ErrorKind::ReadOnly);
            dr.cancel();
        }
        // The proposal views follow the current storey: each shows its kinds of the storey's rows.
        tables::Cursor& etaz = m["TB_ETAZ"].cursor();
        // For each storey, the afforestation rows (kind 1 to 7) are counted straight from NAVRH.DB
        // through a second cursor, so the view can be checked against the raw table.
        for (etaz.first(); !etaz.eof(); etaz.next()) {
            const int64_t storey = etaz.fieldByName("ID").asLargeInt();
            int afforestation = 0;
            tables::Cursor all(session);
            all.setTableName(fx.path("NAVRH.DB"));
            all.open();
            for (all.first(); !all.eof(); all.next()) {
                const int kind = all.fieldByName("N_Druh_vykonu").asInteger();
                if (all.fieldByName("Vazba").asLargeInt() == storey && kind <= 7) ++afforestation;
            }
            // SetProposalRanges is called after the storey cursor moves, because the views only
            // follow the current storey once it is called.
            m.SetProposalRanges();
            EXPECT_EQ(m["TB_ZAL"].cursor().recordCount(), afforestation);
            for (tables::Cursor* v : {&m["TB_ZAL"].cursor(), &m["TB_TEZOB"].cursor()})
                for (v->first(); !v->eof(); v->next()) EXPECT_EQ(v->fieldByName("Vazba").asLargeInt(), storey);
        }
    }
    // gtest evaluates the streamed text only when the check fails, so front() is reached only when
    // there is a message.
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(Ovr, KelIniDecidesTheQuestionTheFolderAndTheRurAccess)
{
    struct Case {
        const char* label;
        // This text follows the DATA line and decides MANAGER, PristupRUR and MEVRA.
        std::string kelRest;   // after DATA (none: no [DATABASE] section at all)
        bool noSection;
        std::optional<std::string> answer; // the picker's folder; nullopt: left
        bool asked;
        bool pristupRUR;
    };
    // Among the PristupRUR values shown, only lowercase ne turns RUR access off; an empty value
    // and nE leave it on.
    const Case cases[] = {
        {"MANAGER=NE", "MANAGER=NE\r\nPristupRUR=ne\r\n", false, std::nullopt, false, false},
        {"PristupRUR empty", "MANAGER=NE\r\nPristupRUR=\r\n", false, std::nullopt, false, true},
        {"PristupRUR nE", "MANAGER=NE\r\nPristupRUR=nE\r\n", false, std::nullopt, false, true},
        {"a choice", "PristupRUR=ANO\r\nMEVRA=gis\r\n", false, std::string("zdroj"), true, true},
        {"no section, left", "", true, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OlderFixture fx(c.kelRest);
        // Rewrites kel.ini with an unrelated section only, so the [DATABASE] section is missing.
        if (c.noSection) fx.writeKel("[JINE]\r\nX=1\r\n");
        // Points DATA at a folder that does not exist, so the picker must be asked and its answer
        // written back.
        if (c.answer) fx.writeKel("[JINE]\r\nX=1\r\n[DATABASE]\r\nDATA=path=\\dor\\data\\zdroj\r\n" + c.kelRest);
        const std::string kelBefore = fx.kel();
        Chooser chooser;
        if (c.answer) chooser.answer = paths::fromNative(fx.zdroj());
        ScopedVyhledaniSouboru scoped(chooser);
        test::RecorderNotifier recorder;
        tables::TableSession session;
        const auto before = fx.snapshot();
        // Every case runs FormCreate normally except the one where the picker is left.
        if (!c.asked || c.answer) {
            TOvr m(session);
            m.FormCreate();
            EXPECT_EQ(m.ChybaVytvoreni(), "");
            EXPECT_EQ(m.PristupRUR, c.pristupRUR);
            EXPECT_EQ(m.AdresarDat(), paths::fromNative(fx.zdroj()));
            if (c.answer) {
                // DATA is written back; every other byte of kel.ini stays.
                EXPECT_EQ(fx.kel(), "[JINE]\r\nX=1\r\n[DATABASE]\r\nDATA=PATH=" + paths::fromNative(fx.zdroj()) +
                                        "\r\n" + c.kelRest);
                EXPECT_EQ(m.MEVRA, "gis");
            } else {
                EXPECT_EQ(fx.kel(), kelBefore);
            }
        } else {
            TOvr m(session);
            // Leaving the picker throws VolbaDatZrusena after exactly one message; nothing is
            // written and the kDbPm database stays closed.
            EXPECT_THROW(m.FormCreate(), VolbaDatZrusena);
            ASSERT_EQ(recorder.messages().size(), 1u);
            EXPECT_EQ(recorder.messages()[0], std::string("Neuspěšné otevření souboru s údaji."_cz));
            EXPECT_EQ(fx.snapshot(), before);
            EXPECT_FALSE(session.isDatabaseOpen(kDbPm));
        }
        // The picker is asked at most once, and only when kel.ini does not settle the folder.
        ASSERT_EQ(chooser.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(chooser.asked[0].Titulek, std::string("Vyhledej adresář dat pimu97."_cz));
            EXPECT_EQ(chooser.asked[0].Rezim, 1);
            EXPECT_FALSE(chooser.asked[0].NovyAdresarViditelny);
            // The default line's folder does not exist here.
            if (c.noSection) { EXPECT_EQ(chooser.asked[0].Start, "C:\\"); }
        }
    }
}

TEST(Ovr, MissingNewerColumnsAreAddedOnAWritableFolderOnly)
{
    struct Case {
        const char* label;
        // Each pair removes one column from one table; several pairs may name the same table.
        std::vector<std::pair<const char*, const char*>> dropped; // file, column
        bool writable;
        // The repair messages in the order they are expected; an empty list means none is
        // reported.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"BEZLESI without Vyuziti", {{"BEZLESI.DB", "Vyuziti"}}, true,
         {std::string("V tabulce bezlesí vyplňte kolonku Vyuziti. Použijte program Opravy."_cz)}},
        {"JINE_POZ without both", {{"JINE_POZ.DB", "Vyuziti"}, {"JINE_POZ.DB", "Kategorie"}}, true,
         {std::string("V tabulce jiné vyplňte kolonku Vyuziti.Použijte program Opravy."_cz),
          std::string("V tabulce jiné vyplňte kolonku Katgorie. Použijte program Opravy."_cz)}},
        {"OST_POZ on a folder that cannot be written", {{"OST_POZ.DB", "Vyuziti"}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OlderFixture fx;
        {
            tables::TableSession s;
            for (const auto& [file, column] : c.dropped) tables::dropColumn(s, fx.path(file), column);
        }
        std::vector<std::string> pxBefore;
        // Row counts are read with pxlib before FormCreate, so the repair can be shown to keep
        // every old row.
        for (const auto& [file, column] : c.dropped) {
            const std::string bytes = test::TempDir::readFile(fx.zdroj() / file);
            pxBefore.push_back(std::to_string(paradox::crosscheck::readWithPxlib(std::span(
                reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())).rows.rowCount()));
        }
        // The folder's write test fails (a folder where its probe file would go; permissions do not stop root).
        if (!c.writable) { std::filesystem::create_directory(fx.zdroj() / "testZapi.pok"); }
        const auto before = fx.snapshot();
        test::RecorderNotifier recorder;
        tables::TableSession session;
        {
            TOvr m(session);
            m.FormCreate();
            EXPECT_EQ(m.ChybaVytvoreni(), "");
            // Comparing whole vectors also checks the order of the messages, one for each column
            // that was added back.
            EXPECT_EQ(recorder.messages(), c.messages);
            // A column returns only when the folder passes the write test.
            for (const auto& [file, column] : c.dropped) EXPECT_EQ(hasColumn(fx.path(file), column), c.writable);
        }
        if (!c.writable) {
            // On a folder that cannot be written, the module neither writes nor reports anything.
            EXPECT_EQ(fx.snapshot(), before);
        } else {
            size_t i = 0;
            for (const auto& [file, column] : c.dropped) {
                const std::string bytes = test::TempDir::readFile(fx.zdroj() / file);
                const auto t = paradox::crosscheck::readWithPxlib(
                    std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
                // The counts are compared as strings, the same form used when they were stored
                // before the repair.
                EXPECT_EQ(std::to_string(t.rows.rowCount()), pxBefore[i++]) << "old rows kept";
                EXPECT_GE(t.header.fieldIndex(column), 0);
            }
        }
    }
}

TEST(Ovr, AMissingOrganisationLevelIsCreatedForTheUserAndADamagedOneKept)
{
    OlderFixture fx;
    {
        tables::TableSession s;
        // ORGUR1 is deleted so the module must create it, while ORGUR2 is replaced with bytes that
        // are not a table.
        tables::deleteTable(s, paths::fromNative(fx.rur() / "ORGUR1.DB"));
    }
    fx.dir.writeFile("lhp/RUR/ORGUR2.DB", "broken");
    std::vector<std::string> labels;
    // The hook records each request to fill a code list instead of showing one to the user.
    installVyplnTabulku([&](const std::string& label, codelists::TTable&) { labels.push_back(label); });
    test::RecorderNotifier recorder;
    tables::TableSession session;
    {
        TOvr m(session);
        m.FormCreate();
        // The damaged ORGUR2 produces the creation error, yet the freshly created ORGUR1 is
        // already open.
        EXPECT_NE(m.ChybaVytvoreni(), "") << "the damaged ORGUR2 ends the creation";
        EXPECT_TRUE(m["TB_OrgUr1"].Active());
    }
    // The hook is removed after the module is gone, so later tests run without it.
    installVyplnTabulku(nullptr);
    EXPECT_EQ(labels, (std::vector<std::string>{std::string("Zapiš čiselník správ( lesních závodů )."_cz)}));
    EXPECT_TRUE(std::filesystem::exists(fx.rur() / "ORGUR1.DB"));
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(test::TempDir::readFile(fx.rur() / "ORGUR2.DB"), "broken");
}

namespace {

// Every write of a file fails like a full disk.
class FullDisk : public tables::FileOps {
public:
    void writeFile(const std::filesystem::path& p, std::span<const uint8_t>) override
    {
        // Every write fails with ENOSPC; syncing, linking, renaming and removing are passed on to
        // the system operations.
        throw tables::FileOpError("No space left on device: " + p.string(), ENOSPC);
    }
    void syncFolder(const std::filesystem::path& p) override { tables::systemFileOps().syncFolder(p); }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        tables::systemFileOps().link(a, b);
    }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        tables::systemFileOps().rename(a, b);
    }
    void remove(const std::filesystem::path& p) override { tables::systemFileOps().remove(p); }
};

} // namespace

TEST(Ovr, ARepairThatCannotBeWrittenEndsTheCreationNamingTheTableAndChangesNothing)
{
    OlderFixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, fx.path("JINE_POZ.DB"), "Vyuziti");
    }
    const auto before = fx.snapshot();
    test::RecorderNotifier recorder;
    tables::TableSession session;
    FullDisk disk;
    // The session writes through the failing disk; disk is declared before the module so it
    // outlives every write attempt.
    session.writeState().settings.fileOps = &disk;
    {
        TOvr m(session);
        m.FormCreate();
        // The repair of JINE_POZ fails, so its table stays closed and the error names it.
        EXPECT_NE(m.ChybaVytvoreni().find("JINE_POZ"), std::string::npos) << m.ChybaVytvoreni();
        EXPECT_FALSE(m["Tb_jine"].Active());
    }
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(DtbLes, TheCodeListManagerIsBoundToTheModulesTablesAndLetGoWithIt)
{
    OlderFixture fx;
    test::RecorderNotifier recorder;
    tables::TableSession session;
    codelists::tciselnik manager;
    codelists::TTable own(session);
    // A table bound in advance for a slot the module does not provide, to show that binding leaves
    // such a slot alone.
    manager.SetTable(codelists::tableSlot("Tb_PorPO"), &own);
    {
        TOvr m(session);
        m.FormCreate();
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        NastavCiselnikyZOvr(manager, m);
        EXPECT_EQ(manager.Table(codelists::tableSlot("tb_nal")), &m["Tb_Nal"]);
        // Slots are bound to module tables even when the names differ, as tb_LeOb99 goes to
        // Tb_leob98.
        EXPECT_EQ(manager.Table(codelists::tableSlot("tb_LeOb99")), &m["Tb_leob98"]);
        EXPECT_EQ(manager.Table(codelists::tableSlot("Tb_PorKtg1")), &m["TB_porKTG1"]);
        EXPECT_EQ(manager.Table(codelists::tableSlot("Tb_PorPO")), &own) << "a property the layout lacks keeps its table";
    }
    // Once the module is destroyed its tables are released, so a bound slot reads back as null.
    EXPECT_EQ(manager.Table(codelists::tableSlot("Tb_HS")), nullptr);
}

TEST(DtbLes, TheHeaderTakesItsValuesAndItsOriginRule)
{
    struct Case {
        const char* label;
        std::vector<tables::ColumnSpec> columns;
        const char* puvod; // nullptr: no such column
        int32_t etat;
        std::string expectedPuvod;
        bool fails;
    };
    // The columns every case shares; with() appends each case's ETAT and Puv_Dat columns after
    // them.
    const std::vector<tables::ColumnSpec> base{{"LHC_KOD", tables::FieldType::Number, 0},
                                               {"ID", tables::FieldType::Number, 0},
                                               {"LHC_NAZ", tables::FieldType::Alpha, 40},
                                               {"LHP_OD", tables::FieldType::Alpha, 12},
                                               {"LHP_DO", tables::FieldType::Alpha, 12}};
    auto with = [&](std::vector<tables::ColumnSpec> more) {
        auto all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const tables::ColumnSpec etatTo{"ETAT_TO", tables::FieldType::Long, 0};
    const tables::ColumnSpec etatTv{"ETAT_TV", tables::FieldType::Long, 0};
    const tables::ColumnSpec puvDat{"Puv_Dat", tables::FieldType::Alpha, 20};
    // An origin of "0" or an empty one becomes PIM 97; without ETAT_TO both ETAT values read -1,
    // even though ETAT_TV is present; without Puv_Dat the read fails.
    const Case cases[] = {
        {"origin given", with({etatTo, etatTv, puvDat}), "LHPO 2001", 55, "LHPO 2001", false},
        {"origin 0", with({etatTo, etatTv, puvDat}), "0", 55, "PIM 97", false},
        {"no ETAT_TO", with({etatTv, puvDat}), "", -1, "PIM 97", false},
        {"no Puv_Dat", with({etatTo, etatTv}), nullptr, 55, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OlderFixture fx;
        {
            tables::TableSession s;
            tables::deleteTable(s, fx.path("LHC.DB"));
            // The table is rebuilt with only the case's columns and then given one row.
            tables::createTable(s, fx.path("LHC.DB"), c.columns, 0);
            tables::Cursor lhc(s);
            lhc.setTableName(fx.path("LHC.DB"));
            lhc.open();
            lhc.append();
            lhc.fieldByName("LHC_KOD").setInteger(321);
            lhc.fieldByName("ID").setInteger(1);
            lhc.fieldByName("LHC_NAZ").setString("Celek");
            lhc.fieldByName("LHP_OD").setString("1.1.2001");
            // findField returns null for a column the case left out, so the value is set only
            // where the column exists.
            if (tables::Field* f = lhc.findField("ETAT_TO")) f->setInteger(55);
            if (tables::Field* f = lhc.findField("ETAT_TV")) f->setInteger(66);
            if (c.puvod) lhc.fieldByName("Puv_Dat").setString(c.puvod);
            lhc.post();
        }
        tables::TableSession session;
        TOvr m(session);
        m.FormCreate();
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        m["TB_LHC"].cursor().first();
        // The destroy deleter frees the header on every path, including the continue and a failed
        // ASSERT.
        std::unique_ptr<TLHCMoje, void (*)(TLHCMoje*)> lhc(new TLHCMoje(), [](TLHCMoje* e) { destroy(e); });
        if (c.fails) {
            try {
                NactiHlavickuLHC_db(*lhc, m);
                ADD_FAILURE() << "read";
            } catch (const tables::TableError& e) {
                // A missing Puv_Dat column raises FieldNotFound rather than falling back to a
                // default origin.
                EXPECT_EQ(e.kind(), tables::ErrorKind::FieldNotFound);
            }
            continue;
        }
        NactiHlavickuLHC_db(*lhc, m);
        EXPECT_EQ(lhc->LHC_KOD, 321);
        EXPECT_EQ(lhc->LHC_NAZ, "Celek");
        EXPECT_EQ(lhc->LHP_OD, "1.1.2001");
        EXPECT_EQ(lhc->ETAT_TO, c.etat);
        EXPECT_EQ(lhc->ETAT_TV, c.etat == -1 ? -1 : 66);
        EXPECT_EQ(lhc->PUVOD_DAT, c.expectedPuvod);
    }
}
