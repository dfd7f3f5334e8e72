#pragma once
// Write-side fixtures: file operations that fail at a chosen step, folder snapshots to compare bytes.
#include "tables/file_ops.h"

#include "testsupport/fast_file_ops.h"
#include "testsupport/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables::test {

using FastFileOps = lhp::test::FastFileOps;

// The real file system (without flushes), except that the step-th operation (counting from 1 over every kind) fails like a full
// disk. failAt 0 never fails.
class FailingFileOps : public FileOps {
public:
    int failAt = 0;
    int steps = 0;
    bool failed = false;

    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        step("write", p);
        FastFileOps().writeFile(p, b);
    }
    void syncFolder(const std::filesystem::path& p) override
    {
        step("fsync", p);
    }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step("link", b);
        systemFileOps().link(a, b);
    }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step("rename", a);
        systemFileOps().rename(a, b);
    }
    void remove(const std::filesystem::path& p) override
    {
        // Removing is what rollback and clean-up do; it is not a commit step worth failing.
        systemFileOps().remove(p);
    }

private:
    void step(const char* what, const std::filesystem::path& p)
    {
        ++steps;
        if (!failed && steps == failAt) {
            failed = true;
            throw FileOpError(std::string("cannot ") + what + " " + p.string() + ": No space left on device",
                              ENOSPC);
        }
    }
};

// Every file under a folder (relative name -> bytes), the lock files left out.
inline std::map<std::string, std::string> snapshotFolder(const std::filesystem::path& root)
{
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.is_regular_file() && e.path().filename() != ".lhp-zapis.lock") {
            out[std::filesystem::relative(e.path(), root).string()] = lhp::test::TempDir::readFile(e.path());
        }
    }
    return out;
}


inline std::vector<uint8_t> bytesOf(std::string_view s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Two data folders of one batch: a changed table with its index, a new one and a removed one in ZDROJ, a changed
// table in RUR.
struct TwoFolders {
    lhp::test::TempDir dir;
    std::filesystem::path a = dir.makeDir("ZDROJ");
    std::filesystem::path b = dir.makeDir("RUR");
    TwoFolders()
    {
        dir.writeFile("ZDROJ/PS.DB", "ps-old");
        dir.writeFile("ZDROJ/PS.PX", "ps-px-old");
        dir.writeFile("ZDROJ/GONE.DB", "gone");
        dir.writeFile("RUR/TAB_HS.DB", "hs-old");
    }
    template <typename Batch>
    void stage(Batch& batch) const
    {
        batch.write(a / "PS.DB", bytesOf("ps-new"));
        batch.write(a / "PS.PX", bytesOf("ps-px-new"));
        batch.write(a / "NEW.DB", bytesOf("new"));
        batch.remove(a / "GONE.DB");
        batch.write(b / "TAB_HS.DB", bytesOf("hs-new"));
    }
    std::map<std::string, std::string> files() const { return snapshotFolder(dir.path()); }
};

} // namespace lhp::tables::test
