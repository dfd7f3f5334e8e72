// The unit's status line while it loads a compartment of the current layout.
#include "codelists/mat1.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lhp;

namespace {

struct StatusLineRecorder : mat1::StatusTarget {
    std::vector<std::string> texts;
    // Keeps every status text in the order it was set, so the test can check both the number of
    // updates and their content.
    void setStatusText(std::string_view text) override { texts.emplace_back(text); }
};

// A large generated data set is loaded from the ZDROJ folder. The status target is attached before
// loading, so the recorder sees every status text that loading writes.
TEST(LesniCelekStatusLine, TheFirstLoadShowsTheCompartmentNumber)
{
    tools::DatasetOptions o;
    o.large = true;
    o.counts = {2, 3, 4, 5, 6, 8, 0, 0, 3};
    test::UnitFixture fx(true, o);
    test::RecorderNotifier rec;
    auto unit = fx.unit();
    StatusLineRecorder status;
    unit->StatusTarget = &status;
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    // A generated Paradox data set gives kind 2.
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    unit->NactiCelek();
    TOddeleni* odd = unit->GetLHC()->Oddeleni();
    ASSERT_NE(odd, nullptr);
    // Exactly one status text: the number of the compartment the first load made current.
    EXPECT_EQ(status.texts, std::vector<std::string>{std::to_string(odd->ODD)});
}

} // namespace
