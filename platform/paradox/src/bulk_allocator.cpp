#include "paradox/bulk_allocator.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lhp::paradox::bulk {

namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr bool kMapped = true;

// Whole small pages: the block's last, partly used huge page would be zeroed whole on its first touch, so the
// tail beyond the last 2 MiB boundary stays in small pages.
std::size_t mappedSize(std::size_t bytes)
{
    constexpr std::size_t kPage = 4096;
    return (bytes + kPage - 1) / kPage * kPage;
}

void* mapAligned(std::size_t bytes)
{
    const std::size_t size = mappedSize(bytes);
    // Over-map by one huge page and give back the unaligned ends, so the block starts on a huge-page boundary
    // and the kernel can back all of it with huge pages.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(raw, aligned - start);
    const std::size_t tail = (start + size + kHugePage) - (aligned + size);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* p = reinterpret_cast<void*>(aligned);
    ::madvise(p, size, MADV_HUGEPAGE);  // advice only: without huge pages the block is an ordinary mapping
    return p;
}
#else
constexpr bool kMapped = false;
std::size_t mappedSize(std::size_t bytes) { return bytes; }
void* mapAligned(std::size_t) { throw std::bad_alloc(); }
#endif

}  // namespace

void* allocate(std::size_t bytes)
{
    if (kMapped && bytes >= kHugePage)
        return mapAligned(bytes);
    return ::operator new(bytes);
}

void deallocate(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) {
        ::munmap(p, mappedSize(bytes));
        return;
    }
#endif
    ::operator delete(p);
    (void)bytes;
}

}  // namespace lhp::paradox::bulk
