// The main window's "Zálohuj": a real click backs up the opened data set into the folder the user picks.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <zip.h>

#include "datasources_unit/LesniCelek.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/MainForm.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace mainwindow_zaloha_tests {

TEST(mainwindow_zaloha, AClickMovesTheWindowAsideAndWritesTheArchive)
{
    test::RecorderNotifier notes;
    test::UnitFixture fx;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);

    TMainForm form;
    form.setUnit(unit.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::filesystem::path target = fx.root / "zalohy";
    const std::string picked = paths::fromNative(target);
    fx.chooser.then([picked](datasources::TS_VyhlSoub1Model& m) { m.Vybrat(picked); });
    notes.clear();

    auto* button = form.findChild<QPushButton*>(QStringLiteral("ButZaloh"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(form.pos(), QPoint(308, 12));
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{picked, std::string("Zálohování provedeno."_cz)}));
    int error = 0;
    zip_t* zip = zip_open((target / "PimData.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr) << error;
    // Every table of the data folder is there (the generated set has more than a few).
    EXPECT_GE(zip_name_locate(zip, "LHC.DB", ZIP_FL_NOCASE), 0);
    EXPECT_GT(zip_get_num_entries(zip, 0), 10);
    zip_discard(zip);
    form.grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/mainwindow_zaloha.png"));
}

} // namespace mainwindow_zaloha_tests
