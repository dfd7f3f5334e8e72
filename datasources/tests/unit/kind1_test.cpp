// The unit over an older-layout data set (kind 1): detection, the older module, header, list and compartments,
// all read only.
#include "codelists_model/Ciselnik.h"
#include "datasources/Ovr.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

tools::DatasetOptions olderThreeCompartments()
{
    tools::DatasetOptions o;
    o.olderLayout = true;
    o.large = true;
    o.unit = 815;
    o.counts = {3, 5, 8, 12, 16, 24, 30, 4, 6};
    return o;
}

// Only the data set's folders: kel.ini and the remembered sources beside the program may change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> olderDataFiles(
    const test::UnitFixture& fx)
{
    auto files = fx.snapshot();
    std::erase_if(files, [](const auto& f) {
        return f.first.find("ZDROJ") == std::string::npos && f.first.find("RUR") == std::string::npos;
    });
    return files;
}

} // namespace

// Detected as kind 1, the unit opens the older module (which asks for the folder again), reads the header with
// the code lists bound to the module's tables, lists the compartments and loads any of them; saving answers false
// and no file of the data set changes.
TEST(LesniCelekKind1, AnOlderDataSetLoadsWholeAndReadOnly)
{
    test::UnitFixture fx(true, olderThreeCompartments());
    test::RecorderNotifier rec;
    const auto before = olderDataFiles(fx);
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 1);
    EXPECT_NO_THROW(unit->OverDruhZdroje());
    EXPECT_FALSE(unit->MaOvr());

    fx.chooser.pick(fx.zdroj());
    unit->NactiCelek();
    ASSERT_TRUE(unit->MaOvr());
    ASSERT_EQ(fx.chooser.requests.size(), 2u);
    EXPECT_EQ(fx.chooser.requests[1].Titulek, std::string("Vyhledej adresář dat pimu97."_cz));
    EXPECT_EQ(unit->Ovr().ChybaVytvoreni(), "");
    EXPECT_EQ(unit->JakBylNacten, "Pim97-Paradox");
    TLHC& lhc = *unit->GetLHC();
    EXPECT_EQ(lhc.LHC_KOD, 815);
    EXPECT_EQ(lhc.PUVOD_DAT, "PIM 97");
    EXPECT_FALSE(lhc.VerzeProPark1);
    EXPECT_EQ(unit->GetZdrojNazev(), fx.zdroj());
    EXPECT_EQ(unit->GetRURNazev(), paths::fromNative(fx.root / "RUR"));
    EXPECT_EQ(unit->AdresarStandardu, fx.zdroj());
    EXPECT_EQ(unit->GetAdresarTabulky_TBSepMaj(), fx.zdroj() + "/TBSepMaj.DB");
    codelists::tciselnik& manager = codelists::EnsureManager(*unit);
    EXPECT_EQ(manager.Table(codelists::tableSlot("tb_nal")), &unit->Ovr()["Tb_Nal"]);
    EXPECT_EQ(manager.Table(codelists::tableSlot("Tb_PorKtg1")), &unit->Ovr()["TB_porKTG1"]);

    // The first load took compartment 1; the list holds all three.
    TOddeleni* first = lhc.Oddeleni();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ODD, 1);
    EXPECT_GT(first->DilecMN()->Count(), 0);
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3"}));

    TOddeleni* second = unit->NactiOddeleni(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ODD, 2);
    EXPECT_EQ(second->RId, 2);
    EXPECT_GT(second->DilecMN()->Count(), 0);
    destroy(second);
    EXPECT_EQ(unit->NactiOddeleni(4), nullptr);
    TOddeleni* third = unit->PrepniOddeleni(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(lhc.Oddeleni(), third);

    // Nothing is written through the older layout.
    third->BylEditovan = true;
    EXPECT_FALSE(unit->UlozOddeleni(*third));
    EXPECT_FALSE(unit->SmazOddeleni(*third));
    unit->UlozHlavickuLHC();
    // The current layout's module, which the main window makes for every kind, opens read only here.
    EXPECT_NO_THROW(unit->Ovr98());
    EXPECT_TRUE(unit->MaOvr98());
    unit.reset();
    EXPECT_EQ(olderDataFiles(fx), before);
}

// The older module asks for its folder; a choice left ends the load with the module's message, keeps no module
// and leaves kel.ini and the data set as they were.
TEST(LesniCelekKind1, AFolderChoiceLeftEndsTheLoadAndKeepsNoModule)
{
    test::UnitFixture fx(true, olderThreeCompartments());
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 1);
    const std::string kel = fx.kel();
    const auto before = olderDataFiles(fx);
    test::RecorderNotifier rec;
    EXPECT_THROW(unit->NactiCelek(), VolbaDatZrusena);
    EXPECT_FALSE(unit->MaOvr());
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Neuspěšné otevření souboru s údaji."_cz)});
    EXPECT_EQ(fx.kel(), kel);
    EXPECT_EQ(olderDataFiles(fx), before);
    // With MANAGER=NE no question is asked and the recorded folder is used.
    std::string withoutQuestion = kel;
    withoutQuestion.insert(withoutQuestion.find("[DATABASE]\r\n") + 12, "MANAGER=NE\r\n");
    fx.writeKel(withoutQuestion);
    fx.chooser.requests.clear();
    unit->NactiCelek();
    EXPECT_TRUE(fx.chooser.requests.empty());
    ASSERT_NE(unit->GetLHC()->Oddeleni(), nullptr);
    EXPECT_EQ(unit->GetLHC()->Oddeleni()->ODD, 1);
}
