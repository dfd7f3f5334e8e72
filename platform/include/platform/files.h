#pragma once
// The file-system operations of the file elements, on Linux: listing a folder, describing an entry the way a
// directory enumeration of the old platform did (DOS time stamp, 32-bit size, attribute bits), renaming without
// ever replacing, the read-only mark, the modification time and the drive letters. Paths here are native;
// entry names come back as CP1250 text.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lhp::files {

inline constexpr int32_t AttrReadOnly = 1;   // no write bit for the owner
inline constexpr int32_t AttrHidden = 2;     // the name starts with "."
inline constexpr int32_t AttrSysFile = 4;    // never set here
inline constexpr int32_t AttrVolumeID = 8;   // never set here
inline constexpr int32_t AttrDirectory = 16;
inline constexpr int32_t AttrArchive = 32;   // never set here

// One directory entry. Time: DOS date (high word) and time (low word, seconds halved) in local time, 0 outside
// 1980-2107. Size: bytes, 2147483647 for 2 GiB and more.
struct Entry {
    int32_t Time = 0;
    int32_t Size = 0;
    int32_t Attr = 0;
    std::string Name;  // CP1250
};

// An entry of a listing: the record (a link described by its target, a dangling link by itself), the native
// path, whether the entry itself is a link, and the device and inode of what it names.
struct Listed {
    Entry entry;
    std::filesystem::path path;
    bool isLink = false;
    uint64_t device = 0;
    uint64_t inode = 0;
};

struct Listing {
    std::vector<Listed> entries;        // "." and ".." left out; fold-table order of names, then bytes
    std::vector<std::string> leftOut;   // names CP1250 cannot hold or holding "\" (as UTF-8 text)
};

// The entries of a folder; nullopt when it cannot be opened. Links are never followed into.
std::optional<Listing> listFolder(const std::filesystem::path& dir);
// The record of one path (links followed; a dangling link describes itself); nullopt when nothing is there.
std::optional<Entry> describe(const std::filesystem::path& path);
// Device and inode of a folder (links followed); false when it cannot be read.
bool identify(const std::filesystem::path& path, uint64_t& device, uint64_t& inode);

// Renames within one folder and never replaces an existing entry; false (nothing changed) on any failure.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Sets (all write bits cleared) or clears (owner write bit set) read-only on a regular file.
bool setReadOnly(const std::filesystem::path& path, bool readOnly);
// Sets the modification time, keeping the access time; regular files only.
bool setModificationTime(const std::filesystem::path& path, std::time_t time);

// DOS stamps <-> local calendar fields. dosStamp answers 0 outside 1980-2107 or for invalid fields.
int32_t dosStamp(int year, int month, int day, int hour, int minute, int second);
bool dosFields(int32_t stamp, int& year, int& month, int& day, int& hour, int& minute, int& second);
int32_t dosStampOf(std::time_t time);
std::optional<std::time_t> timeOfDosStamp(int32_t stamp);

// The drive letters. By default a letter exists when the resolver finds its folder, of type 3 (a hard disk);
// every other letter is of type 1 (does not exist). Tests install their own.
class Drives {
public:
    virtual ~Drives() = default;
    virtual uint32_t mask() = 0;         // bit 0 for A
    virtual int type(char letter) = 0;   // 0 unknown, 1 none, 2 removable, 3 hard disk, 4 network, 5 CD, 6 RAM
};
Drives& drives();
// Installs a replacement (none restores the default); the caller keeps it alive while installed.
void setDrives(Drives* replacement);

} // namespace lhp::files
