// A text-file device read from a model file or cloned never creates, empties or opens the file its name points to.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/ModelFileTools.h"
#include "framework/TextDevices.h"
#include "model_file_fixtures.h"
#include "model_file_support.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

namespace lhp::test {
namespace {

// Runs four passes: an existing file and a missing path, each loaded once through readModel on the
// bytes and once through TLoad on the file written to disk.
TEST(model_file_safety, ATextDeviceReadFromAFileLeavesTheNamedFileAlone)
{
    registerModelFileTestClasses();
    TempDir dir;
    const auto existing = dir.writeFile("protokol.txt", "puvodni obsah\r\n");
    const auto stamp = std::filesystem::last_write_time(existing);
    const auto missing = dir.path() / "chybi.txt";

    for (const auto& target : {existing, missing}) {
        // The model holds one TTextFileDevice whose property 0 is Name and property 1 is FileName,
        // the latter set to the current target path.
        const std::string bytes = NbxBuilder()
                                      .header()
                                      .classDef("TTextFileDevice", 0, {{"Name", 10}, {"FileName", 10}})
                                      .record(0, 0)
                                      .propString(0, "zarizeni")
                                      .propString(1, paths::fromNative(target))
                                      .children()
                                      .end()
                                      .bytes();
        // The same file name is reused on each outer pass, so TLoad always reads the bytes built
        // for the current target.
        const auto modelFile = dir.writeFile("device.nbx", bytes);
        for (const bool throughTool : {false, true}) {
            SCOPED_TRACE(throughTool ? "TLoad" : "readModel");
            TElement* root = nullptr;
            if (throughTool) {
                // TLoad reads the model from disk by name, while the other branch hands the same
                // bytes straight to readModel.
                std::unique_ptr<TLoad> load(TLoad::CreateForFile(paths::fromNative(modelFile)));
                load->Execute();
                root = load->GetOutput();
            } else {
                RecordingEvents events;
                root = modelfile::readModel(events, bytes, "device.nbx");
            }
            auto* device = as<TTextFileDevice>(root);
            ASSERT_NE(device, nullptr);
            EXPECT_EQ(device->GetName(), "zarizeni");
            // The stored FileName is read but not assigned, so the loaded device reports no file.
            EXPECT_EQ(device->GetFileName(), "");
            device->BeginDraw();  // a device without a name opens nothing
            device->EndDraw();
            // The tree is freed and the keep-alive state cleared on every pass, so each load
            // starts from nothing.
            freeTree(root);
            modelfile::clearKeepAlive();
        }
    }
    EXPECT_EQ(TempDir::readFile(existing), "puvodni obsah\r\n");
    EXPECT_EQ(std::filesystem::last_write_time(existing), stamp);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(model_file_safety, CloningADeviceWithItsFileOpenKeepsWhatWasWritten)
{
    registerModelFileTestClasses();
    TempDir dir;
    const auto file = dir.path() / "vystup.txt";
    // The device is made through the class factory, the same route a loader uses.
    auto* device = as<TTextFileDevice>(TTextFileDevice::staticClassInfo().create());
    device->SetFileName(paths::fromNative(file));
    device->WriteLine("radek");
    device->EndDraw();
    // SetFileName, WriteLine and EndDraw leave the file with its written text; this snapshot is
    // the baseline that destroying the clone and the original must not change.
    const std::string written = TempDir::readFile(file);
    TPersistent* clone = E_Class::CloneElement(device);
    ASSERT_NE(clone, nullptr);
    // The clone comes out with no file name, so destroying it cannot reopen or truncate the
    // original's file.
    EXPECT_EQ(as<TTextFileDevice>(clone)->GetFileName(), "");
    destroy(as<TElement>(clone));
    destroy(device);
    EXPECT_EQ(TempDir::readFile(file), written);
    EXPECT_NE(written.find("radek"), std::string::npos);
}

} // namespace
} // namespace lhp::test
