#include "tables/folder_lock.h"

#include "tables/errors.h"
#include "tables/file_ops.h"

#include "text_util.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

constexpr const char* kRecordHead = "LHP-ZAPIS 1 ";
constexpr const char* kRecordEnd = "KONEC";
// The byte the range lock takes: far past the record, so that a server that enforces range locks never keeps
// a reader from the record itself.
constexpr off_t kRangeByte = off_t{1} << 30;

bool takeNumber(std::string_view& line, uint64_t& out)
{
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), out);
    if (ec != std::errc() || end == line.data()) {
        return false;
    }
    line.remove_prefix(static_cast<size_t>(end - line.data()));
    return true;
}

CommitRecord parseRecord(std::string_view text)
{
    CommitRecord r;
    if (text.empty()) {
        return r; // a lock file no commit has written yet
    }
    CommitRecord unknown;
    unknown.known = false;
    bool head = true;
    bool closed = false;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        if (nl == std::string_view::npos || closed) {
            return unknown; // cut, or something after the end line
        }
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        if (head) {
            if (!line.starts_with(kRecordHead)) {
                return unknown;
            }
            line.remove_prefix(std::strlen(kRecordHead));
            if (!takeNumber(line, r.last) || !line.starts_with(' ')) {
                return unknown;
            }
            line.remove_prefix(1);
            if (!takeNumber(line, r.base) || !line.empty()) {
                return unknown;
            }
            head = false;
            continue;
        }
        if (line == kRecordEnd) {
            closed = true;
            continue;
        }
        uint64_t n = 0;
        if (!takeNumber(line, n) || !line.starts_with(' ') || line.size() < 2) {
            return unknown;
        }
        r.tables[std::string(line.substr(1))] = n;
    }
    return closed ? r : unknown;
}

std::string renderRecord(const CommitRecord& r)
{
    std::string s = kRecordHead + std::to_string(r.last) + " " + std::to_string(r.base) + "\n";
    for (const auto& [key, n] : r.tables) {
        s += std::to_string(n) + " " + key + "\n";
    }
    return s + kRecordEnd + "\n";
}

// The whole content of an open file; none when it cannot be read.
std::optional<std::string> readAll(int fd)
{
    std::string out;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            return out;
        }
        out.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

CommitRecord recordOf(int fd)
{
    const std::optional<std::string> text = readAll(fd);
    if (!text) {
        CommitRecord unknown;
        unknown.known = false;
        return unknown;
    }
    return parseRecord(*text);
}

// 0: taken; EWOULDBLOCK: held by another program; else the system's error. A file system without range locks
// counts as taken: the flock is all the folder has then.
int tryRangeLock(int fd, bool exclusive)
{
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kRangeByte;
    fl.l_len = 1;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int e = errno;
        if (e == EINTR) {
            continue;
        }
        if (e == EAGAIN || e == EACCES) {
            return EWOULDBLOCK;
        }
        if (e == EINVAL || e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS) {
            return 0;
        }
        return e;
    }
    return 0;
}

} // namespace

std::string commitKeyOf(const std::filesystem::path& file)
{
    std::string key = file.filename().string();
    if (const size_t dot = key.find('.'); dot != std::string::npos && dot > 0) {
        key.resize(dot);
    }
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

uint64_t CommitRecord::of(const std::filesystem::path& file) const
{
    const auto it = tables.find(commitKeyOf(file));
    return it != tables.end() ? it->second : base;
}

CommitRecord readCommitRecord(const std::filesystem::path& folder)
{
    const int fd = ::open((folder / kFolderLockName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        CommitRecord r;
        r.known = errno == ENOENT;
        return r;
    }
    CommitRecord r = recordOf(fd);
    ::close(fd);
    return r;
}

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait, Mode mode)
    : folder_(folder), mode_(mode)
{
    const std::string shown = paths::fromNative(folder);
    const std::filesystem::path file = folder / kFolderLockName;
    if (mode == Mode::Shared) {
        // A reader writes nothing, not even the lock file: where none is, no commit of ours has ever run, and the
        // read's check of the record around itself sees one that begins meanwhile.
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            return;
        }
    } else {
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd_ < 0) {
        const int e = errno;
        throw TableError(ErrorKind::ReadOnly, "", "",
                         message(shown, ": do složky nelze zapisovat ("_cz, detail::systemErrorText(e), ")"));
    }
    const bool exclusive = mode == Mode::Exclusive;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int e = 0;
        if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            e = errno;
        } else if ((e = tryRangeLock(fd_, exclusive)) != 0) {
            ::flock(fd_, LOCK_UN);
        }
        if (e == 0) {
            break;
        }
        if (e == EINTR) {
            continue;
        }
        if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            fd_ = -1;
            if (e != EWOULDBLOCK) {
                throw TableError(ErrorKind::ReadOnly, "", "",
                                 message(shown, ": složku nelze zamknout ("_cz, detail::systemErrorText(e), ")"));
            }
            throw TableError(ErrorKind::Locked, "", "",
                             message(shown, ": datovou sadu právě zapisuje jiný program"_cz));
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0) {
        // Closing the file ends the range lock too.
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

CommitRecord FolderLock::record() const
{
    return fd_ >= 0 ? recordOf(fd_) : readCommitRecord(folder_);
}

void FolderLock::raise(const std::vector<std::filesystem::path>& files)
{
    CommitRecord r = recordOf(fd_);
    if (!r.known) {
        // Every number noted before is below the clock's nanoseconds: no table's old number comes back.
        r = CommitRecord{};
        r.last = r.base = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                    std::chrono::system_clock::now().time_since_epoch())
                                                    .count());
    }
    ++r.last;
    for (const std::filesystem::path& f : files) {
        const std::string key = commitKeyOf(f);
        if (key.empty() || key.find('\n') != std::string::npos) {
            // A name the record cannot hold: every table counts as changed.
            r.tables.clear();
            r.base = r.last;
            continue;
        }
        r.tables[key] = r.last;
    }
    const std::string text = renderRecord(r);
    const std::string shown = paths::fromNative(folder_ / kFolderLockName);
    auto fail = [&](std::string_view what, int e) {
        throw FileOpError(message(what, " ", shown, ": ", detail::systemErrorText(e)), e);
    };
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("nelze zapsat"_cz, errno);
        }
        done += static_cast<size_t>(n);
    }
    // Only a record shorter than the one before leaves bytes to cut (a FAT driver in user space refuses a
    // truncation that does not shorten the file).
    struct stat st {};
    if ((::fstat(fd_, &st) != 0 || static_cast<uint64_t>(st.st_size) > text.size()) &&
        ::ftruncate(fd_, static_cast<off_t>(text.size())) != 0) {
        fail("nelze zapsat"_cz, errno);
    }
    if (::fsync(fd_) != 0) {
        fail("nelze uložit na disk"_cz, errno);
    }
}

std::vector<std::string> paradoxLockFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    // Every write batch looks: the names are read as stored, without a path built for each, and only one with
    // the ending is converted.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        return out;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name.size() > 4 && text::sameTextAscii(name.substr(name.size() - 4), ".LCK")) {
            out.push_back(paths::fromNative(std::filesystem::path(name)));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace lhp::tables
