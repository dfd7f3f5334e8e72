#pragma once
// File operations for tests that run many write batches: the real file system without flushes, so that a test
// measures the batch's logic rather than the disk. Header-only: users link the table engine themselves.
#include "tables/file_ops.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace lhp::test {

// The real file system without flushes: tests measure the batch's logic, not the disk.
class FastFileOps : public lhp::tables::FileOps {
public:
    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) {
            throw lhp::tables::FileOpError("cannot write " + p.string(), EIO);
        }
    }
    void syncFolder(const std::filesystem::path&) override {}
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override { lhp::tables::systemFileOps().link(a, b); }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override { lhp::tables::systemFileOps().rename(a, b); }
    void remove(const std::filesystem::path& p) override { lhp::tables::systemFileOps().remove(p); }
    void copyFile(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        std::error_code ec;
        std::filesystem::copy_file(a, b, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            throw lhp::tables::FileOpError("cannot copy " + a.string() + ": " + ec.message(), ec.value());
        }
    }
};

} // namespace lhp::test
