// The start on a folder of exchange-standard files: the read-only kind reaches its first load and shows its first
// compartment; the files keep their bytes.
#include <gtest/gtest.h>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "program_run.h"

namespace lhp::test {
namespace {

struct mainwindow_start_text_sources : ProgramRun {};

std::string fst(const std::vector<std::string>& names, const std::vector<std::string>& rows)
{
    std::string out = ";\r\n$\r\n" + std::to_string(names.size()) + "\r\n";
    for (const auto& n : names) out += n + "\r\n";
    out += std::to_string(rows.size()) + "\r\n";
    for (const auto& r : rows) out += r + "\r\n";
    return out;
}

TEST_F(mainwindow_start_text_sources, AnExchangeStandardFolderShowsItsFirstCompartment)
{
    dir.writeFile("ishul/PP.FST", fst({"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST"},
                                      {"321;4;A;a;1;1;SM;100", "321;6;B;b;1;1;BK;100"}));
    dir.writeFile("ishul/BZL.FST", fst({"ODD", "DIL", "POR", "BZL"}, {}));
    dir.writeFile("ishul/JP.FST", fst({"ODD", "DIL", "JP"}, {}));
    // Nothing of the current layout is opened for this kind: kel.ini names no Paradox data set.
    data = dir.path() / "ishul";
    const auto before = filesUnder(data);
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        auto* form = mainForm();
        ASSERT_NE(form->unit(), nullptr);
        EXPECT_EQ(form->unit()->VlastniDruhZdroje(), 3);
        TOddeleni* odd = form->unit()->GetLHC()->OddeleniKdyzJe();
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->ODD, 4);
        EXPECT_EQ(form->unit()->SeznamOddeleni().Lines, (std::vector<std::string>{"  4", "  6"}));
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(ran) << ::testing::PrintToString(notes.messages());
    EXPECT_EQ(filesUnder(data), before);
}

} // namespace
} // namespace lhp::test
