#include "application/mailing/campaign/large_block.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace karvolin::pellumo {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}  // namespace

void* AllocateLargeBlock(size_t bytes)
{
    void* p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* AllocateZeroedBlock(size_t bytes)
{
    if (bytes < kHugePage) {
        void* p = std::calloc(1, bytes);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    // Mapped with a huge page of slack, then trimmed to an aligned block.
    const size_t mapped = bytes + kHugePage;
    void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto base = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > base)
        munmap(m, aligned - base);
    const uintptr_t end = base + mapped;
    const uintptr_t used = aligned + ((bytes + 4095) & ~size_t(4095));
    if (end > used)
        munmap(reinterpret_cast<void*>(used), end - used);
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeZeroedBlock(void* p, size_t bytes)
{
    if (!p)
        return;
    if (bytes < kHugePage)
        std::free(p);
    else
        munmap(p, (bytes + 4095) & ~size_t(4095));
}

}  // namespace karvolin::pellumo
