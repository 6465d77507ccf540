// Storage for large pictures that comes zeroed without being written: big
// blocks are mapped straight from the system, whose fresh pages read as
// zero and cost nothing until first written, so a window-sized picture that
// starts clear touches only the pages later drawn into.
#pragma once

#include <cstddef>

namespace qe::zero_pages {

// Blocks of at least this many bytes are mapped (where the system allows).
inline constexpr std::size_t kMappedBytes = std::size_t(1) << 20;

// Whether a block of `bytes` from allocate() reads as zero without a fill.
bool zeroed(std::size_t bytes);
// Nullptr when out of memory. Free with release() and the same `bytes`.
void* allocate(std::size_t bytes);
void release(void* p, std::size_t bytes) noexcept;
// Maps `blocks` blocks of `bytes` with their pages in (less any already
// kept at that size) and keeps them for allocate(), so the first large
// pictures of that size (a stage's render textures) fault in nothing.
// Slow: for a background thread. Bounded by what is kept at most.
void keepReady(std::size_t bytes, int blocks);
// allocate() that is zero-filled either way.
void* allocateZeroed(std::size_t bytes);

}  // namespace qe::zero_pages
