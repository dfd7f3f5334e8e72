// Closing the main window after an edit: the compartment is saved, and a save that fails does not lose the edit.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "codelists_model/Context.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "tables/cursor.h"
#include "tables/file_ops.h"
#include "tables/folder_lock.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/manual_clock.h"
#include "testsupport/refusing_file_ops.h"
#include "ui_gui/BoundField.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

using mainwindow_start_close = ProgramRun;

// The key texts of the demo unit's tables (compartment, sub-compartment, stand, stand group, storey, species,
// category), one line per row in table order.
std::vector<std::string> demoKeys(const std::filesystem::path& data)
{
    std::vector<std::string> keys;
    tables::TableSession session;
    for (const auto& [table, column] : std::vector<std::pair<const char*, const char*>>{
             {"ODDELENI.DB", "ODD"}, {"DILEC.DB", "DIL"}, {"POROST.DB", "POR"}, {"PS.DB", "PSK"},
             {"ETAZ.DB", "ETAZ"}, {"DREVINA.DB", "DR_ZKR"}, {"PREKRYV.DB", "KTG_STR"}}) {
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(data / table));
        c.open();
        for (c.first(); !c.eof(); c.next())
            keys.push_back(std::string(table) + " " + c.fieldByName("ID").asString() + " \"" +
                           c.fieldByName(column).asString() + "\"");
    }
    return keys;
}

// The demo unit holds its keys in the forms the program writes them: saving a compartment in which every element
// counts as edited leaves every key text as it was.
TEST_F(mainwindow_start_close, ASaveOfTheWholeDemoCompartmentChangesNoKeyText)
{
    ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=NE\r\n");
    const std::vector<std::string> before = demoKeys(data);
    const auto tables = tablesUnder(data);
    EXPECT_EQ(run([&] {
        TOddeleni* odd = mainForm()->unit()->GetLHC()->OddeleniKdyzJe();
        ASSERT_NE(odd, nullptr);
        odd->NastavBylEditovanRekurz();
        typeInto("StGrm1VEK", "121");
        mainForm()->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_NE(tablesUnder(data), tables) << "the compartment was saved";
    EXPECT_EQ(demoKeys(data), before);
}

TEST_F(mainwindow_start_close, AnEditIsSavedAtCloseAndShownByTheNextStart)
{
    ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=NE\r\n");
    std::string before;
    std::string typed, reopened;
    QColor background;
    EXPECT_EQ(run([&] {
        before = shown("StGrm1VEK");
        typeInto("StGrm1VEK", "120");
        typed = shown("StGrm1VEK");
        mainForm()->close();
    }),
              0);
    EXPECT_NE(before, "120");
    EXPECT_EQ(typed, "120");
    EXPECT_TRUE(notes.forms().empty());  // saved without a question
    EXPECT_EQ(run([&] {
        TMainForm* form = mainForm();
        reopened = shown("StGrm1VEK");
        // The typed value's mark came back from its "_br" column: aqua while another control has the focus.
        form->field("StGrm1ZAKM")->setFocus();
        QApplication::processEvents();
        const QWidget* vek = form->field("StGrm1VEK");
        const QImage shot = form->grab().toImage();
        background = shot.pixelColor(vek->mapTo(form, QPoint(1, 1)));
        form->close();
    }),
              0);
    EXPECT_EQ(reopened, "120");
    EXPECT_EQ(background, QColor(0, 255, 255));

    // Asked at close and answered "Ne": the next start shows the saved value, not the new edit.
    dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=ANO\r\n");
    notes.clear();
    EXPECT_EQ(run([&] {
        typeInto("StGrm1VEK", "77");
        notes.scriptFormAnswer(QuestionAnswer{});
        mainForm()->close();
    }),
              0);
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Caption, std::string("Dotaz na uložení."_cz));
    EXPECT_EQ(notes.forms()[0].Label1, std::string("V oddělení 1 byly provedeny změny."_cz));
    EXPECT_EQ(notes.forms()[0].Label2, std::string("Mají se změny uložit ?"_cz));
    EXPECT_TRUE(notes.forms()[0].FocusAno);
    EXPECT_EQ(run([&] {
        reopened = shown("StGrm1VEK");
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(reopened, "120");
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(mainwindow_start_close, AFailedSaveAsksAndNoKeepsTheWindowWithTheEdit)
{
    ownDemo();
    dir.writeFile("kel.ini",
                  "[DATABASE]\r\nPtatSeNaUkladani=NE\r\nkontrolovatSdileni=ANO\r\nJmenoProSdileni=lesnik\r\n");
    ManualClock clock(date::encodeDate(2012, 3, 5) + date::encodeTime(9, 7, 3, 0));
    ScopedClock useClock(clock);
    const std::string entry(std::string_view("Čas přihlášení: 5.3.2012   9:7:3    Uzivatel: lesnik"_cz));
    const std::string sharing = paths::fromNative(data / "Sdileni.ini");
    RefusingFileOps writes;  // every table write fails like a full disk while `refusing` is on
    tables::FileOps* was = codelists::context().session().writeState().settings.fileOps;
    // What the window looked like after the refused close.
    bool keptOpen = false;
    std::string shownAfter, sharingAfter;
    std::map<std::string, std::string> tablesBefore, tablesAfter;
    std::vector<std::string> messages;
    std::vector<QuestionForm> forms;
    EXPECT_EQ(run([&] {
        typeInto("StGrm1VEK", "120");
        tablesBefore = tablesUnder(data);
        codelists::context().session().writeState().settings.fileOps = &writes;
        notes.scriptFormAnswer(QuestionAnswer{});  // "Ne": do not end without saving
        mainForm()->close();
        keptOpen = mainForm() != nullptr && mainForm()->isVisible();
        messages = notes.messages();
        forms = notes.forms();
        if (keptOpen) shownAfter = shown("StGrm1VEK");
        tablesAfter = tablesUnder(data);
        sharingAfter = IniFile(sharing).readString("Sdileno", "Prihlasen", "?");
        // Once the disk takes writes again, closing saves.
        writes.refusing = false;
        if (keptOpen) mainForm()->close();
    }),
              0);
    codelists::context().session().writeState().settings.fileOps = was;
    EXPECT_TRUE(keptOpen);
    EXPECT_GT(writes.refused, 0);
    // The save walk's reason (the write was rolled back), then the window's own message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind(std::string("Oddělení nebylo uloženo."_cz), 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("No space left on device"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], std::string("Oddeleni 1 se neuložilo správně."_cz));
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Caption, std::string("Dotaz na uložení."_cz));
    EXPECT_EQ(forms[0].Label1, std::string("Oddělení 1 se neuložilo."_cz));
    EXPECT_EQ(forms[0].Label2, std::string("Ukončit program bez uložení ?"_cz));
    EXPECT_FALSE(forms[0].FocusAno);
    // The edit was still shown and in memory, no table was touched, the user was still logged in.
    EXPECT_EQ(shownAfter, "120");
    EXPECT_EQ(tablesAfter, tablesBefore);
    EXPECT_EQ(sharingAfter, entry);
    EXPECT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"), "NENI");
    EXPECT_EQ(run([&] {
        shownAfter = shown("StGrm1VEK");
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(shownAfter, "120");
}

TEST_F(mainwindow_start_close, AFailedSaveAnsweredYesEndsWithoutTheEdit)
{
    ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=NE\r\n");
    RefusingFileOps writes;  // every table write fails like a full disk while `refusing` is on
    tables::FileOps* was = codelists::context().session().writeState().settings.fileOps;
    std::string before;
    std::map<std::string, std::string> tables;
    EXPECT_EQ(run([&] {
        before = shown("StGrm1VEK");
        typeInto("StGrm1VEK", "120");
        tables = tablesUnder(data);
        codelists::context().session().writeState().settings.fileOps = &writes;
        notes.scriptFormAnswer(QuestionAnswer{true});  // "Ano": end without saving
        mainForm()->close();
    }),
              0);
    codelists::context().session().writeState().settings.fileOps = was;
    EXPECT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(tablesUnder(data), tables);
    std::string reopened;
    EXPECT_EQ(run([&] {
        reopened = shown("StGrm1VEK");
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(reopened, before);
}

// A save refused at close because another program holds or has changed the data: the message says so, the answer
// "Ne" keeps the window open with the edit and leaves the tables as they were. A data set that another program has
// only held is saved by the next close; one it has changed is never overwritten: the user may end without the edit.
TEST_F(mainwindow_start_close, ASaveRefusedForAnotherProgramKeepsTheWindowAndTheEdit)
{
    using Interfere = std::function<std::unique_ptr<tables::FolderLock>(const std::filesystem::path& data)>;
    struct Case {
        const char* what;
        Interfere interfere;  // what the other program does between the edit and the close
        std::string said;     // what a message names
        bool savedWhenFree;   // the second close saves
    };
    const Case cases[] = {
        {"another program is writing the data set",
         [](const std::filesystem::path& folder) {
             return std::make_unique<tables::FolderLock>(folder, std::chrono::milliseconds(0));
         },
         std::string("datovou sadu právě zapisuje jiný program"_cz), true},
        {"another program has changed the compartment's rows",
         [](const std::filesystem::path& folder) {
             tables::TableSession other;
             tables::Cursor c(other);
             c.setTableName(paths::fromNative(folder / "DREVINA.DB"));
             c.open();
             c.first();
             c.edit();
             c.fieldByName("ZAST").setValue(tables::Value(55LL));
             c.post();
             return std::unique_ptr<tables::FolderLock>();
         },
         std::string("Oddělení 1 mezitím změnil jiný program; změny nebyly uloženy."_cz), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ownDemo(std::string("own") + std::to_string(&c - cases));
        dir.writeFile("kel.ini", "[DATABASE]\r\nPtatSeNaUkladani=NE\r\n");
        notes.clear();
        std::string before, shownAfter, reopened;
        bool keptOpen = false, endedSecond = false;
        std::map<std::string, std::string> tablesBefore, tablesAfter;
        std::vector<std::string> messages;
        std::vector<QuestionForm> forms;
        EXPECT_EQ(run([&] {
            before = shown("StGrm1VEK");
            typeInto("StGrm1VEK", "120");
            // The program waits for a held data set only a moment here.
            codelists::context().session().writeState().settings.lockWait = std::chrono::milliseconds(50);
            std::unique_ptr<tables::FolderLock> held = c.interfere(data);
            tablesBefore = tablesUnder(data);
            notes.scriptFormAnswer(QuestionAnswer{});  // "Ne": do not end without saving
            mainForm()->close();
            keptOpen = mainForm() != nullptr && mainForm()->isVisible();
            messages = notes.messages();
            forms = notes.forms();
            if (keptOpen) shownAfter = shown("StGrm1VEK");
            tablesAfter = tablesUnder(data);
            held.reset();
            if (!keptOpen) return;
            // The other program is done. A save refused again asks again; "Ano" ends without the edit.
            if (!c.savedWhenFree) notes.scriptFormAnswer(QuestionAnswer{true});
            mainForm()->close();
            endedSecond = mainForm() == nullptr || !mainForm()->isVisible();
        }),
                  0);
        EXPECT_TRUE(keptOpen);
        EXPECT_TRUE(endedSecond);
        EXPECT_EQ(shownAfter, "120");
        EXPECT_EQ(tablesAfter, tablesBefore);
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                                [&](const std::string& m) { return m.find(c.said) != std::string::npos; }))
            << ::testing::PrintToString(messages);
        ASSERT_GE(forms.size(), 1u);
        EXPECT_EQ(forms[0].Label1, std::string("Oddělení 1 se neuložilo."_cz));
        EXPECT_EQ(forms[0].Label2, std::string("Ukončit program bez uložení ?"_cz));
        EXPECT_EQ(notes.forms().size(), c.savedWhenFree ? 1u : 2u);
        EXPECT_EQ(run([&] {
            reopened = shown("StGrm1VEK");
            mainForm()->close();
        }),
                  0);
        EXPECT_EQ(reopened, c.savedWhenFree ? std::string("120") : before);
    }
}

} // namespace
} // namespace lhp::test
