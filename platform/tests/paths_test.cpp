#include "platform/cz.h"
#include "platform/paths.h"
#include "platform/text.h"

#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace lhp;
using namespace lhp::literals;

namespace {

class Resolver : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths::resetSettings();
        root = tmp.makeDir("root");
        probir = tmp.writeFile("root/C/Data/RUR/Probir.DB", "x");
        paths::setDriveRoot(root);
        paths::setProgramDir(tmp.makeDir("prog"));
    }
    void TearDown() override { paths::resetSettings(); }

    test::TempDir tmp;
    fs::path root;
    fs::path probir;
};

} // namespace

TEST_F(Resolver, WindowsNamesThroughTheDriveTableIgnoringCase)
{
    const char* names[] = {
        "c:\\DATA\\rur\\PROBIR.db", "C:\\Data\\RUR\\Probir.DB", "C:/data/rur/probir.db",
        "c:\\data\\\\.\\rur\\..\\RUR\\probir.db", "C:data\\rur\\probir.db",
    };
    for (const char* name : names) {
        EXPECT_EQ(paths::resolve(name), probir) << name;
    }
    // Native absolute names work as they stand, with case search too.
    EXPECT_EQ(paths::resolve(paths::fromNative(root) + "/c/DATA/rur/probir.DB"), probir);
    EXPECT_EQ(paths::resolve("C:\\Data\\RUR"), probir.parent_path());
}

TEST_F(Resolver, MissingComponentsAreNotFound)
{
    for (const char* name : {"c:\\DATA\\rur\\missing.db", "c:\\nothing\\rur\\probir.db", "D:\\Data\\RUR\\Probir.DB",
                              "\\\\server\\share\\Probir.DB", ""}) {
        EXPECT_EQ(paths::resolve(name), std::nullopt) << name;
    }
}

TEST_F(Resolver, RelativeNamesAndSingleDriveFolders)
{
    const fs::path cfg = tmp.writeFile("prog/Ciselnik/Kody.DB", "k");
    EXPECT_EQ(paths::resolve("ciselnik\\kody.db"), cfg);
    EXPECT_EQ(paths::resolve(paths::programDir() + "/\\CISELNIK\\KODY.DB"), cfg);

    const fs::path other = tmp.writeFile("elsewhere/X.INI", "");
    paths::setDriveFolder('e', tmp.path() / "elsewhere");
    EXPECT_EQ(paths::resolve("E:\\x.ini"), other);
}

TEST_F(Resolver, CzechNamesOnDiskAreComparedAfterConversion)
{
    // Disk names are UTF-8; the names inside the program are CP1250.
    const fs::path file = tmp.writeFile("root/C/Lesní Správa/Řízení.txt", "");
    EXPECT_EQ(paths::resolve("C:\\LESNÍ SPRÁVA\\řízení.TXT"_cz), file);
    // A disk name CP1250 cannot hold never matches a folded spelling.
    tmp.writeFile("root/C/Data/mañana.txt", "");
    EXPECT_EQ(paths::resolve("C:\\Data\\MA?ANA.txt"), std::nullopt);
}

TEST_F(Resolver, AmbiguousCaseVariantsAreNotGuessed)
{
    tmp.writeFile("root/C/Data/ab.txt", "1");
    tmp.writeFile("root/C/Data/AB.txt", "2");
    EXPECT_EQ(paths::resolve("C:\\Data\\ab.txt"), root / "C/Data/ab.txt"); // exact spelling wins
    EXPECT_EQ(paths::resolve("C:\\Data\\Ab.txt"), std::nullopt);
}

TEST_F(Resolver, CreatingReusesAnExistingFileOfAnotherCase)
{
    EXPECT_EQ(paths::resolveForCreate("c:\\data\\rur\\PROBIR.DB"), probir);
    EXPECT_EQ(paths::resolveForCreate("c:\\data\\rur\\Novy.DB"), probir.parent_path() / "Novy.DB");
    EXPECT_EQ(paths::resolveForCreate("c:\\data\\chybi\\Novy.DB"), std::nullopt);
    EXPECT_EQ(paths::resolveForCreate("c:\\data\\rur\\.."), std::nullopt);
    EXPECT_EQ(paths::resolveForCreate(""), std::nullopt);
}

TEST(PathSettings, SettingsThenEnvironmentThenDefaults)
{
    paths::resetSettings();
    ::unsetenv("LHP_PROGRAM_DIR");
    ::unsetenv("LHP_WINDOWS_DIR");
    ::unsetenv("LHP_DRIVE_ROOT");
    // Default: the folder of the running executable; the Windows folder defaults to it.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(paths::programDirNative(), exe.parent_path());
    EXPECT_EQ(paths::windowsDirNative(), exe.parent_path());
    EXPECT_EQ(paths::driveRootNative(), exe.parent_path() / "drives");

    ::setenv("LHP_PROGRAM_DIR", "/env/prog/", 1);
    ::setenv("LHP_WINDOWS_DIR", "/env/win", 1);
    EXPECT_EQ(paths::programDir(), "/env/prog");
    EXPECT_EQ(paths::windowsDir(), "/env/win");
    EXPECT_EQ(paths::driveRootNative(), fs::path("/env/prog/drives"));

    paths::setProgramDir("/set/prog");
    paths::setWindowsDir("/set/win/");
    EXPECT_EQ(paths::programDir(), "/set/prog");
    EXPECT_EQ(paths::windowsDir(), "/set/win");
    ::unsetenv("LHP_PROGRAM_DIR");
    ::unsetenv("LHP_WINDOWS_DIR");
    paths::resetSettings();
}

TEST_F(Resolver, CreateFoldersMatchesExistingComponentsAndMakesTheRest)
{
    const auto data = tmp.makeDir("Data");
    const std::string base = paths::fromNative(tmp.path());
    const auto made = paths::createFolders(base + "\\DATA\\nova.d\\Pod");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, data / "nova.d" / "Pod");
    EXPECT_TRUE(std::filesystem::is_directory(*made));
    EXPECT_EQ(paths::createFolders(base + "/data/NOVA.D/pod"), made);  // nothing new
    tmp.writeFile("Data/soubor", "x");
    EXPECT_EQ(paths::createFolders(base + "/Data/soubor/pod"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(data / "soubor" / "pod"));
}
