// The text sources the data-set generator writes from the demo unit open as a planner would open them: the
// detected kind, the compartment list, every compartment with its species, nothing to report, no file changed.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Owners.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/LesniPrvky.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "text_sources.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace lhp;
using namespace lhp::datasources;

namespace {

// Counts species rows by descending from compartment to dilec, porost, stand group and etaz, then
// adding each etaz's DrevinaMN count; compartment 7 of the demo should total 4.
int generatedSpeciesRows(TOddeleni* odd)
{
    int n = 0;
    for (TElement* d : odd->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                for (TElement* e : as<TPorostniSkupina>(g)->EtazMN()->Prvky()) n += as<TEtaz>(e)->DrevinaMN()->PocetPrvku();
    return n;
}

// Maps each file name directly in the folder to its bytes; directory_iterator does not descend
// into subfolders.
std::map<std::string, std::string> generatedFolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = test::TempDir::readFile(e.path());
    return out;
}

} // namespace

TEST(GeneratedTextSources, TheDemoUnitOpensFromEveryTextKind)
{
    struct Case {
        std::optional<tools::EdiceStandardu> edition;  // none: text records
        int kind;
    };
    // The IS97, IS98 and IS2000 editions are expected as kinds 3, 4 and 8, and plain text records
    // (no edition) as kind 0.
    for (const Case& c : {Case{tools::EdiceStandardu::IS97, 3}, Case{tools::EdiceStandardu::IS98, 4},
                          Case{tools::EdiceStandardu::IS2000, 8}, Case{std::nullopt, 0}}) {
        SCOPED_TRACE(c.kind);
        test::UnitFixture fx;
        tools::writeDemoUnit(fx.root);
        const std::filesystem::path folder =
            c.edition ? tools::writeStandardFiles(fx.root, *c.edition) : tools::writeTextRecords(fx.root, true);
        // Taken before the unit exists, so the later comparison shows that detecting and loading
        // wrote nothing into the folder.
        const auto before = generatedFolderBytes(folder);
        test::RecorderNotifier rec;
        auto unit = fx.unit();
        fx.chooser.pick(paths::fromNative(folder));
        unit->NastavZdrojDat();
        // ASSERT ends this case at once, because loading under a wrong kind would make every later
        // check meaningless.
        ASSERT_EQ(unit->VlastniDruhZdroje(), c.kind);
        unit->NactiCelek();
        EXPECT_EQ(unit->GetLHC()->LHC_KOD, 1);
        // Compartment numbers in the list are right-aligned to three characters.
        ASSERT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  7"}));
        // The demo's compartments hold 12, 8 and 4 species rows.
        const std::map<int, int> species{{1, 12}, {2, 8}, {7, 4}};
        for (const auto& [number, count] : species) {
            TOddeleni* odd = unit->PrepniOddeleni(number);
            ASSERT_NE(odd, nullptr) << number;
            EXPECT_EQ(odd->ODD, number);
            EXPECT_EQ(generatedSpeciesRows(odd), count) << number;
        }
        // The code-list and LHP_OD checks apply only to the IS98 and IS2000 standard files; IS97
        // and text records skip them.
        if (c.edition && *c.edition != tools::EdiceStandardu::IS97) {
            auto& nebix = codelists::EnsureCiselNebix(*unit);
            EXPECT_EQ(nebix.OrgUrMN(1)->PocetPrvku(), 1);
            EXPECT_EQ(nebix.CisHsMN()->PocetPrvku(), 3);
            EXPECT_EQ(nebix.MajetkyMN()->PocetPrvku(), 2);
            EXPECT_EQ(unit->GetLHC()->LHP_OD, "1.1.2020");
        }
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
        EXPECT_EQ(generatedFolderBytes(folder), before);
        if (!c.edition) {
            // The dBASE variant holds the text file's records field for field (dBASE keeps no trailing blanks).
            TUnivStareLHP text, dbf;
            text.FileName = paths::fromNative(folder / "1.01V");
            dbf.FileName = paths::fromNative(folder / "101.DBF");
            text.Open();
            dbf.Open();
            text.First();
            dbf.First();
            int records = 0;
            for (; !text.Eof() && !dbf.Eof(); text.Next(), dbf.Next(), ++records)
                for (int n = 1; n <= 65; ++n) {
                    std::string field = text.D(n);
                    // Trailing blanks are cut before comparing: "AB  " becomes "AB". An all-blank
                    // field gives npos, and npos + 1 wraps to 0, so the field becomes empty.
                    field.erase(field.find_last_not_of(' ') + 1);
                    ASSERT_EQ(dbf.D(n), field) << "record " << records << " D" << n;
                }
            EXPECT_TRUE(text.Eof() && dbf.Eof());
            // 24 records match the 12 + 8 + 4 species rows of the three compartments.
            EXPECT_EQ(records, 24);
        }
    }
}
