#pragma once
// Allocator of the row stores' large buffers. A data module keeps every table it opens in memory at once, so
// decoding the big tables writes tens of megabytes of fresh memory; with 4 KiB pages the first touch of each page
// costs a fault, and those faults, not the decoding, were most of the time a module took to open. Blocks of 2 MiB
// and more therefore come from their own mapping, aligned and marked for transparent huge pages (one fault per
// 2 MiB). Where the kernel offers no huge pages the advice is ignored and the block behaves as any other.
// Smaller blocks come from the ordinary heap.
#include <cstddef>
#include <new>

namespace lhp::paradox {

namespace bulk {
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* allocate(std::size_t bytes);               // never null; std::bad_alloc when the memory is not there
void deallocate(void* p, std::size_t bytes) noexcept;  // `bytes` as allocated
}  // namespace bulk

template <class T>
struct BulkAllocator {
    using value_type = T;

    BulkAllocator() noexcept = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(bulk::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { bulk::deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BulkAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace lhp::paradox
