// Compiled once per build: with WebAssembly SIMD (the quellora-simd build),
// four opaque pixels, which is nearly all of a frame, are one byte shuffle;
// the rest go one by one, as in the plain build. The same bytes either way.
#include "platform/web/frame_rows.h"

#include "graphics/pixel_ops.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace web {

void toStraightRGBA(const std::uint32_t* src, std::uint8_t* dst, int count) {
    int x = 0;
#if defined(__wasm_simd128__)
    const v128_t opaque = wasm_i32x4_splat(int(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        const v128_t v = wasm_v128_load(src + x);
        if (!wasm_i32x4_all_true(wasm_i32x4_eq(wasm_v128_and(v, opaque), opaque))) {
            for (int k = x; k < x + 4; ++k) qe::px::fromARGBStraight(src[k], dst + k * 4);
            continue;
        }
        // Words are B, G, R, A in memory; the canvas wants R, G, B, A.
        wasm_v128_store(dst + x * 4, wasm_i8x16_shuffle(v, v, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11,
                                                        14, 13, 12, 15));
    }
#endif
    for (; x < count; ++x) qe::px::fromARGBStraight(src[x], dst + x * 4);
}

}  // namespace web
