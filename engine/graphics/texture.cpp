/*
 * Keeps a picture as premultiplied 32-bit words in argb_, which a pixman image wraps in place, and
 * derives everything else from them: halved levels, scaled copies and, on demand, an RGBA byte
 * copy. Edits of existing pixels go through beginEdit(), which drops the levels and copies before
 * argb_ is touched, and end in changed(), which gives the content a new id and notes the changed
 * rectangle for changedSince(). Levels and copies are made lazily from const methods and shared
 * between threads under levelsMutex_. A scaled copy is claimed under that lock but computed
 * outside it, with scaledMade_ waking those who wait for it.
 */
#include "graphics/texture.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "graphics/pixel_ops.h"
#include "graphics/resample.h"
#include "graphics/zero_pages.h"

namespace qe {

namespace {

// Both sides positive or both zero: 0x0 is a valid empty picture, while 0x5 is refused.
bool validSize(int w, int h) { return w >= 0 && h >= 0 && (w == 0) == (h == 0); }

// Bytes of the live levels of all textures: level() adds, ~Level() subtracts.
std::atomic<std::size_t> gLevelBytes{0};

std::atomic<std::size_t> gScaledBytes{0};

}  // namespace

// One counter serves all textures, so an id never matches another texture's content. Relaxed order
// is enough, since only uniqueness matters and no other data is published through it.
std::uint64_t Texture2D::nextContentId() {
    // Textures are made on loader threads too.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Links the old content id to a new one, with the rectangle that differs; a null part means the
// whole picture. Past eight links the oldest is dropped, and a reader whose id lies further back
// gets false from changedSince().
void Texture2D::changed(const TexelRect* part) {
    constexpr std::size_t kKept = 8;  // changes between two frames, and then some
    const std::uint64_t next = nextContentId();
    if (changes_.size() == kKept) changes_.erase(changes_.begin());
    changes_.push_back({contentId_, next, part ? *part : TexelRect{}, part == nullptr});
    contentId_ = next;
}

// Walks the links from the newest back to `since` and returns the box around their rectangles.
// With 5 to 9 changing (0,0)-(4,4) and 9 to 12 changing (10,2)-(12,6), asking since 5 gives
// (0,0)-(12,6). False means the difference is unknown, so the whole picture must be taken as
// changed; true with an empty rectangle means nothing changed.
bool Texture2D::changedSince(std::uint64_t since, TexelRect& rect) const {
    if (since == contentId_) {
        rect = {};
        return true;
    }
    bool any = false;
    TexelRect r;
    std::uint64_t at = contentId_;
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
        // A link that does not end at the id reached so far breaks the chain, and a whole-picture
        // change has no useful rectangle.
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

// update() marks the texture as edited through beginEdit(), and scaled() refuses edited textures,
// so the mark is taken back once the first pixels are in.
RefPtr<Texture2D> Texture2D::createWithImage(const Image& image) {
    RefPtr<Texture2D> t(new Texture2D);
    t->update(image.data().data(), image.width(), image.height(), image.premultiplied());
    t->edited_ = false;  // made, not changed
    return t;
}

RefPtr<Texture2D> Texture2D::createWithRGBA(const std::uint8_t* rgba, int width, int height) {
    if (!validSize(width, height) || (!rgba && width > 0)) {
        logError("texture: bad raw picture " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D);
    t->update(rgba, width, height, false);
    t->edited_ = false;  // made, not changed
    return t;
}

RefPtr<Texture2D> Texture2D::createWithARGB(const std::vector<std::uint32_t>& argb, int width,
                                            int height, bool opaque) {
    return createWithARGB(PixelWords(argb.begin(), argb.end()), width, height, opaque);
}

// Takes the words over without converting them. The word count must match the size exactly, as
// pixman will read width times height words from this storage. `opaque` is the caller's word and
// is not checked against the pixels; an empty picture is never opaque.
RefPtr<Texture2D> Texture2D::createWithARGB(PixelWords argb, int width, int height, bool opaque) {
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

RefPtr<Texture2D> Texture2D::createClear(int width, int height) {
    if (!validSize(width, height)) {
        logError("texture: bad clear picture " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    RefPtr<Texture2D> t(new Texture2D);
    const std::size_t n = std::size_t(width) * height;
    t->argb_.resize(n);
    // Asked with the capacity, the size of the allocation itself, and not with the n words in use.
    // A true answer skips the fill, which would touch every word.
    if (!zero_pages::zeroed(t->argb_.capacity() * 4))
        std::fill(t->argb_.begin(), t->argb_.end(), 0u);
    t->width_ = width;
    t->height_ = height;
    t->premultiplied_ = true;
    t->rgbaStale_ = true;
    t->edited_ = true;
    t->rebuildNative();
    return t;
}

// The pixman image only borrows argb_, and this body runs before the members are destroyed, so the
// image goes while its pixels still exist.
Texture2D::~Texture2D() {
    if (native_) pixman_image_unref(static_cast<pixman_image_t*>(native_));
}

Texture2D::Level::~Level() {
    if (native) pixman_image_unref(static_cast<pixman_image_t*>(native));
    gLevelBytes.fetch_sub(words * 4, std::memory_order_relaxed);
}

// A copy that was claimed but has no pixels yet was never counted, hence the test before
// subtracting.
Texture2D::Scaled::~Scaled() {
    if (native) pixman_image_unref(static_cast<pixman_image_t*>(native));
    if (pixels) gScaledBytes.fetch_sub(std::size_t(width) * height * 4, std::memory_order_relaxed);
}

std::vector<std::uint32_t> Texture2D::Level::picture() const {
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), pixels() + std::size_t(y) * stride(),
                   pixels() + std::size_t(y) * stride() + width);
    return out;
}

// Each halving rounds up, as in level(): 5x3 gives 3x2, 2x1, then 1x1, where it stays for any
// larger k.
void Texture2D::levelSize(int w, int h, int k, int& lw, int& lh) {
    lw = w, lh = h;
    for (int i = 0; i < k && lw > 0 && lh > 0; ++i) lw = (lw + 1) / 2, lh = (lh + 1) / 2;
}

// Finds the deepest level that still has to be shrunk on both axes to reach the wanted size. For
// 100x100 at 0.2 the target is 20: level 1 (50) leaves 0.4, level 2 (25) leaves 0.8, level 3 (13)
// would need enlarging, so the answer is 2. The negated tests also send NaN to 0, the full
// picture.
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

// Levels count from 1 and each is halved from the one before, so asking for level 3 first makes 1
// and 2. The lock is held throughout, so two threads never build the same level. The result is
// null past 1x1 and stays valid until the next beginEdit().
const Texture2D::Level* Texture2D::level(int k) const {
    if (k < 1 || width_ <= 0 || height_ <= 0) return nullptr;
    std::lock_guard<std::mutex> lock(levelsMutex_);
    while (int(levels_.size()) < k) {
        const Level* prev = levels_.empty() ? nullptr : levels_.back().get();
        const int pw = prev ? prev->width : width_, ph = prev ? prev->height : height_;
        if (pw == 1 && ph == 1) return nullptr;
        auto next = std::make_unique<Level>();
        next->width = (pw + 1) / 2, next->height = (ph + 1) / 2;
        // Only the ring is cleared: the filter writes every texel inside it.
        const std::size_t stride = std::size_t(next->stride());
        next->words = stride * std::size_t(next->height + 2);
        next->storage.reset(new std::uint32_t[next->words]);
        std::uint32_t* all = next->storage.get();
        // Clears the top row and the left word of the first texel row. The loop then clears each
        // row's right word and the next row's left one, and the last fill does the bottom row.
        std::fill(all, all + stride + 1, 0u);
        for (int y = 1; y <= next->height; ++y) {
            all[std::size_t(y) * stride + stride - 1] = 0;
            all[(std::size_t(y) + 1) * stride] = 0;
        }
        std::fill(all + (std::size_t(next->height) + 1) * stride, all + next->words, 0u);
        resample::halve(prev ? prev->pixels() : argb_.data(),
                        prev ? std::size_t(prev->stride()) : std::size_t(width_), pw, ph,
                        all + stride + 1, stride);
        gLevelBytes.fetch_add(next->words * 4, std::memory_order_relaxed);
        next->native = pixman_image_create_bits(PIXMAN_a8r8g8b8, next->width, next->height,
                                                const_cast<std::uint32_t*>(next->pixels()),
                                                next->stride() * 4);
        // Dropping `next` here runs ~Level(), which takes back the bytes just counted; a later
        // call tries again.
        if (!next->native) return nullptr;
        levels_.push_back(std::move(next));
    }
    return levels_[std::size_t(k) - 1].get();
}

std::size_t Texture2D::levelBytes() const {
    std::lock_guard<std::mutex> lock(levelsMutex_);
    std::size_t n = 0;
    for (const auto& l : levels_) n += l->words * 4;
    return n;
}

std::size_t Texture2D::allLevelBytes() { return gLevelBytes.load(std::memory_order_relaxed); }

namespace {

// Fills the copy's runs (Scaled::Run). Runs shorter than this, and gaps
// as short, are not worth a run of their own.
constexpr int kShortRun = 8;

// Splits each row into stretches of one alpha class, then joins them into runs; row y owns runs
// rowRuns[y] up to rowRuns[y + 1]. Take clear 0-10, mixed 10-12, opaque 12-30, mixed 30-31, clear
// 31-34, opaque 34-37, clear 37-40. The outer clear parts are skipped, the short gap and short
// opaque piece count as mixed, and the result is mixed 10-12, opaque 12-30, mixed 30-37.
void findRuns(Texture2D::Scaled& c) {
    enum Kind { kClear, kOpaque, kMixed };
    struct Raw {
        int x0, x1;
        Kind kind;
    };
    std::vector<Raw> raw;
    c.runs.clear();
    c.rowRuns.assign(std::size_t(c.height) + 1, 0);
    for (int y = 0; y < c.height; ++y) {
        const std::uint32_t* row = c.pixels.get() + std::size_t(y) * std::size_t(c.width);
        raw.clear();
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t a = row[x] >> 24;
            const Kind k = a == 0 ? kClear : a == 255 ? kOpaque : kMixed;
            if (raw.empty() || raw.back().kind != k)
                raw.push_back({x, x + 1, k});
            else
                raw.back().x1 = x + 1;
        }
        const std::size_t first = c.runs.size();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const Raw& r = raw[i];
            const bool shortOne = r.x1 - r.x0 < kShortRun;
            Kind k = r.kind;
            if (k == kClear) {
                // Skipped, unless it is a short gap between two runs.
                if (!shortOne || c.runs.size() == first || i + 1 == raw.size()) continue;
                k = kMixed;
            }
            if (k == kOpaque && shortOne) k = kMixed;
            // Comparing with `first` keeps a run from growing into one of the row above, which may
            // happen to end at the same x.
            if (k == kMixed && c.runs.size() > first && !c.runs.back().opaque &&
                c.runs.back().x1 == r.x0)
                c.runs.back().x1 = r.x1;
            else
                c.runs.push_back({r.x0, r.x1, k == kOpaque});
        }
        c.rowRuns[std::size_t(y) + 1] = std::uint32_t(c.runs.size());
    }
}

bool sameScaled(const Texture2D::Scaled& c, const Texture2D::TexelRect& view, double sx,
                double sy) {
    return c.sx == sx && c.sy == sy && c.view.x0 == view.x0 && c.view.y0 == view.y0 &&
           c.view.x1 == view.x1 && c.view.y1 == view.y1;
}

}  // namespace

// Returns the view scaled by exactly sx and sy, made on first use. Null means the caller must draw
// some other way: a view outside the picture, an unusable scale, a result above 2^28 pixels, an
// edited texture or a failed pixman image.
const Texture2D::Scaled* Texture2D::scaled(const TexelRect& view, double sx, double sy) const {
    if (view.x0 < 0 || view.y0 < 0 || view.x1 > width_ || view.y1 > height_ || view.x1 <= view.x0 ||
        view.y1 <= view.y0 || !(sx > 0) || !(sy > 0) || !std::isfinite(sx + sy))
        return nullptr;
    const int w = view.x1 - view.x0, h = view.y1 - view.y0;
    const int dw = resample::scaledSide(w, sx), dh = resample::scaledSide(h, sy);
    if (dw <= 0 || dh <= 0 || std::int64_t(dw) * dh > (std::int64_t(1) << 28)) return nullptr;
    std::unique_lock lock(levelsMutex_);
    if (edited_) return nullptr;
    // One being made elsewhere is waited for. The search starts again after
    // each wake: while the lock was let go, other threads may have added
    // copies (moving the list) or dropped this one.
    for (;;) {
        auto it = std::find_if(scaled_.begin(), scaled_.end(),
                               [&](const auto& c) { return sameScaled(*c, view, sx, sy); });
        if (it == scaled_.end()) break;
        const Scaled* found = it->get();
        if (found->ready) return found->native ? found : nullptr;
        scaledMade_.wait(lock);
        if (edited_) return nullptr;
    }
    // Claimed under the lock, made outside it: other copies of this texture
    // and its levels stay at hand meanwhile.
    auto made = std::make_unique<Scaled>();
    // The pointer stays good while the lock is open: the list holds owning pointers, so growing it
    // moves only those, and beginEdit() and dropScaledNotAt() wait for `ready` before they free
    // anything.
    Scaled* c = made.get();
    c->view = view, c->sx = sx, c->sy = sy, c->width = dw, c->height = dh;
    scaled_.push_back(std::move(made));
    lock.unlock();
    c->pixels.reset(new std::uint32_t[std::size_t(dw) * std::size_t(dh)]);
    resample::scale(
        argb_.data() + std::size_t(view.y0) * std::size_t(width_) + std::size_t(view.x0),
        std::size_t(width_), w, h, sx, sy, c->pixels.get());
    gScaledBytes.fetch_add(std::size_t(dw) * dh * 4, std::memory_order_relaxed);
    findRuns(*c);
    void* native = pixman_image_create_bits(PIXMAN_a8r8g8b8, dw, dh, c->pixels.get(), dw * 4);
    lock.lock();
    // Set under the lock together with `ready`, so a waiter never sees a finished copy without its
    // image. If pixman failed, the entry stays and later requests get null without scaling again.
    c->native = native;
    c->ready = true;
    scaledMade_.notify_all();
    return native ? c : nullptr;
}

bool Texture2D::hasScaled(const TexelRect& view, double sx, double sy) const {
    std::lock_guard lock(levelsMutex_);
    for (const auto& c : scaled_)
        if (c->ready && sameScaled(*c, view, sx, sy)) return true;
    return false;
}

// Keeps a copy only if both its scales are listed, compared exactly: with {1.5}, a copy at 1.5 by
// 1.5 stays and one at 1.5 by 2 goes. Pointers that scaled() returned for dropped copies become
// invalid.
void Texture2D::dropScaledNotAt(const std::vector<double>& keep) const {
    std::unique_lock lock(levelsMutex_);
    scaledMade_.wait(lock, [&] {
        return std::all_of(scaled_.begin(), scaled_.end(), [](const auto& c) { return c->ready; });
    });
    auto kept = [&](double s) { return std::find(keep.begin(), keep.end(), s) != keep.end(); };
    std::erase_if(scaled_, [&](const auto& c) { return !kept(c->sx) || !kept(c->sy); });
}

std::size_t Texture2D::scaledBytes() const {
    std::lock_guard lock(levelsMutex_);
    std::size_t n = 0;
    for (const auto& c : scaled_)
        if (c->ready) n += std::size_t(c->width) * c->height * 4;
    return n;
}

std::size_t Texture2D::allScaledBytes() { return gScaledBytes.load(std::memory_order_relaxed); }

// Must run before argb_ is written, resized or swapped. Pointers from level() and scaled() end
// here. The lock is released on return, so it is edited_ that keeps scaled() from reading the
// words during the write.
void Texture2D::beginEdit() {
    std::unique_lock lock(levelsMutex_);
    // A copy being made on another thread reads the pixels: it finishes
    // first, and none starts after, for the texture counts as changed from
    // here on. A level is made under the lock, so none is being made now.
    scaledMade_.wait(lock, [&] {
        return std::all_of(scaled_.begin(), scaled_.end(), [](const auto& c) { return c->ready; });
    });
    edited_ = true;
    scaled_.clear();
    levels_.clear();
}

void Texture2D::update(const std::uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!validSize(width, height) || (!rgba && width > 0)) {
        logError("texture: ignoring an update with a bad picture");
        return;
    }
    const std::size_t n = std::size_t(width) * height;
    // Convert first: the caller's pointer may be our own byte copy.
    PixelWords words(n);
    // The AND of all alpha bytes stays 255 only if each one is 255.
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
            // Built before the swap because rgba may point into the very buffer being replaced.
            std::vector<std::uint8_t> copy(rgba, rgba + n * 4);
            rgba_.swap(copy);
        }
        rgbaStale_ = false;
    }
    beginEdit();
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    argb_.swap(words);
    // The swap gave argb_ other storage. The old words live in `words` until return, so the old
    // pixman image is released before its pixels are.
    rebuildNative();
    changed();
}

void Texture2D::updateFromARGB(const std::uint32_t* argb, int width, int height, bool opaque) {
    if (!validSize(width, height) || (!argb && width > 0)) {
        logError("texture: ignoring an update with a bad picture");
        return;
    }
    const std::size_t n = std::size_t(width) * height;
    // Compared before the members are overwritten. With an unchanged word count the resize does
    // not reallocate, so the pixman image's pointer stays good.
    const bool sameSize = width == width_ && height == height_;
    beginEdit();
    width_ = width;
    height_ = height;
    premultiplied_ = true;
    opaque_ = opaque && n > 0;
    argb_.resize(n);
    if (n) std::memcpy(argb_.data(), argb, n * 4);
    rgbaStale_ = true;
    // The pixman image wraps argb_; a same-size copy left its storage alone.
    if (!sameSize || !native_) rebuildNative();
    changed();
}

// `argb` is the whole picture, not just the part; only the box [x0, x1) x [y0, y1), clipped to the
// texture, is copied. A box that clips to nothing leaves the content id as it was.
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
    beginEdit();
    for (int y = y0; y < y1; ++y) {
        const std::size_t at = std::size_t(y) * width + x0;
        std::memcpy(argb_.data() + at, argb + at, std::size_t(x1 - x0) * 4);
    }
    const TexelRect part{x0, y0, x1, y1};
    changed(&part);
}

// Writes straight-alpha texels with their top-left at (x, y), which may lie outside the texture.
// At x = -3 and width 10 in a 100-wide texture, columns 0 to 7 are written and each source row is
// read from its fourth texel, 12 bytes in.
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
    beginEdit();
    const std::size_t n = std::size_t(x1 - x0);
    // The renderer samples argb_ through the pixman image in place, so no
    // rebuild is needed; the straight copy of a raw texture follows along.
    const bool keepStraight = !premultiplied_ && !rgbaStale_ && !rgba_.empty();
    for (long long row = y0; row < y1; ++row) {
        const std::uint8_t* src = rgba + std::size_t(row - y) * rowBytes + std::size_t(x0 - x) * 4;
        const std::size_t at = std::size_t(row) * width_ + std::size_t(x0);
        std::uint32_t* words = argb_.data() + at;
        unsigned allAlpha = 255;
        for (std::size_t i = 0; i < n; ++i) {
            words[i] = px::toARGB(src + i * 4, false);
            allAlpha &= src[i * 4 + 3];
        }
        // A region can only take opacity away: an opaque one says nothing about the texels around
        // it.
        if (allAlpha != 255) opaque_ = false;
        if (keepStraight) std::memmove(rgba_.data() + at * 4, src, n * 4);
    }
    if (premultiplied_) rgbaStale_ = true;
    const TexelRect part{int(x0), int(y0), int(x1), int(y1)};
    changed(&part);
}

// Rebuilds the bytes from the premultiplied words. This cannot bring back straight colours that
// premultiplying rounded off, which is why update() keeps those bytes.
void Texture2D::syncRGBA() const {
    rgba_.resize(argb_.size() * 4);
    for (std::size_t i = 0; i < argb_.size(); ++i) px::fromARGB(argb_[i], rgba_.data() + i * 4);
    rgbaStale_ = false;
}

// Needed whenever argb_ gets new storage or a new size, since pixman holds a bare pointer to the
// words. An empty texture has no image, so native_ stays null.
void Texture2D::rebuildNative() {
    if (native_) pixman_image_unref(static_cast<pixman_image_t*>(native_));
    native_ = nullptr;
    if (width_ > 0 && height_ > 0)
        native_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, argb_.data(), width_ * 4);
}

}  // namespace qe
