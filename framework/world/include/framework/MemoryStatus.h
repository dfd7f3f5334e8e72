#pragma once
// The memory-status record that TMemoryElement copies (the platform's GlobalMemoryStatus of a 32-bit
// process): every value is an unsigned 32-bit number of bytes, MemoryLoad a percentage.
#include <cstdint>
#include <string_view>

namespace lhp {

struct MemoryStatus {
    uint32_t MemoryLoad = 0;
    uint32_t TotalPhys = 0;
    uint32_t AvailPhys = 0;
    uint32_t TotalPageFile = 0;
    uint32_t AvailPageFile = 0;
    uint32_t TotalVirtual = 0;
    uint32_t AvailVirtual = 0;
};

class MemoryStatusSource {
public:
    virtual ~MemoryStatusSource() = default;
    virtual MemoryStatus read() = 0;
};

// Linux: /proc/meminfo and /proc/self/status.
//   MemoryLoad = 100 - 100 * MemAvailable / MemTotal; TotalPhys = MemTotal; AvailPhys = MemAvailable;
//   TotalPageFile = MemTotal + SwapTotal; AvailPageFile = MemAvailable + SwapFree;
//   TotalVirtual = 2 GiB - 128 KiB (what a 32-bit process had); AvailVirtual = TotalVirtual - min(VmRSS, TotalVirtual).
// Every value is clamped to 32 bits.
class LinuxMemoryStatusSource : public MemoryStatusSource {
public:
    MemoryStatus read() override;
    // The conversion itself, over the texts of the two files (tests feed it directly).
    static MemoryStatus fromProcTexts(std::string_view meminfo, std::string_view selfStatus);
};

// The source TMemoryElement asks; the Linux source unless a test injected another one.
MemoryStatusSource& memoryStatusSource();
// nullptr restores the Linux source. The caller keeps the injected source alive while it is installed.
void setMemoryStatusSource(MemoryStatusSource* source);

} // namespace lhp

#include "framework/Elements.h"

namespace lhp {

// One snapshot of the memory status, taken at construction (named "Memory status").
class TMemoryElement : public TOwnerElement {
    NBX_CLASS(TMemoryElement, TOwnerElement, "E_Memory")
public:
    TMemoryElement();
    const MemoryStatus& Status() const { return status_; }

    uint32_t AlocatedMemory() const { return status_.TotalVirtual - status_.AvailVirtual; }
    uint32_t AvailMemory() const { return status_.AvailVirtual; }
    uint32_t MemoryLoad() const { return status_.MemoryLoad; }
    uint32_t TotalPhys() const { return status_.TotalPhys; }
    uint32_t AvailPhys() const { return status_.AvailPhys; }
    uint32_t TotalPageFile() const { return status_.TotalPageFile; }
    uint32_t AvailPageFile() const { return status_.AvailPageFile; }
    uint32_t TotalVirtual() const { return status_.TotalVirtual; }
    uint32_t AvailVirtual() const { return status_.AvailVirtual; }

private:
    MemoryStatus status_;
};

} // namespace lhp
