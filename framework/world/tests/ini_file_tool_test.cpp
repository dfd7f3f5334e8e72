/*
 * Tests TIniFileTool against files in two temporary folders: one set as the program folder and one
 * as the windows folder. The tests cover which file a name resolves to, reading with a default,
 * section and key names given in another case, the idents and values lists, and writing. Failed
 * writes must be reported as protocol texts to the main tool rather than thrown. Any messages are
 * checked only after the fixture's pump has been drained.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/IniFileTool.h"
#include "framework/Messages.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"
#include "value_fixtures.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

struct IniFileToolTest : ProbeWorldFixture {
    TempDir program;
    TempDir windows;
    // A fresh tool for each test. It is released in TearDown before the world fixture is torn
    // down.
    std::unique_ptr<TIniFileTool> tool = std::make_unique<TIniFileTool>();

    void SetUp() override
    {
        ProbeWorldFixture::SetUp();
        // The tool's file lookups go to these temporary folders instead of the real ones.
        paths::setProgramDir(program.path());
        paths::setWindowsDir(windows.path());
    }
    void TearDown() override
    {
        // The tool is destroyed while the world and pump still exist, and the path settings are
        // reset only afterwards.
        tool.reset();
        ProbeWorldFixture::TearDown();
        paths::resetSettings();
    }
    static std::string native(const std::filesystem::path& p) { return paths::fromNative(p); }
    // Drains the queue first, because reports are posted rather than delivered at once, then keeps
    // only protocol-text codes.
    std::vector<int32_t> protocolCodes()
    {
        pump.processPending();
        std::vector<int32_t> codes;
        for (int32_t c : main->codes())
            if (c == msg::ProtocolText) codes.push_back(c);
        return codes;
    }
};

// A null list gives an empty vector, so a test can compare the result even when the tool answers
// null.
std::vector<std::pair<std::string, std::string>> itemsOf(const TStringListElement* list)
{
    std::vector<std::pair<std::string, std::string>> items;
    if (list)
        for (int i = 0; i < list->Count(); ++i) items.emplace_back(list->GetItemName(i), list->GetValue(i));
    return items;
}

using Items = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST_F(IniFileToolTest, MissingFileAnswersEmptyAndIsNeverCreatedByValue)
{
    tool->SetFileName("CHYBI.INI");
    tool->Section = "S";
    tool->Ident = "k";
    tool->DefaultValue = "vychozi";
    // A file that does not exist reads as empty even though a default is set, and both lists
    // answer null.
    EXPECT_EQ(tool->GetPropertyValue("Value"), "");
    EXPECT_EQ(tool->GetIdentsElement(), nullptr);
    EXPECT_EQ(tool->GetValuesElement(), nullptr);
    // Writing a single Value never creates the file in either folder.
    tool->SetValue("x");
    EXPECT_FALSE(std::filesystem::exists(program.path() / "CHYBI.INI"));
    EXPECT_FALSE(std::filesystem::exists(windows.path() / "CHYBI.INI"));
    EXPECT_EQ(tool->GetFileName(), "CHYBI.INI");
}

TEST_F(IniFileToolTest, FileNameFallsBackToTheWindowsFolder)
{
    windows.writeFile("X.INI", "[S]\r\nk=ze systemu\r\n");
    tool->SetPropertyValue("FileName", "X.INI");
    // The name is absent beside the program but present in the windows folder, so the full native
    // path there is stored.
    EXPECT_EQ(tool->GetFileName(), native(windows.path() / "X.INI"));
    tool->Section = "S";
    tool->Ident = "k";
    EXPECT_EQ(tool->GetValue(), "ze systemu");

    // Found beside the program, or named with a folder: kept as given.
    program.writeFile("X.INI", "[S]\r\nk=u programu\r\n");
    // A name written in another case still finds the program-folder file, and the name is kept
    // exactly as given.
    tool->SetFileName("x.ini");
    EXPECT_EQ(tool->GetFileName(), "x.ini");
    EXPECT_EQ(tool->GetValue(), "u programu");
    tool->SetFileName("sub\\X.INI");
    EXPECT_EQ(tool->GetFileName(), "sub\\X.INI");
}

TEST_F(IniFileToolTest, ValueReadsWithTheDefaultAndWritesAnExistingFile)
{
    const auto file = program.writeFile("a.ini", "[S]\r\nk=1\r\n");
    tool->SetFileName("a.ini");
    // The section "s" and the ident "K" match "[S]" and "k" in the file.
    tool->Section = "s";
    tool->Ident = "chybi";
    tool->DefaultValue = "d";
    EXPECT_EQ(tool->GetValue(), "d");
    tool->Ident = "K";
    EXPECT_EQ(tool->GetValue(), "1");
    tool->SetPropertyValue("Value", "2");
    EXPECT_EQ(tool->GetValue(), "2");
    // The write keeps the file's own casing and CRLF line endings.
    EXPECT_EQ(TempDir::readFile(file), "[S]\r\nk=2\r\n");
}

TEST_F(IniFileToolTest, IdentsFillThePresetListWithTheValuesOfItsNames)
{
    program.writeFile("a.ini", "[S]\r\na=1\r\nb=\r\n[T]\r\n");
    tool->SetFileName("a.ini");
    tool->Section = "S";
    std::unique_ptr<TStringListElement> fresh(tool->GetIdentsElement());
    EXPECT_EQ(itemsOf(fresh.get()), (Items{{"a", "1"}, {"b", ""}}));

    auto preset = std::make_unique<TStringListElement>();
    preset->AddItem("stare", "x");
    tool->SetPreSetStringListElement(preset.get());
    EXPECT_EQ(tool->GetIdentsElement(), preset.get());
    // The preset list is returned and refilled: its old item keeps its name but loses its value,
    // and the section's keys follow it.
    EXPECT_EQ(itemsOf(preset.get()), (Items{{"stare", ""}, {"a", "1"}, {"b", ""}}));

    tool->Section = "T";  // a section without keys
    // An empty section answers null even with a preset list set.
    EXPECT_EQ(tool->GetIdentsElement(), nullptr);
}

TEST_F(IniFileToolTest, ValuesAreTheLinesOfTheSectionsNonEmptyValues)
{
    const std::string bytes = std::string("[S]\r\na=1\r\nb=\r\nc=x=y\r\nd=") + std::string("žluť"_cz) + "\r\n";
    program.writeFile("a.ini", bytes);
    tool->SetFileName("a.ini");
    tool->Section = "S";
    std::unique_ptr<TStringListElement> list(tool->GetValuesElement());
    // Empty values are skipped, and each value is split at its first '=': "x=y" gives ("x","y"),
    // and "1" gives ("1","").
    EXPECT_EQ(itemsOf(list.get()), (Items{{"1", ""}, {"x", "y"}, {std::string("žluť"_cz), ""}}));
}

TEST_F(IniFileToolTest, WritingValuesCreatesTheFileWithCrLfLines)
{
    tool->SetFileName("novy.ini");
    tool->Section = "S";
    TStringListElement list;
    list.AddItem("a", "1");
    list.AddItem("b", "dva");
    tool->SetValuesElement(&list);
    // A null list writes nothing, so the file holds exactly the first list.
    tool->SetValuesElement(nullptr);  // a list must be given: nothing happens
    const std::string bytes = TempDir::readFile(program.path() / "novy.ini");
    EXPECT_EQ(bytes, "[S]\r\na=1\r\nb=dva\r\n");
    EXPECT_TRUE(protocolCodes().empty());
}

TEST_F(IniFileToolTest, AWriteTheFileRefusesIsReportedNotRaised)
{
    program.writeFile("blocker", "not a folder");
    TStringListElement list;
    list.AddItem("a", "1");
    list.AddItem("b", "2");
    // The two paths fail in different ways: a folder that does not exist, and a folder name taken
    // by a plain file.
    for (const char* name : {"chybi\\x.ini", "blocker\\x.ini"}) {
        SCOPED_TRACE(name);
        main->texts.clear();
        main->seen.clear();
        tool->SetFileName(name);
        tool->Section = "S";
        EXPECT_NO_THROW(tool->SetValuesElement(&list));
        // Each failure posts exactly one protocol text, and nothing is thrown.
        EXPECT_EQ(protocolCodes().size(), 1u);
        ASSERT_EQ(main->texts.size(), 1u);
        EXPECT_NE(main->texts[0].find("Nelze zapsat soubor"), std::string::npos);
    }
    // The missing folder is not created by the failed write.
    EXPECT_FALSE(std::filesystem::exists(program.path() / "chybi"));
}

TEST_F(IniFileToolTest, BinaryBytesInTheFileGiveDefinedAnswers)
{
    const char raw[] = "\x00\xFF[S]\x01\r\n\x02=\x80\x81\r\nk=\x00v\r\n[S\r\n=\r\n";
    // The length leaves out only the terminating zero, so the embedded zero bytes are written too.
    program.writeFile("bin.ini", std::string(raw, sizeof raw - 1));
    tool->SetFileName("bin.ini");
    tool->Section = "S";
    tool->Ident = "k";
    // Only the absence of exceptions is checked, not the values read.
    EXPECT_NO_THROW({
        (void)tool->GetValue();
        std::unique_ptr<TStringListElement> a(tool->GetIdentsElement());
        std::unique_ptr<TStringListElement> b(tool->GetValuesElement());
    });
}
