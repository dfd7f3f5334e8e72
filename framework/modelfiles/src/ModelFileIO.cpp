#include "framework/ModelFileIO.h"

#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lhp::modelfile {

using namespace lhp::literals;

namespace {

std::string osError(int err) { return std::strerror(err); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

std::string readWholeFile(const std::filesystem::path& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw EFOpenError(std::string("Nelze otevřít soubor "_cz) + paths::fromNative(path) + ": " + osError(errno));
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFOpenError(std::string("Chyba čtení souboru "_cz) + paths::fromNative(path) + ": " + osError(errno));
        }
        if (n == 0)
            break;
        bytes.append(chunk, std::size_t(n));
    }
    return bytes;
}

std::filesystem::path writeTemporaryFile(const std::filesystem::path& path, std::string_view bytes,
                                         std::string_view displayName)
{
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temp =
        folder / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                  std::to_string(serial.fetch_add(1)));
    auto fail = [&](const char* what, int err) {
        ::unlink(temp.c_str());
        throw EFCreateError(std::string("Nelze vytvořit soubor "_cz) + std::string(displayName) + " (" + what + "): " +
                            osError(err));
    };

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw EFCreateError(std::string("Nelze vytvořit soubor "_cz) + std::string(displayName) + ": " + osError(errno));
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777); // keep the permissions of the file replaced

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write", errno);
        }
        done += std::size_t(n);
    }
    if (::fsync(fd.get()) != 0)
        fail("fsync", errno);
    if (::close(fd.release()) != 0)
        fail("close", errno);
    return temp;
}

void renameOverTarget(const std::filesystem::path& temporary, const std::filesystem::path& path,
                      std::string_view displayName)
{
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError(std::string("Nelze vytvořit soubor "_cz) + std::string(displayName) + " (rename): " +
                            osError(err));
    }
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string_view displayName)
{
    renameOverTarget(writeTemporaryFile(path, bytes, displayName), path, displayName);
}

} // namespace lhp::modelfile
