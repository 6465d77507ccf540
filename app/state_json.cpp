/*
 * Describes nodes, pictures and the shared globals as JSON for the headless dump. An absent node,
 * texture or render texture becomes JSON null. The picture functions share one alpha count, and
 * the painted layers are described through their textures.
 */
#include "app/state_json.h"

#include <algorithm>
#include <cstdio>

#include "app/game_state.h"

using namespace qe;

namespace {
int countOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    int n = 0;
    // Byte 3 of each pixel is its alpha, and the comparison adds 1 or 0: alphas 0, 1 and 255 count
    // as 2.
    for (std::size_t i = 0; i < pixels; ++i) n += rgba[i * 4 + 3] != 0;
    return n;
}

void addNodeFields(Json& out, const Node& node) {
    out["visible"] = node.isVisible();
    out["x"] = jsonNumber(node.getPositionX());
    out["y"] = jsonNumber(node.getPositionY());
    out["z"] = node.getZOrder();
    out["rotation"] = jsonNumber(node.getRotation());
    out["opacity"] = int(node.getOpacity());
    out["scaleX"] = jsonNumber(node.getScaleX());
    out["scaleY"] = jsonNumber(node.getScaleY());
}
}  // namespace

Json nodeState(const Node* node) {
    if (!node) return nullptr;
    Json out = Json::object();
    addNodeFields(out, *node);
    return out;
}

Json pointState(Vec2 p) { return Json::array({jsonNumber(p.x), jsonNumber(p.y)}); }

std::string fnv1aHex(const std::uint8_t* bytes, std::size_t size) {
    // Each byte is xored in before the multiply, which is what makes this FNV-1a, and unsigned
    // overflow wraps modulo 2^64 as the hash expects. With size 0 the loop never reads `bytes`,
    // and the start value is returned.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating zero; the format pads small values with zeros to keep the
    // length fixed.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

Json canvasState(int w, int h, const std::uint8_t* rgba) {
    // Null bytes or a side of 0 or less give 0 pixels, so neither the count nor the hash touches
    // `rgba`. A 2 x 3 canvas gives 6 pixels and hashes 24 bytes.
    std::size_t pixels = rgba && w > 0 && h > 0 ? std::size_t(w) * std::size_t(h) : 0;
    return {
        {"w", w},
        {"h", h},
        {"painted", pixels ? countOpaque(rgba, pixels) : 0},
        {"hash", fnv1aHex(rgba, pixels * 4)},
    };
}

Json textureState(const Texture2D* texture) {
    if (!texture) return nullptr;
    const auto& rgba = texture->rgba();
    int w = texture->pixelsWide(), h = texture->pixelsHigh();
    // The smaller of the stored and the declared pixel counts keeps the scan inside the buffer: 40
    // bytes declared as 4 x 4 count 10 pixels, not 16.
    std::size_t pixels = std::min(rgba.size() / 4, std::size_t(std::max(0, w) * std::max(0, h)));
    return {{"w", w}, {"h", h}, {"opaque", countOpaque(rgba.data(), pixels)}};
}

Json renderTextureState(const RenderTexture* rt) {
    if (!rt) return nullptr;
    Json out = {{"w", rt->pixelsWide()}, {"h", rt->pixelsHigh()}, {"opaque", 0}};
    if (auto image = rt->newImage())
        out["opaque"] = countOpaque(image->data().data(), image->data().size() / 4);
    if (rt->getParent()) addNodeFields(out, *rt);
    return out;
}

Json globalsState() {
    Json out = Json::object();
// The table entry's name becomes the key, so renaming a global renames its key in the dump too.
#define QUELLORA_DUMP_GLOBAL(type, name, start) out[#name] = name;
#define QUELLORA_DUMP_PATTERN(name, pattern) out[#name] = name;
    QUELLORA_SHARED_GLOBALS(QUELLORA_DUMP_GLOBAL)
    QUELLORA_LIST_PATTERNS(QUELLORA_DUMP_PATTERN)
#undef QUELLORA_DUMP_GLOBAL
#undef QUELLORA_DUMP_PATTERN
    return out;
}

Json paintedState() {
    Json out = Json::object();
#define QUELLORA_DUMP_LAYER(name) \
    out[#name] = name ? textureState(name->getTexture()) : Json(nullptr);
    QUELLORA_PAINTED_LAYERS(QUELLORA_DUMP_LAYER)
#undef QUELLORA_DUMP_LAYER
    return out;
}
