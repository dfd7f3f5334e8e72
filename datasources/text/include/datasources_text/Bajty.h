#pragma once
// The one way the text readers reach a file's bytes: the file read whole for reading only, or, while a map of
// names to bytes is installed (fuzzing, tests that want no files), that map's entry.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lhp::datasources {

// The bytes of the file (a Windows-style or native name through the path resolver); none when it does not
// open.
std::optional<std::string> openBytes(std::string_view path);

// A file's bytes read a block at a time from any offset, the file kept open for reading only. It serves at most
// the bytes the file held when it was opened; a file cut short since serves fewer.
class ZdrojBajtu {
public:
    virtual ~ZdrojBajtu() = default;
    size_t velikost() const { return velikost_; }
    // Up to `count` bytes from `offset` into `into`; how many were read (0 at the end).
    virtual size_t cti(size_t offset, char* into, size_t count) = 0;

protected:
    size_t velikost_ = 0;
};

// The file (or the installed map's entry, copied) as a source of blocks; none when it does not open.
std::unique_ptr<ZdrojBajtu> otevriZdroj(std::string_view path);

// Whether the file is there (it may still fail to open).
bool bytesExist(std::string_view path);

// Serves the given names and nothing else for its lifetime; the previous source comes back after it.
class ScopedBytes {
public:
    explicit ScopedBytes(std::map<std::string, std::string, std::less<>> files);
    ~ScopedBytes();
    ScopedBytes(const ScopedBytes&) = delete;
    ScopedBytes& operator=(const ScopedBytes&) = delete;

private:
    std::map<std::string, std::string, std::less<>> files_;
    const std::map<std::string, std::string, std::less<>>* previous_;
};

} // namespace lhp::datasources
