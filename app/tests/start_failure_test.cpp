// A failure that is no error of the program's own kind (a fault of a library, of the window system) in the middle
// of the start or the close: it is reported in Czech, the start ends like one that found no data, the close goes
// on, and the data stay as they were.
#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>
#include <string>

#include "platform/cz.h"
#include "platform/ini.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// The test's notifier, except that one chosen window fails once with a standard exception.
class FailingWindow : public RecorderNotifier {
public:
    FailingWindow() : RecorderNotifier(false) {}
    std::string failingProgress;  // a progress window whose caption contains this text
    std::string failingQuestion;  // a question form whose second line is this text
    int failed = 0;

    std::unique_ptr<ProgressDialog> openProgress(std::string_view caption, int maxValue,
                                                 std::optional<WindowPosition> position = std::nullopt) override
    {
        if (!failingProgress.empty() && caption.find(failingProgress) != std::string_view::npos) fail();
        return RecorderNotifier::openProgress(caption, maxValue, position);
    }
    QuestionAnswer askForm(const QuestionForm& form) override
    {
        if (!failingQuestion.empty() && form.Label2 == failingQuestion) fail();
        return RecorderNotifier::askForm(form);
    }

private:
    void fail()
    {
        failingProgress.clear();
        failingQuestion.clear();
        ++failed;
        throw std::runtime_error("window system failure");
    }
};

struct mainwindow_start_failure : ProgramRun {
    FailingWindow windowsFail;

    void SetUp() override
    {
        ProgramRun::SetUp();
        services.notifier = &windowsFail;
    }
    static void typeValue(const char* field, const char* text)
    {
        TStringGridMujJednoPole* f = mainForm()->field(field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromLatin1(text));
        QTest::keyClick(f, Qt::Key_Return);
    }
    static std::string shownIn(const char* field) { return qt::fromQString(mainForm()->field(field)->text()); }
};

TEST_F(mainwindow_start_failure, AFailureAfterTheLoginEndsTheStartAndLeavesTheDataFree)
{
    const std::filesystem::path own = ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nkontrolovatSdileni=ANO\r\nJmenoProSdileni=lesnik\r\n");
    // A first start brings the tables up to date and logs in and out.
    EXPECT_EQ(run([] { mainForm()->close(); }), 0);
    const std::string sharing = paths::fromNative(data / "Sdileni.ini");
    ASSERT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"), "NENI");
    const std::map<std::string, std::string> before = filesUnder(own);
    const std::string kelBefore = TempDir::readFile(dir.path() / "kel.ini");
    windowsFail.clear();

    // The compartment list is read after the login was written.
    windowsFail.failingProgress = "seznam odd";
    bool started = false;
    EXPECT_EQ(run([&] { started = true; }), 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(windowsFail.failed, 1);
    EXPECT_EQ(windowsFail.messages(),
              std::vector<std::string>{std::string("Při otevírání dat nastala chyba: "_cz) + "window system failure"});
    // Logged out again; no close sequence: no switch, position or table written.
    EXPECT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"), "NENI");
    EXPECT_EQ(filesUnder(own), before);
    EXPECT_EQ(TempDir::readFile(dir.path() / "kel.ini"), kelBefore);
}

TEST_F(mainwindow_start_failure, AFailingSaveQuestionAtCloseKeepsTheEditUnlessTheUserGivesItUp)
{
    const std::filesystem::path own = ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=ANO\r\n");
    windowsFail.failingQuestion = std::string("Mají se změny uložit ?"_cz);
    bool keptOpen = false;
    std::string shownAfter;
    std::vector<std::string> messages;
    std::vector<QuestionForm> forms;
    EXPECT_EQ(run([&] {
        mainForm()->FormKeyDown(Qt::Key_PageDown, Qt::AltModifier);  // compartment 2
        typeValue("StGrm1VEK", "120");
        windowsFail.scriptFormAnswer(QuestionAnswer{});  // "Ne": do not end without saving
        mainForm()->close();
        keptOpen = mainForm() != nullptr && mainForm()->isVisible();
        messages = windowsFail.messages();
        forms = windowsFail.forms();
        if (!keptOpen) return;
        shownAfter = shownIn("StGrm1VEK");
        windowsFail.scriptFormAnswer(QuestionAnswer{true});  // save now
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(windowsFail.failed, 1);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(shownAfter, "120");
    EXPECT_EQ(messages,
              std::vector<std::string>{std::string("Při ukončení programu nastala chyba: "_cz) + "window system failure"});
    ASSERT_EQ(forms.size(), 1u);  // the failed question is not recorded
    EXPECT_EQ(forms[0].Label2, std::string("Ukončit program bez uložení ?"_cz));
    // The steps before the question ran: the position was written.
    const IniFile rur(paths::fromNative(own / "RUR" / "RUR.INI"));
    EXPECT_EQ(rur.readString(paths::fromNative(data), "Aktual_ODDELENI", "?"), "2");

    std::string reopened;
    EXPECT_EQ(run([&] {
        reopened = shownIn("StGrm1VEK");
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(reopened, "120");
}

} // namespace
} // namespace lhp::test
