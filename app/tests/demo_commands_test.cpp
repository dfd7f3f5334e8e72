// Commands of the window's actions menu and buttons run on the demo unit as a planner runs them: each does its work
// on the shown compartment, and the save stores what it did (read back by the program and by pxlib).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/RurMatrix.h"
#include "datasources_gis_gui/KontrolaPloch.h"
#include "demo_rur.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "pxlib_rows.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct demo_commands : ProgramRun {
    static TLHC* lhc() { return mainForm()->unit()->GetLHC(); }
    static std::string shownTrimmed(const char* field) { return qt::fromQString(mainForm()->field(field)->text().trimmed()); }
    // The demo with the regional plan's model files `mkdataset --demo` writes: the management sets by forest type.
    void demo(const std::string& name = "own") { tools::writeDemoRurModels(ownDemo(name)); }
    // The item of the actions menu with this caption, chosen with the arrow keys and Return.
    static void chooseAction(std::string_view caption)
    {
        QTest::mouseClick(mainForm()->control("ButAkce"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->actions().size(); ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            if (menu->activeAction() && menu->activeAction()->text() == qt::toQString(caption)) break;
        }
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), qt::toQString(caption));
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void save()
    {
        QTest::mouseClick(mainForm()->control("ButUlOdd"), Qt::LeftButton);
        QApplication::processEvents();
    }
    // One row of a table as pxlib reads it: the values of `columns` of the row with this ID.
    std::string stored(const char* table, std::vector<std::string> columns, int id) const
    {
        columns.insert(columns.begin(), "ID");
        const std::string prefix = std::to_string(id) + "|";
        for (const std::string& row : pxlibRows(paths::fromNative(data / table), columns))
            if (row.rfind(prefix, 0) == 0) return row.substr(prefix.size());
        return "<no row " + std::to_string(id) + ">";
    }
};

// "Určení hospodářského souboru" on the shown storey: the management set, rotation and regeneration period the
// planner typed over are determined again from the group's forest type, and the save stores them.
TEST_F(demo_commands, TheManagementSetIsDeterminedAndStored)
{
    demo();
    const std::vector<std::string> columns{"HS", "OBMYTI", "OBN_DOBA"};
    int storey = 0;
    std::string typed, determined, storedTyped, storedDetermined;
    std::vector<std::string> told, asked;
    EXPECT_EQ(run([&] {
        TEtaz* etaz = lhc()->EtazKdyzJe();
        ASSERT_NE(etaz, nullptr);
        storey = etaz->RId;
        const std::string original = stored("ETAZ.DB", columns, storey);
        typeInto("StGrm1HS", "1");
        typeInto("StGrm1OBMYTI", "80");
        typeInto("StGrm1OBN_DOBA", "10");
        typed = shown("StGrm1HS") + "|" + shown("StGrm1OBMYTI") + "|" + shown("StGrm1OBN_DOBA") + "|";
        save();
        storedTyped = stored("ETAZ.DB", columns, storey);
        notes.clear();
        // The set typed by hand is overwritten only when the planner agrees.
        notes.scriptFormAnswer(QuestionAnswer{true});
        chooseAction("Určení hospodářského souboru"_cz);
        for (const auto& q : notes.forms()) asked.push_back(q.Label1);
        determined = shown("StGrm1HS") + "|" + shown("StGrm1OBMYTI") + "|" + shown("StGrm1OBN_DOBA") + "|";
        EXPECT_EQ(determined, original);
        save();
        told = notes.messages();
        storedDetermined = stored("ETAZ.DB", columns, storey);
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(typed, "1|80|10|");
    EXPECT_EQ(storedTyped, "1|80|10|");
    // The demo's forest type 5S gives the set 3, at a rotation of 100 and a regeneration period of 20.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("soubor 1 byl zadán ručně, ale dle ZodAra zde má být soubor 3"_cz), std::string::npos)
        << asked[0];
    EXPECT_EQ(determined, "3|100|20|");
    EXPECT_EQ(told, std::vector<std::string>{std::string("Oddělení uloženo."_cz)});
    EXPECT_EQ(storedDetermined, "3|100|20|");
    // Read again by the program.
    EXPECT_EQ(run([&] {
        TEtaz* etaz = lhc()->EtazKdyzJe();
        ASSERT_NE(etaz, nullptr);
        EXPECT_EQ(etaz->RId, storey);
        EXPECT_EQ(etaz->HS, 3);
        EXPECT_EQ(etaz->OBMYTI, 100);
        EXPECT_EQ(etaz->OBN_DOBA, 20);
        mainForm()->close();
    }),
              0);
}

// "Určení hospodářského souboru" where it determines nothing says why, in one message, and the storey keeps what it
// had, in memory, in the table (pxlib) and read again by the program: a storey just added (no species, no
// afforestation), with and without the regional plan's tables, a storey with species in a data set without them
// (the tables' own reason), and tables whose cells give the set 0.
TEST_F(demo_commands, TheManagementSetCommandSaysOnceWhyItDeterminedNothing)
{
    const std::string keeps = std::string(": hospodářský soubor nelze určit, stávající zůstává."_cz);
    const std::string noTables = std::string("Tabulky ZodAra v adresáři RUR chybí nebo jsou prázdné"_cz) + keeps;
    struct Case {
        const char* name;
        std::function<void()> make;
        bool addStorey;
        std::string text;
    };
    const Case cases[] = {
        {"a storey just added", [this] { demo("added"); }, true,
         std::string("Etáž nemá dřeviny ani zalesnění"_cz) + keeps},
        {"a storey just added, the tables' files empty", [this] { ownDemo("empty"); }, true, noTables},
        {"a storey just added, the tables' files missing",
         [this] {
             ownDemo("missing");
             for (const char* file : {"HsRur.Nbx", "LTRur.Nbx", "DrKtgRur.Nbx", "SpecPRur.Nbx", "CisHsRur.Nbx"})
                 std::filesystem::remove(data.parent_path() / "RUR" / file);
         },
         true, noTables},
        {"a storey with species, the tables' files empty", [this] { ownDemo("told"); }, false,
         "Lesni typ \"5S1\" neni v ZODAra. "},
        {"the tables give the set 0",
         [this] {
             demo("zero");
             // The demo's tables with every filled cell of the management sets 0.
             const std::string rur = paths::fromNative(data.parent_path() / "RUR");
             codelists::TCiselNebix lists;
             lists.LoadRurTables(rur, true);
             ASSERT_NE(lists.HospSoubRurMN(), nullptr);
             for (TElement* e : lists.HospSoubRurMN()->Prvky())
                 for (std::string& cell : as<codelists::THospSoubRur>(e)->SlHospSoub)
                     if (!cell.empty()) cell = "0";
             lists.SaveRurTables(rur);
         },
         false, std::string("Dle ZodAra mají dřeviny etáže hospodářský soubor 0: soubor nebyl určen, stávající zůstává."_cz)},
    };
    const std::vector<std::string> columns{"HS", "OBMYTI", "OBN_DOBA", "MZD"};
    auto values = [](TEtaz* e) {
        return std::to_string(e->HS) + "|" + std::to_string(e->OBMYTI) + "|" + std::to_string(e->OBN_DOBA) + "|" +
               std::to_string(e->MZD);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        int storey = 0;
        std::string designation, inMemory, before, after, shownBefore, shownAfter, reloaded;
        std::vector<std::string> told;
        EXPECT_EQ(run([&] {
            if (c.addStorey) {
                QTest::mouseClick(mainForm()->control("ButPrEtaz"), Qt::LeftButton);
                QApplication::processEvents();
            }
            save();
            TEtaz* etaz = lhc()->EtazKdyzJe();
            ASSERT_NE(etaz, nullptr);
            ASSERT_GE(etaz->RId, 0);
            storey = etaz->RId;
            designation = etaz->GetCeleOznaceni();
            inMemory = values(etaz);
            before = stored("ETAZ.DB", columns, storey);
            shownBefore = shown("StGrm1HS") + "|" + shown("StGrm1OBMYTI") + "|" + shown("StGrm1OBN_DOBA");
            notes.clear();
            chooseAction("Určení hospodářského souboru"_cz);
            told = notes.messages();
            EXPECT_TRUE(notes.forms().empty());
            EXPECT_EQ(values(etaz), inMemory);
            EXPECT_FALSE(lhc()->OddeleniKdyzJe()->BylEditovanNeboNoveVytvorenRekurz());
            shownAfter = shown("StGrm1HS") + "|" + shown("StGrm1OBMYTI") + "|" + shown("StGrm1OBN_DOBA");
            save();
            after = stored("ETAZ.DB", columns, storey);
            mainForm()->close();
        }),
                  0);
        EXPECT_EQ(told, std::vector<std::string>{designation + " : " + c.text});
        EXPECT_EQ(shownAfter, shownBefore);
        EXPECT_EQ(after, before);
        EXPECT_EQ(run([&] {
            for (TElement* e : lhc()->PorostniSkupinaKdyzJe()->EtazMN()->Prvky())
                if (as<TEtaz>(e)->RId == storey) reloaded = values(as<TEtaz>(e));
            mainForm()->close();
        }),
                  0);
        EXPECT_EQ(reloaded, inMemory);
    }
}

// "Načtení ploch" on the shown compartment: the areas come from the unit's own GIS table after the check the
// planner reads, over an area typed by hand, and the save stores them.
TEST_F(demo_commands, TheAreasAreReadFromTheGisTableAndStored)
{
    demo();
    int group = 0;
    std::string typed, read, storedTyped, storedRead;
    int checks = 0;
    EXPECT_EQ(run([&] {
        TPorostniSkupina* skupina = lhc()->PorostniSkupinaKdyzJe();
        ASSERT_NE(skupina, nullptr);
        group = skupina->RId;
        typeInto("StGrm1PSK_V", "1,5");
        typed = shown("StGrm1PSK_V");
        save();
        storedTyped = stored("PS.DB", {"PSK_V"}, group);
        notes.clear();
        whenModal<datasources::TFSP_KonNactiPl>([&checks](datasources::TFSP_KonNactiPl* d) {
            ++checks;
            d->close();
        });
        QTest::mouseClick(mainForm()->control("ButNacPlochy"), Qt::LeftButton);
        QApplication::processEvents();
        read = shownTrimmed("StGrm1PSK_V");
        EXPECT_TRUE(notes.messages().empty()) << ::testing::PrintToString(notes.messages());
        save();
        storedRead = stored("PS.DB", {"PSK_V"}, group);
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(typed, "1,5");
    EXPECT_EQ(storedTyped, "1.500000|");
    EXPECT_EQ(checks, 1);
    // The first group of the demo maps 2,4 ha.
    EXPECT_EQ(read, "2,40");
    EXPECT_EQ(storedRead, "2.400000|");
    EXPECT_EQ(run([&] {
        TPorostniSkupina* skupina = lhc()->PorostniSkupinaKdyzJe();
        ASSERT_NE(skupina, nullptr);
        EXPECT_EQ(skupina->RId, group);
        EXPECT_EQ(shownTrimmed("StGrm1PSK_V"), "2,40");
        mainForm()->close();
    }),
              0);
}

} // namespace
} // namespace lhp::test
