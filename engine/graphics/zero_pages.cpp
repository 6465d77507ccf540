#include "graphics/zero_pages.h"

#include <cstdlib>
#include <cstring>

#if (defined(__linux__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define QE_MAPPED_PAGES 1
#endif

namespace qe::zero_pages {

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
        munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

void* allocateZeroed(std::size_t bytes) {
    void* p = allocate(bytes);
    if (p && !zeroed(bytes)) std::memset(p, 0, bytes == 0 ? 1 : bytes);
    return p;
}

}  // namespace qe::zero_pages
