// The compartment the start opens: the one of the last close when the data still hold it, otherwise the unit
// from its start.
#include <gtest/gtest.h>

#include <string>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/ini.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"

namespace lhp::test {
namespace {

struct mainwindow_start_position : ProgramRun {};

TEST_F(mainwindow_start_position, TheLastCompartmentWhenTheDataHoldItElseTheUnitFromItsStart)
{
    struct Case {
        const char* oddeleni;  // Aktual_ODDELENI; none: no section for the data folder
        const char* dilec;
        const char* odd;  // then shown
        const char* dil;
    };
    const Case cases[] = {
        {nullptr, nullptr, "1", "A"},
        {"7", "A", "7", "A"},
        {"2", "B", "2", "B"},
        {" 2x", "B", "2", "B"},  // the digits of the text
        {"5", "B", "1", "A"},    // a compartment the unit lacks: the position of the last run is not used
        {"", "B", "1", "A"},
    };
    const std::filesystem::path own = ownDemo();
    const std::string rurIni = paths::fromNative(own / "RUR" / "RUR.INI");
    const std::string section = paths::fromNative(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oddeleni ? c.oddeleni : "(no section)");
        {
            IniFile rur(rurIni);
            rur.eraseSection(section);
            if (c.oddeleni) {
                rur.writeString(section, "Aktual_ODDELENI", c.oddeleni);
                rur.writeString(section, "Aktual_DILEC", c.dilec);
                rur.writeString(section, "Aktual_POROST", "1");
                rur.writeString(section, "Aktual_SKUPINA", "1");
            }
        }
        notes.clear();
        std::string odd, dil;
        int compartments = -1;
        int lhcKod = 0;
        bool ran = false;
        EXPECT_EQ(run([&] {
            ran = true;
            TMainForm* form = mainForm();
            odd = qt::fromQString(form->field("StGrm1ODD")->text());
            dil = qt::fromQString(form->field("stGrm1DIL")->text());
            datasources::TLesniCelek* unit = form->unit();
            compartments = unit->GetLHC()->OddeleniMN()->Count();
            lhcKod = unit->GetLHC()->LHC_KOD;
            form->setCloseHandling(false);
            form->close();
        }),
                  0);
        ASSERT_TRUE(ran);
        EXPECT_EQ(odd, c.odd);
        EXPECT_EQ(dil, c.dil);
        // One compartment in memory, and the unit's header read.
        EXPECT_EQ(compartments, 1);
        EXPECT_EQ(lhcKod, 1);
        EXPECT_TRUE(notes.messages().empty());
    }
}

} // namespace
} // namespace lhp::test
