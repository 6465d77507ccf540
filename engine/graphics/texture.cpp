/*
 * Keeps a picture as premultiplied 32-bit words in argb_, which a pixman image wraps in place,
 * with an RGBA byte copy that is either kept or marked stale and refilled later. An update that
 * changes texels rewrites argb_, discards the reduced levels derived from it and ends in
 * changed(), which gives the content a new id and logs the touched rectangle for changedSince().
 * Whenever argb_ gets new storage or dimensions, rebuildNative() must follow, because the pixman
 * image holds a bare pointer. level() builds the reduced pictures on demand under a mutex, each
 * from the one before.
 */
#include "graphics/texture.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "graphics/pixel_ops.h"

namespace qe {

namespace {

// Both sides are positive or both are zero: 0x0 is a legal empty picture, 0x5 is refused.
bool validSize(int w, int h) { return w >= 0 && h >= 0 && (w == 0) == (h == 0); }

// Bytes held by the levels of all textures together; level() adds and ~Level() subtracts the same
// storage size.
std::atomic<std::size_t> gLevelBytes{0};

// What each of the m texels of a side of n covers: its first source texel
// and the share of each source texel in its area (shares sum to 1).
struct Taps {
    int first = 0;
    std::vector<double> share;
};

std::vector<Taps> boxTaps(int n, int m) {
    std::vector<Taps> out(static_cast<std::size_t>(m));
    const double ratio = double(n) / m;
    for (int i = 0; i < m; ++i) {
        const double a = i * ratio, b = (i + 1) * ratio;
        // The min keeps rounding in b from naming a source texel past the end.
        const int first = int(std::floor(a)), last = std::min(n - 1, int(std::ceil(b)) - 1);
        out[std::size_t(i)].first = first;
        for (int s = first; s <= last; ++s)
            out[std::size_t(i)].share.push_back(
                (std::min(b, double(s + 1)) - std::max(a, double(s))) / ratio);
    }
    return out;
}

// Box filter of a premultiplied w x h picture (rows `stride` apart) into
// dw x dh (rows `outStride` apart): each channel a weighted mean with the
// same weights, so colour never exceeds alpha and an opaque picture stays
// opaque.
void shrink(const std::uint32_t* src, int stride, int w, int h, std::uint32_t* out, int outStride,
            int dw, int dh) {
    const auto tx = boxTaps(w, dw), ty = boxTaps(h, dh);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            double acc[4] = {0, 0, 0, 0};
            const Taps& row = ty[std::size_t(y)];
            const Taps& col = tx[std::size_t(x)];
            for (std::size_t j = 0; j < row.share.size(); ++j) {
                const std::uint32_t* line =
                    src + std::size_t(row.first + int(j)) * stride + col.first;
                for (std::size_t i = 0; i < col.share.size(); ++i) {
                    // The two axis shares multiply into an area share, so the weights of one
                    // output texel sum to 1 and acc needs no division afterwards.
                    const double wgt = row.share[j] * col.share[i];
                    const std::uint32_t p = line[i];
                    for (int c = 0; c < 4; ++c) acc[c] += wgt * double((p >> (8 * c)) & 0xFF);
                }
            }
            // Rounds to nearest, halves upwards: alphas 255 and 0 in equal parts give 127.5,
            // stored as 128. The min catches a sum that drifts above 255.
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= std::uint32_t(std::min(255L, std::lround(acc[c]))) << (8 * c);
            out[std::size_t(y) * outStride + x] = v;
        }
}

}  // namespace

// One counter serves all textures, so an id names one content of one texture. Only uniqueness
// matters, hence the relaxed order.
std::uint64_t Texture2D::nextContentId() {
    // Textures are made on loader threads too.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// A null part means the whole picture changed. Each record links the id before to the id after,
// and the oldest is dropped once eight are held.
void Texture2D::changed(const TexelRect* part) {
    constexpr std::size_t kKept = 8;  // changes between two frames, and then some
    const std::uint64_t next = nextContentId();
    if (changes_.size() == kKept) changes_.erase(changes_.begin());
    changes_.push_back({contentId_, next, part ? *part : TexelRect{}, part == nullptr});
    contentId_ = next;
}

// Walks the records from newest to oldest, joining rectangles until it reaches `since`. With
// records 4 to 7 and 7 to 9, asking since 4 gives the union of both, and asking since 7 gives the
// second alone. False means the caller must take the whole picture: the id is too old or unknown,
// or a whole change lies between; rect is then left untouched.
bool Texture2D::changedSince(std::uint64_t since, TexelRect& rect) const {
    if (since == contentId_) {
        rect = {};
        return true;
    }
    bool any = false;
    TexelRect r;
    std::uint64_t at = contentId_;
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        if (it->to != at || it->whole) return false;
        if (!any) {
            r = it->rect;
        } else {
            r.x0 = std::min(r.x0, it->rect.x0), r.y0 = std::min(r.y0, it->rect.y0);
            r.x1 = std::max(r.x1, it->rect.x1), r.y1 = std::max(r.y1, it->rect.y1);
        }
        any = true;
        at = it->from;
        if (at == since) {
            rect = r;
            return true;
        }
    }
    return false;
}

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image) {
    RefPtr<Texture2D> t(new Texture2D);
    t->update(image.data().data(), image.width(), image.height(), image.premultiplied());
    return t;
}

// Checked here as well as in update(), which would only log and leave an empty texture instead of
// returning null.
RefPtr<Texture2D> Texture2D::createWithRGBA(const std::uint8_t* rgba, int width, int height) {
    if (!validSize(width, height) || (!rgba && width > 0)) {
        logError("texture: bad raw picture " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D);
    t->update(rgba, width, height, false);
    return t;
}

// Takes over the caller's words, which must already be premultiplied. The byte copy starts out
// stale, and the pixman image is made only after the move, when argb_ has its final storage.
RefPtr<Texture2D> Texture2D::createWithARGB(std::vector<std::uint32_t> argb, int width, int height,
                                            bool opaque) {
    if (!validSize(width, height) || argb.size() != std::size_t(width) * height) {
        logError("texture: " + std::to_string(width) + "x" + std::to_string(height) +
                 " does not match " + std::to_string(argb.size()) + " pixels");
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D);
    t->width_ = width;
    t->height_ = height;
    t->premultiplied_ = true;
    t->opaque_ = opaque && width > 0;
    t->argb_ = std::move(argb);
    t->rgbaStale_ = true;
    t->rebuildNative();
    return t;
}

Texture2D::~Texture2D() {
    if (native_) pixman_image_unref(static_cast<pixman_image_t*>(native_));
}

Texture2D::Level::~Level() {
    if (native) pixman_image_unref(static_cast<pixman_image_t*>(native));
    gLevelBytes.fetch_sub(storage.size() * 4, std::memory_order_relaxed);
}

// Copies the level row by row into tight rows, leaving out the border that its storage carries.
std::vector<std::uint32_t> Texture2D::Level::picture() const {
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), pixels() + std::size_t(y) * stride(),
                   pixels() + std::size_t(y) * stride() + width);
    return out;
}

void Texture2D::levelSize(int w, int h, int k, int& lw, int& lh) {
    lw = w, lh = h;
    for (int i = 0; i < k && lw > 0 && lh > 0; ++i) lw = (lw + 1) / 2, lh = (lh + 1) / 2;
}

int Texture2D::levelFor(int w, int h, double sx, double sy) {
    if (!(sx < 0.5 && sy < 0.5) || !(sx > 0 && sy > 0) || w <= 0 || h <= 0) return 0;
    int k = 0, lw = w, lh = h;
    while (lw > 1 || lh > 1) {
        const int nw = (lw + 1) / 2, nh = (lh + 1) / 2;
        if (std::max(sx * w / nw, sy * h / nh) >= 1) break;
        ++k, lw = nw, lh = nh;
    }
    return k;
}

// Level 1 is half the picture, rounded up; 5x3 yields 3x2, 2x1 and 1x1, and asking for a fourth
// level returns null. The result belongs to the texture and is valid only until dropLevels() runs.
const Texture2D::Level* Texture2D::level(int k) const {
    if (k < 1 || width_ <= 0 || height_ <= 0) return nullptr;
    std::lock_guard<std::mutex> lock(levelsMutex_);
    while (int(levels_.size()) < k) {
        const Level* prev = levels_.empty() ? nullptr : levels_.back().get();
        const int pw = prev ? prev->width : width_, ph = prev ? prev->height : height_;
        if (pw == 1 && ph == 1) return nullptr;
        auto next = std::make_unique<Level>();
        next->width = (pw + 1) / 2, next->height = (ph + 1) / 2;
        // Two extra rows, zero-filled: the picture is written one row down and one texel in, which
        // leaves a transparent border around it.
        next->storage.assign(std::size_t(next->stride()) * (next->height + 2), 0u);
        shrink(prev ? prev->pixels() : argb_.data(), prev ? prev->stride() : width_, pw, ph,
               next->storage.data() + next->stride() + 1, next->stride(), next->width,
               next->height);
        // Counted before the pixman call, so that if creation fails the destructor of `next` takes
        // off exactly what was added.
        gLevelBytes.fetch_add(next->storage.size() * 4, std::memory_order_relaxed);
        next->native = pixman_image_create_bits(PIXMAN_a8r8g8b8, next->width, next->height,
                                                const_cast<std::uint32_t*>(next->pixels()),
                                                next->stride() * 4);
        if (!next->native) return nullptr;
        levels_.push_back(std::move(next));
    }
    return levels_[std::size_t(k) - 1].get();
}

std::size_t Texture2D::levelBytes() const {
    std::lock_guard<std::mutex> lock(levelsMutex_);
    std::size_t n = 0;
    for (const auto& l : levels_) n += l->storage.size() * 4;
    return n;
}

std::size_t Texture2D::allLevelBytes() { return gLevelBytes.load(std::memory_order_relaxed); }

// Must run whenever argb_ changes, or level() would go on serving reductions of the old picture.
void Texture2D::dropLevels() {
    std::lock_guard<std::mutex> lock(levelsMutex_);
    levels_.clear();
}

void Texture2D::update(const std::uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!validSize(width, height) || (!rgba && width > 0)) {
        logError("texture: ignoring an update with a bad picture");
        return;
    }
    const std::size_t n = std::size_t(width) * height;
    // Convert first: the caller's pointer may be our own byte copy.
    std::vector<std::uint32_t> words(n);
    // ANDing the alphas leaves 255 only if each one is 255.
    unsigned allAlpha = 255;
    for (std::size_t i = 0; i < n; ++i) {
        words[i] = px::toARGB(rgba + i * 4, premultiplied);
        allAlpha &= rgba[i * 4 + 3];
    }
    opaque_ = n > 0 && allAlpha == 255;
    if (premultiplied) {
        // The words give these bytes back exactly; keeping both would double
        // the memory of every decoded picture.
        std::vector<std::uint8_t>().swap(rgba_);
        rgbaStale_ = true;
    } else {
        // Straight bytes do not survive premultiplication: keep them.
        if (rgba != rgba_.data() || rgba_.size() != n * 4) {
            // Copy before the swap, since rgba may point into rgba_ itself. When it already is the
            // whole of our buffer, nothing is copied.
            std::vector<std::uint8_t> copy(rgba, rgba + n * 4);
            rgba_.swap(copy);
        }
        rgbaStale_ = false;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    // The old words stay alive in `words` until return, so the old pixman image never points at
    // freed memory before rebuildNative() replaces it.
    argb_.swap(words);
    dropLevels();
    rebuildNative();
    changed();
}

void Texture2D::updateFromARGB(const std::uint32_t* argb, int width, int height, bool opaque) {
    if (!validSize(width, height) || (!argb && width > 0)) {
        logError("texture: ignoring an update with a bad picture");
        return;
    }
    const std::size_t n = std::size_t(width) * height;
    // Compares both sides, not the texel count: 2x8 to 4x4 keeps the storage but still needs a new
    // pixman image.
    const bool sameSize = width == width_ && height == height_;
    width_ = width;
    height_ = height;
    premultiplied_ = true;
    opaque_ = opaque && n > 0;
    argb_.resize(n);
    if (n) std::memcpy(argb_.data(), argb, n * 4);
    rgbaStale_ = true;
    dropLevels();
    // The pixman image wraps argb_; a same-size copy left its storage alone.
    if (!sameSize || !native_) rebuildNative();
    changed();
}

// argb is the whole picture, not just the rectangle, and only [x0, x1) x [y0, y1) is copied from
// it. If the size differs or the texture is not premultiplied, the full update runs instead. A
// rectangle that is empty after clipping changes nothing, not even the content id.
void Texture2D::updateFromARGB(const std::uint32_t* argb, int width, int height, int x0, int y0,
                               int x1, int y1) {
    if (width != width_ || height != height_ || !premultiplied_ || !native_ || !argb) {
        updateFromARGB(argb, width, height);
        return;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width), y1 = std::min(y1, height);
    if (x1 <= x0 || y1 <= y0) return;
    // Readers of rgba() resync all of it; the pixman image wraps argb_.
    if (!rgbaStale_) rgba_.clear();
    rgbaStale_ = true;
    opaque_ = false;  // not known for the new pixels
    dropLevels();
    for (int y = y0; y < y1; ++y) {
        const std::size_t at = std::size_t(y) * width + x0;
        std::memcpy(argb_.data() + at, argb + at, std::size_t(x1 - x0) * 4);
    }
    const TexelRect part{x0, y0, x1, y1};
    changed(&part);
}

// The bytes are straight alpha whatever the texture holds, with rows rowBytes apart. Parts outside
// the texture are clipped off.
void Texture2D::updateRegion(const std::uint8_t* rgba, int x, int y, int width, int height,
                             std::size_t rowBytes) {
    if (!rgba || width < 0 || height < 0 || rowBytes < std::size_t(width) * 4) {
        logError("texture: ignoring a region update with a bad picture");
        return;
    }
    // Clip in 64 bits: x + width may not fit an int.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>((long long)x + width, width_);
    const long long y1 = std::min<long long>((long long)y + height, height_);
    if (x1 <= x0 || y1 <= y0) return;
    dropLevels();
    const std::size_t n = std::size_t(x1 - x0);
    // The renderer samples argb_ through the pixman image in place, so no
    // rebuild is needed; the straight copy of a raw texture follows along.
    const bool keepStraight = !premultiplied_ && !rgbaStale_ && !rgba_.empty();
    for (long long row = y0; row < y1; ++row) {
        // Skips the clipped rows and columns of the input: with x = -2 and width 5, x0 is 0,
        // reading starts 8 bytes in and three texels are written.
        const std::uint8_t* src = rgba + std::size_t(row - y) * rowBytes + std::size_t(x0 - x) * 4;
        const std::size_t at = std::size_t(row) * width_ + std::size_t(x0);
        std::uint32_t* words = argb_.data() + at;
        unsigned allAlpha = 255;
        for (std::size_t i = 0; i < n; ++i) {
            words[i] = px::toARGB(src + i * 4, false);
            allAlpha &= src[i * 4 + 3];
        }
        // The flag can only be lost here; opaque new texels say nothing about those outside the
        // region.
        if (allAlpha != 255) opaque_ = false;
        if (keepStraight) std::memmove(rgba_.data() + at * 4, src, n * 4);
    }
    if (premultiplied_) rgbaStale_ = true;
    const TexelRect part{int(x0), int(y0), int(x1), int(y1)};
    changed(&part);
}

// Rebuilds the whole byte copy from argb_, even after a partial change.
void Texture2D::syncRGBA() const {
    rgba_.resize(argb_.size() * 4);
    for (std::size_t i = 0; i < argb_.size(); ++i) px::fromARGB(argb_[i], rgba_.data() + i * 4);
    rgbaStale_ = false;
}

// pixman does not own the words it is given, so argb_ must not be reallocated without a call here.
// An empty picture leaves native_ null.
void Texture2D::rebuildNative() {
    if (native_) pixman_image_unref(static_cast<pixman_image_t*>(native_));
    native_ = nullptr;
    if (width_ > 0 && height_ > 0)
        native_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, argb_.data(), width_ * 4);
}

}  // namespace qe
