#pragma once
// File operations that fail like a full disk on the files a test names, for tests of what a failed save leaves
// behind. Header-only: users link the table engine themselves.
#include "tables/file_ops.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

namespace lhp::test {

// The real file system, except that while `refusing` is on, a write (whole or in place), a link or a rename onto a
// file `only` takes (every file when `only` is empty; for a rename, its source too) fails like a full disk.
class RefusingFileOps : public lhp::tables::FileOps {
public:
    bool refusing = true;
    std::function<bool(const std::filesystem::path&)> only;
    int refused = 0;

    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        refuse(p);
        lhp::tables::systemFileOps().writeFile(p, b);
    }
    void syncFolder(const std::filesystem::path& p) override { lhp::tables::systemFileOps().syncFolder(p); }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        refuse(b);
        lhp::tables::systemFileOps().link(a, b);
    }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        refuse(a);
        refuse(b);
        lhp::tables::systemFileOps().rename(a, b);
    }
    void remove(const std::filesystem::path& p) override { lhp::tables::systemFileOps().remove(p); }
    // Writing into a file in place is writing it.
    void patchFile(const std::filesystem::path& p, std::span<const lhp::tables::FilePatch> patches) override
    {
        refuse(p);
        FileOps::patchFile(p, patches);
    }

private:
    void refuse(const std::filesystem::path& p)
    {
        if (!refusing || (only && !only(p))) return;
        ++refused;
        throw lhp::tables::FileOpError("cannot write " + p.string() + ": No space left on device", ENOSPC);
    }
};

} // namespace lhp::test
