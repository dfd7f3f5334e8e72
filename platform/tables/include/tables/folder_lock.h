#pragma once
// The data-folder lock: an advisory flock on a lock file of our own in the folder, held while a write batch
// runs, so that two program instances never write one data set at once. Paradox's own .lck files belong to
// other programs: they are reported, never created or deleted.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lhp::tables {

// The lock file's name in every locked folder.
inline constexpr const char* kFolderLockName = ".lhp-zapis.lock";

class FolderLock {
public:
    // Waits up to `wait` for the folder; Locked ("datovou sadu právě zapisuje jiný program") when it stays
    // taken, ReadOnly when the lock file cannot be created (the folder is not writable).
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

// The Paradox lock files (*.LCK in any case) found in a folder, by name.
std::vector<std::string> paradoxLockFiles(const std::filesystem::path& folder);

} // namespace lhp::tables
