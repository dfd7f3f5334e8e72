#include "tables/folder_lock.h"

#include "tables/errors.h"

#include "text_util.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) : folder_(folder)
{
    const std::string shown = paths::fromNative(folder);
    const std::filesystem::path file = folder / kFolderLockName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const int e = errno;
        throw TableError(ErrorKind::ReadOnly, "", "",
                         message(shown, ": do složky nelze zapisovat ("_cz, detail::systemErrorText(e), ")"));
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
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
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

std::vector<std::string> paradoxLockFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = paths::fromNative(it->path().filename());
        if (name.size() > 4 && text::sameTextAscii(std::string_view(name).substr(name.size() - 4), ".LCK")) {
            out.push_back(name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace lhp::tables
