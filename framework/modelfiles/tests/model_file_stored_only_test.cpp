// Reading a model file sets only properties the writers may write: a file can carry any property of a class, but a
// setter that is never stored (one that writes a file, say) is out of its reach.
#include <gtest/gtest.h>

#include <filesystem>

#include "model_file_fixtures.h"
#include "model_file_support.h"
#include "framework/IniFileTool.h"
#include "framework/ModelFile.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;

TEST(ModelFileStoredOnly, ReadingAnIniToolWritesNoFile)
{
    registerModelFileTestClasses();
    TempDir dir;
    const auto ini = dir.writeFile("nastaveni.ini", "[S]\r\nk=puvodni\r\n");
    const auto stamp = std::filesystem::last_write_time(ini);
    const std::string path = paths::fromNative(ini);

    // A string list (element 1) holding k=ZLE, and the tool (element 2) that carries Value and ValuesElement.
    const std::string bytes = NbxBuilder()
                                  .header()
                                  .classDef("TStringElement", 0, stringElementProps())
                                  .record(0, 0).propString(1, "k").propString(15, "ZLE").children()
                                  .classDef("TStringListElement", 1, stringListProps())
                                  .record(1, 1).children({0})
                                  .classDef("TIniFileTool", 2,
                                            {{"FileName", 10}, {"Section", 10}, {"Ident", 10}, {"Value", 10},
                                             {"ValuesElement", 7}})
                                  .record(2, 2)
                                  .propString(0, path)
                                  .propString(1, "S")
                                  .propString(2, "k")
                                  .propString(3, "ZLE")
                                  .propInt(4, 1)
                                  .children({1})
                                  .end()
                                  .bytes();
    RecordingEvents events;
    TElement* root = modelfile::readModel(events, bytes, "ini.nbx");
    auto* tool = as<TIniFileTool>(root);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetFileName(), path);  // stored: set
    EXPECT_EQ(tool->Section, "S");
    EXPECT_EQ(TempDir::readFile(ini), "[S]\r\nk=puvodni\r\n");  // never stored: not set
    EXPECT_EQ(std::filesystem::last_write_time(ini), stamp);
    EXPECT_EQ(tool->GetValue(), "puvodni");
    freeTree(root);
    modelfile::clearKeepAlive();

    // Written back, the tool carries its stored properties only.
    TIniFileTool again;
    again.SetFileName(path);
    again.Section = "S";
    again.Ident = "k";
    const std::string written = modelfile::writeModel(events, &again, "ini.nbx");
    EXPECT_EQ(written.find("puvodni"), std::string::npos);
    EXPECT_EQ(TempDir::readFile(ini), "[S]\r\nk=puvodni\r\n");
}
