// The five regional-plan sets as model files in the RUR folder: generations kept in two backups, missing and
// unreadable files reported and left nil without touching the other sets, an unreadable file never pushed out by
// later saves, a newer twin preferred, and every stored property carried through a save and a load.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Register.h"
#include "codelists_model/RurMatrix.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* kRurFileNames[] = {"HsRur.Nbx", "LTRur.Nbx", "DrKtgRur.Nbx", "SpecPRur.Nbx", "CisHsRur.Nbx"};

THospSoubRur& addOverviewRow(TCiselNebix& lists, int32_t number, const std::string& cell0)
{
    auto* row = new THospSoubRur;
    row->CisRad1 = number;
    row->SlHospSoub[0] = cell0;
    lists.HospSoubRurMN()->NextElement(row);
    return *row;
}

std::vector<int32_t> overviewNumbers(const THospSoubRurMN* set)
{
    std::vector<int32_t> out;
    for (TElement* e : set->Prvky()) out.push_back(as<THospSoubRur>(e)->CisRad1);
    return out;
}

void fill(TCiselNebix& lists)
{
    THospSoubRur& row = addOverviewRow(lists, 1, "1");
    row.SlHospSoub[35] = " 45";
    auto* types = new TLesTypRur;
    types->SlLesTyp[0] = "3K";
    types->SlLesTyp[17] = std::string("Ž"_cz);
    lists.LesTypRurMN()->NextElement(types);
    auto* species = new TDrKtgRur;
    species->CisRadku = 2;
    species->Ktg_ZvlSt = "10,21a";
    species->SetEVLphs("\\12\\13\\");
    species->SetSCHUphs("v");
    species->ZkrDrev = "SM,JD";
    lists.DrKtgRurMN()->NextElement(species);
    lists.DrKtgRurMN()->SetKTGaZvlStDohromady(false);
    auto* rule = new TSpecPodHSRur;
    rule->UrciHS = "41";
    rule->PodminHS = "SM>50";
    rule->ZastoupHS = 7;
    lists.SpecPodHSRurMN()->NextElement(rule);
    auto* hs = new TCisHs;
    hs->CISLO_HS = 45;
    hs->NAZEV_HS = std::string("kyselá"_cz);
    hs->OBMYTI = 120;
    hs->SetJdeDoSestavDTO("n");
    hs->PovolenaTezbaPod80DleObmyti = "N";
    lists.CisHsMN()->NextElement(hs);
}

} // namespace

class RurTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerForestBaseClasses();
        registerCodeListClasses();
    }
    std::string file(const char* name) const { return lhp::test::TempDir::readFile(dir.path() / "RUR" / name); }
    bool exists(const char* name) const { return fs::exists(dir.path() / "RUR" / name); }

    lhp::test::TempDir dir;
    std::string folder = paths::fromNative(dir.makeDir("RUR"));
    lhp::test::RecorderNotifier notifier;
};

TEST_F(RurTables, EverySavedPropertyComesBackAndAnotherSaveWritesTheSameFiles)
{
    TCiselNebix lists;
    fill(lists);
    lists.SaveRurTables(folder);
    for (const char* name : kRurFileNames) EXPECT_TRUE(exists(name)) << name;

    TCiselNebix loaded;
    loaded.LoadRurTables(folder, true);
    EXPECT_TRUE(notifier.messages().empty());
    ASSERT_NE(loaded.CisHsMN(), nullptr);
    const auto* hs = as<TCisHs>(loaded.CisHsMN()->Prvky().at(0));
    EXPECT_EQ(hs->NAZEV_HS, std::string("kyselá"_cz));
    EXPECT_EQ(hs->GetJdeDoSestavDTO(), "N");
    EXPECT_EQ(as<THospSoubRur>(loaded.HospSoubRurMN()->Prvky().at(0))->SlHospSoub[35], " 45");
    EXPECT_EQ(as<TDrKtgRur>(loaded.DrKtgRurMN()->Prvky().at(0))->EVLphs, "12/13");
    EXPECT_FALSE(loaded.DrKtgRurMN()->GetKTGaZvlStDohromady());
    // The reloaded sets went to the end; the managers are still found.
    EXPECT_EQ(loaded.Items()->back(), loaded.CisHsMN());
    EXPECT_NE(loaded.GetOLHMN(), nullptr);

    const lhp::test::TempDir again;
    const std::string second = paths::fromNative(again.makeDir("RUR"));
    loaded.SaveRurTables(second);
    for (const char* name : kRurFileNames)
        EXPECT_EQ(lhp::test::TempDir::readFile(again.path() / "RUR" / name), file(name)) << name;
}

TEST_F(RurTables, ThreeSavesKeepTheTwoEarlierGenerationsAsBackups)
{
    TCiselNebix lists;
    for (int32_t generation = 1; generation <= 3; ++generation) {
        addOverviewRow(lists, generation, "");
        lists.SaveRurTables(folder);
    }
    EXPECT_FALSE(exists("HsRur3.Nbx"));
    const std::vector<std::pair<const char*, std::vector<int32_t>>> expected{
        {"HsRur.Nbx", {1, 2, 3}}, {"HsRur1.Nbx", {1, 2}}, {"HsRur2.Nbx", {1}}};
    for (const auto& [name, numbers] : expected) {
        const lhp::test::TempDir copy;
        const std::string alone = paths::fromNative(copy.makeDir("RUR"));
        fs::copy_file(dir.path() / "RUR" / name, copy.path() / "RUR" / "HsRur.Nbx");
        TCiselNebix loaded;
        loaded.LoadRurTables(alone, false);
        ASSERT_NE(loaded.HospSoubRurMN(), nullptr) << name;
        EXPECT_EQ(overviewNumbers(loaded.HospSoubRurMN()), numbers) << name;
    }
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(RurTables, AnEmptyFolderReportsEachFileAndLeavesTheOtherSetsInPlace)
{
    TCiselNebix lists;
    auto* manager = new TOLH;
    manager->KOD = "7";
    lists.GetOLHMN()->NextElement(manager);
    TProbirkaRurMN* thinning = lists.ProbirkaRurMN();

    lists.LoadRurTables(folder, true);
    std::vector<std::string> expected;
    for (const char* name : kRurFileNames)
        expected.push_back(std::string("Soubor \"") + folder + "\\" + name + std::string("\" neexistuje."));
    EXPECT_EQ(notifier.messages(), expected);
    EXPECT_EQ(lists.HospSoubRurMN(), nullptr);
    EXPECT_EQ(lists.LesTypRurMN(), nullptr);
    EXPECT_EQ(lists.DrKtgRurMN(), nullptr);
    EXPECT_EQ(lists.SpecPodHSRurMN(), nullptr);
    EXPECT_EQ(lists.CisHsMN(), nullptr);
    EXPECT_EQ(lists.Count(), 11);
    EXPECT_EQ(lists.ProbirkaRurMN(), thinning);
    EXPECT_EQ(lists.GetOLHMN()->PocetPrvku(), 1);

    notifier.clear();
    lists.LoadRurTables(folder, false);
    EXPECT_TRUE(notifier.messages().empty());
    // Nothing to save: no file and no backup appears.
    lists.SaveRurTables(folder);
    EXPECT_TRUE(fs::is_empty(dir.path() / "RUR"));
}

TEST_F(RurTables, AnUnreadableFileSurvivesLaterSavesUntouched)
{
    TCiselNebix lists;
    fill(lists);
    lists.SaveRurTables(folder);
    const std::string damaged("\xFF\x00 nic", 6);
    dir.writeFile("RUR/LTRur.Nbx", damaged);
    // A file whose root class is never rebuilt from a model file counts as unreadable too.
    TCisSCHUMN protectedAreas;
    protectedAreas.UlozDoBloku(folder + "\\SpecPRur.Nbx", 0);
    const std::string foreign = file("SpecPRur.Nbx");

    lists.LoadRurTables(folder, true);
    EXPECT_EQ(lists.LesTypRurMN(), nullptr);
    EXPECT_EQ(lists.SpecPodHSRurMN(), nullptr);
    EXPECT_NE(lists.HospSoubRurMN(), nullptr);
    // The damaged file is reported; the foreign one reads as a bare entity of no set class and is left out.
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Soubor \"") + folder +
                                       "\\LTRur.Nbx" + std::string("\" nejde načíst jako Nbx."_cz)});

    lists.SaveRurTables(folder);
    lists.SaveRurTables(folder);
    EXPECT_EQ(file("LTRur.Nbx"), damaged);
    EXPECT_EQ(file("SpecPRur.Nbx"), foreign);
    EXPECT_FALSE(exists("LTRur1.Nbx"));
    EXPECT_FALSE(exists("SpecPRur1.Nbx"));
    EXPECT_TRUE(exists("HsRur2.Nbx"));
}

TEST_F(RurTables, ANewerTwinIsReadInsteadOfTheFile)
{
    TCiselNebix lists;
    addOverviewRow(lists, 1, "");
    lists.SaveRurTables(folder);
    fs::rename(dir.path() / "RUR" / "HsRur.Nbx", dir.path() / "RUR" / "HsRurnn.Nbx");
    addOverviewRow(lists, 2, "");
    lists.SaveRurTables(folder);
    fs::remove(dir.path() / "RUR" / "HsRur1.Nbx");
    fs::last_write_time(dir.path() / "RUR" / "HsRurnn.Nbx",
        fs::last_write_time(dir.path() / "RUR" / "HsRur.Nbx") + std::chrono::seconds(10));

    TCiselNebix loaded;
    loaded.LoadRurTables(folder, true);
    ASSERT_NE(loaded.HospSoubRurMN(), nullptr);
    EXPECT_EQ(overviewNumbers(loaded.HospSoubRurMN()), std::vector<int32_t>{1});
}

} // namespace lhp::codelists::test
