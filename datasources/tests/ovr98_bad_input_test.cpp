// The data module on data it cannot use as it is: a storey table whose rewrite fails on the disk, truncated
// tables and columns of another type. Each ends in the module's message or a Czech error naming the file, with
// nothing else changed and no crash.
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/file_ops.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/refusing_file_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::datasources;
using test::Ovr98Fixture;

namespace {

// A storey-table file (ETAZ.DB and the files beside it), whatever the case of its name.
bool isStoreyFile(const std::filesystem::path& p)
{
    std::string name = p.filename().string();
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name.starts_with("ETAZ");
}

std::string zdrojPath(const Ovr98Fixture& fx, const char* file)
{
    return paths::fromNative(fx.zdroj() / file);
}

} // namespace

TEST(Ovr98BadInput, AFailedCommitOfTheStoreyUpgradeLeavesTheTableAsItWas)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, zdrojPath(fx, "ETAZ.DB"), "KVAL_HS");
        tables::dropColumn(s, zdrojPath(fx, "ETAZ.DB"), "KVAL_HS_BR");
    }
    const std::string etaz = test::TempDir::readFile(fx.zdroj() / "ETAZ.DB");
    test::RecorderNotifier recorder;
    test::RefusingFileOps ops;  // every write or rename of a storey-table file fails like a full disk
    ops.only = isStoreyFile;
    tables::TableSession session;
    session.writeState().settings.fileOps = &ops;
    vrattab::MzdTables mzd;
    {
        TOvr98 m(2, session, mzd);
        m.FormCreate();
        EXPECT_EQ(m.ChybaVytvoreni(), "");
        // Both runs of the data-table upgrade stop at the storey step.
        EXPECT_GT(ops.refused, 0);
        ASSERT_FALSE(recorder.messages().empty());
        for (const std::string& message : recorder.messages()) {
            EXPECT_EQ(message, std::string("Nemohu otevřít tabulku ETAZ.DB chyba CC11"_cz));
        }
        EXPECT_TRUE(m["TB_ETAZ"].Active());
        EXPECT_EQ(m["TB_ETAZ"].cursor().findField("KVAL_HS"), nullptr);
    }
    EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / "ETAZ.DB"), etaz);
}

TEST(Ovr98BadInput, TruncatedTablesEndCreationNamingTheFile)
{
    for (const char* file : {"ODDELENI.DB", "DREVINA.DB", "ID.DB"}) {
        SCOPED_TRACE(file);
        Ovr98Fixture fx;
        const auto whole = test::TempDir::readFile(fx.zdroj() / file);
        const std::string cut = whole.substr(0, whole.size() / 3);
        { std::ofstream(fx.zdroj() / file, std::ios::binary | std::ios::trunc) << cut; }
        const auto before = fx.snapshot();
        test::RecorderNotifier recorder;
        tables::TableSession session;
        vrattab::MzdTables mzd;
        {
            TOvr98 m(2, session, mzd);
            m.FormCreate();
            EXPECT_NE(m.ChybaVytvoreni().find(std::string(file).substr(0, std::string(file).find('.'))),
                      std::string::npos)
                << m.ChybaVytvoreni();
            EXPECT_EQ(recorder.messages(), std::vector<std::string>{m.ChybaVytvoreni()});
        }
        EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / file), cut);
        EXPECT_EQ(fx.snapshot(), before);
    }
}

TEST(Ovr98BadInput, AColumnOfAnotherTypeFailsItsUseWithACzechError)
{
    Ovr98Fixture fx;
    {
        // The counter table with its number held as text.
        tables::TableSession s;
        tables::deleteTable(s, zdrojPath(fx, "ID.DB"));
        tables::createTable(s, zdrojPath(fx, "ID.DB"),
                            {{"Tabulka", tables::FieldType::Alpha, 8}, {"ID", tables::FieldType::Alpha, 10}}, 1);
        tables::Cursor id(s);
        id.setTableName(zdrojPath(fx, "ID.DB"));
        id.open();
        id.append();
        id.fieldByName("Tabulka").setString("ODDELENI");
        id.fieldByName("ID").setString("x");
        id.post();
    }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    const auto before = fx.snapshot();
    try {
        m.NovyRadekODDELENI();
        ADD_FAILURE() << "a counter of text gave an ID";
    } catch (const EFrameworkError& e) {
        EXPECT_FALSE(e.message().empty());
    }
    m["TB_ODD"].cursor().cancel();
    EXPECT_EQ(m["TB_ODD"].cursor().recordCount(), 0);
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(Ovr98BadInput, AManagementSetTableThatCannotTakeItsHaulColumnOpensWithoutItAndTheUnitOpens)
{
    // TAB_HS of an older RUR folder, without the haul and report columns, which creation adds.
    const auto isTabHs = [](const std::filesystem::path& p) {
        std::string name = p.filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name.starts_with("TAB_HS");
    };
    for (const bool heldElsewhere : {false, true}) {
        SCOPED_TRACE(heldElsewhere ? "TAB_HS open elsewhere" : "RUR folder read-only");
        Ovr98Fixture fx;
        {
            tables::TableSession s;
            tables::dropColumn(s, paths::fromNative(fx.rur() / "TAB_HS.DB"), "ODVOZ_TEZ");
            tables::dropColumn(s, paths::fromNative(fx.rur() / "TAB_HS.DB"), "SEST_DTO");
        }
        const auto before = fx.snapshot();
        test::RecorderNotifier recorder;
        test::RefusingFileOps ops;
        ops.only = isTabHs;
        tables::TableSession session;
        tables::Cursor other(session);
        if (heldElsewhere) {
            other.setTableName(paths::fromNative(fx.rur() / "TAB_HS.DB"));
            other.open();
        } else {
            session.writeState().settings.fileOps = &ops;
        }
        vrattab::MzdTables mzd;
        {
            TOvr98 m(2, session, mzd);
            m.FormCreate();
            EXPECT_EQ(m.ChybaVytvoreni(), "");
            ASSERT_EQ(recorder.messages().size(), 1u);
            EXPECT_TRUE(recorder.messages()[0].starts_with(
                std::string("Do tabulky TAB_HS nelze přidat kolonku ODVOZ_TEZ."_cz)))
                << recorder.messages()[0];
            ASSERT_TRUE(m["TB_HS"].Active());
            EXPECT_EQ(m["TB_HS"].cursor().findField("ODVOZ_TEZ"), nullptr);
            // What creation opens after TAB_HS: the link tables, the code lists and the data tables.
            for (const char* name : {"TB_PorKtg", "Tb_ODVOZ_TEZ", "TB_ODD", "TB_ETAZ", "Tb_ZvlSt"}) {
                EXPECT_TRUE(m[name].Active()) << name;
            }
        }
        other.close();
        EXPECT_EQ(fx.snapshot(), before);
    }
}
