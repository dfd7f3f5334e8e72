#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::Ovr98Fixture;

namespace {

std::string upgradePath(const Ovr98Fixture& fx, const char* file)
{
    return paths::fromNative(fx.zdroj() / file);
}

std::optional<tables::ColumnSpec> columnOf(const std::string& path, std::string_view name)
{
    for (const tables::ColumnSpec& c : tables::tableColumns(path)) {
        if (text::sameTextAscii(c.name, name)) {
            return c;
        }
    }
    return std::nullopt;
}

} // namespace

TEST(Ovr98Upgrades, AnOlderDataSetGainsItsColumnsAndKeepsItsValues)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        // An older data set: columns the upgrades add are missing, the usage text is narrow.
        for (const auto& [file, column] : std::vector<std::pair<const char*, const char*>>{
                 {"ETAZ.DB", "KVAL_HS"}, {"ETAZ.DB", "KVAL_HS_BR"}, {"PS.DB", "TXTNEPIS"}, {"LHC.DB", "LHO"},
                 {"DREVINA.DB", "GEN_PUVOD"}, {"POROST.DB", "POR_br"}, {"BEZLESI.DB", "CISLO_TEL"}}) {
            tables::dropColumn(s, upgradePath(fx, file), column);
        }
        tables::setTextWidth(s, upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ", 50);
        tables::Cursor bzl(s);
        bzl.setTableName(upgradePath(fx, "BEZLESI.DB"));
        bzl.open();
        bzl.append();
        bzl.fieldByName("VAZBA").setInteger(9);
        bzl.fieldByName("BZL").setInteger(1);
        bzl.fieldByName("ID").setInteger(1);
        bzl.fieldByName("BZL_VYUZ").setString("louka");
        bzl.post();
    }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    {
        TOvr98 m(2, session, mzd);
        m.FormCreate();
        EXPECT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_TRUE(m["TB_ETAZ"].Active());
        EXPECT_NE(m["TB_ETAZ"].cursor().findField("KVAL_HS"), nullptr);
        EXPECT_NE(m["TB_LHC"].cursor().findField("LHO"), nullptr);
    }
    EXPECT_TRUE(recorder.messages().empty());
    for (const auto& [file, column] : std::vector<std::pair<const char*, const char*>>{
             {"ETAZ.DB", "KVAL_HS"}, {"ETAZ.DB", "KVAL_HS_BR"}, {"PS.DB", "TXTNEPIS"}, {"LHC.DB", "LHO"},
             {"DREVINA.DB", "GEN_PUVOD"}, {"DREVINA.DB", "RS_KLON_br"}, {"POROST.DB", "POR_br"},
             {"BEZLESI.DB", "CISLO_TEL"}}) {
        EXPECT_TRUE(columnOf(upgradePath(fx, file), column).has_value()) << file << " " << column;
    }
    EXPECT_EQ(columnOf(upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ")->width, 70);
    tables::TableSession fresh;
    tables::Cursor bzl(fresh);
    bzl.setTableName(upgradePath(fx, "BEZLESI.DB"));
    bzl.open();
    ASSERT_EQ(bzl.recordCount(), 1);
    EXPECT_EQ(bzl.fieldByName("BZL_VYUZ").asString(), "louka");

    {
        TOvr98 check(2, session, mzd);
        check.FormCreate();
        EXPECT_TRUE(check.KontrolaSloupcuProZapis().empty());
    }
    // A second creation finds nothing to do.
    const auto before = fx.snapshot();
    {
        TOvr98 again(2, session, mzd);
        again.FormCreate();
        EXPECT_EQ(again.ChybaVytvoreni(), "");
    }
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(Ovr98Upgrades, NoUpgradeInsideASave)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, upgradePath(fx, "PS.DB"), "StareOzn");
    }
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    {
        tables::WriteBatch save(session, std::vector<std::string>{m.AdresarDat()}, "save");
        EXPECT_THROW(m.PridejStareOzn(), tables::TableError);
    }
    EXPECT_FALSE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    m.PridejStareOzn();
    EXPECT_TRUE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    EXPECT_TRUE(m["TB_SK"].Active());
}

TEST(Ovr98Upgrades, AStoreyTableThatDoesNotOpenEndsThePass)
{
    Ovr98Fixture fx;
    const std::string damaged = "damaged";
    { std::ofstream(fx.zdroj() / "ETAZ.DB", std::ios::binary) << damaged; }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_FALSE(recorder.messages().empty());
    EXPECT_EQ(recorder.messages()[0].rfind("Nemohu otevřít tabulku ETAZ.DB. Chyba na BB"_cz, 0), 0u)
        << recorder.messages()[0];
    EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / "ETAZ.DB"), damaged);
    EXPECT_FALSE(m["TB_ETAZ"].Active());
    EXPECT_FALSE(m["TB_DR"].Active());
    // A save of this data set would write nothing.
    EXPECT_FALSE(m.KontrolaSloupcuProZapis().empty());
}

TEST(Ovr98Upgrades, ACursorHeldElsewhereRefusesTheAlterationAndTheViewsComeBack)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, upgradePath(fx, "PS.DB"), "StareOzn");
    }
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    const auto before = fx.snapshot();
    {
        tables::Cursor elsewhere(session);
        elsewhere.setTableName(upgradePath(fx, "PS.DB"));
        elsewhere.open();
        try {
            m.PridejStareOzn();
            ADD_FAILURE() << "altered a table held open elsewhere";
        } catch (const tables::TableError& e) {
            EXPECT_EQ(e.kind(), tables::ErrorKind::Exclusive);
        }
        EXPECT_TRUE(m["TB_SK"].Active());
    }
    EXPECT_EQ(fx.snapshot(), before);
    m.PridejStareOzn();
    EXPECT_TRUE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    EXPECT_NE(m["TB_SK"].cursor().findField("StareOzn"), nullptr);
}

TEST(Ovr98Upgrades, AnOtherPlotTableThatDoesNotOpenEndsCreationUnchanged)
{
    Ovr98Fixture fx;
    const std::string damaged(64, 'x');
    { std::ofstream(fx.zdroj() / "JINE_POZ.DB", std::ios::binary) << damaged; }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    EXPECT_NE(m.ChybaVytvoreni().find("JINE_POZ"), std::string::npos) << m.ChybaVytvoreni();
    // Neither repair column could be added, so neither fill-in request is shown.
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{m.ChybaVytvoreni()});
    EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / "JINE_POZ.DB"), damaged);
    EXPECT_FALSE(m["Tb_jine"].Active());
    EXPECT_TRUE(m["Tb_BZL"].Active());
}
