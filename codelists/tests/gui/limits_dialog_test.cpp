// The limits dialog offscreen: it shows what the settings file holds, refuses a text that is no integer without
// changing anything, and stores and writes valid limits.
#include "codelists_gui/S_OznBZ.h"
#include "codelists_model/Context.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lhp::codelists::test {

class LimitsDialog : public ::testing::Test {
protected:
    void SetUp() override { paths::setWindowsDir(dir.makeDir("windows")); }
    void TearDown() override { paths::resetSettings(); }

    std::string settings() const { return lhp::test::TempDir::readFile(dir.path() / "windows" / "DIZARARU.INI"); }

    lhp::test::TempDir dir;
    CodeListContext context;
    ScopedCodeListContext useContext{context};
    lhp::test::RecorderNotifier notifier;
};

TEST_F(LimitsDialog, ShowsTheLimitsOfTheSettingsFile)
{
    dir.writeFile("windows/DIZARARU.INI", "[Global]\r\nSpodniMezBezlesi=200\r\nSpodniMezJine=600\r\nSpodniMezOstatni=950\r\n");
    TS_OznBZ dialog;
    dialog.show();
    EXPECT_EQ(dialog.Edit1->text(), "200");
    EXPECT_EQ(dialog.Edit2->text(), "600");
    EXPECT_EQ(dialog.Edit3->text(), "950");
    EXPECT_FALSE(dialog.HelpBtn->isVisible());
    EXPECT_EQ(context.limits().jine, 600);
}

TEST_F(LimitsDialog, ATextThatIsNoIntegerChangesNothingAndKeepsTheDialogOpen)
{
    TS_OznBZ dialog;
    dialog.show();
    EXPECT_EQ(dialog.Edit1->text(), "100");
    dialog.Edit1->setText("150");
    dialog.Edit3->setText("abc");
    dialog.OKBtn->click();
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_NE(notifier.messages()[0].find("abc"), std::string::npos);
    EXPECT_EQ(context.limits().bezlesi, 100);
    EXPECT_EQ(context.limits().ostatni, 900);
    EXPECT_EQ(settings(), "");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(LimitsDialog, ValidLimitsAreStoredWrittenAndTheDialogCloses)
{
    TS_OznBZ dialog;
    dialog.show();
    dialog.Edit1->setText("200");
    dialog.Edit2->setText(" 600");
    dialog.Edit3->setText("950");
    dialog.OKBtn->click();
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(context.limits().jine, 600);
    EXPECT_NE(settings().find("SpodniMezOstatni=950"), std::string::npos);
}

} // namespace lhp::codelists::test
