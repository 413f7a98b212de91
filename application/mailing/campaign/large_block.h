#pragma once
#include <cstddef>

namespace karvolin::pellumo {

// Memory for the large tables of the recipient list. A block of at least
// one huge page is aligned to it and asked to be backed by huge pages where
// the system offers them (look-ups that jump at random, and a million rows
// faulting in a few dozen pages instead of thousands). Free with std::free.
void* AllocateLargeBlock(size_t bytes);
// Asks for huge pages over the page-aligned inside of an existing block.
void AdviseHugePages(void* start, size_t bytes);

}  // namespace karvolin::pellumo
