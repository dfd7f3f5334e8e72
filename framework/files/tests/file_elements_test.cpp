#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model_file_support.h"
#include "framework/FileElements.h"
#include "framework/ModelFile.h"
#include "platform/files.h"
#include "platform/cz.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/deque_pump.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::literals;
namespace fs = std::filesystem;

class FileElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        paths::setDriveRoot(dir.path() / "drives");
    }
    void TearDown() override { paths::resetSettings(); }

    std::string name(const fs::path& p) const { return paths::fromNative(p); }

    test::TempDir dir;
};

namespace {

struct ListedChild {
    std::string cls;
    std::string fileName;
};

std::vector<ListedChild> childrenOf(const TEntity& e)
{
    std::vector<ListedChild> out;
    for (int32_t i = 0; i < e.Count(); ++i) {
        auto* f = as<TFileElement>(e.GetElement(i));
        out.push_back({std::string(e.GetElement(i)->ClassName()), f ? f->GetFileName() : ""});
    }
    return out;
}

struct ScopedTZ {
    explicit ScopedTZ(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) saved = old, hadOld = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTZ()
    {
        if (hadOld)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::string saved;
    bool hadOld = false;
};

class TThrowingFileEntity : public TFileBasedEntity {
public:
    void LoadFile(const std::string&) override { throw std::runtime_error("bad"); }
};

struct FixedDrives : files::Drives {
    uint32_t mask() override { return (1u << 1) | (1u << 2) | (1u << 4); }  // B, C, E
    int type(char letter) override { return letter == 'C' ? 3 : letter == 'B' || letter == 'E' ? 2 : 1; }
};

} // namespace

TEST_F(FileElements, ListsATreeInFoldTableOrderWithRecords)
{
    dir.writeFile("tree/b.txt", "12345");
    dir.writeFile("tree/A.PAS", "[Unit_Description]\nDescription=Popis\nVersion=1.2\nTopic=T\n");
    dir.writeFile("tree/b.pas", "");
    dir.writeFile("tree/sub/c.dat", "x");
    dir.writeFile("tree/.hidden", "");
    const std::string top = name(dir.path() / "tree");

    TDirectoryElement folder;
    folder.SetFileName(top);
    const std::vector<ListedChild> expected = {
        {"TFileElement", top + "/.hidden"},      {"TPascalUnitElement", top + "/A.PAS"},
        {"TFileElement", top + "/b.pas"},        {"TFileElement", top + "/b.txt"},
        {"TDirectoryElement", top + "/sub"},
    };
    const auto got = childrenOf(folder);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].cls, expected[i].cls) << i;
        EXPECT_EQ(got[i].fileName, expected[i].fileName) << i;
    }
    auto* text = as<TFileElement>(folder.GetElement(3));
    EXPECT_EQ(text->GetFileSize(), 5);
    EXPECT_EQ(text->GetName(), "b.txt");
    EXPECT_TRUE(text->GetExists());
    EXPECT_NE(text->GetFileTime(), 0);
    EXPECT_TRUE(as<TFileElement>(folder.GetElement(0))->GetAttrHidden());
    auto* unit = as<TPascalUnitElement>(folder.GetElement(1));
    EXPECT_EQ(unit->GetPropertyValue("Description"), "Popis");
    EXPECT_EQ(unit->GetVersion(), "1.2");
    EXPECT_EQ(unit->GetTopic(), "T");
    EXPECT_EQ(unit->GetAdmin(), "");
    auto* sub = as<TDirectoryElement>(folder.GetElement(4));
    ASSERT_EQ(sub->Count(), 1);
    EXPECT_TRUE(sub->GetAttrDirectory());
    EXPECT_TRUE(sub->GetExists());
    EXPECT_FALSE(sub->GetAttrReadOnly());

    // The same folder in other letter case is not listed again; an entry of a listed folder ignores writes.
    dir.writeFile("tree/new.txt", "");
    std::string other = top;
    for (char& c : other) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    folder.SetFileName(other);
    EXPECT_EQ(folder.Count(), 5);
    sub->SetFileName(top);
    EXPECT_EQ(sub->GetFileName(), top + "/sub");
}

TEST_F(FileElements, FoldersOnlyAndHiddenFoldersLeftOut)
{
    dir.writeFile("tree/a.txt", "");
    dir.writeFile("tree/.git/x", "");
    dir.writeFile("tree/one/two/b.txt", "");
    TDirectoryElement folder;
    folder.DirOnly = true;
    folder.SetFileName(name(dir.path() / "tree"));
    ASSERT_EQ(folder.Count(), 1);
    auto* one = as<TDirectoryElement>(folder.GetElement(0));
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->DirOnly);
    ASSERT_EQ(one->Count(), 1);
    EXPECT_EQ(as<TDirectoryElement>(one->GetElement(0))->Count(), 0);
}

TEST_F(FileElements, ListingsEndAtLinksAndLeaveOutNamesTheyCannotHold)
{
    dir.writeFile("tree/sub/a.txt", "");
    fs::create_directory_symlink("..", dir.path() / "tree/sub/up");
    fs::create_directory_symlink("/", dir.path() / "tree/root");
    dir.writeFile("tree/back\\slash.txt", "");
    dir.writeFile("tree/\xE6\x97\xA5.txt", "");  // no CP1250 byte for it
    dir.writeFile("tree/ok.txt", "");

    test::DequePump pump;
    TDirectoryElement folder;
    folder.SetFileName(name(dir.path() / "tree"));
    ASSERT_EQ(folder.Count(), 3);  // ok.txt, root, sub
    auto* root = as<TDirectoryElement>(folder.FindElementByName("root"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Count(), 0);  // shown, not entered
    auto* sub = as<TDirectoryElement>(folder.FindElementByName("sub"));
    ASSERT_NE(sub, nullptr);
    auto* up = as<TDirectoryElement>(sub->FindElementByName("up"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->Count(), 0);
    EXPECT_EQ(pump.pendingCount(), 1u);  // one report for the folder with the two names
}

TEST_F(FileElements, PathPartsLeaveTheDiskAlone)
{
    struct Case {
        const char* fileName;
        const char* ext;
        const char* path;
        const char* name;
    };
    const Case cases[] = {{"C:\\data\\x.dbf", "dbf", "C:\\data\\", "x.dbf"},
                          {"C:\\data\\x.", "", "C:\\data\\", "x."},
                          {"C:\\data\\x", "", "C:\\data\\", "x"},
                          {"x.dbf", "dbf", "\\", "x.dbf"},
                          {"C:x.dbf", "dbf", "C:\\", "x.dbf"},
                          {"/data/y.txt", "txt", "/data/", "y.txt"}};
    for (const Case& c : cases) {
        TFileElement f;
        f.SetFileName(c.fileName);
        EXPECT_EQ(f.GetFileExt(), c.ext) << c.fileName;
        EXPECT_EQ(f.GetFilePath(), c.path) << c.fileName;
        EXPECT_EQ(f.GetName(), c.name) << c.fileName;
    }
    for (const char* ext : {"txt", ".txt"}) {
        TFileElement f;
        f.SetFileName("C:\\data\\x.dbf");
        f.SetPropertyValue("FileExt", ext);
        EXPECT_EQ(f.GetFileName(), "C:\\data\\x.txt");
    }
    TFileElement upper;
    upper.SetFileName("C:\\data\\" + std::string("žluť.dbf"_cz));
    EXPECT_EQ(upper.GetUpperExt(), "DBF");
    EXPECT_EQ(upper.GetUpperName(), std::string("ŽLUŤ.DBF"_cz));
}

TEST_F(FileElements, RenamesWithinTheFolderAndNeverReplaces)
{
    dir.writeFile("drives/C/data/x.dbf", "one");
    TFileElement f;
    f.SetFileName("C:\\data\\x.dbf");
    f.SetName("Y.DBF");
    EXPECT_EQ(f.GetFileName(), "C:\\data\\Y.DBF");
    EXPECT_TRUE(fs::exists(dir.path() / "drives/C/data/Y.DBF"));
    EXPECT_FALSE(fs::exists(dir.path() / "drives/C/data/x.dbf"));
    f.SetName("y.dbf");  // its own name in another case
    EXPECT_EQ(f.GetFileName(), "C:\\data\\y.dbf");

    // A target that exists, also only in another letter case: refused, both files as they were.
    dir.writeFile("drives/C/data/z.dbf", "two");
    for (const char* target : {"z.dbf", "Z.DBF"}) {
        f.SetName(target);
        EXPECT_EQ(f.GetFileName(), "C:\\data\\y.dbf");
        EXPECT_EQ(test::TempDir::readFile(dir.path() / "drives/C/data/y.dbf"), "one");
        EXPECT_EQ(test::TempDir::readFile(dir.path() / "drives/C/data/z.dbf"), "two");
    }

    // A missing file changes nothing; a bare name stays in the program folder.
    TFileElement unnamed;  // no file name: never the program folder
    unnamed.SetName("elsewhere");
    EXPECT_TRUE(fs::exists(dir.path()));
    EXPECT_EQ(unnamed.GetFileName(), "");

    TFileElement missing;
    missing.SetFileName("C:\\data\\none.dbf");
    missing.SetName("other.dbf");
    EXPECT_EQ(missing.GetFileName(), "C:\\data\\none.dbf");
    dir.writeFile("bare.txt", "b");
    TFileElement bare;
    bare.SetFileName("bare.txt");
    EXPECT_EQ(bare.GetFilePath(), "\\");
    bare.SetName("renamed.txt");
    EXPECT_EQ(bare.GetFileName(), "renamed.txt");
    EXPECT_TRUE(fs::exists(dir.path() / "renamed.txt"));
}

TEST_F(FileElements, TimeStampsAndReadOnly)
{
    const ScopedTZ zone("UTC");
    const fs::path file = dir.writeFile("t.txt", "t");
    TFileElement f;
    f.SetFileName("t.txt");
    const DateTime when = date::encodeDate(2024, 3, 5) + date::encodeTime(10, 20, 30, 0);
    f.SetFileTime(when);
    EXPECT_DOUBLE_EQ(f.GetFileTime(), when);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    struct tm t {};
    ::gmtime_r(&st.st_mtime, &t);
    EXPECT_EQ(t.tm_year + 1900, 2024);
    EXPECT_EQ(t.tm_hour, 10);
    EXPECT_EQ(t.tm_sec, 30);

    TFileElement again;
    again.SetFileName("t.txt");
    again.SetPropertyValue("ReadInfo", "True");
    EXPECT_DOUBLE_EQ(again.GetFileTime(), when);
    EXPECT_EQ(again.GetFileSize(), 1);

    // Outside the DOS range, or NaN: nothing changes. A midnight shows no time.
    f.SetFileTime(date::encodeDate(1970, 1, 1));
    f.SetFileTime(std::nan(""));
    EXPECT_DOUBLE_EQ(f.GetFileTime(), when);
    f.SetFileTimeString("1.2.2020");
    EXPECT_EQ(f.GetFileTimeString(), "1.2.2020");
    f.SetFileTimeString("no date");
    EXPECT_EQ(f.GetFileTimeString(), "1.2.2020");

    f.SetAttrReadOnly(true);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
    EXPECT_EQ(f.GetAttributes(), 1);
    f.SetAttrReadOnly(false);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

TEST_F(FileElements, FileBackedClassesAndUnits)
{
    TPascalUnits units;
    TOwnerEntity* first = units.GetUnits();
    EXPECT_EQ(units.GetUnits(), first);
    EXPECT_EQ(units.Count(), 1);
    EXPECT_EQ(first->GetName(), "Units");
    EXPECT_EQ(units.GetTechTopics()->GetName(), "Tech topics");

    dir.writeFile("f.dat", "x");
    struct Case {
        const char* fileName;
        int32_t error;
    };
    for (const Case& c : {Case{"", 11}, Case{"missing.dat", 12}, Case{"f.dat", 0}}) {
        TFileBasedEntity e;
        e.SetFileName(c.fileName);
        EXPECT_EQ(e.Error, c.error) << c.fileName;
    }
    TThrowingFileEntity throwing;
    throwing.SetFileName("f.dat");
    EXPECT_EQ(throwing.Error, 13);

    TFileModel model;
    model.SetFileName("C:\\a\\b.txt");
    EXPECT_EQ(model.GetPath(), "C:\\a\\");
    model.SetPath("D:\\x");
    EXPECT_EQ(model.GetFileName(), "D:\\x\\b.txt");
}

TEST_F(FileElements, Drives)
{
    FixedDrives fixed;
    files::setDrives(&fixed);
    {
        TLocalComputerElement computer;
        std::vector<std::string> names;
        for (int32_t i = 0; i < computer.Count(); ++i) names.push_back(computer.GetElement(i)->GetName());
        EXPECT_EQ(names, (std::vector<std::string>{"B Floppy disk", "C HD", "E Removable disk"}));
        EXPECT_EQ(as<TLogicalDriveElement>(computer.GetElement(1))->GetPropertyValue("DriveType"), "HardDisk");
    }
    files::setDrives(nullptr);

    dir.makeDir("drives/C");
    dir.writeFile("drives/C/a.txt", "");
    TLocalComputerElement computer;
    ASSERT_EQ(computer.Count(), 1);
    auto* c = as<TLogicalDriveElement>(computer.GetElement(0));
    EXPECT_EQ(c->GetName(), "C HD");
    EXPECT_EQ(c->Count(), 0);  // not active: not listed
    c->SetActive(true);
    EXPECT_EQ(c->Count(), 1);
    c->SetActive(false);
    EXPECT_EQ(c->Count(), 0);
    TLogicalDriveElement none;
    none.RootName = 'Q';
    EXPECT_EQ(none.GetDriveTypeString(), "not found ");
}

TEST_F(FileElements, ReadingAModelFileNeverTouchesTheDisk)
{
    test::registerModelFileTestClasses();
    dir.writeFile("tree/a.txt", "a");
    dir.writeFile("tree/b.txt", "b");
    auto* root = new TOwnerEntity;
    auto* folder = new TDirectoryElement;
    folder->SetFileName(name(dir.path() / "tree"));
    root->NextElement(folder);
    auto* file = new TFileElement;
    file->SetFileName("tree/a.txt");
    root->NextElement(file);
    ASSERT_EQ(folder->Count(), 2);

    test::RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, root, "f.nbx");
    test::freeTree(root);
    // Between writing and reading the folder changes; the model keeps what was saved.
    dir.writeFile("tree/c.txt", "c");
    struct stat before {};
    ASSERT_EQ(::stat((dir.path() / "tree/a.txt").c_str(), &before), 0);

    TElement* back = modelfile::readModel(events, bytes, "f.nbx");
    auto* backRoot = as<TEntity>(back);
    ASSERT_NE(backRoot, nullptr);
    auto* backFolder = as<TDirectoryElement>(backRoot->GetElement(0));
    ASSERT_NE(backFolder, nullptr);
    EXPECT_EQ(backFolder->Count(), 2);
    auto* backFile = as<TFileElement>(backRoot->GetElement(1));
    ASSERT_NE(backFile, nullptr);
    EXPECT_EQ(backFile->GetFileName(), "tree/a.txt");
    struct stat after {};
    ASSERT_EQ(::stat((dir.path() / "tree/a.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    EXPECT_EQ(after.st_mode, before.st_mode);
    test::freeTree(back);

    // The older format carries only the name, which its reading sets: nothing is renamed.
    auto* oldRoot = new TOwnerEntity;
    auto* named = new TFileElement;
    named->SetFileName("tree/b.txt");
    oldRoot->NextElement(named);
    oldRoot->MarkAll();
    const std::string oldBytes = modelfile::writeOldFormat(events, oldRoot);
    test::freeTree(oldRoot);
    dir.writeFile("b.txt", "program folder");
    TElement* oldBack = modelfile::readOldFormat(events, oldBytes);
    EXPECT_EQ(test::TempDir::readFile(dir.path() / "tree/b.txt"), "b");
    EXPECT_EQ(test::TempDir::readFile(dir.path() / "b.txt"), "program folder");
    EXPECT_TRUE(fs::exists(dir.path() / "tree"));
    test::freeTree(oldBack);

    // The scope alone: a file element only stores values while it is held.
    dir.writeFile("keep.txt", "k");
    TFileElement held;
    held.SetFileName("keep.txt");
    {
        const modelfile::ReadingScope reading;
        held.SetName("moved.txt");
        held.SetAttrReadOnly(true);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "keep.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "moved.txt"));
    struct stat kept {};
    ASSERT_EQ(::stat((dir.path() / "keep.txt").c_str(), &kept), 0);
    EXPECT_NE(kept.st_mode & S_IWUSR, 0u);
}
