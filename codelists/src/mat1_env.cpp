// Forestry utility routines that touch the environment, each through the project's stand-in: INI files,
// the path resolver, the notifier, the message pump and the version record.
#include "codelists/mat1.h"

#include <platform/cz.h>
#include <platform/ini.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <platform/pump.h>
#include <platform/text.h>
#include <platform/version.h>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace lhp::mat1 {

using namespace lhp::literals;

namespace {

// The folder of a path: the text before its last separator ("\" or "/"); the whole path without one.
std::string parentOf(std::string_view path)
{
    const auto at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(0, at));
}

void collectLockFiles(std::string_view folder, std::vector<std::string>& found)
{
    const auto native = paths::resolve(folder);
    std::error_code ec;
    if (!native || !std::filesystem::is_directory(*native, ec)) {
        return;
    }
    for (const std::string_view lockName : {"Pdoxusrs.lck", "Paradox.lck"}) {
        for (const auto& entry : std::filesystem::directory_iterator(*native, ec)) {
            if (entry.is_regular_file(ec) && text::sameTextAscii(paths::fromNative(entry.path().filename()), lockName)) {
                found.push_back(paths::fromNative(entry.path()));
            }
        }
    }
}

} // namespace

std::vector<std::string> DeleteParadoxLocks(std::string_view dataFolder)
{
    std::vector<std::string> found;
    collectLockFiles(dataFolder, found);
    collectLockFiles(parentOf(dataFolder) + "/RUR", found);
    collectLockFiles(paths::programDir() + "/ciselnik", found);
    if (!found.empty()) {
        std::string text("Ve složkách dat jsou zámky Paradoxu jiného programu (nemažou se):"_cz);
        for (const auto& file : found) {
            text += "\n" + file;
        }
        notifier().showMessage(MessageKind::Warning, text);
    }
    return found;
}

bool IsFolderWritable(std::string_view folder)
{
    const std::string fileName = std::string(folder) + "testZapi.pok";
    try {
        IniFile(fileName).writeString("Test", "Zapis", "1");
        if (const auto native = paths::resolve(fileName)) {
            std::filesystem::remove(*native);
        }
        return true;
    } catch (...) {
        return false;
    }
}

void WriteIniString(std::string_view fileName, std::string_view section, std::string_view key, std::string_view value)
{
    IniFile(std::string(fileName)).writeString(section, key, value);
}

std::string ReadIniString(std::string_view fileName, std::string_view section, std::string_view key,
    std::string_view defaultValue)
{
    return IniFile(std::string(fileName)).readString(section, key, defaultValue);
}

std::string ComputerName()
{
    char name[257] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return std::string(name);
}

void BeepRepeated()
{
    for (int i = 0; i < 32; ++i) {
        notifier().beep();
    }
}

void BeepAndShowMessage(std::string_view text)
{
    BeepRepeated();
    notifier().showMessage(MessageKind::Information, text);
}

void ShowStatusText(std::string_view text, StatusTarget* target)
{
    if (target) {
        target->setStatusText(text);
    }
    messagePump().processPending();
}

std::string ProgramVersion()
{
    TFileVersion version;
    version.setFileName(TFileVersion::programFileName());
    return version.fileVersion();
}

std::string MajorVersionText() { return MajorVersionText(ProgramVersion()); }

std::string ReleaseLabel() { return ReleaseLabel(ProgramVersion()); }

} // namespace lhp::mat1
