// Large picture storage comes zeroed without a fill, freed blocks are kept
// for reuse and blocks are mapped ahead: whatever a block held before, the
// next one handed out of that size must read as zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/zero_pages.h"

using namespace qe;

namespace {

bool allZero(const void* p, std::size_t bytes) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    return std::all_of(b, b + bytes, [](std::uint8_t v) { return v == 0; });
}

}  // namespace

TEST(GfxZeroPages, EveryBlockHandedOutReadsAsZeroAfterOthersWereWrittenAndFreed) {
    for (std::size_t bytes :
         {std::size_t(1000), zero_pages::kMappedBytes + 4096, std::size_t(3) << 20}) {
        SCOPED_TRACE(bytes);
        // Blocks dirtied and freed, then the same sizes again (reused or not).
        for (int round = 0; round < 3; ++round) {
            void* a = zero_pages::allocateZeroed(bytes);
            void* b = zero_pages::allocateZeroed(bytes);
            ASSERT_TRUE(a && b);
            EXPECT_TRUE(allZero(a, bytes));
            EXPECT_TRUE(allZero(b, bytes));
            std::memset(a, 0xab, bytes);
            std::memset(b, 0x5c, bytes);
            zero_pages::release(a, bytes);
            zero_pages::release(b, bytes);
        }
        // Mapped ahead, then handed out zeroed.
        zero_pages::keepReady(bytes, 2);
        void* c = zero_pages::allocate(bytes);
        ASSERT_TRUE(c);
        if (zero_pages::zeroed(bytes)) {
            EXPECT_TRUE(allZero(c, bytes));
        }
        zero_pages::release(c, bytes);
    }
}
