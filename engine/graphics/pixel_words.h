// Storage for pictures in the renderer's word layout whose every word is
// written before it is read (a decoder's output, a converted copy): growing
// it leaves the new words uninitialised instead of zero-filling memory that
// is overwritten at once.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "graphics/zero_pages.h"

namespace qe {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() noexcept = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    // Large blocks come from zero_pages: mapped fresh and released to the
    // system when freed, so a window-sized picture that starts clear costs
    // no writes (Texture2D::createClear).
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = zero_pages::allocate(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept { zero_pages::release(p, n * sizeof(T)); }

    // resize(n) and vector(n) land here: default-initialise (no write) rather
    // than value-initialise (zero).
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Premultiplied native a8r8g8b8 words, rows top down.
using PixelWords = std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>>;

}  // namespace qe
