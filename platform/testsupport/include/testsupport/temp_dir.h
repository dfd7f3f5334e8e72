#pragma once
// A temporary folder for one test: created empty, removed with everything in it at the end of the scope.
#include <filesystem>
#include <string>
#include <string_view>

namespace lhp::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file (bytes as given) under the folder, creating its parent folders; answers its full path.
    std::filesystem::path writeFile(std::string_view relative, std::string_view bytes) const;
    // Creates a folder (and its parents) under the folder; answers its full path.
    std::filesystem::path makeDir(std::string_view relative) const;
    // The bytes of a file (empty when missing).
    static std::string readFile(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

} // namespace lhp::test
