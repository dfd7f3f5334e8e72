#pragma once
// The few file operations a write batch performs, behind one interface so that tests can make any single step
// fail (a full disk at the third temp file, a rename refused) and check that nothing is lost.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace lhp::tables {

// A failed file operation; the message names the operation, the file and the system's reason.
class FileOpError : public lhp::EFrameworkError {
public:
    FileOpError(std::string message, int error) : EFrameworkError(std::move(message)), error_(error) {}
    int error() const noexcept { return error_; } // errno
private:
    int error_;
};

// Bytes to put at an offset of an existing file.
struct FilePatch {
    uint64_t offset = 0;
    std::span<const uint8_t> bytes;
};

class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates or truncates the file, writes every byte and flushes it to the disk (fsync).
    virtual void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) = 0;
    // Makes the folder's entries (renames, links, unlinks) durable.
    virtual void syncFolder(const std::filesystem::path& folder) = 0;
    // A second name for an existing file (hard link); the new name must not exist.
    virtual void link(const std::filesystem::path& existing, const std::filesystem::path& newName) = 0;
    // Atomic replacement of `to` by `from`.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a name; a missing file is no error.
    virtual void remove(const std::filesystem::path& path) = 0;
    // Gives `to` the permission bits of `from` (a replacement keeps what the replaced file allowed); a file system
    // that cannot set them (it keeps none of its own) leaves `to` as it is.
    virtual void copyPermissions(const std::filesystem::path& from, const std::filesystem::path& to);
    // Writes every byte of the existing file `from` to `to` (created or truncated) and flushes it to the disk:
    // the backup of a file where the file system has no second names.
    virtual void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // Writes the ranges into the existing file without truncating it, makes its modification time move (so that
    // a program comparing stamps sees the change even within one clock tick) and flushes the file to the disk.
    virtual void patchFile(const std::filesystem::path& path, std::span<const FilePatch> patches);
};

// The real file system.
FileOps& systemFileOps();

} // namespace lhp::tables
