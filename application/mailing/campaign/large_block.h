#pragma once
#include <cstddef>

namespace karvolin::pellumo {

// Memory for the large tables of the recipient list. Plain pages for what
// is written front to back (the first touch of memory advised for huge
// pages costs about twice as much as of plain pages on this kind of
// machine). Free with std::free.
void* AllocateLargeBlock(size_t bytes);

// Zeroed memory for a table that is probed at random: from 2 MB on it is
// aligned to and advised for huge pages, since a miss in the address
// translation there costs more than the slower first touch. The system
// zeroes the pages as they are first touched. Free with FreeZeroedBlock and
// the same size.
void* AllocateZeroedBlock(size_t bytes);
void FreeZeroedBlock(void* p, size_t bytes);

}  // namespace karvolin::pellumo
