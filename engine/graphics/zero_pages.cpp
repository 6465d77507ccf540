/*
 * Serves large blocks from mmap or from a small cache of zeroed blocks, and smaller ones from
 * malloc; where mmap is not used, everything comes from malloc. A released large block is zeroed
 * and cached while the limits allow, otherwise unmapped. The byte count alone tells the two kinds
 * apart, so release() must get the size given to allocate(). One mutex guards the cache, which
 * threads share.
 */
#include "graphics/zero_pages.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if (defined(__linux__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define QE_MAPPED_PAGES 1
#endif

namespace qe::zero_pages {

#ifdef QE_MAPPED_PAGES
namespace {

// A few freed blocks kept, zeroed, for the next of the same size: a stage
// left gives its render textures' pages to the next one's, which then
// writes to pages already mapped instead of faulting in fresh ones.
constexpr std::size_t kKeptBlocks = 4;
constexpr std::size_t kKeptBytes = std::size_t(40) << 20;

// count and bytes may run ahead of blocks: room is reserved first, and the block is listed only
// once it reads as zero.
struct Kept {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0, count = 0;  // held or being zeroed
};

Kept& kept() {
    static Kept* k = new Kept;  // never destroyed: blocks may be freed at exit
    return *k;
}

void* takeKept(std::size_t bytes) {
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    // Only an exact size matches, because the caller's size is later used to unmap or list the
    // block again.
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
        if (it->second == bytes) {
            void* p = it->first;
            k.blocks.erase(it);
            k.bytes -= bytes;
            --k.count;
            return p;
        }
    return nullptr;
}

bool keep(void* p, std::size_t bytes) {
    Kept& k = kept();
    {
        std::lock_guard lock(k.mutex);
        // Both limits hold at once: four 10 MiB blocks fill the cache exactly, while a single 41
        // MiB block is refused even when it is empty.
        if (k.count >= kKeptBlocks || k.bytes + bytes > kKeptBytes) return false;
        k.bytes += bytes, ++k.count;  // reserved; listed once zeroed, outside the lock
    }
    // The reservation keeps the limits true while other threads use the cache during this long
    // fill.
    std::memset(p, 0, bytes);
    std::lock_guard lock(k.mutex);
    k.blocks.emplace_back(p, bytes);
    return true;
}

}  // namespace
#endif

void keepReady(std::size_t bytes, int blocks) {
#ifdef QE_MAPPED_PAGES
    if (!zeroed(bytes)) return;
    Kept& k = kept();
    for (int i = 0; i < blocks; ++i) {
        {
            std::lock_guard lock(k.mutex);
            std::size_t ready = 0;
            // Counts listed blocks only, so one still being zeroed by keep() does not count as
            // ready.
            for (const auto& b : k.blocks) ready += b.second == bytes;
            if (ready >= std::size_t(blocks)) return;
            if (k.count >= kKeptBlocks || k.bytes + bytes > kKeptBytes) return;
            k.bytes += bytes, ++k.count;
        }
#if defined(__linux__)
        const int populate = MAP_POPULATE;
#else
        const int populate = 0;
#endif
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
        std::lock_guard lock(k.mutex);
        if (p == MAP_FAILED) {
            // Gives the reservation back, or the cache would stay short of this room for good.
            k.bytes -= bytes, --k.count;
            return;
        }
        if (!populate) std::memset(p, 0, bytes);  // written, so mapped
        k.blocks.emplace_back(p, bytes);
    }
#else
    (void)bytes, (void)blocks;
#endif
}

bool zeroed(std::size_t bytes) {
#ifdef QE_MAPPED_PAGES
    return bytes >= kMappedBytes;
#else
    (void)bytes;
    return false;
#endif
}

void* allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
#ifdef QE_MAPPED_PAGES
    if (zeroed(bytes)) {
        if (void* p = takeKept(bytes)) return p;
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : p;
    }
#endif
    return std::malloc(bytes);
}

void release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes == 0) bytes = 1;
#ifdef QE_MAPPED_PAGES
    if (zeroed(bytes)) {
        if (!keep(p, bytes)) munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

void* allocateZeroed(std::size_t bytes) {
    void* p = allocate(bytes);
    // Mapped blocks skip the fill, which would touch every page.
    if (p && !zeroed(bytes)) std::memset(p, 0, bytes == 0 ? 1 : bytes);
    return p;
}

}  // namespace qe::zero_pages
