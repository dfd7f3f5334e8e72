#pragma once
// The data set's backup: every file of the data folder, subfolders included, into "PimData.zip" in a folder the
// user picks and the data set remembers (RUR.INI [DATABASE] AdresarProZalohovani).
//
// The archive is always made afresh and renamed into place when it is complete: a failed backup leaves the earlier
// archive as it was, and files deleted from the data set never come back from a restore. The walk and the writing
// run under the data folder's write lock (an interrupted save finished first), so that another instance's save
// cannot leave a half-written data set in the archive.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lhp {

namespace datasources {
class TLesniCelek;
}

// The archive's name in the backup folder.
inline constexpr const char* kZalohaArchiv = "PimData.zip";

struct ZalohaVolby {
    // Moves the main window aside before the archive is written.
    std::function<void()> PresunOkno;
    // Runs between the walk and the writing of the archive (tests change the data folder there).
    std::function<void()> PredZapisem;
    // How long a save of another instance is waited for.
    std::chrono::milliseconds CekaniNaZamek{10000};
};

// The archive's content: the regular files below `dataFolder` (symbolic links not followed), as paths relative to
// it with "/" separators, sorted by their bytes; the lock file and, when `skipFolder` lies inside the data folder,
// the archive and libzip's temporary files there left out. Nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> SouboryZalohy(const std::filesystem::path& dataFolder,
                                                      const std::filesystem::path& skipFolder);

// Whether a file of that name goes into the archive without compression (already compressed kinds).
bool UlozitBezKomprese(const std::string& name);

// Writes the listed files of `dataFolder` into `archive` afresh: 0, or libzip's error code (nothing replaced).
int ZapisArchiv(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                const std::filesystem::path& archive, const std::function<void()>& beforeClose = {});

// The backup of the data set whose RUR folder and data folder are given (CP1250 paths): the folder picker, the
// messages, the archive. Nullopt when the user cancelled the choice; else 0 or the error code shown.
std::optional<int> Zalohuj(const std::string& rurFolder, const std::string& dataFolder,
                           const std::string& programFolder, const ZalohaVolby& volby = {});
std::optional<int> Zalohuj(datasources::TLesniCelek& unit, const std::string& programFolder,
                           const ZalohaVolby& volby = {});

} // namespace lhp
