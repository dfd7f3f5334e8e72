// The area import on the demo unit as a new user meets it: the program folder holds the fill rules mkdataset
// writes beside the program, kel.ini remembers no area table yet, and the unit's header names its own. The import
// finds that table without asking, fills every group's area and the save stores it.
#include "dataset_generator.h"
#include "datasources_gis/NactiPlochy.h"
#include "datasources_gis/TabulkuDoOdd.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace lhp;
using namespace lhp::datasources;

namespace {

struct BezKontroly : KontrolaNacitanychPloch {
    int radky = 0;
    void zobraz(TSumNactP0110Mn& mn, TLesniCelek&, TOddeleni&, int) override { radky += static_cast<int>(mn.Radky().size()); }
};

// Every stand group's area by its stand and key.
std::map<std::string, double> vymery(TOddeleni* odd)
{
    std::map<std::string, double> out;
    for (TElement* d : odd->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                out[as<TDilec>(d)->DIL + as<TPorost>(p)->POR + as<TPorostniSkupina>(g)->PSK] =
                    U_string::StrToFloatAny(U_props::GetPropValueByName(g, "PSK_V"));
    return out;
}

} // namespace

TEST(DemoAreaImport, TheDemoTakesItsAreasFromItsOwnTableAndStoresThem)
{
    test::UnitFixture fx;
    tools::writeDemoUnit(fx.root);
    tools::makeProgramFiles(fx.root);
    fx.writeKel("[Monitor]\r\nSirokouhly=ANO\r\n");
    // The header names a table that is there.
    const std::string mevra =
        IniFile(paths::fromNative(fx.root / "RUR" / "RUR.INI")).readString("DATABASE", "MEVRA", "");
    ASSERT_TRUE(paths::resolve(mevra).has_value()) << mevra;

    const std::map<std::string, double> expected{{"Aa 3 / 2 / 1 ", 2.4}, {"Aa 4 ", 1.2}, {"Ba 2 / 1 ", 3.4}};
    {
        test::RecorderNotifier rec;
        auto unit = fx.unit();
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        unit->NactiCelek();
        TOddeleni* odd = unit->PrepniOddeleni(1);
        ASSERT_NE(odd, nullptr);
        ASSERT_EQ(vymery(odd), expected);
        // Emptied first, so that what follows is the import's.
        for (TElement* d : odd->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky()) U_props::SetPropValueByName(g, "PSK_V", "0");
        const size_t asked = fx.chooser.requests.size();
        BezKontroly kontrola;
        ScopedKontrolaNacitanychPloch scope(kontrola);
        ScopedZobrazitVyberP0110 picker(false);
        UPrevod::NactiPlochyZP0110(*unit, *odd, 0);
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
        EXPECT_EQ(fx.chooser.requests.size(), asked);
        EXPECT_EQ(kontrola.radky, 3);
        EXPECT_EQ(vymery(odd), expected);
        ASSERT_TRUE(unit->UlozOddeleni(*odd));
    }
    // kel.ini remembers the table found; a reload reads the imported areas.
    EXPECT_EQ(paths::resolve(IniFile(paths::fromNative(fx.root / "kel.ini")).readString("DATABASE", "MEVRA", "")),
              paths::resolve(mevra));
    auto again = fx.unit();
    fx.chooser.pick(fx.zdroj());
    again->NastavZdrojDat();
    TOddeleni* odd = again->PrepniOddeleni(1);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(vymery(odd), expected);
}
