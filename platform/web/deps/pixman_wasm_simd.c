/* pixman's x86 paths for the browser build with WebAssembly SIMD: emscripten
 * turns their SSE2 intrinsics into wasm vector instructions. There is no CPU
 * to ask what it has; a browser that runs this build has them all. This
 * stands in for pixman-x86.c, which would ask. */
#include <config.h>

#include "pixman-private.h"

pixman_implementation_t* _pixman_x86_get_implementations(pixman_implementation_t* imp) {
    if (!_pixman_disabled("sse2")) imp = _pixman_implementation_create_sse2(imp);
    return imp;
}
