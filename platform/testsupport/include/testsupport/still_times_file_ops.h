#pragma once
// File operations on a clock that never moves: for tests of what two programs see of each other's commits where
// a file's time says nothing (a file system whose times have whole seconds, every write within one second; a
// share whose server sets the times itself). Header-only: users link the table engine themselves.
#include "tables/file_ops.h"
#include "testsupport/fast_file_ops.h"

#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>

namespace lhp::test {

// The real file system without flushes, except that every file written, patched or renamed into place keeps the
// modification time its name had before (a new name gets a fixed one). A file patched in place thus keeps its
// identity, size and time: all that tells another program of the patch is the commit record.
class StillTimesFileOps : public lhp::tables::FileOps {
public:
    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        const timespec t = timeOf(p).value_or(kFixed);
        FastFileOps().writeFile(p, b);
        setTime(p, t);
    }
    void syncFolder(const std::filesystem::path&) override {}
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override { lhp::tables::systemFileOps().link(a, b); }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        const timespec t = timeOf(b).value_or(kFixed);
        lhp::tables::systemFileOps().rename(a, b);
        setTime(b, t);
    }
    void remove(const std::filesystem::path& p) override { lhp::tables::systemFileOps().remove(p); }
    void patchFile(const std::filesystem::path& p, std::span<const lhp::tables::FilePatch> patches) override
    {
        const timespec t = timeOf(p).value_or(kFixed);
        lhp::tables::FileOps::patchFile(p, patches);
        setTime(p, t);
    }

    static std::optional<timespec> timeOf(const std::filesystem::path& p)
    {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) return std::nullopt;
        return st.st_mtim;
    }
    static void setTime(const std::filesystem::path& p, const timespec& t)
    {
        const timespec times[2] = {t, t};
        ::utimensat(AT_FDCWD, p.c_str(), times, 0);
    }

private:
    static constexpr timespec kFixed{1577836800, 0}; // 1 January 2020, 00:00:00
};

} // namespace lhp::test
