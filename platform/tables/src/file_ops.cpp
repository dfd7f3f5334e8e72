/*
 * Carries out the file system steps of saving tables through POSIX calls. Every failed call
 * becomes a FileOpError that carries the step, the path and the errno. SystemFileOps implements
 * FileOps: it writes whole files (create with truncation, write every byte, fsync, close), syncs a
 * folder, and hard-links, renames or removes files. The shared FileOps helpers copy permission
 * bits, copy a file in slices and overwrite byte ranges in place. A Descriptor owns each
 * descriptor so that a thrown error still closes it, and systemFileOps hands out a single shared
 * instance.
 */
#include "tables/file_ops.h"

#include "text_util.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

// Never returns. The message joins the step, the path's text and the system's text for the error,
// and the raw code stays in the exception so callers can tell causes apart.
[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error)
{
    throw FileOpError(message(what, " ", path.string(), ": ", detail::systemErrorText(error)), error);
}

// A descriptor closed on every way out; `flushAndClose` closes it where the close's own failure matters.
class Descriptor {
public:
    // Takes ownership of the descriptor; a negative value means it owns nothing, so a failed open
    // is closed by no one.
    explicit Descriptor(int fd) : fd_(fd) {}
    // The source is left at -1, so only one destructor closes the descriptor.
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Hands the descriptor out and leaves -1 behind, so the destructor skips it; flushAndClose
    // uses this to do the close itself and check it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

Descriptor createTruncated(const std::filesystem::path& path)
{
    // O_TRUNC empties an existing file, 0666 is narrowed by the process umask, and O_CLOEXEC keeps
    // the descriptor out of child programs.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        fail("nelze vytvořit"_cz, path, errno);
    }
    return fd;
}

void writeAll(const Descriptor& fd, std::span<const uint8_t> bytes, const std::filesystem::path& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop carries on from where it stopped:
        // 100000 bytes written 65536 at a time need a second call for the remaining 34464.
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before anything was written: retry without counting anything.
            if (errno == EINTR) {
                continue;
            }
            fail("nelze zapsat"_cz, path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

// The written file reaches the disk before it is closed; a close that fails says so too.
void flushAndClose(Descriptor& fd, const std::filesystem::path& path)
{
    // On failure the throw leaves the descriptor owned, so the destructor still closes it.
    if (::fsync(fd.get()) != 0) {
        fail("nelze uložit na disk"_cz, path, errno);
    }
    // Released first, so the destructor never closes it a second time, whether or not this close
    // succeeds.
    if (::close(fd.release()) != 0) {
        fail("nelze zavřít"_cz, path, errno);
    }
}

class SystemFileOps final : public FileOps {
public:
    void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) override
    {
        Descriptor fd = createTruncated(path);
        writeAll(fd, bytes, path);
        flushAndClose(fd, path);
    }

    void syncFolder(const std::filesystem::path& folder) override
    {
        // O_DIRECTORY fails for a path that is not a folder; fsync on the folder makes its entries
        // (new and renamed names) durable.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            fail("nelze otevřít složku"_cz, folder, errno);
        }
        const int rc = ::fsync(fd);
        // errno is saved before close, which may overwrite it.
        const int e = errno;
        ::close(fd);
        // Some file systems refuse fsync on a folder; their entries are durable by other means.
        if (rc != 0 && e != EINVAL && e != EBADF) {
            fail("nelze uložit na disk složku"_cz, folder, e);
        }
    }

    void link(const std::filesystem::path& existing, const std::filesystem::path& newName) override
    {
        // Unlike rename, link fails when newName already exists, so no existing file is replaced.
        if (::link(existing.c_str(), newName.c_str()) != 0) {
            fail("nelze vytvořit odkaz"_cz, newName, errno);
        }
    }

    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        // rename replaces an existing target in one step on the same file system; the error names
        // the source path.
        if (::rename(from.c_str(), to.c_str()) != 0) {
            fail("nelze přejmenovat"_cz, from, errno);
        }
    }

    void remove(const std::filesystem::path& path) override
    {
        // A file that is already gone counts as removed, so remove can be repeated.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            fail("nelze smazat"_cz, path, errno);
        }
    }
};

} // namespace

void FileOps::copyPermissions(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) {
        fail("nelze zjistit práva"_cz, from, errno);
    }
    struct stat now {};
    // Only the permission bits, with setuid, setgid and sticky, are compared and copied.
    if (::stat(to.c_str(), &now) == 0 && (now.st_mode & 07777) == (st.st_mode & 07777)) {
        return; // a file system without permission bits (FAT) gives every file the same ones
    }
    // A file system that has no chmod at all is let through.
    if (::chmod(to.c_str(), st.st_mode & 07777) != 0 && errno != ENOSYS && errno != EOPNOTSUPP) {
        fail("nelze nastavit práva"_cz, to, errno);
    }
}

void FileOps::copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Both descriptors are owned, so each way out closes them.
    const Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        fail("nelze otevřít"_cz, from, errno);
    }
    Descriptor out = createTruncated(to);
    // In slices: a large table costs no buffer of its size.
    std::vector<uint8_t> slice(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in.get(), slice.data(), slice.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("nelze přečíst"_cz, from, errno);
        }
        // A read of 0 bytes is the end of the file.
        if (got == 0) {
            break;
        }
        // Only the bytes this read returned are written.
        writeAll(out, std::span(slice.data(), static_cast<size_t>(got)), to);
    }
    // Only the copy is synced; the source is closed by its destructor.
    flushAndClose(out, to);
}

void FileOps::patchFile(const std::filesystem::path& path, std::span<const FilePatch> patches)
{
    // No O_CREAT or O_TRUNC: the file must exist, and bytes outside the patches stay as they are.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("nelze otevřít"_cz, path, errno);
    }
    // No Descriptor owns this descriptor, so each failure closes it by hand before throwing.
    auto failClosing = [&](std::string_view what, int error) {
        ::close(fd);
        fail(what, path, error);
    };
    // The stamp before the writes shows afterwards whether they moved the modification time.
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        failClosing("nelze zjistit stav"_cz, errno);
    }
    for (const FilePatch& p : patches) {
        size_t done = 0;
        while (done < p.bytes.size()) {
            // pwrite writes at an absolute offset without moving the file position. Patches are
            // applied in the given order, so a later overlapping patch wins. A 10-byte patch at
            // 2048 whose first call writes 4 bytes continues at 2052.
            const ssize_t n = ::pwrite(fd, p.bytes.data() + done, p.bytes.size() - done,
                                       static_cast<off_t>(p.offset + done));
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                failClosing("nelze zapsat"_cz, errno);
            }
            done += static_cast<size_t>(n);
        }
    }
    struct stat after {};
    // If fstat fails, the time is left as it is.
    if (::fstat(fd, &after) == 0 && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
        // The file system's clock is coarse: a second write within one tick would leave the stamp as it was.
        struct timespec times[2];
        times[0].tv_sec = 0;
        // The access time is left unchanged.
        times[0].tv_nsec = UTIME_OMIT;
        // One nanosecond past the old time: 12.999999999 s becomes 13.000000000 s.
        times[1] = before.st_mtim;
        if (++times[1].tv_nsec >= 1000000000L) {
            times[1].tv_nsec = 0;
            ++times[1].tv_sec;
        }
        ::futimens(fd, times);
    }
    if (::fsync(fd) != 0) {
        failClosing("nelze uložit na disk"_cz, errno);
    }
    // The descriptor is gone whether or not close succeeds, so this throws without failClosing.
    if (::close(fd) != 0) {
        fail("nelze zavřít"_cz, path, errno);
    }
}

FileOps& systemFileOps()
{
    // Built on the first call (C++ makes that initialisation thread-safe) and kept until the
    // program ends.
    static SystemFileOps ops;
    return ops;
}

} // namespace lhp::tables
