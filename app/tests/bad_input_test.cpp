// The program's start and close on bad settings and data folders: a clear Czech message where something cannot be
// used, no crash, and no table of the data folder changed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/cz.h"
#include "platform/ini.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct mainwindow_start_bad_input : ProgramRun {
    // What one run showed.
    struct Outcome {
        int code = -1;
        bool displayed = false;
        std::string odd, dil;
        std::vector<std::string> messages;
        std::size_t forms = 0;
    };
    Outcome runAndClose()
    {
        Outcome o;
        notes.clear();
        o.code = run([&] {
            TMainForm* form = mainForm();
            o.displayed = form->Edit1()->text() == qt::toQString("První zobrazení"_cz);
            o.odd = qt::fromQString(form->field("StGrm1ODD")->text());
            o.dil = qt::fromQString(form->field("stGrm1DIL")->text());
            form->close();
        });
        o.messages = notes.messages();
        o.forms = notes.forms().size();
        return o;
    }
};

// A data folder and program folder spoilt one way each. A run that displays ends normally, one whose start ends on
// the fault exits with 1; the tables of the data folder keep their bytes; what cannot be used is said in a message
// naming it.
TEST_F(mainwindow_start_bad_input, SpoiltSettingsAndFolders)
{
    using Prepare = std::function<void(const std::filesystem::path& set, TempDir& program)>;
    auto sharingOn = [](TempDir& program) { program.writeFile("kel.ini", "[DATABASE]\r\nkontrolovatSdileni=ANO\r\n"); };
    struct Case {
        const char* what;
        Prepare prepare;
        bool displays;      // the first display was reached ("1" and "A" shown)
        int messages;       // how many; -1: at least one
        const char* named;  // what every message names
    };
    const Case cases[] = {
        {"kel.ini of garbage",
         [](const auto&, TempDir& program) {
             program.writeFile("kel.ini", std::string("\x00\xff\xfe garbage\r\n[DATABASE\r\n=\r\nUkladatNaDiskPo\r\n"
                                                      "PtatSeNaUkladani=\x81\r\nNacitatPlochyNajednouDo=999\r\n"
                                                      "kontrolovatSdileni=\r\n[Monitor]\r\nSirokouhly=A N O\r\n"
                                                      "[monitor]\r\nSirkaHlavnihoFormulare=99999999999999999999\r\n"
                                                      "VyskaHlavnihoFormulare=-12x\r\n",
                                                      200));
         },
         true, 0, ""},
        {"kel.ini is a folder: the settings cannot be written, the data still open",
         [](const auto&, TempDir& program) { std::filesystem::create_directories(program.path() / "kel.ini"); },
         true, 1, "kel.ini"},
        {"no RUR.INI", [](const auto& set, TempDir&) { std::filesystem::remove(set / "RUR" / "RUR.INI"); }, true, 0,
         ""},
        {"RUR.INI naming a compartment the unit has not",
         [](const auto& set, TempDir&) {
             IniFile(paths::fromNative(set / "RUR" / "RUR.INI"))
                 .writeString(paths::fromNative(set / "ZDROJ"), "Aktual_ODDELENI", "5");
         },
         true, 0, ""},
        {"RUR.INI of garbage",
         [](const auto& set, TempDir&) {
             std::ofstream(set / "RUR" / "RUR.INI", std::ios::binary) << std::string("\xff\x00[[\r\n=\x01\r\n", 10);
         },
         true, 0, ""},
        {"RUR.INI is a folder: the position cannot be written at close",
         [](const auto& set, TempDir&) {
             std::filesystem::remove(set / "RUR" / "RUR.INI");
             std::filesystem::create_directories(set / "RUR" / "RUR.INI");
         },
         true, 1, "RUR.INI"},
        {"empty Sdileni.ini",
         [&](const auto& set, TempDir& program) {
             sharingOn(program);
             std::ofstream(set / "ZDROJ" / "Sdileni.ini");
         },
         true, 0, ""},
        {"no Sdileni.ini", [&](const auto&, TempDir& program) { sharingOn(program); }, true, 0, ""},
        {"Sdileni.ini is a folder: the login cannot be written",
         [&](const auto& set, TempDir& program) {
             sharingOn(program);
             std::filesystem::create_directories(set / "ZDROJ" / "Sdileni.ini");
         },
         false, 1, "Sdileni.ini"},
        {"no code lists beside the program",
         [](const auto&, TempDir& program) { std::filesystem::remove_all(program.path() / "CISELNIK"); }, false, -1,
         ".DB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto set = ownDemo("case" + std::to_string(&c - cases));
        std::filesystem::remove_all(dir.path() / "kel.ini");
        c.prepare(set, dir);
        const auto tables = tablesUnder(data);
        const Outcome o = runAndClose();
        EXPECT_EQ(o.code, c.displays ? 0 : 1);
        EXPECT_EQ(o.displayed, c.displays);
        if (c.displays) {
            EXPECT_EQ(o.odd, "1");
            EXPECT_EQ(o.dil, "A");
        }
        if (c.messages < 0) {
            EXPECT_FALSE(o.messages.empty());
        } else {
            EXPECT_EQ(o.messages.size(), static_cast<std::size_t>(c.messages));
        }
        for (const std::string& m : o.messages) EXPECT_NE(m.find(c.named), std::string::npos) << m;
        EXPECT_EQ(o.forms, 0u);  // nobody was asked anything
        EXPECT_EQ(tablesUnder(data), tables);
        std::filesystem::remove_all(dir.path() / "kel.ini");
        tools::makeProgramFiles(dir.path());  // the code lists back for the next case
    }
}

// A data set without compartments gets its first one: compartment 0 is written at once, shown, and found again by
// the next start.
TEST_F(mainwindow_start_bad_input, AFolderWithoutCompartmentsGetsCompartmentZero)
{
    tools::makeDataset(dir.path() / "empty");
    data = dir.path() / "empty" / "ZDROJ";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const Outcome o = runAndClose();
        EXPECT_EQ(o.code, 0);
        EXPECT_TRUE(o.displayed);
        EXPECT_EQ(o.odd, "0");
        EXPECT_EQ(o.dil, "-");
        for (const std::string& m : o.messages) EXPECT_EQ(m.find("nelze"), std::string::npos) << m;
    }
}

// A folder without data: the message names the folder and why, the start ends with exit code 1 and the folder is
// left as it was.
TEST_F(mainwindow_start_bad_input, AFolderWithoutDataIsNamed)
{
    const std::filesystem::path set = ownDemo("set");
    std::filesystem::create_directories(dir.path() / "empty");
    dir.writeFile("other/notes.txt", "x");
    struct Case {
        std::filesystem::path folder;
        std::string said;
    };
    auto named = [](const std::filesystem::path& p) { return paths::fromNative(p); };
    const Case cases[] = {
        {dir.path() / "missing", std::string("Adresář \""_cz) + named(dir.path() / "missing") + std::string("\" neexistuje."_cz)},
        {dir.path() / "empty", std::string("V adresáři \""_cz) + named(dir.path() / "empty") +
                                   std::string("\" nejsou data LHP: adresář je prázdný."_cz)},
        {set, std::string("V adresáři \""_cz) + named(set) +
                  std::string("\" nejsou data LHP; data této sady jsou v jeho podadresáři ZDROJ."_cz)},
        {dir.path() / "other", std::string("V adresáři \""_cz) + named(dir.path() / "other") + std::string("\" nejsou data LHP"_cz)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        data = c.folder;
        const auto before = filesUnder(dir.path() / "set");
        const Outcome o = runAndClose();
        EXPECT_EQ(o.code, 1);
        EXPECT_FALSE(o.displayed);
        EXPECT_EQ(o.messages, std::vector<std::string>{c.said});
        EXPECT_EQ(filesUnder(dir.path() / "set"), before);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
    }
}

} // namespace
} // namespace lhp::test
