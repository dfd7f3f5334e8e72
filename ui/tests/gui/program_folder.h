#pragma once
// The program folder the main window's tests build the window in: the code lists and volume tables it reads, the
// forest classes registered, and the kel.ini a test gives it.
#include <filesystem>
#include <string>

#include "dataset_generator.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

namespace lhp::test {

// The program files (code lists, volume tables), made once: the windows only read them.
inline const TempDir& sharedProgramFiles()
{
    static TempDir dir;
    static const bool made = [] {
        tools::makeProgramFiles(dir.path());
        return true;
    }();
    (void)made;
    return dir;
}

// The program folder of a test, with the kel.ini it writes; `own` gives the test a folder of its own to change.
struct ProgramFolder {
    TempDir ownDir;
    const TempDir& dir;
    explicit ProgramFolder(const std::string& kel = "", bool own = false)
        : dir(own ? ownDir : sharedProgramFiles())
    {
        registerForestBaseClasses();
        registerForestClasses();
        if (own) tools::makeProgramFiles(dir.path());
        paths::setProgramDir(dir.path());
        std::filesystem::remove(dir.path() / "kel.ini");
        if (!kel.empty()) dir.writeFile("kel.ini", kel);
    }
    ~ProgramFolder() { paths::resetSettings(); }
};

} // namespace lhp::test
