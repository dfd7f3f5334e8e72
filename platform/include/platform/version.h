#pragma once
// The version record of program files. On the original platform it is the version resource of an executable;
// here a VersionRecordSource supplies records: by default only the running program's own file has one, built from
// the CMake project version (major.minor.patch.tweak, a missing part 0) and the product texts; every other file
// has none ("InfoSize=0"). Tests install their own source or replace the program's version text. Nothing here
// raises.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lhp {

// A loaded version record: the fixed part (52 bytes when well-formed), the translation table (pairs of a 16-bit
// language identifier and a 16-bit code page, little-endian) and the string table, keyed by the whole path
// "\StringFileInfo\040504E2\CompanyName". A block that is missing is nullopt; an empty one is an empty text.
struct VersionRecord {
    std::optional<std::string> fixedInfo;
    std::optional<std::string> translation;
    std::map<std::string, std::string> strings;
};

class VersionRecordSource {
public:
    virtual ~VersionRecordSource() = default;
    // The size of the file's record; 0: it has none.
    virtual uint32_t infoSize(const std::string& fileName) = 0;
    // Loads the record; false when that fails.
    virtual bool load(const std::string& fileName, VersionRecord& record) = 0;
    // The platform's name of a language (CP1250); empty for an unknown one.
    virtual std::string languageName(uint16_t language);
};

// The installed source (the program's own record unless a test installed another). The caller keeps ownership.
VersionRecordSource& versionRecordSource();
void setVersionRecordSource(VersionRecordSource* source);

// The fixed part of a record for the four numbers (file and product version alike) and the given flags.
std::string makeFixedInfo(const uint16_t (&numbers)[4], uint32_t flagsMask = 0x3F, uint32_t flags = 0);

class TFileVersion {
public:
    TFileVersion(); // error() is "Empty FileName"

    // Stores the name and loads its version record.
    void setFileName(std::string fileName);
    const std::string& fileName() const { return fileName_; }
    // Empty when a record is loaded.
    const std::string& error() const { return error_; }

    // The numbers of the fixed part; 0 while error() is not empty.
    std::uint16_t majorVersion() const;
    std::uint16_t minorVersion() const;
    std::uint16_t release() const;
    std::uint16_t build() const;
    std::uint32_t fileFlagsMask() const;
    std::uint32_t fileFlags() const;

    // The string-table value of `key` for the first translation; "No " + key for an empty entry, empty for a
    // missing one and while error() is not empty.
    std::string infoString(std::string_view key) const;
    // The name of the first translation's language (at most 48 characters); empty while error() is not empty.
    std::string language() const;
    std::string companyName() const { return infoString("CompanyName"); }
    std::string fileDescription() const { return infoString("FileDescription"); }
    std::string fileVersion() const { return infoString("FileVersion"); }
    std::string internalName() const { return infoString("InternalName"); }
    std::string legalCopyright() const { return infoString("LegalCopyright"); }
    std::string originalFilename() const { return infoString("OriginalFilename"); }
    std::string productName() const { return infoString("ProductName"); }
    std::string productVersion() const { return infoString("ProductVersion"); }

    // The running program's file (CP1250 text).
    static std::string programFileName();

private:
    std::uint32_t fixedWord(int index) const;
    std::string fileName_;
    std::string error_;
    VersionRecord record_;
    uint16_t languageId_ = 0;
    uint16_t codePage_ = 0;
};

// Replaces the program's compiled-in version text for its lifetime (tests).
class ScopedProgramVersion {
public:
    explicit ScopedProgramVersion(std::string fileVersion);
    ~ScopedProgramVersion();
    ScopedProgramVersion(const ScopedProgramVersion&) = delete;
    ScopedProgramVersion& operator=(const ScopedProgramVersion&) = delete;

private:
    std::string previous_;
    bool hadPrevious_;
};

} // namespace lhp
