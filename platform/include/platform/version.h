#pragma once
// The version record of program files. On the original platform it is the version resource of an executable;
// here only the program's own file has one: the CMake project version compiled in (major.minor.patch.tweak, a
// missing part 0), which tests may replace. Other files report "InfoSize=0". Nothing here raises.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp {

class TFileVersion {
public:
    TFileVersion(); // error() is "Empty FileName"

    // Stores the name and loads its version record.
    void setFileName(std::string fileName);
    const std::string& fileName() const { return fileName_; }
    // Empty when a record is loaded.
    const std::string& error() const { return error_; }

    // The four numbers of the record; 0 while error() is not empty.
    std::uint16_t majorVersion() const;
    std::uint16_t minorVersion() const;
    std::uint16_t release() const;
    std::uint16_t build() const;
    // The "FileVersion" text of the record ("0.1.0.0"); empty while error() is not empty.
    std::string fileVersion() const;

    // The running program's file (CP1250 text).
    static std::string programFileName();

private:
    std::string fileName_;
    std::string error_;
    std::string fileVersion_;
    std::uint16_t numbers_[4] {};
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
