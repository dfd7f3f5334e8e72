// Places the program cannot write: the start says so once and opens the data all the same, and the close does not
// report them again. Tests run as root, where permissions take no right to write away, so a folder is made
// unwritable for the program by a folder standing where its write test or its settings file would be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct read_only_places : ProgramRun {
    static std::string caption() { return qt::fromQString(mainForm()->windowTitle()); }
};

TEST_F(read_only_places, ADataFolderThatCannotBeWrittenIsSaidAtStartAndMarkedInTheCaption)
{
    ownDemo();
    dir.writeFile("kel.ini", "[DATABASE]\r\nkontrolovatSdileni=ANO\r\nJmenoProSdileni=lesnik\r\n");
    std::filesystem::create_directory(data / "testZapi.pok");
    const std::map<std::string, std::string> before = tablesUnder(data);
    std::vector<std::string> atStart;
    std::string title, compartment;
    EXPECT_EQ(run([&] {
        atStart = notes.messages();
        title = caption();
        compartment = shown("StGrm1ODD");
        notes.clear();
        mainForm()->close();
    }),
              0);
    const std::string folder = paths::fromNative(data);
    EXPECT_EQ(atStart, std::vector<std::string>{std::string("Do adresáře dat \""_cz) + folder +
                                                std::string("\" nelze zapisovat: data jsou otevřena jen pro čtení, "
                                                            "změny se neuloží."_cz)});
    EXPECT_EQ(title, "Pim 20" + mat1::MajorVersionText() + " " + folder + std::string(" [jen pro čtení]"_cz));
    EXPECT_EQ(compartment, "1");  // the data are open
    // Nothing more at close; nobody was entered in the sharing file, which the data cannot take.
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_TRUE(notes.forms().empty());
    EXPECT_FALSE(std::filesystem::exists(data / "Sdileni.ini"));
    EXPECT_EQ(tablesUnder(data), before);

    // Writable again: no message and no mark.
    std::filesystem::remove(data / "testZapi.pok");
    notes.clear();
    EXPECT_EQ(run([&] {
        title = caption();
        mainForm()->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_EQ(title, "Pim 20" + mat1::MajorVersionText() + " " + folder);
}

TEST_F(read_only_places, AProgramFolderThatCannotBeWrittenKeepsTheStartGoingAndSaysSoOnce)
{
    struct Case {
        const char* name;
        bool folderTestFails;  // the folder's write test fails as well as the settings file
    };
    for (const Case c : {Case{"folder", true}, Case{"settings file only", false}}) {
        SCOPED_TRACE(c.name);
        ownDemo(c.folderTestFails ? "own1" : "own2");
        // A folder in the settings file's place: the switches read their defaults, every write fails.
        std::filesystem::remove_all(dir.path() / "kel.ini");
        std::filesystem::create_directory(dir.path() / "kel.ini");
        std::filesystem::remove_all(dir.path() / "testZapi.pok");
        if (c.folderTestFails) std::filesystem::create_directory(dir.path() / "testZapi.pok");
        notes.clear();
        std::vector<std::string> atStart;
        std::string title, compartment;
        EXPECT_EQ(run([&] {
            atStart = notes.messages();
            title = caption();
            compartment = shown("StGrm1ODD");
            notes.clear();
            mainForm()->close();
        }),
                  0);
        const std::string program = paths::programDir();
        const std::string expected =
            c.folderTestFails
                ? std::string("Do adresáře programu \""_cz) + program +
                      std::string("\" nelze zapisovat: nastavení programu (kel.ini) se neuloží."_cz)
                : std::string("Nelze zapsat soubor "_cz) + program + "\\kel.ini" +
                      std::string(": nastavení programu se neuloží."_cz);
        EXPECT_EQ(atStart, std::vector<std::string>{expected});
        EXPECT_EQ(compartment, "1");  // the data are open
        EXPECT_EQ(title, "Pim 20" + mat1::MajorVersionText() + " " + paths::fromNative(data));
        // The close writes the position into the data set and reports nothing again.
        EXPECT_TRUE(notes.messages().empty());
        EXPECT_EQ(IniFile(paths::fromNative(data.parent_path() / "RUR" / "RUR.INI"))
                      .readString(paths::fromNative(data), "Aktual_ODDELENI", "?"),
                  "1");
    }
}

} // namespace
} // namespace lhp::test
