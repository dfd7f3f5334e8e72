// The program start with the real Qt pump and windows, the scripted notifier, real plug-in libraries and a
// temporary program folder that is not the current folder (the run of program_run.h, on the demo unit).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "dataset_generator.h"
#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/ModelFile.h"
#include "framework/ProgressMonitor.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/StdtxtForm.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/manual_clock.h"
#include "testsupport/temp_dir.h"
#include "platform/clock.h"
#include "platform/ini.h"
#include "tables/cursor.h"
#include "tables/file_batch.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "platform/numbers.h"
#include "platform_qt/qstring_bridge.h"
#include "modal_driver.h"
#include "program_run.h"
#include "ui/EKursor.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/NameCombo.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

using NoEvents = modelfile::SilentEvents;

// The demo unit's data folder, made once: these starts only read it.
const std::filesystem::path& demoData()
{
    // Function-local statics: the demo unit is built on the first call only, and its temporary
    // folder lives until the program ends, so every test of the fixture starts on the same folder;
    // tests that change data call ownDemo() first.
    static TempDir demo;
    // The initialiser runs once, after `demo` above is constructed, because it is declared later
    // in the same function; it builds the unit into the temporary folder and keeps only the path
    // of its ZDROJ subfolder.
    static const std::filesystem::path data = [] {
        makeDemoUnit(demo.path());
        return demo.path() / "ZDROJ";
    }();
    return data;
}

// Each test of this fixture begins with `data` at the shared demo folder. A test that needs
// another folder reassigns `data` before calling run(), or clears it so that the start must ask
// for one.
struct start : ProgramRun {
    // Set in the constructor, so the value is already there when the test body runs; later
    // assignments in a test override it.
    start() { data = demoData(); }

    // Writes Plugin.NBX into the program folder as a string-list element holding the names in the
    // given order, written through the model-file writer with silent events. The order is kept,
    // which lets a test put a missing name between two present libraries.
    void writePluginList(const std::vector<std::string>& names)
    {
        auto list = std::make_unique<TStringListElement>();
        for (const auto& n : names) list->SetNextValue(n);
        NoEvents events;
        // Passing nullptr-free `list.get()` keeps ownership with the unique_ptr; the list is freed
        // when the function returns, after it has been written.
        dir.writeFile("Plugin.NBX", modelfile::writeModel(events, list.get(), "Plugin.NBX"));
    }
    void copyInto(const char* from, const char* name)
    {
        // Overwriting an existing file lets the same name be copied again without an error from
        // copy_file.
        std::filesystem::copy_file(from, dir.path() / name, std::filesystem::copy_options::overwrite_existing);
    }
    // Follows the main tool to its protocol device and then to the device's viewer. Each step is
    // checked, so a missing tool, device or viewer gives an empty list instead of a crash. A start
    // that wrote no protocol text therefore yields {}.
    static std::vector<std::string> protocolLines()
    {
        TOldMainTool* tool = as<TOldMainTool>(WCSWorld->MainTool());
        TMemoFormDevice* device = tool ? tool->GetProtocol() : nullptr;
        auto* form = device ? dynamic_cast<TStdtxtForm*>(device->Viewer()) : nullptr;
        return form ? form->lines() : std::vector<std::string> {};
    }
    // Scripts the Yes answer before posting the close request. The request is only handled later
    // by the event loop, and the answer must already be waiting when its question is asked.
    void quitWithYes()
    {
        notes.scriptAnswer(Answer::Yes);
        WCSWorld->PostMessage(msg::CloseRequest, nullptr, nullptr);
    }
    // Grabs the widget into a pixmap, checks that the pixmap is not null and matches the widget's
    // size, and saves it as a PNG under the test output folder. create_directories does nothing
    // when the folder already exists.
    static void saveGrab(QWidget* w, const char* name)
    {
        std::filesystem::create_directories(LHP_TEST_OUTPUT_DIR);
        const QPixmap shot = w->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(shot.size(), w->size());
        shot.save(QString::fromStdString(std::string(LHP_TEST_OUTPUT_DIR) + "/" + name + ".png"));
    }
};

// The list names two present libraries around a missing one. Loading goes on past the missing
// name: both test classes are registered, and the missing name appears only as a protocol line.
TEST_F(start, ShowsTheMainFormLoadsPluginsAndRoutesProtocolTexts)
{
    copyInto(LHP_PLUGIN_A, "plugin_a.so");
    copyInto(LHP_PLUGIN_B, "plugin_b.so");
    writePluginList({"plugin_a.so", "missing.so", "plugin_b.so"});
    bool ran = false;
    const int code = run([&] {
        ran = true;
        QMainWindow* main = programMainForm();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->windowTitle().toStdString(),
                  "Pim 20" + mat1::MajorVersionText() + " " + demoData().string());
        auto* form = dynamic_cast<TMainForm*>(main);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->MainTool.get(), WCSWorld->MainTool());
        // The first display of the demo unit.
        EXPECT_NE(WCSWorld->ObjectModel()->FindElementByName("TLesniCelek"), nullptr);
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("1"));
        QComboBox* compartments = form->compartmentSelector();
        // The demo unit has three compartments. Their selector texts are padded with leading
        // spaces, so the first and last items read "  1" and "  7".
        ASSERT_EQ(compartments->count(), 3);
        EXPECT_EQ(compartments->itemText(0), QStringLiteral("  1"));
        EXPECT_EQ(compartments->itemText(2), QStringLiteral("  7"));
        EXPECT_EQ(form->nameSelector("CobMunDIL")->count(), 2);
        EXPECT_EQ(form->grid("stGrmDrevina")->Binding.RowCount(), 3);
        EXPECT_EQ(form->Edit1()->text(), qt::toQString("První zobrazení"_cz));
        // After the start, kel.ini records the chosen data folder under DATABASE/DATA_OBECNE.
        EXPECT_EQ(IniFile(paths::programDir() + "\\kel.ini").readString("DATABASE", "DATA_OBECNE", ""),
                  demoData().string());
        EXPECT_FALSE(form->MainToolFlag);
        EXPECT_EQ(WCSWorld->ApplicMainForm(), static_cast<TPersistent*>(form));
        EXPECT_EQ(WCSWorld->GetElement(1)->GetName(), "ObjectClasses");

        EXPECT_NE(E_Class::FindElementClass("TTestPluginA"), nullptr);
        EXPECT_NE(E_Class::FindElementClass("TTestPluginB"), nullptr);
        EXPECT_NE(WCSWorld->FindElementByName("PLUGIN"), nullptr);
        // Protocol texts reach the window through posted messages, so the queue is drained before
        // the lines are read. The trailing " " line appears after every set of texts in these
        // expectations.
        drain();
        EXPECT_EQ(protocolLines(), (std::vector<std::string> {"Plug-In file: missing.so not found!", " "}));
        // The RUR folder's code lists are in the unit's container.
        auto* unit = as<datasources::TLesniCelek>(WCSWorld->ObjectModel()->FindElementByName("TLesniCelek"));
        ASSERT_NE(unit, nullptr);
        auto* ciselNebix = as<codelists::TCiselNebix>(unit->CiselNebix());
        ASSERT_NE(ciselNebix, nullptr);
        ASSERT_NE(ciselNebix->CisSCHUMN(), nullptr);
        EXPECT_TRUE(ciselNebix->CisSCHUMN()->ExistujePodleHodnotyProperty("SCHU_NAZEV", "Není SCHU"_cz));
        // The developer button reads them again in their place.
        const int32_t areas = ciselNebix->CisSCHUMN()->PocetPrvku();
        const int32_t levels = ciselNebix->OrgUrMN(1)->PocetPrvku();
        ASSERT_GT(levels, 0);
        form->findChild<QPushButton*>("Button4")->click();
        EXPECT_EQ(ciselNebix->CisSCHUMN()->PocetPrvku(), areas);
        EXPECT_EQ(ciselNebix->OrgUrMN(1)->PocetPrvku(), levels);

        // A new protocol text goes in before the trailing " " line, after the line already
        // present.
        WCSWorld->PostTextMessage(msg::ProtocolText, "Zkušební zpráva"_cz.data(), nullptr);
        drain();
        EXPECT_EQ(protocolLines(), (std::vector<std::string> {"Plug-In file: missing.so not found!",
                                                              std::string("Zkušební zpráva"_cz), " "}));

        // One look at the windows.
        auto tool = std::make_unique<TTool>();
        tool->StartProgress("Progress look", 0, 100);
        drain();
        saveGrab(main, "main_form");
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TStdtxtForm*>(w)) saveGrab(w, "protocol_window");
            if (qobject_cast<TProgressMonitorForm*>(w)) saveGrab(w, "progress_window");
        }
        tool.reset();
        drain();
        // Ends the event loop through the normal close request, so run() returns 0.
        quitWithYes();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(notes.messages().empty());
}

// A data set of the older Paradox layout (the older module asking no question) opens read only on its first
// compartment, and no file of it changes.
TEST_F(start, AnOlderLayoutDataSetShowsItsFirstCompartment)
{
    // Options for a data set in the older Paradox layout. The unit number and the nine counts are
    // simply inputs to the generator.
    tools::DatasetOptions options;
    options.olderLayout = true;
    options.large = true;
    options.unit = 815;
    options.counts = {3, 5, 8, 12, 16, 24, 30, 4, 6};
    tools::makeDataset(dir.path() / "older", options);
    data = dir.path() / "older" / "ZDROJ";
    // With MANAGER=NE the older module asks no folder question, so the start reaches the main
    // form.
    dir.writeFile("kel.ini", "[DATABASE]\r\nMANAGER=NE\r\n");
    // Snapshot of the data set's tables before the start. The comparison at the end shows that
    // opening the set read-only changed none of them.
    const auto before = tablesUnder(dir.path() / "older");
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        auto* form = mainForm();
        ASSERT_NE(form->unit(), nullptr);
        EXPECT_EQ(form->unit()->VlastniDruhZdroje(), 1);
        EXPECT_EQ(form->unit()->JakBylNacten, "Pim97-Paradox");
        TOddeleni* odd = form->unit()->GetLHC()->OddeleniKdyzJe();
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->ODD, 1);
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("1"));
        EXPECT_EQ(form->compartmentSelector()->count(), 3);
        saveGrab(form, "older_layout_start");
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    // On a failure, the recorded messages are printed, so a start that ended early shows why it
    // did.
    EXPECT_TRUE(ran) << ::testing::PrintToString(notes.messages());
    EXPECT_EQ(tablesUnder(dir.path() / "older"), before);
}

// Without MANAGER=NE the older module asks for its folder again when the planner chose the data folder in the
// start's dialog (a folder named with --data is taken as the choice); leaving that question ends the start with
// the module's one message and exit code 1, and the data set keeps its bytes.
TEST_F(start, LeavingTheOlderModulesFolderQuestionEndsTheStart)
{
    tools::DatasetOptions options;
    options.olderLayout = true;
    options.large = true;
    options.counts = {2, 3, 4, 6, 8, 12, 20, 4, 6};
    tools::makeDataset(dir.path() / "older", options);
    const std::filesystem::path folder = dir.path() / "older" / "ZDROJ";
    // With no data folder named, the start opens its folder dialog. A folder chosen there, unlike
    // one named with --data, makes the older module ask again.
    data.clear();
    dir.writeFile("kel.ini", "[DATABASE]\r\nMANAGER=ANO\r\n");
    const auto before = tablesUnder(dir.path() / "older");
    std::vector<QString> titles;
    // The inner handler is registered from inside the outer one, so it waits for the second
    // dialog. That dialog only appears after the first is accepted, and rejecting it is the user
    // leaving the module's question.
    whenModal<QFileDialog>([&](QFileDialog* d) {
        titles.push_back(d->windowTitle());
        whenModal<QFileDialog>([&](QFileDialog* again) {
            titles.push_back(again->windowTitle());
            again->reject();
        });
        // The path is typed into the dialog's file-name line edit and accepted through the slot,
        // as a user would do it, rather than by setting the dialog's result directly.
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(folder.string()));
        QMetaObject::invokeMethod(d, "accept");
    });
    bool ran = false;
    EXPECT_EQ(run([&] { ran = true; }), 1);
    EXPECT_FALSE(ran);
    // Two recorded titles show that both dialogs opened. On failure, the messages are printed to
    // show where the start stopped instead.
    ASSERT_EQ(titles.size(), 2u) << ::testing::PrintToString(notes.messages());
    EXPECT_EQ(titles[1], QString::fromUtf8("Vyhledej adresář dat pimu97."));
    // The read-only message of the kind, then the module's own; nothing of the current layout's tables.
    ASSERT_EQ(notes.messages().size(), 2u) << ::testing::PrintToString(notes.messages());
    // Only the start of the first message is compared, because the rest of it is built from the
    // data set's details.
    EXPECT_TRUE(notes.messages()[0].starts_with(std::string("Data \""_cz))) << notes.messages()[0];
    EXPECT_EQ(notes.messages()[1], std::string("Neuspěšné otevření souboru s údaji."_cz));
    EXPECT_EQ(programMainForm(), nullptr);
    EXPECT_EQ(tablesUnder(dir.path() / "older"), before);
}

TEST_F(start, ABrokenPluginEndsTheStart)
{
    // The broken library is listed alone, so its failure is the only possible reason for the start
    // to end.
    copyInto(LHP_PLUGIN_BROKEN, "broken.so");
    writePluginList({"broken.so"});
    bool ran = false;
    const int code = run([&] { ran = true; });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ran);
    ASSERT_EQ(notes.messages().size(), 1u);
    // rfind(prefix, 0) == 0 is a starts-with test: the message must begin with the fixed text and
    // the library's path. The loader's own text after ": " is not compared.
    EXPECT_EQ(notes.messages()[0].rfind(std::string("Chyba při zavádění Plug-In: "_cz) +
                                            paths::fromNative(dir.path() / "broken.so") + ": ",
                                        0),
              0u);
    EXPECT_EQ(programMainForm(), nullptr);
}

TEST_F(start, TheVolumeTablesAreLoadedBeforeTheMainToolAndEveryFileIsRequired)
{
    bool loaded = false;
    EXPECT_EQ(run([&] {
        // FindTable returns a non-negative index when the table is present. The flag is set inside
        // the run, so it reflects the state after the start.
        loaded = codelists::context().ult().FindTable("JD_41") >= 0;
        int status = -1;
        // The status is preset to -1 so that the check of 0 below shows the call actually set it.
        EXPECT_GT(codelists::context().ult().UltVolume("SM", 80, status, 30, 25), 0.0);
        EXPECT_EQ(status, 0);
        quitWithYes();
    }),
        0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(notes.messages().empty());

    // One volume file is removed before the second start, which must then fail on that file alone.
    std::filesystem::remove(dir.path() / "ObjULT" / "HT_VV.txt");
    // The first run's world is deleted before the same test runs the program again, as every test
    // here that starts twice does.
    delete WCSWorld;
    bool ran = false;
    EXPECT_EQ(run([&] { ran = true; }), 1);
    EXPECT_FALSE(ran);
    ASSERT_EQ(notes.messages().size(), 1u);
    // The message names the file by the program folder's native path followed by the file's
    // relative path.
    EXPECT_EQ(notes.messages()[0],
        std::string("Nelze otevřít soubor "_cz) + paths::fromNative(dir.path()) + "/ObjULT/HT_VV.txt");
    EXPECT_EQ(programMainForm(), nullptr);
}

TEST_F(start, OnlyYesEndsTheProgram)
{
    int steps = 0;
    // The start itself calls the notifier (for its progress), so the count is taken inside the run
    // and subtracted at the end.
    std::size_t atStart = 0;  // the start's own calls (its progress) come before
    const int code = run([&] {
        atStart = notes.calls().size();
        // Answers are used in the order they are scripted: Cancel for the first close request and
        // No for the second. Neither may end the program.
        notes.scriptAnswer(Answer::Cancel);
        notes.scriptAnswer(Answer::No);
        WCSWorld->PostMessage(msg::CloseRequest, nullptr, nullptr);
        WCSWorld->PostMessage(msg::CloseRequest, nullptr, nullptr);
        // Draining handles both posted close requests here, while the callback is still running.
        drain();
        ++steps;
        // A zero-delay single shot runs only once control is back in the event loop. Its running
        // proves the loop survived both answers; it then posts the request that gets Yes.
        QTimer::singleShot(0, [&] {
            ++steps;  // still running after Cancel and No
            EXPECT_EQ(notes.unusedAnswers(), 0u);
            quitWithYes();
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(steps, 2);
    // Three notifier calls after the start: the two refused questions and the one answered Yes.
    EXPECT_EQ(notes.calls().size() - atStart, 3u);
}

// A start with nothing to say opens no protocol window; the first text opens it under its caption.
TEST_F(start, ClosingTheMainFormEndsTheLoopWhileTheProtocolIsOpen)
{
    const int code = run([&] {
        // No protocol exists before the first text. The first posted text creates the window.
        EXPECT_EQ(as<TOldMainTool>(WCSWorld->MainTool())->GetProtocol(), nullptr);
        WCSWorld->PostTextMessage(msg::ProtocolText, "open", nullptr);
        drain();
        EXPECT_EQ(protocolLines(), (std::vector<std::string>{"open", " "}));
        auto* form = dynamic_cast<TStdtxtForm*>(as<TOldMainTool>(WCSWorld->MainTool())->GetProtocol()->Viewer());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Protokol"));
        programMainForm()->close();
    });
    EXPECT_EQ(code, 0);
}

// The demo unit shows what the program computes: the first storey's species have their site index (the one the
// program's curves give for their height and age), table stock and stock; the hand-entered age carries its mark;
// the stand's category is read from its categories; a close saves nothing and asks nothing.
TEST_F(start, TheDemoUnitShowsComputedValues)
{
    const std::filesystem::path own = ownDemo();
    // Snapshot of the tables. The close must save nothing, so they are compared unchanged at the
    // end.
    const auto tables = tablesUnder(data);
    EXPECT_EQ(run([&] {
        TMainForm* form = mainForm();
        EXPECT_EQ(form->field("StGrm1ETAZ")->text().trimmed(), QStringLiteral("1"));
        TStringGridMuj* species = form->grid("stGrmDrevina");
        ASSERT_EQ(species->Binding.RowCount(), 3);
        // The loop checks rows 1 and 2 of the three that the binding counts.
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(row);
            for (const char* column : {"BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL"}) {
                const int at = species->Binding.SloupecDleProperty(column);
                ASSERT_GE(at, 0) << column;
                const std::string shown = species->Binding.Cell(at, row);
                // DigitsToInt reads the digits of the shown text. Each computed column must show a
                // positive number, and the message names the column and its text.
                EXPECT_GT(mat1::DigitsToInt(shown), 0) << column << " \"" << shown << "\"";
            }
            auto* drevina = as<TDrevina>(species->Binding.RowElement(row));
            ASSERT_NE(drevina, nullptr);
            // The stored site index must equal the one computed again from the species' own data.
            EXPECT_EQ(drevina->BON_A, drevina->GetBON_AVypoctena()) << drevina->GetDR_ZKR();
        }
        EXPECT_NE(mat1::DigitsToInt(qt::fromQString(form->field("StGrm1Etaz_ZAS_HA")->text())), 0);
        TEtaz* etaz = form->unit()->GetLHC()->EtazKdyzJe();
        ASSERT_NE(etaz, nullptr);
        // The hand-entered age carries the clAqua mark.
        EXPECT_EQ(etaz->BarvaProperty("VEK"), clAqua);
        EXPECT_EQ(form->field("StGrm1KATEGORIE_ST")->text(), QStringLiteral("100"));
        // Every code list the window offers holds real items; a list whose code is taken from its text names the
        // code first.
        std::vector<std::string> lists = form->comboNames();
        for (const std::string& n : form->editorNames()) lists.push_back(n);
        for (const std::string& n : lists) {
            SCOPED_TRACE(n);
            auto* combo = qobject_cast<TComboBoxMuj*>(form->control(n));
            ASSERT_NE(combo, nullptr);
            EXPECT_GT(combo->count(), 0);
            for (int i = 0; i < combo->count(); ++i) {
                const std::string item = qt::fromQString(combo->itemText(i));
                EXPECT_EQ(item.find("Polo\x9Eka"), std::string::npos) << item;
                // For combos whose ZpPrevodu is 0, each item must be "code - text": " - " at a
                // position greater than 0, with at least one character after it (dash + 3 < size).
                if (combo->ZpPrevodu() == 0) {
                    const auto dash = item.find(" - ");
                    EXPECT_TRUE(dash != std::string::npos && dash > 0 && dash + 3 < item.size()) << item;
                }
            }
        }
        form->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_TRUE(notes.forms().empty());
    EXPECT_EQ(tablesUnder(data), tables);
}

TEST_F(start, TheNextStartReturnsToThePositionOfTheLastClose)
{
    ownDemo();
    EXPECT_EQ(run([&] {
        auto* form = mainForm();
        // Alt+PageDown and then Ctrl+PageDown together leave compartment 2 shown. The close then
        // writes this position to RUR.INI under the data folder's section.
        form->FormKeyDown(Qt::Key_PageDown, Qt::AltModifier);
        form->FormKeyDown(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("2"));
        form->close();
    }),
              0);
    const IniFile rur(paths::fromNative(dir.path() / "own" / "RUR" / "RUR.INI"));
    const std::string section = paths::fromNative(data);
    EXPECT_EQ(rur.readString(section, "Aktual_ODDELENI", "?"), "2");
    EXPECT_EQ(rur.readString(section, "Aktual_DILEC", "?"), "B");
    EXPECT_EQ(rur.readString(section, "Aktual_POROST", "?"), "a");
    EXPECT_NE(rur.readString(section, "Aktual_SKUPINA", "?"), "?");
    // The switches went back to kel.ini.
    const IniFile kel(paths::programDir() + "\\kel.ini");
    // At the close, kel.ini holds these switch values, whatever they were at the start.
    EXPECT_EQ(kel.readString("DATABASE", "NacitatOddeleni", "?"), "NarazCele");
    EXPECT_EQ(kel.readString("DATABASE", "UkladatNaDiskPo", "?"), "Oddeleni");
    EXPECT_EQ(kel.readString("DATABASE", "PtatSeNaUkladani", "?"), "ANO");

    delete WCSWorld;
    EXPECT_EQ(run([&] {
        auto* form = mainForm();
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("2"));
        EXPECT_EQ(form->field("stGrm1DIL")->text(), QStringLiteral("B"));
        form->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(start, SharingCheck)
{
    ownDemo();
    // The sharing switch is written with spaces and in lower case; the login entry below is still
    // written. The other two switches are set so that their values can be checked after the close.
    dir.writeFile("kel.ini", "[DATABASE]\r\nkontrolovatSdileni= a no \r\nJmenoProSdileni=lesnik\r\n"
                             "UkladatNaDiskPo=porSkupine\r\nNacitatOddeleni=PostupneRychle\r\n");
    // A manual clock fixes the moment, so the login line can be compared text for text.
    // ScopedClock installs it for the rest of the test.
    ManualClock clock(date::encodeDate(2012, 3, 5) + date::encodeTime(9, 7, 3, 0));
    ScopedClock useClock(clock);
    const std::string sharing = paths::fromNative(data / "Sdileni.ini");
    EXPECT_EQ(run([&] {
        EXPECT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"),
                  std::string("Čas přihlášení: 5.3.2012   9:7:3    Uzivatel: lesnik"_cz));
        programMainForm()->close();
    }),
              0);
    EXPECT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"), "NENI");
    // UkladatNaDiskPo keeps the value given, while NacitatOddeleni is written back as NarazCele.
    EXPECT_EQ(IniFile(paths::programDir() + "\\kel.ini").readString("DATABASE", "UkladatNaDiskPo", "?"), "porSkupine");
    EXPECT_EQ(IniFile(paths::programDir() + "\\kel.ini").readString("DATABASE", "NacitatOddeleni", "?"), "NarazCele");

    // Another user's entry and the answer "ukončit": the program ends and nothing is written.
    IniFile(sharing).writeString("Sdileno", "Prihlasen", "jiny");
    const std::string rurBefore = TempDir::readFile(dir.path() / "own" / "RUR" / "RUR.INI");
    delete WCSWorld;
    // The default QuestionAnswer is the answer that ends the program, as the expected CaptionNe
    // shows. The run still returns 0, and neither the sharing file nor RUR.INI changes.
    notes.scriptFormAnswer(QuestionAnswer{});
    EXPECT_EQ(run([] {}), 0);
    ASSERT_FALSE(notes.forms().empty());
    EXPECT_EQ(notes.forms().back().Caption, std::string("Dotaz přihlášení"_cz));
    EXPECT_EQ(notes.forms().back().Label2, "jiny");
    EXPECT_EQ(notes.forms().back().CaptionNe, std::string("ukončit"_cz));
    EXPECT_EQ(IniFile(sharing).readString("Sdileno", "Prihlasen", "?"), "jiny");
    EXPECT_EQ(TempDir::readFile(dir.path() / "own" / "RUR" / "RUR.INI"), rurBefore);
}

TEST_F(start, TheComputationSwitchesOfKelIniReachTheModelAndTheCloseWritesTheModels)
{
    // The guard object restores the global computation switches when the test ends, so the change
    // made below does not leak into later tests.
    const forest::ScopedForestSwitches model;
    // The values are given in lower case and as NE. After the close they are read back as ANO,
    // showing the close writes the model's current values.
    dir.writeFile("kel.ini", "[DATABASE]\r\nUkladatMZD999=ano\r\nDoplnujTextyZKategPor=NE\r\n");
    bool mzd999 = false, texts = true;
    EXPECT_EQ(run([&] {
        mzd999 = forest::switches().UkladatMZD999;
        texts = forest::switches().DoplnujTextyZKategPor;
        // As the header dialog would change it.
        forest::switches().DoplnujTextyZKategPor = true;
        programMainForm()->close();
    }),
              0);
    EXPECT_TRUE(mzd999);
    EXPECT_FALSE(texts);
    const IniFile kel(paths::programDir() + "\\kel.ini");
    EXPECT_EQ(kel.readString("DATABASE", "UkladatMZD999", "?"), "ANO");
    EXPECT_EQ(kel.readString("DATABASE", "DoplnujTextyZKategPor", "?"), "ANO");
}

// A save that a program ending mid-commit left half done (one table replaced, the next not yet) is undone when the
// next start opens the data, before anything is read: the start goes on with the tables of before, and the protocol
// window says so.
TEST_F(start, AWriteLeftHalfDoneIsUndoneBeforeTheStartReadsAndTheProtocolSaysSo)
{
    ownDemo();
    const std::filesystem::path zdroj = data;
    const std::string oddBefore = TempDir::readFile(zdroj / "ODDELENI.DB");
    {
        // Fails the second rename of a table file, with no clean-up after it.
        struct EndsAtSecondTable : tables::FileOps {
            // Counts only renames whose target has the .DB extension. Renames of other files pass
            // through uncounted.
            int renames = 0;
            void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
            {
                tables::systemFileOps().writeFile(p, b);
            }
            // Folder syncs are skipped; the other operations go to the system file operations.
            void syncFolder(const std::filesystem::path&) override {}
            void link(const std::filesystem::path& a, const std::filesystem::path& b) override
            {
                tables::systemFileOps().link(a, b);
            }
            void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
            {
                // The first .DB rename goes through and the second throws, so one table is
                // replaced and the next is not. The assertion after the block checks that
                // ODDELENI.DB is the replaced one.
                if (b.extension() == ".DB" && ++renames == 2) throw tables::FileOpError("process ended", EIO);
                tables::systemFileOps().rename(a, b);
            }
            void remove(const std::filesystem::path& p) override { tables::systemFileOps().remove(p); }
        } ops;
        tables::FileBatch batch(ops, {zdroj});
        // Both tables get 64 bytes of 0xEE, content that differs from any real table, so a
        // replaced file is easy to spot.
        batch.write(zdroj / "ODDELENI.DB", std::vector<uint8_t>(64, 0xEE));
        batch.write(zdroj / "DILEC.DB", std::vector<uint8_t>(64, 0xEE));
        EXPECT_THROW(batch.commit(false), tables::FileOpError);
    }
    ASSERT_NE(TempDir::readFile(zdroj / "ODDELENI.DB"), oddBefore);
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        EXPECT_EQ(mainForm()->field("StGrm1ODD")->text(), QStringLiteral("1"));
        const std::vector<std::string> lines = protocolLines();
        const std::string notice("ZDROJ: přerušený zápis byl vrácen zpět"_cz);
        // Exactly one protocol line must end with the notice. ends_with is used because the line
        // may have text before it.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(notice); }),
                  1);
        mainForm()->close();
    }),
              0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(TempDir::readFile(zdroj / "ODDELENI.DB"), oddBefore);
    // After the undo, the batch's journal file is gone from the data folder.
    EXPECT_FALSE(std::filesystem::exists(zdroj / tables::kJournalName));
}

using mainwindow_start = start;

// Sets fields of the rows of one table of a data-set folder (a row number from 0; -1 appends a row).
void setRow(const std::filesystem::path& folder, const char* file, int row,
            const std::vector<std::pair<const char*, tables::Value>>& values)
{
    // One session and one write batch over the folder. The cursor lives in the inner block, so it
    // is closed before the batch commits.
    tables::TableSession session;
    tables::WriteBatch batch(session, folder, "test");
    {
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(folder / file));
        c.open();
        // A negative row appends. Otherwise the cursor moves from the first row by `row` calls to
        // next(), so row 0 edits the first row.
        if (row < 0) {
            c.append();
        } else {
            c.first();
            for (int i = 0; i < row; ++i) c.next();
            c.edit();
        }
        // Every pair is set by field name before the single post, so all the values go into the
        // same row.
        for (const auto& [field, value] : values) c.fieldByName(field).setValue(value);
        c.post();
    }
    batch.commit();
}

// Where the window's entry controls lie (labels follow the texts an edition writes into them).
std::map<std::string, QRect> controlPlaces(const TMainForm& form)
{
    std::map<std::string, QRect> out;
    // Only direct children of Panel1 count. Labels are skipped because their geometry follows
    // their texts, and unnamed widgets are skipped because they have no key.
    for (QWidget* w : form.Panel1()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QLabel*>(w) && !w->objectName().isEmpty()) out[w->objectName().toStdString()] = w->geometry();
    return out;
}

TEST_F(mainwindow_start, TheNationalParkEditionMakesTheWindowAndItsPanelHigherWithoutRescaling)
{
    ownDemo();
    std::map<std::string, QRect> places;
    QSize window, panel;
    EXPECT_EQ(run([&] {
        auto* form = mainForm();
        places = controlPlaces(*form);
        window = form->size();
        panel = form->Panel1()->size();
        form->close();
    }),
              0);
    // The plain start gives a 735×520 window. The edition switch is then written to RUR.INI before
    // the second start.
    EXPECT_EQ(window, QSize(735, 520));
    delete WCSWorld;
    IniFile(paths::fromNative(dir.path() / "own" / "RUR" / "RUR.INI"))
        .writeString("ObecneParametry", "VerzeProZeverirAvar", "ANO");
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        auto* form = mainForm();
        // Draining first lets pending layout and resize events settle before the sizes are read.
        drain();
        // The window and the panel both grow by 40 in height only, while every control keeps its
        // place, so nothing is rescaled.
        EXPECT_EQ(form->size(), window + QSize(0, 40));
        EXPECT_EQ(form->Panel1()->size(), panel + QSize(0, 40));
        EXPECT_EQ(controlPlaces(*form), places);
        EXPECT_TRUE(form->scaleOnResize());
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(ran);
}

TEST_F(mainwindow_start, TheDataSetsCodeListCombosAreFilledFromTheirFolders)
{
    ownDemo();
    const std::filesystem::path rur = dir.path() / "own" / "RUR";
    // Rows are appended to the data set's own lists in the RUR folder before the start. The
    // expected order below puts code 12 between the demo's 10 and 20.
    setRow(rur, "MAJETKY.DB", -1, {{"MAJ_KOD", "12"}, {"MAJ_NAZ", "Obec Lhota"}});
    setRow(rur, "OLH.DB", -1, {{"KOD", "7"}, {"POPIS", "Ing. Novák"}});
    auto items = [](QComboBox* c) {
        std::vector<std::string> out;
        for (int i = 0; i < c->count(); ++i) out.push_back(qt::fromQString(c->itemText(i)));
        return out;
    };
    // The rows of one of the program's code lists.
    auto programRows = [&](const char* file) {
        // Counts the rows of a program code list read-only, so the counting changes no file.
        tables::TableSession session;
        tables::Cursor c(session);
        c.setTableName(paths::fromNative(dir.path() / "CISELNIK" / file));
        c.setReadOnly(true);
        c.open();
        int rows = 0;
        for (c.first(); !c.eof(); c.next()) ++rows;
        return rows;
    };
    int ran = 0;
    EXPECT_EQ(run([&] {
        ++ran;
        auto* form = mainForm();
        // The demo's own owners and manager, with the rows added here in their places.
        EXPECT_EQ(items(form->combo("CobMAJ_KOD")),
                  (std::vector<std::string> {std::string("Obec Horní Lhota"_cz), "Obec Lhota",
                                             std::string("Lesní družstvo Podlesí"_cz)}));
        EXPECT_EQ(form->combo("CobMAJ_KOD")->HodnotyMN(), (std::vector<std::string> {"10", "12", "20"}));
        EXPECT_EQ(items(form->combo("CobOLH")),
                  (std::vector<std::string> {std::string("Lesní hospodář obce Horní Lhota"_cz), "Ing. Novák"}));
        EXPECT_EQ(items(form->combo("CobHS")), (std::vector<std::string> {"1", "2", "3"}));
        auto* statut = qobject_cast<TComboBoxMuj*>(form->control("CobZVL_STATUT"));
        ASSERT_NE(statut, nullptr);
        // The program's ZVL_STAT.DB: its list without nature protection is missing.
        EXPECT_EQ(statut->count(), programRows("ZVL_STAT.DB"));
        EXPECT_EQ(statut->HodnotyMN().size(), static_cast<std::size_t>(statut->count()));
        // Six-digit cadastre codes: the program's lists.
        EXPECT_EQ(form->combo("CobKU_KOD")->count(), programRows("KU6.DB"));
        EXPECT_EQ(form->combo("CobLES_URAD")->count(), programRows("ORP.DB"));
        EXPECT_EQ(form->combo("CobTER_TYP")->ZpPrevodu(), 0);
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());

    // A longer cadastre code in the first stand group takes the RUR folder's cadastres; the SLP edition's
    // technology types come with their key column.
    delete WCSWorld;
    // The first stand-group row gets a seven-digit cadastre code, and the RUR folder gets a
    // matching cadastre row. Together with the SLP edition switch, this changes which lists the
    // second start uses.
    setRow(data, "PS.DB", 0, {{"KU_KOD", 2000001}});
    setRow(rur, "KATASTRY.DB", -1, {{"KOD", 2000001}, {"POPIS", "Podlesí"}});
    IniFile(paths::fromNative(rur / "RUR.INI")).writeString("ObecneParametry", "VerzeProSLPSedlin", "ANO");
    EXPECT_EQ(run([&] {
        ++ran;
        auto* form = mainForm();
        EXPECT_EQ(items(form->combo("CobKU_KOD")), (std::vector<std::string> {"Lhota u Lesa", "Podlesí"}));
        // The values keep the codes as stored, the demo's 600001 next to the added 2000001.
        EXPECT_EQ(form->combo("CobKU_KOD")->HodnotyMN(), (std::vector<std::string> {"600001", "2000001"}));
        EXPECT_EQ(form->combo("CobLES_URAD")->count(), programRows("CIS_LDU.DB"));
        EXPECT_EQ(form->combo("CobTER_TYP")->ZpPrevodu(), 3);
        EXPECT_EQ(form->combo("CobTER_TYP")->count(), programRows("technTyp.DB"));
        EXPECT_EQ(form->combo("CobTER_TYP")->HodnotyMN().size(), static_cast<std::size_t>(programRows("technTyp.DB")));
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    // Both runs reached their callbacks.
    EXPECT_EQ(ran, 2);
}

TEST_F(mainwindow_start, TheStartAddsTheColumnsOfTheOlderLayout)
{
    tools::DatasetOptions older;
    older.olderColumns = true;
    older.large = true;
    // Nine counts for the generator; the set is made without the newer columns.
    older.counts = {2, 2, 2, 2, 2, 2, 0, 0, 0};
    tools::makeDataset(dir.path() / "older", older);
    data = dir.path() / "older" / "ZDROJ";
    auto columns = [&] {
        tables::TableSession session;
        tables::Cursor ps(session);
        ps.setTableName(paths::fromNative(data / "PS.DB"));
        ps.setReadOnly(true);
        ps.open();
        return std::vector<bool> {ps.findField("StareOzn") != nullptr, ps.findField("CIL_HS") != nullptr,
                                  ps.findField("LVS") != nullptr};
    };
    // None of the three columns exists before the start, and all three exist after it.
    EXPECT_EQ(columns(), (std::vector<bool> {false, false, false}));
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        auto* form = mainForm();
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("1"));
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(columns(), (std::vector<bool> {true, true, true}));
}

TEST_F(mainwindow_start, TheLoadedCompartmentsMarksFollowItsEntryMethods)
{
    ownDemo();
    // The storey of stand group 1/A/1/2 no longer covers the whole group: its area was entered by hand.
    setRow(data, "ETAZ.DB", 3, {{"ETAZ_PS", 1.0}});
    bool ran = false;
    EXPECT_EQ(run([&] {
        ran = true;
        auto* form = mainForm();
        TOddeleni* odd = form->unit()->GetLHC()->OddeleniKdyzJe();
        ASSERT_NE(odd, nullptr);
        // The path walks compartment → first part → first stand → second stand group (index 1) →
        // first storey, the storey that row 3 edited.
        auto* group = as<TPorostniSkupina>(
            as<TPorost>(as<TDilec>(odd->DilecMN()->Prvky()[0])->PorostMN()->Prvky()[0])->PorostniSkupinaMN()->Prvky()[1]);
        ASSERT_NE(group, nullptr);
        auto* etaz = as<TEtaz>(group->EtazMN()->Prvky()[0]);
        ASSERT_NE(etaz, nullptr);
        EXPECT_EQ(etaz->ETAZ_PS, 1.0);
        EXPECT_EQ(etaz->BarvaProperty("ETAZ_PS"), clAqua);
        // Read back from what is stored: nothing to save.
        EXPECT_FALSE(odd->BylEditovanNeboNoveVytvorenRekurz());
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(ran);
}

TEST_F(mainwindow_start, AStartThatEndsAfterTheLoginLeavesTheDataFree)
{
    // The program's code lists are gone: the data module cannot be made after the user was entered in the sharing
    // file, and the start ends.
    const std::filesystem::path set = ownDemo("set");
    // With the program's code lists removed, the start fails only after the login entry has been
    // written.
    std::filesystem::remove_all(dir.path() / "CISELNIK");
    dir.writeFile("kel.ini", "[DATABASE]\r\nkontrolovatSdileni=ANO\r\nJmenoProSdileni=lesnik\r\n");
    const std::string rurBefore = TempDir::readFile(set / "RUR" / "RUR.INI");
    bool ran = false;
    EXPECT_EQ(run([&] { ran = true; }), 1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(notes.messages().empty());
    // The login entry is set back to NENI even though the start ended, and RUR.INI keeps its
    // bytes.
    EXPECT_EQ(IniFile(paths::fromNative(data / "Sdileni.ini")).readString("Sdileno", "Prihlasen", "?"), "NENI");
    EXPECT_EQ(TempDir::readFile(set / "RUR" / "RUR.INI"), rurBefore);
}

// The rule set answers a key with the next control: NAPRED rules before the Enter actions, the others after them.
std::string nextControl(std::string_view key)
{
    // Pass 0 asks for NAPRED rules. Only when it gives an empty text is pass 1 asked. For example,
    // "StGrm1POR_TEXT" gives "StGrm1PSK" at pass 0, so pass 1 is never asked.
    const std::string before = EKursor::DalsiOkynko(key, 0);
    return before.empty() ? EKursor::DalsiOkynko(key, 1) : before;
}

// A windowed control of the form named as a rule names it (without regard to case).
QWidget* ruleControl(QWidget& form, const std::string& target)
{
    // Takes the control part of the target and compares it with each descendant's object name in
    // ASCII upper case. The first match in findChildren order is returned, or nullptr if none
    // matches.
    const std::string name = EKursor::SplitTarget(target).control;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (text::toUpperAscii(w->objectName().toStdString()) == name) return w;
    return nullptr;
}

TEST_F(start, TheProgramsCursorRulesLeadThroughTheRowsOfFieldsToTheSpecies)
{
    const int code = run([&] {
        QMainWindow* form = programMainForm();
        TEntity* rules = dynamic_cast<TEntity*>(EKursor::RuleSet());
        ASSERT_NE(rules, nullptr);
        ASSERT_NE(rules->Items(), nullptr);
        // Every key names a control of the window (or the start actions).
        for (TElement* key : *rules->Items()) {
            // The start key names the start actions, not a control, so it is exempt.
            if (key->GetName() != EKursor::kStartKey) {
                EXPECT_NE(ruleControl(*form, key->GetName()), nullptr) << key->GetName();
            }
        }
        // From the stand's first field through every row to the species grid, each target a control.
        std::vector<std::string> walked {"StGrm1POR"};
        // The 200-step cap stops the walk if the rules ever form a loop that never reaches the
        // species grid.
        while (walked.size() < 200 && walked.back() != "stGrmDrevina#DR_ZKR") {
            const std::string next = nextControl(walked.back());
            // Both an empty answer and kNoRules end the walk at the key that has no way on.
            ASSERT_FALSE(next.empty()) << walked.back();
            ASSERT_NE(next, EKursor::kNoRules) << walked.back();
            EXPECT_NE(ruleControl(*form, next), nullptr) << next;
            walked.push_back(next);
        }
        EXPECT_EQ(walked.back(), "stGrmDrevina#DR_ZKR");
        // Every key on the way, the species' target last, but the two fields only the Sedlin edition shows: no rule
        // leads into them, theirs lead back onto the way.
        EXPECT_EQ(walked.size() + 2, rules->Items()->size());
        // Gives the index of a name in the walk, or walked.size() when the name is absent. Equal
        // to size therefore means "not on the way".
        auto at = [&](const std::string& name) {
            return std::find(walked.begin(), walked.end(), name) - walked.begin();
        };
        for (const char* sedlin : {"StGrm1Vyb_Les", "StGrm1BezPrir"}) {
            // Neither Sedlin field is on the way, but the rule from each leads to a control that
            // is on it.
            EXPECT_EQ(at(sedlin), static_cast<long>(walked.size())) << sedlin;
            EXPECT_LT(at(nextControl(sedlin)), static_cast<long>(walked.size())) << sedlin;
        }
        EXPECT_LT(at("StGrm1POR_TEXT"), at("StGrm1PSK"));
        EXPECT_LT(at("StGrm1TxtNepis"), at("StGrm1ETAZ"));
        EXPECT_LT(at("StGrm1ETAZ"), at("StGrm1VEK"));
        // The long text moves on before the Enter actions.
        EXPECT_EQ(EKursor::DalsiOkynko("StGrm1POR_TEXT", 0), "StGrm1PSK");
        form->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(start, AMissingRuleScriptIsReportedAndTheStartGoesOn)
{
    // Without the program's rule script, the start reports it once and goes on without a rule set.
    std::filesystem::remove(dir.path() / "PohKurz.qel");
    bool shown = false;
    const int code = run([&] {
        auto* form = mainForm();
        shown = true;
        EXPECT_EQ(EKursor::RuleSet(), nullptr);
        EXPECT_EQ(form->field("StGrm1ODD")->text(), QStringLiteral("1"));
        EXPECT_EQ(form->Edit1()->text(), qt::toQString("První zobrazení"_cz));
        form->close();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
    ASSERT_EQ(notes.messages().size(), 1u);
    const std::string message = notes.messages()[0];
    // The message must begin with the fixed text and contain the script name with the closing
    // text; the path between them is not compared.
    EXPECT_EQ(message.rfind(std::string("Skriptový soubor "_cz), 0), 0u) << message;
    EXPECT_NE(message.find("PohKurz.qel nenalezen !"), std::string::npos) << message;
}

// Counts the presenters the rule actions ask for (one per action run) and the compartment current at each.
struct CountingPresenters {
    // The compartment number current at each presenter request, or -1 when no unit or compartment
    // is loaded.
    std::vector<int> compartments;
    CountingPresenters()
    {
        // The factory records the compartment and returns nullptr, so the actions run without a
        // presenter and are only counted.
        EKursor::setPresenterFactory([this]() -> TElement* {
            auto* unit = dynamic_cast<datasources::TLesniCelek*>(
                WCSWorld->ObjectModel()->FindElementByName("TLesniCelek"));
            TOddeleni* odd = unit && unit->GetLHC() ? unit->GetLHC()->OddeleniKdyzJe() : nullptr;
            compartments.push_back(odd ? odd->ODD : -1);
            return nullptr;
        });
    }
    // Resets the factory to empty, so later runs in the same process do not record into a
    // destroyed object.
    ~CountingPresenters() { EKursor::setPresenterFactory({}); }
};

TEST_F(start, StartActionsRunOnceOnTheLoadedCompartmentAndTheDataSetsRulesReplaceTheProgramsOwn)
{
    // The script creates the rule entity and, under its start-actions entry, three actions with
    // their conditions. The runs below expect two presenter requests, both on compartment 1.
    const char* actions = "ACTIVEELEMENT = WORLD.ObjectModel\r\n"
                          "CREATEELEMENT(PohybKurzoru, PohybKurzoru)\r\n"
                          "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru\r\n"
                          "CREATEELEMENT(OwnerEntity, ProvedAkceNaPocatku)\r\n"
                          "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru.ProvedAkceNaPocatku\r\n"
                          "CREATEELEMENT(AkcePoExitu, Prepocet)\r\n"
                          "Prepocet.Podminka = 'vzdy'\r\n"
                          "CREATEELEMENT(AkcePoEntru, JenPoEntru)\r\n"
                          "JenPoEntru.Podminka = 'VZDY'\r\n"
                          "CREATEELEMENT(AkcePoExitu, Prepocet%)\r\n"
                          "Prepocet%.Podminka = 'VZDY'\r\n";
    {
        // The program's own rules.
        dir.writeFile("PohKurz.qel", actions);
        CountingPresenters presenters;
        EXPECT_EQ(run([&] { programMainForm()->close(); }), 0);
        // Two requests, each on compartment 1, show that the start actions ran once the
        // compartment was loaded.
        EXPECT_EQ(presenters.compartments, (std::vector<int> {1, 1}));
        EXPECT_TRUE(notes.messages().empty());
    }
    delete WCSWorld;
    {
        // A data set with rules of its own: only they are in force, and its start actions run.
        ownDemo();
        // The data set's own script adds a rule for StGrm1VEK that leads to StGrm1ZAKM.
        std::string own = std::string(actions) + "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru\r\n"
                                                 "CREATEELEMENT(OwnerEntity, StGrm1VEK)\r\n"
                                                 "ACTIVEELEMENT = WORLD.ObjectModel.PohybKurzoru.StGrm1VEK\r\n"
                                                 "CREATEELEMENT(PodminkaSkoku, Skok)\r\n"
                                                 "Skok.Podminka = 'VZDY'\r\n"
                                                 "Skok.CREATEELEMENT(OkynkoTlacitko, StGrm1ZAKM)\r\n";
        dir.writeFile("own/RUR/PohKurz.qel", own);
        // The program folder gets the full rule script, which includes rules for StGrm1POR. The
        // kNoRules answer below shows that those rules are not in force while the data set's own
        // script is.
        dir.writeFile("PohKurz.qel", TempDir::readFile(LHP_RULE_SCRIPT));
        CountingPresenters presenters;
        EXPECT_EQ(run([&] {
            EXPECT_EQ(EKursor::DalsiOkynko("StGrm1VEK", 1), "StGrm1ZAKM");
            EXPECT_EQ(EKursor::DalsiOkynko("StGrm1POR", 1), EKursor::kNoRules);
            programMainForm()->close();
        }),
                  0);
        EXPECT_EQ(presenters.compartments, (std::vector<int> {1, 1}));
        EXPECT_TRUE(notes.messages().empty());
    }
}

} // namespace
} // namespace lhp::test
