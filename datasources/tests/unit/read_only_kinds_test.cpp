// The kinds the program only reads, as the unit loads them: a compartment nobody touched holds no change (so
// nothing offers it for saving), the older layout's module takes a folder the planner named without asking for it
// again, and what a load reports about many rows reaches the planner as one list.
#include "datasources/HlaseniNacteni.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "text_sources.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

tools::DatasetOptions olderLayout()
{
    tools::DatasetOptions o;
    o.olderLayout = true;
    o.large = true;
    o.counts = {3, 5, 8, 12, 16, 24, 30, 4, 6};
    return o;
}

// What the protocol receives while a test runs; no sink again afterwards.
struct ProtocolLines {
    std::vector<std::string> lines;
    ProtocolLines()
    {
        setProtokolNacteni([this](const std::string& line) { lines.push_back(line); });
    }
    ~ProtocolLines() { setProtokolNacteni({}); }
};

} // namespace

TEST(ReadOnlyKinds, ACompartmentNobodyTouchedHoldsNoChangeInAnyKind)
{
    struct Case {
        const char* name;
        bool older;
        std::optional<tools::EdiceStandardu> edition;  // with neither: the text records
        int kind;
    };
    for (const Case& c : {Case{"older layout", true, std::nullopt, 1},
                          Case{"IS 97", false, tools::EdiceStandardu::IS97, 3},
                          Case{"IS 98", false, tools::EdiceStandardu::IS98, 4},
                          Case{"2000", false, tools::EdiceStandardu::IS2000, 8},
                          Case{"LHP160", false, std::nullopt, 0}}) {
        SCOPED_TRACE(c.name);
        test::UnitFixture fx(true, c.older ? olderLayout() : tools::DatasetOptions{});
        std::string folder = fx.zdroj();
        if (!c.older) {
            tools::writeDemoUnit(fx.root);
            folder = paths::fromNative(c.edition ? tools::writeStandardFiles(fx.root, *c.edition)
                                                 : tools::writeTextRecords(fx.root, false));
        }
        test::RecorderNotifier rec;
        ProtocolLines protocol;
        auto unit = fx.unit();
        fx.chooser.pick(folder);
        unit->NastavZdrojDat();
        ASSERT_EQ(unit->VlastniDruhZdroje(), c.kind);
        unit->AdresarDatZadan = true;
        unit->NactiCelek();
        const std::vector<std::string> numbers = unit->SeznamOddeleni().Lines;
        ASSERT_GE(numbers.size(), 3u);
        for (const std::string& number : numbers) {
            TOddeleni* odd = unit->PrepniOddeleni(std::stoi(number));
            ASSERT_NE(odd, nullptr) << number;
            EXPECT_FALSE(odd->BylEditovanNeboNoveVytvorenRekurz()) << number;
            EXPECT_FALSE(odd->MaSmazanyRekurz()) << number;
        }
        // Nothing the planner must answer: the one folder choice of the detection, at most one box per load.
        EXPECT_EQ(fx.chooser.requests.size(), 1u);
        EXPECT_LE(rec.messages().size(), numbers.size() + 1) << ::testing::PrintToString(rec.messages());
    }
}

// Without the command line's folder the older module asks as before; with it, the module opens the detected folder
// and kel.ini keeps what the detection wrote.
TEST(ReadOnlyKinds, TheOlderModuleTakesTheFolderThePlannerNamed)
{
    for (bool named : {false, true}) {
        SCOPED_TRACE(named);
        test::UnitFixture fx(true, olderLayout());
        auto unit = fx.unit();
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        ASSERT_EQ(unit->VlastniDruhZdroje(), 1);
        unit->AdresarDatZadan = named;
        const std::string kel = fx.kel();
        if (!named) fx.chooser.pick(fx.zdroj());
        unit->NactiCelek();
        ASSERT_TRUE(unit->MaOvr());
        ASSERT_EQ(fx.chooser.requests.size(), named ? 1u : 2u);
        if (!named) {
            EXPECT_EQ(fx.chooser.requests[1].Titulek, std::string("Vyhledej adresář dat pimu97."_cz));
        }
        EXPECT_EQ(unit->GetZdrojNazev(), fx.zdroj());
        EXPECT_EQ(unit->GetLHC()->OddeleniKdyzJe()->ODD, 1);
        if (named) {
            EXPECT_EQ(fx.kel(), kel);
        }
    }
}

// One report of a load is shown as before; more become one list with their count in the protocol (or one message
// without a protocol); nested loads hand theirs to the outermost; outside a load a report is shown at once.
TEST(ReadOnlyKinds, ReportsOfOneLoadAreGatheredIntoOneList)
{
    test::RecorderNotifier rec;
    {
        const SouhrnHlaseniNacteni load;
        hlasPriNacteni("a");
    }
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"a"});
    rec.clear();
    {
        ProtocolLines protocol;
        {
            const SouhrnHlaseniNacteni load;
            hlasPriNacteni("a");
            {
                const SouhrnHlaseniNacteni inner;
                hlasPriNacteni("b");
            }
            EXPECT_TRUE(protocol.lines.empty());
            hlasPriNacteni("c");
        }
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
        EXPECT_EQ(protocol.lines, (std::vector<std::string>{std::string("Při načítání dat se vyskytlo hlášení: 3."_cz),
                                                            "  a", "  b", "  c"}));
    }
    {
        const SouhrnHlaseniNacteni load;
        hlasPriNacteni("a");
        hlasPriNacteni("b");
    }
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Při načítání dat se vyskytlo hlášení: 2."_cz) +
                                                       "\na\nb"});
    rec.clear();
    hlasPriNacteni("x");
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"x"});
}
