#include "platform/version.h"

#include "platform/cz.h"
#include "platform/paths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if !defined(LHP_VERSION_MAJOR) || !defined(LHP_VERSION_MINOR) || !defined(LHP_VERSION_PATCH) || !defined(LHP_VERSION_TWEAK)
#error "the build passes the project version as LHP_VERSION_MAJOR, _MINOR, _PATCH and _TWEAK"
#endif

using namespace lhp::literals;

namespace lhp {
namespace {

constexpr std::size_t kFixedInfoSize = 52;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;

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

void putWord(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool sameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const auto ca = std::filesystem::weakly_canonical(paths::toNative(a), ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(paths::toNative(b), ec);
    return !ec && ca == cb;
}

// The running program's own record: language Czech (0x0405) with code page 1250 (0x04E2).
class ProgramRecordSource : public VersionRecordSource {
public:
    uint32_t infoSize(const std::string& fileName) override
    {
        return sameFile(fileName, TFileVersion::programFileName()) ? 1024 : 0;
    }
    bool load(const std::string& fileName, VersionRecord& record) override
    {
        if (!sameFile(fileName, TFileVersion::programFileName())) return false;
        const std::string version = programFileVersion();
        uint16_t numbers[4] {};
        parseNumbers(version, numbers);
        record.fixedInfo = makeFixedInfo(numbers);
        record.translation = std::string("\x05\x04\xE2\x04", 4);
        const std::string block = "\\StringFileInfo\\040504E2\\";
        record.strings = {
            {block + "CompanyName", "LHP"},
            {block + "FileDescription", std::string("Lesní hospodářský plán"_cz)},
            {block + "FileVersion", version},
            {block + "InternalName", "lhp"},
            {block + "ProductName", "PIM 2011"},
            {block + "ProductVersion", version},
        };
        return true;
    }
};

VersionRecordSource*& installedSource()
{
    static VersionRecordSource* source = nullptr;
    return source;
}

} // namespace

std::string VersionRecordSource::languageName(uint16_t language)
{
    switch (language) {
    case 0x0405: return std::string("Čeština"_cz);
    case 0x041B: return std::string("Slovenčina"_cz);
    default: return {};
    }
}

VersionRecordSource& versionRecordSource()
{
    static ProgramRecordSource program;
    VersionRecordSource* s = installedSource();
    return s ? *s : program;
}

void setVersionRecordSource(VersionRecordSource* source) { installedSource() = source; }

std::string makeFixedInfo(const uint16_t (&n)[4], uint32_t flagsMask, uint32_t flags)
{
    std::string out;
    const uint32_t ms = (static_cast<uint32_t>(n[0]) << 16) | n[1];
    const uint32_t ls = (static_cast<uint32_t>(n[2]) << 16) | n[3];
    for (uint32_t w : {kFixedSignature, 0x00010000u, ms, ls, ms, ls, flagsMask, flags, 0x40004u, 1u, 0u, 0u, 0u})
        putWord(out, w);
    return out;
}

TFileVersion::TFileVersion() : error_("Empty FileName") {}

void TFileVersion::setFileName(std::string fileName)
{
    fileName_ = std::move(fileName);
    record_ = VersionRecord {};
    languageId_ = codePage_ = 0;
    error_.clear();
    VersionRecordSource& source = versionRecordSource();
    if (source.infoSize(fileName_) == 0) {
        error_ = "InfoSize=0";
        return;
    }
    VersionRecord loaded;
    if (!source.load(fileName_, loaded)) {
        error_ = "No FileVersionInfo";
        return;
    }
    if (!loaded.fixedInfo || loaded.fixedInfo->empty()) {
        error_ = "No FixedInfo";
        return;
    }
    if (loaded.fixedInfo->size() != kFixedInfoSize) {
        error_ = "Bad size of FixedInfo";
        return;
    }
    if (!loaded.translation || loaded.translation->size() < 4) {
        error_ = "No Language Info";
        return;
    }
    const auto& t = *loaded.translation;
    languageId_ = static_cast<uint16_t>(static_cast<unsigned char>(t[0]) | (static_cast<unsigned char>(t[1]) << 8));
    codePage_ = static_cast<uint16_t>(static_cast<unsigned char>(t[2]) | (static_cast<unsigned char>(t[3]) << 8));
    record_ = std::move(loaded);
}

std::uint32_t TFileVersion::fixedWord(int index) const
{
    if (!error_.empty() || !record_.fixedInfo) return 0;
    const std::string& f = *record_.fixedInfo;
    const auto at = static_cast<std::size_t>(index) * 4;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(f[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t TFileVersion::majorVersion() const { return static_cast<uint16_t>(fixedWord(2) >> 16); }
std::uint16_t TFileVersion::minorVersion() const { return static_cast<uint16_t>(fixedWord(2) & 0xFFFF); }
std::uint16_t TFileVersion::release() const { return static_cast<uint16_t>(fixedWord(3) >> 16); }
std::uint16_t TFileVersion::build() const { return static_cast<uint16_t>(fixedWord(3) & 0xFFFF); }
std::uint32_t TFileVersion::fileFlagsMask() const { return fixedWord(6); }
std::uint32_t TFileVersion::fileFlags() const { return fixedWord(7); }

std::string TFileVersion::infoString(std::string_view key) const
{
    if (!error_.empty()) return {};
    char block[16];
    std::snprintf(block, sizeof block, "%04X%04X", languageId_, codePage_);
    const auto it = record_.strings.find("\\StringFileInfo\\" + std::string(block) + "\\" + std::string(key));
    if (it == record_.strings.end()) return {};
    return it->second.empty() ? "No " + std::string(key) : it->second;
}

std::string TFileVersion::language() const
{
    if (!error_.empty()) return {};
    std::string name = versionRecordSource().languageName(languageId_);
    if (name.size() > 48) name.resize(48);
    return name;
}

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
