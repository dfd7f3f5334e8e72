// Leaving a compartment in the running program: what the save keeps of an edit, and that a compartment nobody
// touched is never offered for saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <set>

#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct leave_compartment : ProgramRun {
    static std::string shown(const char* field) { return qt::fromQString(mainForm()->field(field)->text()); }
    static TLHC* lhc() { return mainForm()->unit()->GetLHC(); }
};

// A generated unit like `mkdataset --large` makes, small enough for every compartment to be shown: walking it with
// the page keys and closing asks nothing and writes nothing.
TEST_F(leave_compartment, CompartmentsNobodyTouchedAreNeverOfferedForSaving)
{
    tools::DatasetOptions large;
    large.large = true;
    large.counts = {6, 14, 40, 120, 200, 640, 800, 80, 24};
    tools::makeDataset(dir.path() / "large", large);
    codelists::TCiselNebix().SaveRurTables(paths::fromNative(dir.path() / "large" / "RUR"));
    data = dir.path() / "large" / "ZDROJ";
    const std::map<std::string, std::string> before = tablesUnder(data);
    std::vector<std::string> shownCompartments, editedCompartments;
    EXPECT_EQ(run([&] {
        // Every storey of every compartment shown once, as a planner paging through the unit would, up to the end
        // of the list.
        const size_t startMessages = notes.messages().size();
        for (int k = 0; k < 5000 && notes.messages().size() == startMessages; ++k) {
            const std::string odd = shown("StGrm1ODD");
            if (shownCompartments.empty() || shownCompartments.back() != odd) shownCompartments.push_back(odd);
            TOddeleni* current = lhc()->OddeleniKdyzJe();
            if (current && current->BylEditovanNeboNoveVytvorenRekurz() &&
                (editedCompartments.empty() || editedCompartments.back() != odd))
                editedCompartments.push_back(odd);
            mainForm()->FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
        }
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(shownCompartments.size(), static_cast<size_t>(large.counts.compartments));
    EXPECT_EQ(editedCompartments, std::vector<std::string>{});
    EXPECT_TRUE(notes.forms().empty()) << notes.forms().front().Label1;
    EXPECT_EQ(shownCompartments.front(), "1");
    ASSERT_FALSE(notes.messages().empty());
    EXPECT_EQ(notes.messages().back(), std::string(" Konec seznamu oddělení."_cz));
    EXPECT_EQ(tablesUnder(data), before);
}

} // namespace
} // namespace lhp::test
