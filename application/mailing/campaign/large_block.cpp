#include "application/mailing/campaign/large_block.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace karvolin::pellumo {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kPage = 4096;
}  // namespace

void* AllocateLargeBlock(size_t bytes)
{
    void* p = nullptr;
    if (bytes >= kHugePage) {
        if (posix_memalign(&p, kHugePage, bytes) != 0)
            throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);
        return p;
    }
    p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void AdviseHugePages(void* start, size_t bytes)
{
    const auto begin = (reinterpret_cast<uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kPage - 1);
    if (end > begin + kHugePage)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace karvolin::pellumo
