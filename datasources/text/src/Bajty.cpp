/*
 * Serves file bytes from disk through the path resolver or, while a ScopedBytes is alive, from its
 * in-memory map, which every lookup checks first and which then answers alone, a missing name
 * meaning no file. openBytes reads a whole file, otevriZdroj gives a block source and bytesExist
 * only checks for the name. ScopedBytes instances nest: each installs its own map and restores the
 * one before it, so they have to end in reverse order of creation.
 */
#include "datasources_text/Bajty.h"

#include "platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lhp::datasources {

namespace {
// The map of the innermost live ScopedBytes; null means the real file system.
const std::map<std::string, std::string, std::less<>>* installed = nullptr;
}

std::optional<std::string> openBytes(std::string_view path)
{
    if (installed) {
        const auto it = installed->find(path);
        if (it == installed->end()) return std::nullopt;
        return it->second;
    }
    const auto native = paths::resolve(path);
    if (!native) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*native, ec)) return std::nullopt;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return std::nullopt;
    // In one read where the size is known; whatever follows (a file growing meanwhile) byte by byte.
    std::string bytes;
    const auto size = std::filesystem::file_size(*native, ec);
    if (!ec && size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        // A file shorter now than its reported size leaves fewer bytes, so the string is cut to
        // what was actually read.
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        // Reaching the end sets eof and fail, which would make the append below read nothing;
        // clearing lets it pick up bytes added since the size was taken.
        in.clear();
    }
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

namespace {

class ZdrojVPameti : public ZdrojBajtu {
public:
    explicit ZdrojVPameti(std::string bytes) : bytes_(std::move(bytes)) { velikost_ = bytes_.size(); }
    size_t cti(size_t offset, char* into, size_t count) override
    {
        if (offset >= bytes_.size()) return 0;
        const size_t n = std::min(count, bytes_.size() - offset);
        std::memcpy(into, bytes_.data() + offset, n);
        return n;
    }

private:
    std::string bytes_;
};

class ZdrojSoubor : public ZdrojBajtu {
public:
    ZdrojSoubor(std::ifstream in, size_t size) : in_(std::move(in)) { velikost_ = size; }
    size_t cti(size_t offset, char* into, size_t count) override
    {
        // Capping at the size taken at opening keeps a file that has grown from serving more than
        // that.
        if (offset >= velikost_) return 0;
        count = std::min(count, velikost_ - offset);
        // A short read earlier left eof or fail set, which would block both the seek and the read.
        in_.clear();
        // Reads in sequence need no seek.
        if (offset != pozice_) in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(into, static_cast<std::streamsize>(count));
        const auto got = in_.gcount();
        const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
        // After a failed read the stream position is unknown; SIZE_MAX can never equal a valid
        // offset, so the next call always seeks.
        pozice_ = in_ ? offset + n : SIZE_MAX;
        return n;
    }

private:
    std::ifstream in_;
    size_t pozice_ = 0;
};

} // namespace

std::unique_ptr<ZdrojBajtu> otevriZdroj(std::string_view path)
{
    if (installed) {
        const auto it = installed->find(path);
        if (it == installed->end()) return nullptr;
        return std::make_unique<ZdrojVPameti>(it->second);
    }
    const auto native = paths::resolve(path);
    if (!native) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*native, ec)) return nullptr;
    // The size fixed here is what the source serves at most, whatever the file does later.
    const auto size = std::filesystem::file_size(*native, ec);
    if (ec) return nullptr;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return nullptr;
    return std::make_unique<ZdrojSoubor>(std::move(in), static_cast<size_t>(size));
}

bool bytesExist(std::string_view path)
{
    if (installed) return installed->find(path) != installed->end();
    const auto native = paths::resolve(path);
    std::error_code ec;
    return native && std::filesystem::is_regular_file(*native, ec);
}

ScopedBytes::ScopedBytes(std::map<std::string, std::string, std::less<>> files)
    : files_(std::move(files)), previous_(installed)
{
    // Points at this object's own copy, so the caller's map may go away after construction.
    installed = &files_;
}

ScopedBytes::~ScopedBytes()
{
    installed = previous_;
}

} // namespace lhp::datasources
