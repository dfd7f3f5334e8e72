/*
 * Builds a memory status with 32-bit fields from the texts of /proc/meminfo and /proc/self/status.
 * procValueBytes picks one "Key: n kB" value in bytes; fromProcTexts derives the load and the
 * physical, page-file and virtual figures from those values, clamping each to 32 bits, and read
 * feeds it the live files. memoryStatusSource returns the installed source, or the static Linux
 * one when none is set or after setMemoryStatusSource(nullptr).
 */
#include "framework/MemoryStatus.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace lhp {

namespace {

// The value in kB of the line "<key>: <number> kB", in bytes; 0 when the key is missing.
uint64_t procValueBytes(std::string_view text, std::string_view key)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // The key must be followed at once by a colon, so "MemTotal" does not match a line
        // "MemTotalX: 5 kB".
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
            continue;
        uint64_t value = 0;
        for (size_t i = key.size() + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c >= '0' && c <= '9') {
                // A number too large for 64 bits saturates at UINT64_MAX instead of wrapping.
                if (value > (UINT64_MAX - 9) / 10)
                    return UINT64_MAX;
                value = value * 10 + static_cast<uint64_t>(c - '0');
            } else if (value != 0 || (c != ' ' && c != '\t')) {
                break;
            }
        }
        // The figure is taken as kB: 16384 becomes 16777216 bytes, saturating when the
        // multiplication would overflow.
        return value > UINT64_MAX / 1024 ? UINT64_MAX : value * 1024;
    }
    return 0;
}

uint32_t clamp32(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

uint64_t satAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

std::string readWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives an empty text, so every value read from it is 0.
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

LinuxMemoryStatusSource& linuxSource()
{
    static LinuxMemoryStatusSource source;
    return source;
}

MemoryStatusSource* g_source = nullptr;

} // namespace

MemoryStatus LinuxMemoryStatusSource::fromProcTexts(std::string_view meminfo, std::string_view selfStatus)
{
    const uint64_t total = procValueBytes(meminfo, "MemTotal");
    // Available memory is capped at the total, which keeps the load below from going negative.
    const uint64_t avail = std::min(procValueBytes(meminfo, "MemAvailable"), total);
    const uint64_t swapTotal = procValueBytes(meminfo, "SwapTotal");
    const uint64_t swapFree = procValueBytes(meminfo, "SwapFree");
    const uint64_t rss = procValueBytes(selfStatus, "VmRSS");
    // 2 GiB less 128 KiB, that is 2147352576 bytes, which fits in 32 bits.
    constexpr uint64_t totalVirtual = (uint64_t{2} << 30) - (uint64_t{128} << 10);

    MemoryStatus s;
    // avail <= total and both are below 2^57 (kB read as 64-bit and scaled), so 100 * avail does not overflow.
    s.MemoryLoad = total == 0 ? 0 : static_cast<uint32_t>(100 - (100 * (avail >> 10)) / std::max<uint64_t>(total >> 10, 1));
    s.TotalPhys = clamp32(total);
    s.AvailPhys = clamp32(avail);
    // The page-file figures add swap to physical memory, saturating before the 32-bit clamp.
    s.TotalPageFile = clamp32(satAdd(total, swapTotal));
    s.AvailPageFile = clamp32(satAdd(avail, swapFree));
    s.TotalVirtual = static_cast<uint32_t>(totalVirtual);
    // Resident memory is subtracted from the fixed virtual total, never below zero.
    s.AvailVirtual = static_cast<uint32_t>(totalVirtual - std::min(rss, totalVirtual));
    return s;
}

MemoryStatus LinuxMemoryStatusSource::read()
{
    return fromProcTexts(readWholeFile("/proc/meminfo"), readWholeFile("/proc/self/status"));
}

MemoryStatusSource& memoryStatusSource() { return g_source ? *g_source : linuxSource(); }

void setMemoryStatusSource(MemoryStatusSource* source) { g_source = source; }

} // namespace lhp
