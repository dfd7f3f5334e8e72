/*
 * Wraps POSIX calls for file-system work: listing a folder, describing and identifying one path,
 * renaming without replacing, toggling the read-only bit, setting the modification time, and
 * converting between time_t and packed DOS stamps. Native names pass through paths::fromNative,
 * and listings are ordered with text::compareText. Drive letters are answered by a replaceable
 * Drives object: setDrives installs one, and drives() falls back to a default that resolves each
 * letter's root through paths::resolve.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/paths.h"
#include "platform/text.h"

namespace lhp::files {

namespace fs = std::filesystem;

namespace {

// Size is clamped to 0 through 2147483647. An entry is read-only when the owner's write bit is
// clear, hidden when its name starts with a dot, and a directory by its mode. Time is 0 when the
// local year falls outside 1980 to 2107.
Entry entryOf(const struct stat& st, const std::string& name)
{
    Entry e;
    e.Name = name;
    e.Time = dosStampOf(st.st_mtime);
    e.Size = st.st_size >= 2147483647 ? 2147483647 : static_cast<int32_t>(st.st_size < 0 ? 0 : st.st_size);
    if (!(st.st_mode & S_IWUSR)) e.Attr |= AttrReadOnly;
    if (!name.empty() && name[0] == '.') e.Attr |= AttrHidden;
    if (S_ISDIR(st.st_mode)) e.Attr |= AttrDirectory;
    return e;
}

// Stat through a link; a dangling link describes itself.
bool statEntry(const fs::path& path, struct stat& st)
{
    // Tries stat first so that a link reports its target, then falls back to lstat. The result is
    // false only when both calls fail.
    return ::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0;
}

class DefaultDrives : public Drives {
public:
    uint32_t mask() override
    {
        uint32_t bits = 0;
        // Bit i stands for letter 'A' + i and is set when type() does not return 1.
        for (int i = 0; i < 26; ++i)
            if (type(static_cast<char>('A' + i)) != 1) bits |= 1u << i;
        return bits;
    }
    int type(char letter) override
    {
        const std::string root = std::string(1, letter) + ":\\";
        const auto found = paths::resolve(root);
        std::error_code ec;
        // Returns 3 when the letter's root resolves to an existing directory, and 1 otherwise,
        // including when resolution fails.
        return found && fs::is_directory(*found, ec) ? 3 : 1;
    }
};

// Not owned here, so the caller keeps it alive. setDrives(nullptr) brings back the default.
Drives* installed = nullptr;

} // namespace

std::optional<Listing> listFolder(const fs::path& dir)
{
    // Returns nullopt only when the folder cannot be opened; any later per-entry trouble only
    // drops that entry.
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    Listing out;
    struct Named {
        std::string cp1250;
        std::string raw;
    };
    std::vector<Named> names;
    while (const dirent* de = ::readdir(d)) {
        const std::string raw = de->d_name;
        if (raw == "." || raw == "..") continue;
        bool lossy = false;
        std::string name = paths::fromNative(fs::path(raw), &lossy);
        // A name that cannot be converted without loss, or that contains a backslash, is not
        // listed as an entry. Its raw native name goes to leftOut instead.
        if (lossy || name.find('\\') != std::string::npos) {
            out.leftOut.push_back(raw);
            continue;
        }
        names.push_back({std::move(name), raw});
    }
    ::closedir(d);
    // Ties under compareText are broken by raw byte order, so the result is the same on every run.
    std::sort(names.begin(), names.end(), [](const Named& a, const Named& b) {
        const int c = text::compareText(a.cp1250, b.cp1250);
        return c != 0 ? c < 0 : a.raw < b.raw;
    });
    std::sort(out.leftOut.begin(), out.leftOut.end());
    out.entries.reserve(names.size());
    for (Named& n : names) {
        Listed l;
        l.path = dir / n.raw;
        struct stat lst {};
        // An entry removed between readdir and lstat is skipped silently.
        if (::lstat(l.path.c_str(), &lst) != 0) continue;  // gone meanwhile
        l.isLink = S_ISLNK(lst.st_mode);
        struct stat st = lst;
        // A link is described by its target, including device and inode. A dangling link keeps its
        // own lstat data and still has isLink set.
        if (l.isLink) {
            struct stat target {};
            if (::stat(l.path.c_str(), &target) == 0) st = target;
        }
        l.entry = entryOf(st, n.cp1250);
        l.device = static_cast<uint64_t>(st.st_dev);
        l.inode = static_cast<uint64_t>(st.st_ino);
        out.entries.push_back(std::move(l));
    }
    return out;
}

std::optional<Entry> describe(const fs::path& path)
{
    struct stat st {};
    if (!statEntry(path, st)) return std::nullopt;
    bool lossy = false;
    // Unlike listFolder, a lossy name conversion is accepted here.
    return entryOf(st, paths::fromNative(path.filename(), &lossy));
}

bool identify(const fs::path& path, uint64_t& device, uint64_t& inode)
{
    struct stat st {};
    // Follows links. On failure the output arguments are left untouched.
    if (::stat(path.c_str(), &st) != 0) return false;
    device = static_cast<uint64_t>(st.st_dev);
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

bool renameNoReplace(const fs::path& from, const fs::path& to)
{
#ifdef RENAME_NOREPLACE
    // EINVAL or ENOSYS means the flag is unsupported, so the link-and-unlink fallback runs. Any
    // other error, such as an existing target, is final.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: a hard link fails on an existing target, then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    // If the old name cannot be removed, the new link is dropped again so that only the original
    // name remains.
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

bool setReadOnly(const fs::path& path, bool readOnly)
{
    struct stat st {};
    // Acts only on regular files and follows links.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mode_t mode = st.st_mode & 07777;
    // Making a file read-only clears all three write bits, while making it writable again sets
    // only the owner's bit.
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(path.c_str(), mode) == 0;
}

bool setModificationTime(const fs::path& path, std::time_t time)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // UTIME_OMIT keeps the access time. The modification time is set in whole seconds, and flag 0
    // follows links.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

int32_t dosStamp(int year, int month, int day, int hour, int minute, int second)
{
    // Fields that do not fit give 0. Day is checked only against 31, so 31 April still packs.
    if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return 0;
    // Year since 1980 takes 7 bits, month 4 bits and day 5 bits. Example: 2024-03-05 gives
    // (44<<9)|(3<<5)|5 = 22629.
    const uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    // Seconds are stored halved, so odd seconds lose one. Example: 12:30:41 gives
    // (12<<11)|(30<<5)|20 = 25556.
    const uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    // From year 2044 on, the top bit is set and the int32 result is negative.
    return static_cast<int32_t>((date << 16) | time);
}

bool dosFields(int32_t stamp, int& year, int& month, int& day, int& hour, int& minute, int& second)
{
    const auto u = static_cast<uint32_t>(stamp);
    const uint32_t date = u >> 16, time = u & 0xFFFF;
    year = static_cast<int>(date >> 9) + 1980;
    month = static_cast<int>((date >> 5) & 15);
    day = static_cast<int>(date & 31);
    hour = static_cast<int>(time >> 11);
    minute = static_cast<int>((time >> 5) & 63);
    second = static_cast<int>((time & 31) * 2);
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Rejects fields that are impossible for the month, including 29 February outside leap years;
    // the outputs are still filled.
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1] || hour > 23 || minute > 59 || second > 59)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

int32_t dosStampOf(std::time_t time)
{
    struct tm t {};
    // Converts in local time; if localtime_r fails, the result is 0.
    if (!::localtime_r(&time, &t)) return 0;
    return dosStamp(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::optional<std::time_t> timeOfDosStamp(int32_t stamp)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!dosFields(stamp, y, mo, d, h, mi, s)) return std::nullopt;
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // -1 lets mktime decide whether daylight saving time applies.
    t.tm_isdst = -1;
    const std::time_t result = ::mktime(&t);
    if (result == static_cast<std::time_t>(-1)) return std::nullopt;
    return result;
}

Drives& drives()
{
    static DefaultDrives fallback;
    // The function-local default lives for the whole program and is used whenever nothing is
    // installed.
    return installed ? *installed : fallback;
}

void setDrives(Drives* replacement) { installed = replacement; }

} // namespace lhp::files
