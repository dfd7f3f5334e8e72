#pragma once
// The data-folder lock: an advisory lock on a lock file of our own in the folder. A write batch holds it alone
// while it runs, so that two program instances never write one data set at once; a read of table files holds it
// shared, so that it never sees a commit half done and a commit waits for the reads in progress. Paradox's own
// .lck files belong to other programs: they are reported, never created or deleted.
//
// The lock is a flock of the whole file and, beside it, a byte-range lock of one byte far past the file's content
// (network file systems pass byte-range locks to their server where they keep flock to one machine).
//
// The lock file also holds the folder's commit record: a number every commit raises, and per table (by the stem
// of its file names, in capitals) the number of the last commit that changed one of its files. A commit raises it,
// flushed, under the lock before it touches any table; a program trusts a table it loaded only while the table's
// number is the one it loaded it under, whatever the file's times and size say.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lhp::tables {

// The lock file's name in every locked folder.
inline constexpr const char* kFolderLockName = ".lhp-zapis.lock";

// What the lock file says of the folder's commits. A missing or empty lock file: no commit yet (every number 0).
// A record that cannot be read or was cut: `known` false, and no table's state may be trusted.
struct CommitRecord {
    bool known = true;
    uint64_t last = 0; // the number of the folder's last commit
    uint64_t base = 0; // the number of a table the record does not list
    std::map<std::string, uint64_t> tables;
    // The number of the last commit that changed the table of this file (any of its files).
    uint64_t of(const std::filesystem::path& file) const;
    bool operator==(const CommitRecord&) const = default;
};
// The key of a file's table in the record: the file name's stem, ASCII capitals.
std::string commitKeyOf(const std::filesystem::path& file);
// The record as the folder's lock file holds it now (read without taking the lock).
CommitRecord readCommitRecord(const std::filesystem::path& folder);

class FolderLock {
public:
    enum class Mode { Exclusive, Shared };
    // Waits up to `wait` for the folder; Locked ("datovou sadu právě zapisuje jiný program") when it stays
    // taken. Exclusive: ReadOnly when the lock file cannot be created (the folder is not writable). Shared: the
    // lock file is only opened, never created; where there is none the folder stays unlocked (`held()` false): no
    // commit of ours has run there, and a read checks the record around itself all the same.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait, Mode mode = Mode::Exclusive);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    bool held() const { return fd_ >= 0; }

    // The folder's commit record (through the held lock file).
    CommitRecord record() const;
    // Raises the folder's commit number and gives it to the tables of these files; flushed before it returns.
    // A record that could not be read starts anew above every number handed out before. Exclusive only.
    void raise(const std::vector<std::filesystem::path>& files);

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    Mode mode_ = Mode::Exclusive;
};

// The Paradox lock files (*.LCK in any case) found in a folder, by name.
std::vector<std::string> paradoxLockFiles(const std::filesystem::path& folder);

} // namespace lhp::tables
