#include "tables/file_ops.h"

#include "text_util.h"

#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error)
{
    throw FileOpError(message(what, " ", path.string(), ": ", detail::systemErrorText(error)), error);
}

class SystemFileOps final : public FileOps {
public:
    void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) override
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            fail("nelze vytvořit"_cz, path, errno);
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                const int e = errno;
                ::close(fd);
                fail("nelze zapsat"_cz, path, e);
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0) {
            const int e = errno;
            ::close(fd);
            fail("nelze uložit na disk"_cz, path, e);
        }
        if (::close(fd) != 0) {
            fail("nelze zavřít"_cz, path, errno);
        }
    }

    void syncFolder(const std::filesystem::path& folder) override
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            fail("nelze otevřít složku"_cz, folder, errno);
        }
        const int rc = ::fsync(fd);
        const int e = errno;
        ::close(fd);
        // Some file systems refuse fsync on a folder; their entries are durable by other means.
        if (rc != 0 && e != EINVAL && e != EBADF) {
            fail("nelze uložit na disk složku"_cz, folder, e);
        }
    }

    void link(const std::filesystem::path& existing, const std::filesystem::path& newName) override
    {
        if (::link(existing.c_str(), newName.c_str()) != 0) {
            fail("nelze vytvořit odkaz"_cz, newName, errno);
        }
    }

    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            fail("nelze přejmenovat"_cz, from, errno);
        }
    }

    void remove(const std::filesystem::path& path) override
    {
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
    if (::stat(to.c_str(), &now) == 0 && (now.st_mode & 07777) == (st.st_mode & 07777)) {
        return; // a file system without permission bits (FAT) gives every file the same ones
    }
    if (::chmod(to.c_str(), st.st_mode & 07777) != 0 && errno != ENOSYS && errno != EOPNOTSUPP) {
        fail("nelze nastavit práva"_cz, to, errno);
    }
}

void FileOps::copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        fail("nelze otevřít"_cz, from, errno);
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        fail("nelze vytvořit"_cz, to, e);
    }
    auto failClosing = [&](std::string_view what, const std::filesystem::path& path, int error) {
        ::close(in);
        ::close(out);
        fail(what, path, error);
    };
    // In slices: a large table costs no buffer of its size.
    std::vector<uint8_t> slice(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(in, slice.data(), slice.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            failClosing("nelze přečíst"_cz, from, errno);
        }
        if (got == 0) {
            break;
        }
        size_t done = 0;
        while (done < static_cast<size_t>(got)) {
            const ssize_t n = ::write(out, slice.data() + done, static_cast<size_t>(got) - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                failClosing("nelze zapsat"_cz, to, errno);
            }
            done += static_cast<size_t>(n);
        }
    }
    ::close(in);
    if (::fsync(out) != 0) {
        const int e = errno;
        ::close(out);
        fail("nelze uložit na disk"_cz, to, e);
    }
    if (::close(out) != 0) {
        fail("nelze zavřít"_cz, to, errno);
    }
}

void FileOps::patchFile(const std::filesystem::path& path, std::span<const FilePatch> patches)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("nelze otevřít"_cz, path, errno);
    }
    auto failClosing = [&](std::string_view what, int error) {
        ::close(fd);
        fail(what, path, error);
    };
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        failClosing("nelze zjistit stav"_cz, errno);
    }
    for (const FilePatch& p : patches) {
        size_t done = 0;
        while (done < p.bytes.size()) {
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
    if (::fstat(fd, &after) == 0 && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
        // The file system's clock is coarse: a second write within one tick would leave the stamp as it was.
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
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
    if (::close(fd) != 0) {
        fail("nelze zavřít"_cz, path, errno);
    }
}

FileOps& systemFileOps()
{
    static SystemFileOps ops;
    return ops;
}

} // namespace lhp::tables
