// The pick-list texts of a unit through the RUR folder: made empty when never saved, read back as saved, a
// missing file reported and its set left nil, and a nil set never touching its file or its backups.
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Register.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lhp::codelists::test {

using namespace lhp::literals;

class PickListTexts : public ::testing::Test {
protected:
    // The forest-base and code-list classes are registered before each test saves or loads any
    // set.
    void SetUp() override
    {
        registerForestBaseClasses();
        registerCodeListClasses();
    }
    static void addText(TVybTextMN* set, const std::string& text)
    {
        auto* t = new TVybText;
        t->VybTxt = text;
        set->NextElement(t);
    }
    // The cast assumes that every element of the set is a TVybText.
    static std::vector<std::string> textsOf(const TVybTextMN* set)
    {
        std::vector<std::string> out;
        for (TElement* e : set->Prvky()) out.push_back(static_cast<TVybText*>(e)->VybTxt);
        return out;
    }

    lhp::test::TempDir dir;
    // The folder is kept in the platform form; messages build paths with a backslash after it.
    std::string folder = paths::fromNative(dir.makeDir("RUR"));
    lhp::test::RecorderNotifier notifier;
};

TEST_F(PickListTexts, NeverSavedTheyStartEmptyAndSavedTheyComeBack)
{
    TOwnerEntity unit;
    TPoznNmdDto& texts = EnsurePoznNmdDto(unit);
    EXPECT_EQ(&EnsurePoznNmdDto(unit), &texts);
    // With no files yet, loading gives three empty sets and reports nothing.
    texts.LoadFromFolder(folder);
    ASSERT_NE(texts.Poznamky(), nullptr);
    ASSERT_NE(texts.Nmd(), nullptr);
    ASSERT_NE(texts.Dto(), nullptr);
    EXPECT_TRUE(textsOf(texts.Poznamky()).empty());
    EXPECT_TRUE(notifier.messages().empty());

    addText(texts.Poznamky(), std::string("Poškozeno zvěří"_cz));
    addText(texts.Nmd(), "NMD 1");
    addText(texts.Dto(), "DTO 1");
    texts.SaveToFolder(folder);
    addText(texts.Dto(), "DTO 2");
    // After the second save, a VybDTO1.Nbx sits beside the file.
    texts.SaveToFolder(folder);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "RUR" / "VybDTO1.Nbx"));

    texts.LoadFromFolder(folder);
    EXPECT_EQ(textsOf(texts.Poznamky()), std::vector<std::string>{std::string("Poškozeno zvěří"_cz)});
    EXPECT_EQ(textsOf(texts.Nmd()), std::vector<std::string>{"NMD 1"});
    EXPECT_EQ(textsOf(texts.Dto()), (std::vector<std::string>{"DTO 1", "DTO 2"}));
    // The unit holds the three sets as its children.
    EXPECT_EQ(texts.Count(), 3);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(PickListTexts, AMissingFileIsReportedItsSetStaysNilAndSavingLeavesItsFilesAlone)
{
    TPoznNmdDto texts;
    addText(texts.Poznamky(), "a");
    texts.SaveToFolder(folder);
    // NMD is removed, and DTO is moved aside and replaced by bytes that cannot be read.
    std::filesystem::remove(dir.path() / "RUR" / "VybNMD.Nbx");
    const std::string dto = lhp::test::TempDir::readFile(dir.path() / "RUR" / "VybDTO.Nbx");
    std::filesystem::rename(dir.path() / "RUR" / "VybDTO.Nbx", dir.path() / "RUR" / "VybDTO.bak");
    dir.writeFile("RUR/VybDTO.Nbx", "\xFF\x00 nic"); // unreadable

    notifier.clear();
    texts.LoadFromFolder(folder);
    EXPECT_NE(texts.Poznamky(), nullptr);
    // A missing or unreadable file leaves its set null. The first message names the missing NMD
    // file.
    EXPECT_EQ(texts.Nmd(), nullptr);
    EXPECT_EQ(texts.Dto(), nullptr);
    ASSERT_GE(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[0],
        std::string("Soubor \""_cz) + folder + "\\VybNMD.Nbx" + std::string("\" neexistuje."_cz));

    const std::string damaged = lhp::test::TempDir::readFile(dir.path() / "RUR" / "VybDTO.Nbx");
    // Two saves with null sets neither write the damaged DTO file nor create its numbered copy,
    // and the NMD file is not recreated. The non-null Pozn set still gets its VybPozn1 copy.
    texts.SaveToFolder(folder);
    texts.SaveToFolder(folder);
    EXPECT_EQ(lhp::test::TempDir::readFile(dir.path() / "RUR" / "VybDTO.Nbx"), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "RUR" / "VybDTO1.Nbx"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "RUR" / "VybNMD.Nbx"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "RUR" / "VybPozn1.Nbx"));
    EXPECT_FALSE(dto.empty());
}

} // namespace lhp::codelists::test
