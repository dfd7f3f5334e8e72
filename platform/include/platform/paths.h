#pragma once
// The one path resolver: turns a Windows-style or native file name (CP1250 text) into a native path.
//
// - "\" and "/" both separate components; empty and "." components are skipped, ".." goes up.
// - A drive letter ("C:\LHP\DATA") maps through the drive table: by default one root folder with one folder per
//   letter (<root>/C/LHP/DATA); single letters can be mapped elsewhere.
// - A leading separator (not followed by a second "\") is the native root; "\\server\share" names are not served.
// - Other relative names are taken relative to the program folder: the program never changes the current folder.
// - When a component does not exist with its exact spelling, its folder is scanned once and the single entry
//   that matches under the CP1250 fold table is taken (disk names are UTF-8 and compared after conversion to
//   CP1250; names CP1250 cannot hold never match; two or more matches count as "not found").
//
// Folders come from the setters, else from the environment (LHP_PROGRAM_DIR, LHP_WINDOWS_DIR, LHP_DRIVE_ROOT),
// else the defaults: the folder of the executable, the program folder, and <program folder>/drives.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lhp::paths {

// An existing file or folder; nullopt when a component is missing (or ambiguous).
std::optional<std::filesystem::path> resolve(std::string_view name);

// A file to be written: its folder is resolved like `resolve` and must exist; an existing file of another letter
// case is reused rather than a second one created. nullopt when the folder is missing or the name is empty.
std::optional<std::filesystem::path> resolveForCreate(std::string_view name);

// A folder and every missing folder above it: existing components are matched as `resolve` matches them, the
// missing ones are created with the spelling given. The folder, or nullopt when one cannot be made (a file of that
// name in the way, no permission, a name the resolver does not serve).
std::optional<std::filesystem::path> createFolders(std::string_view name);
// The program folder and the "Windows folder", as CP1250 text without a trailing separator.
std::string programDir();
std::string windowsDir();
std::filesystem::path programDirNative();
std::filesystem::path windowsDirNative();
std::filesystem::path driveRootNative();

// Settings (the program's start sets them; tests point them at temporary folders).
void setProgramDir(const std::filesystem::path& dir);
void setWindowsDir(const std::filesystem::path& dir);
void setDriveRoot(const std::filesystem::path& dir);
// Maps one drive letter (either case) to its own folder instead of <root>/<LETTER>.
void setDriveFolder(char letter, const std::filesystem::path& dir);
// Forgets every setting (back to environment and defaults).
void resetSettings();

// Native path <-> CP1250 text (file names on disk are UTF-8). `lossy` tells that a character had no CP1250 byte.
std::string fromNative(const std::filesystem::path& path, bool* lossy = nullptr);
std::filesystem::path toNative(std::string_view cp1250);

} // namespace lhp::paths
