#include "platform/version.h"

#include "platform/paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

#if !defined(LHP_VERSION_MAJOR) || !defined(LHP_VERSION_MINOR) || !defined(LHP_VERSION_PATCH) || !defined(LHP_VERSION_TWEAK)
#error "the build passes the project version as LHP_VERSION_MAJOR, _MINOR, _PATCH and _TWEAK"
#endif

namespace lhp {
namespace {

std::optional<std::string>& versionOverride()
{
    static std::optional<std::string> text;
    return text;
}

std::string programFileVersion()
{
    if (versionOverride()) {
        return *versionOverride();
    }
    return std::to_string(LHP_VERSION_MAJOR) + "." + std::to_string(LHP_VERSION_MINOR) + "."
        + std::to_string(LHP_VERSION_PATCH) + "." + std::to_string(LHP_VERSION_TWEAK);
}

// The dot-separated numbers of a version text; a part that is not a 16-bit number reads 0.
void parseNumbers(std::string_view text, std::uint16_t (&numbers)[4])
{
    for (auto& n : numbers) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        unsigned long value = 0;
        bool ok = !part.empty() && part.size() <= 5;
        for (char c : part) {
            ok = ok && c >= '0' && c <= '9';
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        n = ok && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : 0;
        text = dot == std::string_view::npos ? std::string_view {} : text.substr(dot + 1);
    }
}

} // namespace

TFileVersion::TFileVersion() : error_("Empty FileName") {}

void TFileVersion::setFileName(std::string fileName)
{
    fileName_ = std::move(fileName);
    fileVersion_.clear();
    for (auto& n : numbers_) {
        n = 0;
    }
    if (fileName_.empty() || fileName_ != programFileName()) {
        error_ = "InfoSize=0";
        return;
    }
    error_.clear();
    fileVersion_ = programFileVersion();
    parseNumbers(fileVersion_, numbers_);
}

std::uint16_t TFileVersion::majorVersion() const { return numbers_[0]; }
std::uint16_t TFileVersion::minorVersion() const { return numbers_[1]; }
std::uint16_t TFileVersion::release() const { return numbers_[2]; }
std::uint16_t TFileVersion::build() const { return numbers_[3]; }
std::string TFileVersion::fileVersion() const { return fileVersion_; }

std::string TFileVersion::programFileName()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : paths::fromNative(exe);
}

ScopedProgramVersion::ScopedProgramVersion(std::string fileVersion)
    : previous_(versionOverride().value_or(std::string())), hadPrevious_(versionOverride().has_value())
{
    versionOverride() = std::move(fileVersion);
}

ScopedProgramVersion::~ScopedProgramVersion()
{
    if (hadPrevious_) {
        versionOverride() = previous_;
    } else {
        versionOverride().reset();
    }
}

} // namespace lhp
