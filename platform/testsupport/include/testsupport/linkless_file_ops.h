#pragma once
// File operations on a disk without second names for files (FAT, shares that refuse hard links): for tests of
// saves that must keep their backups another way. Header-only: users link the table engine themselves.
#include "tables/file_ops.h"
#include "testsupport/fast_file_ops.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lhp::test {

// The real file system without flushes, except that every link fails with `linkError` (EPERM: what FAT answers).
// The files copied are noted; with `copyError` set, a copy stops half written and fails with that error.
class LinklessFileOps : public FastFileOps {
public:
    int linkError = EPERM;
    int copyError = 0;
    int linksRefused = 0;
    std::vector<std::filesystem::path> copied;

    void link(const std::filesystem::path&, const std::filesystem::path& b) override
    {
        ++linksRefused;
        throw lhp::tables::FileOpError("cannot link " + b.string(), linkError);
    }
    void copyFile(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        copied.push_back(a);
        if (copyError == 0) {
            FastFileOps::copyFile(a, b);
            return;
        }
        std::ifstream in(a, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::ofstream(b, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
        throw lhp::tables::FileOpError("cannot write " + b.string(), copyError);
    }
};

} // namespace lhp::test
