#include "datasources_text/Bajty.h"

#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lhp::datasources {

namespace {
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
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        in.clear();
    }
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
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
    installed = &files_;
}

ScopedBytes::~ScopedBytes()
{
    installed = previous_;
}

} // namespace lhp::datasources
