#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace fs = std::filesystem;
using namespace lhp;
using namespace lhp::literals;

namespace {

class Ini : public ::testing::Test {
protected:
    void SetUp() override { paths::resetSettings(); }
    void TearDown() override { paths::resetSettings(); }

    std::string nameOf(const fs::path& p) const { return paths::fromNative(p); }

    test::TempDir tmp;
};

const char* const kSample = "; settings\r\n"
                            "[Main]\r\n"
                            "Folder = C:\\LHP\\DATA \r\n"
                            "Quoted=\"  padded  \"\r\n"
                            "Single='x'\r\n"
                            "Half=\"x\r\n"
                            "folder=second\r\n"
                            "Empty=\r\n"
                            ";Commented=1\r\n"
                            "NoEquals\r\n"
                            "\r\n"
                            "[main]\r\n"
                            "Other=shadowed\r\n"
                            "[Next]\n"
                            "A=1\n";

} // namespace

TEST_F(Ini, ReadsWithWindowsProfileSemantics)
{
    IniFile ini(nameOf(tmp.writeFile("lhp.ini", kSample)));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"MAIN", "FOLDER", "C:\\LHP\\DATA"}, // mixed case, trimmed, the first of two equal keys
        {"main", "quoted", "  padded  "},     // one matching pair of quotes removed
        {"Main", "Single", "x"},
        {"Main", "Half", "\"x"},
        {"Main", "Empty", ""},                // present but empty: not the default
        {"Main", "Commented", "dflt"},
        {"Main", "NoEquals", "dflt"},
        {"Main", "Other", "dflt"},            // only the first matching section counts
        {" Next ", "a", "1"},                 // LF-only lines read as well
        {"Missing", "A", "dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readString(c.section, c.key, "dflt"), c.expected) << c.section << '/' << c.key;
    }
    EXPECT_TRUE(ini.sectionExists("next"));
    EXPECT_FALSE(ini.sectionExists("Nothing"));
    EXPECT_TRUE(ini.valueExists("main", "empty"));
    EXPECT_FALSE(ini.valueExists("main", "other"));
    EXPECT_EQ(ini.sectionKeys("MAIN"), (std::vector<std::string>{"Folder", "Quoted", "Single", "Half", "Empty"}));
    const auto entries = ini.sectionEntries("Main");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"Folder", "C:\\LHP\\DATA"}));

    IniFile missing(nameOf(tmp.path() / "none.ini"));
    EXPECT_EQ(missing.readString("A", "B", "dflt"), "dflt");
    EXPECT_TRUE(missing.sectionKeys("A").empty());
}

TEST_F(Ini, CzechNamesAndValuesRoundTripByteForByte)
{
    const fs::path file = tmp.writeFile("lhp.ini", "");
    IniFile ini(nameOf(file));
    const std::string value("Lesní správa Žďár"_cz);
    ini.writeString("Oddělení"_cz, "Název"_cz, value);
    EXPECT_EQ(ini.readString("ODDĚLENÍ"_cz, "NÁZEV"_cz, ""), value);
    EXPECT_EQ(test::TempDir::readFile(file), "[Odd\xEClen\xED]\r\nN\xE1zev=" + value + "\r\n");
}

TEST_F(Ini, WriteChangesOneLineAndKeepsTheRest)
{
    const fs::path file = tmp.writeFile("lhp.ini", kSample);
    IniFile ini(nameOf(file));
    ini.writeString("MAIN", "FOLDER", "D:\\NEW");
    std::string expected = kSample;
    expected.replace(expected.find("Folder = C:\\LHP\\DATA "), 21, "Folder=D:\\NEW");
    EXPECT_EQ(test::TempDir::readFile(file), expected);

    // A new key goes after the section's last non-blank line; the LF-only lines of another section stay.
    ini.writeString("main", "Added", "1");
    expected.insert(expected.find("NoEquals\r\n") + 10, "Added=1\r\n");
    EXPECT_EQ(test::TempDir::readFile(file), expected);

    // A missing section is appended at the end.
    ini.writeString("Nova", "K", "v");
    expected += "[Nova]\r\nK=v\r\n";
    EXPECT_EQ(test::TempDir::readFile(file), expected);
    EXPECT_EQ(ini.readString("nova", "k", ""), "v");
}

TEST_F(Ini, WritesIntoMissingFileAndFileWithoutFinalLineEnd)
{
    const fs::path file = tmp.path() / "new.ini";
    IniFile fresh(nameOf(file));
    fresh.writeString("S", "K", "v");
    EXPECT_EQ(test::TempDir::readFile(file), "[S]\r\nK=v\r\n");

    const fs::path open = tmp.writeFile("open.ini", "[S]\nK=v");
    IniFile ini(nameOf(open));
    ini.writeString("S", "L", "w");
    EXPECT_EQ(test::TempDir::readFile(open), "[S]\nK=v\r\nL=w\r\n");
}

TEST_F(Ini, EraseSectionAndDeleteKey)
{
    const fs::path file = tmp.writeFile("lhp.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    IniFile ini(nameOf(file));
    ini.deleteKey("a", "X");
    EXPECT_EQ(test::TempDir::readFile(file), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
    ini.deleteKey("a", "missing");
    ini.eraseSection("A");
    EXPECT_EQ(test::TempDir::readFile(file), "[B]\r\nz=3\r\n");
    ini.eraseSection("missing");
    EXPECT_EQ(ini.readString("B", "z", ""), "3");
}

TEST_F(Ini, FileNamesGoThroughTheResolver)
{
    const fs::path root = tmp.makeDir("drives");
    const fs::path file = tmp.writeFile("drives/C/Windows/DIZARARU.INI", "[Rozsah]\r\nOd=1\r\n");
    paths::setDriveRoot(root);
    IniFile ini("c:\\windows\\dizararu.ini");
    EXPECT_EQ(ini.readString("ROZSAH", "od", ""), "1");
    ini.writeString("Rozsah", "Do", "9");
    EXPECT_EQ(test::TempDir::readFile(file), "[Rozsah]\r\nOd=1\r\nDo=9\r\n");
    EXPECT_FALSE(fs::exists(root / "C/Windows/dizararu.ini")); // no second file of another case
}

TEST_F(Ini, WriteThatCannotBeDoneRaises)
{
    // A folder nobody can create files in, root included; then a missing folder.
    IniFile proc("/proc/lhp-test.ini");
    EXPECT_THROW(proc.writeString("S", "K", "2"), EFCreateError);
    IniFile nowhere(nameOf(tmp.path() / "missing-folder" / "x.ini"));
    EXPECT_THROW(nowhere.writeString("S", "K", "2"), EFCreateError);
}

TEST_F(Ini, WriteIntoReadOnlyFolderRaisesAndKeepsTheFile)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    const fs::path dir = tmp.makeDir("readonly");
    const fs::path file = tmp.writeFile("readonly/x.ini", "[S]\r\nK=1\r\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    IniFile ini(nameOf(file));
    EXPECT_THROW(ini.writeString("S", "K", "2"), EFCreateError);
    EXPECT_EQ(test::TempDir::readFile(file), "[S]\r\nK=1\r\n");
}

TEST_F(Ini, AFolderOfTheFilesNameReadsAsAMissingFileAndRefusesWrites)
{
    const fs::path folder = tmp.makeDir("Sdileni.ini");
    IniFile ini(nameOf(folder));
    EXPECT_EQ(ini.readString("Sdileno", "Prihlasen", "NENI"), "NENI");
    EXPECT_TRUE(ini.sectionKeys("Sdileno").empty());
    EXPECT_THROW(ini.writeString("Sdileno", "Prihlasen", "x"), EFCreateError);
    EXPECT_TRUE(fs::is_directory(folder));
}

// A file that is there but cannot be read reads as a missing one; a write must not replace it with a file that holds
// only the written key (the settings it kept would be gone).
TEST_F(Ini, AFileThatCannotBeReadIsNotReplacedByAWrite)
{
    // Unreadable for anyone, root included: a socket of the file's name. Unreadable by permissions: not for root.
    {
        const fs::path socketFile = tmp.path() / "sock.ini";
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(socketFile.string().size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, socketFile.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        IniFile ini(nameOf(socketFile));
        EXPECT_EQ(ini.readString("S", "K", "d"), "d");
        EXPECT_THROW(ini.writeString("S", "K", "2"), EFCreateError);
        EXPECT_TRUE(fs::is_socket(socketFile));
        ::close(fd);
    }
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file without read permission";
    }
    const fs::path file = tmp.writeFile("locked.ini", "[S]\r\nK=1\r\n[Jine]\r\nX=5\r\n");
    fs::permissions(file, fs::perms::none);
    IniFile ini(nameOf(file));
    EXPECT_EQ(ini.readString("S", "K", "d"), "d");
    EXPECT_THROW(ini.writeString("S", "K", "2"), EFCreateError);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::TempDir::readFile(file), "[S]\r\nK=1\r\n[Jine]\r\nX=5\r\n");
}

// Sections whose lines run parallel keep every line in order: repeated keys, empty values, quotes as readString
// takes them; comments and lines without "=" are not lines of the section. A missing section or file, or one
// without lines, is reported once and reads as empty.
TEST_F(Ini, SectionLinesKeepRepeatedKeysAndEmptyValuesInOrder)
{
    const std::string file = nameOf(tmp.writeFile("rules.ini", "[Rules]\r\n"
                                                               "POROSTNISKUPINA = PSK_P\r\n"
                                                               "; a comment\r\n"
                                                               "porostniskupina=\"LT\"\r\n"
                                                               "NoEquals\r\n"
                                                               "DREVINA=\r\n"
                                                               "[rules]\r\n"
                                                               "ODDELENI=shadowed\r\n"
                                                               "[Empty]\r\n"
                                                               "; nothing\r\n"));
    test::RecorderNotifier rec;
    const IniFile ini(file);
    using Lines = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ini.sectionLines("RULES"),
              (Lines{{"POROSTNISKUPINA", "PSK_P"}, {"porostniskupina", "LT"}, {"DREVINA", ""}}));
    EXPECT_TRUE(rec.messages().empty());
    struct Case {
        std::string file, section;
    };
    const std::string missing = nameOf(tmp.path() / "none.ini");
    for (const Case& c : {Case{file, "Empty"}, Case{file, "Other"}, Case{missing, "Rules"}}) {
        rec.clear();
        EXPECT_TRUE(IniFile(c.file).sectionLines(c.section).empty());
        EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Chybí soubor \""_cz) + c.file +
                                                           std::string("\" nebo v něm sekce \""_cz) + c.section +
                                                           "\"."});
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "none.ini"));
}
