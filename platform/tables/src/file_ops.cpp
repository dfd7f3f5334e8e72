#include "tables/file_ops.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lhp::tables {

namespace {

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int error)
{
    throw FileOpError(std::string(what) + " " + path.string() + ": " + std::strerror(error), error);
}

class SystemFileOps final : public FileOps {
public:
    void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) override
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            fail("cannot create", path, errno);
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
                fail("cannot write", path, e);
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0) {
            const int e = errno;
            ::close(fd);
            fail("cannot flush", path, e);
        }
        if (::close(fd) != 0) {
            fail("cannot close", path, errno);
        }
    }

    void syncFolder(const std::filesystem::path& folder) override
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            fail("cannot open folder", folder, errno);
        }
        const int rc = ::fsync(fd);
        const int e = errno;
        ::close(fd);
        // Some file systems refuse fsync on a folder; their entries are durable by other means.
        if (rc != 0 && e != EINVAL && e != EBADF) {
            fail("cannot flush folder", folder, e);
        }
    }

    void link(const std::filesystem::path& existing, const std::filesystem::path& newName) override
    {
        if (::link(existing.c_str(), newName.c_str()) != 0) {
            fail("cannot link", newName, errno);
        }
    }

    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            fail("cannot rename", from, errno);
        }
    }

    void remove(const std::filesystem::path& path) override
    {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            fail("cannot delete", path, errno);
        }
    }
};

} // namespace

FileOps& systemFileOps()
{
    static SystemFileOps ops;
    return ops;
}

} // namespace lhp::tables
