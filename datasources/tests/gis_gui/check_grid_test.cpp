// The check of an area import as the planner sees it: the window the import shows, its six columns with their
// widths and two-line titles, one row per line, refilled when it repaints after the lines changed; closed with
// Escape, after which the import goes on.
#include "datasources_gis/NactiPlochy.h"
#include "datasources_gis_gui/KontrolaPloch.h"
#include "forest_base/Vlastnosti.h"
#include "gis_fixture.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

TEST(GisCheckGrid, TheImportShowsTheCheckAndGoesOnWhenItIsClosed)
{
    test::GisFixture f({{5, "a", "1", "1a", 1.5, 11}, {5, "a", "1", "1a", 2.0, 12}, {5, "a", "1", "501", 0.2, 15}});
    test::RecorderNotifier rec;
    KontrolaPlochOkno presenter;
    ScopedKontrolaNacitanychPloch scope(presenter);
    ScopedZobrazitVyberP0110 picker(false);
    bool seen = false;
    test::whenModal<TFSP_KonNactiPl>([&](TFSP_KonNactiPl* okno) {
        seen = true;
        EXPECT_EQ(okno->windowTitle(), QString::fromUtf8("Kontrola načítaných ploch"));
        TStringGridMuj* grid = okno->findChild<TStringGridMuj*>(QStringLiteral("StGrmSumNact"));
        ASSERT_EQ(grid, okno->StGrmSumNact);
        struct Expected {
            const char* property;
            int width;
            std::string title;
        };
        const Expected columns[] = {
            {"LOdd", 70, std::string("Oddělení"_cz)},
            {"LDIL", 70, std::string("Dílec"_cz)},
            {"LPOR", 70, "Porost"},
            {"LPSK", 70, std::string("Porostní@$&Skupina"_cz)},
            {"JeVPimu", 105, std::string("Je přítomen@$& v pim. datech"_cz)},
            {"PocetVP0110", 112, std::string("Počet ploch@$&v mapě"_cz)},
        };
        ASSERT_EQ(grid->Binding.ColumnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            const TVlastnostiSloupcu* col = grid->Binding.Column(c);
            EXPECT_EQ(col->JmenoProperty, columns[c].property);
            EXPECT_EQ(col->Sirka, columns[c].width);
            EXPECT_EQ(col->Popis, columns[c].title);
            EXPECT_EQ(col->PoziceTisku, TPoziceTisku::uprostred);
        }
        // The compartment's three groups and its plot, then the mapped area the data lack (and the title row).
        ASSERT_EQ(grid->Binding.RowCount(), 6);
        EXPECT_EQ(grid->Binding.Cell(3, 3), " 1a");
        EXPECT_EQ(grid->Binding.Cell(5, 3), "2");
        EXPECT_EQ(grid->Binding.Cell(4, 5), "NENI!!!");
        // A line added to the set shows at the next repaint.
        auto* lines = as<TSumNactP0110Mn>(grid->Binding.FObLesMN.get());
        ASSERT_NE(lines, nullptr);
        auto* extra = new TSumNactP0110();
        lines->NextElement(extra);
        extra->LOdd = 5;
        extra->LPSK = "999";
        extra->JeVPimu = "NENI!!!";
        std::filesystem::create_directories(LHP_TEST_OUTPUT_DIR);
        okno->grab().save(QString::fromUtf8(LHP_TEST_OUTPUT_DIR "/check_grid.png"));
        EXPECT_EQ(grid->Binding.RowCount(), 7);
        EXPECT_EQ(grid->Binding.Cell(3, 6), "999");
        QTest::keyClick(okno, Qt::Key_Escape);
    });
    UPrevod::NactiPlochyZP0110(*f.unit, *f.odd, 0);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    EXPECT_EQ(f.g1a->CISLO_TELmn()->PocetPrvku(), 2);  // the import went on after the window closed
}
