#include "graphics/damage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace qe {

namespace {

// Boxes that don't overlap give an inverted result, such as x0 = 20 and x1 = 10 for [0,10) and
// [20,30), so callers test empty() before using it.
PixelBox meet(PixelBox a, const PixelBox& b) {
    a.x0 = std::max(a.x0, b.x0), a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1), a.y1 = std::min(a.y1, b.y1);
    return a;
}

PixelBox join(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::int64_t area(const PixelBox& b) {
    // Without the test, a box inverted on both axes would get a positive area from two negative
    // sides.
    return b.empty() ? 0 : std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
}

// Key words, compared bit for bit: -0.0 and 0.0 (or two NaNs) are told apart
// rather than guessed alike.
struct KeyWriter {
    std::vector<std::uint64_t>& out;
    void word(std::uint64_t v) { out.push_back(v); }
    // memcpy rather than std::bit_cast, which the browser build's library lacks.
    void real(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        out.push_back(bits);
    }
    void real(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        out.push_back(bits);
    }
    // A plan's bytes, which are its fields (it has no padding).
    template <class T>
    void whole(const T& v) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint64_t) == 0);
        const std::size_t at = out.size();
        out.resize(at + sizeof(T) / sizeof(std::uint64_t));
        std::memcpy(out.data() + at, &v, sizeof(T));
    }
    void box(const PixelBox& b) {
        word(std::uint64_t(std::uint32_t(b.x0)) << 32 | std::uint32_t(b.y0));
        word(std::uint64_t(std::uint32_t(b.x1)) << 32 | std::uint32_t(b.y1));
    }
};

// Mixes in the length and the order of the words. A collision does no harm, because same() goes on
// to compare the words themselves.
std::uint64_t hashWords(const std::uint64_t* w, std::size_t n) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t x = w[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        x ^= x >> 30, x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27, x *= 0x94D049BB133111EBull;
        h ^= x ^ (x >> 31);
    }
    return h;
}

}  // namespace

FrameSignature FrameSignature::of(const DrawList& list, int width, int height) {
    FrameSignature s;
    s.width_ = std::max(width, 0);
    s.height_ = std::max(height, 0);
    const PixelBox frame{0, 0, s.width_, s.height_};
    // The clip stack as replay keeps it: innermost last.
    std::vector<PixelBox> clips;
    auto clip = [&] { return clips.empty() ? frame : clips.back(); };
    s.entries_.reserve(list.size());
    s.words_.reserve(list.size() * 24);
    KeyWriter key{s.words_};
    for (const DrawList::Command& c : list.commands()) {
        PixelBox box;
        const std::size_t first = s.words_.size();
        switch (c.kind) {
            case DrawList::Kind::PushClip: {
                PixelBox b = meet(c.box, clip());
                if (b.empty()) b = PixelBox{};
                clips.push_back(b);
                continue;
            }
            case DrawList::Kind::PopClip:
                if (!clips.empty()) clips.pop_back();
                continue;
            case DrawList::Kind::Texture: {
                if (!c.texture) continue;
                box = meet(c.plan.box, clip());
                if (box.empty()) continue;
                // The plan's key part is everything the draw does but for
                // the texture's content (graphics/draw_plan.h).
                key.word(1);
                key.whole(static_cast<const TextureKey&>(c.plan));
                break;
            }
            case DrawList::Kind::Rect: {
                box = meet(c.rect.box, clip());
                if (box.empty()) continue;
                key.word(2);
                key.whole(c.rect);
                break;
            }
        }
        key.box(clip());
        const auto count = std::uint32_t(s.words_.size() - first);
        Entry e;
        e.hash = hashWords(s.words_.data() + first, count);
        e.box = box;
        e.first = std::uint32_t(first);
        e.count = count;
        if (c.kind == DrawList::Kind::Texture) {
            e.content = c.texture->contentId();
            e.texture = c.texture.get();
            e.plan = c.plan;
        }
        s.entries_.push_back(e);
    }
    return s;
}

bool FrameSignature::same(std::size_t i, const FrameSignature& other, std::size_t j) const {
    const Entry& a = entries_[i];
    const Entry& b = other.entries_[j];
    return a.hash == b.hash && a.count == b.count &&
           std::memcmp(words_.data() + a.first, other.words_.data() + b.first,
                       a.count * sizeof(std::uint64_t)) == 0;
}

namespace {

// Converting a NaN or an out-of-range double to int is undefined. The limit of 1e9 also leaves
// room for the one pixel added around the result.
int clampPixel(double v) { return std::isnan(v) ? 0 : int(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

PixelBox texelsToPixels(const Renderer::TexturePlan& p, Texture2D::TexelRect r, int texW, int texH,
                        const PixelBox& box) {
    double x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
    if (p.scaled) return box;  // copies are of pictures that never change
    if (p.level > 0) {
        // The view is the whole of a pre-shrunk level: its texels blend the
        // picture's box-filtered, one more level texel per halving at odd
        // sizes.
        if (texW <= 0 || texH <= 0) return box;
        const double kx = double(p.vw) / texW, ky = double(p.vh) / texH;
        x0 = std::floor(x0 * kx) - p.level - 1, x1 = std::ceil(x1 * kx) + p.level + 1;
        y0 = std::floor(y0 * ky) - p.level - 1, y1 = std::ceil(y1 * ky) + p.level + 1;
    } else {
        x0 -= p.vx0, x1 -= p.vx0, y0 -= p.vy0, y1 -= p.vy0;
    }
    // Into the view; the draw reads no texel outside it.
    x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
    x1 = std::min(x1, double(p.vw)), y1 = std::min(y1, double(p.vh));
    if (x1 <= x0 || y1 <= y0) return {};
    // Edge texels stand for all that lies beyond the view's edge (padding).
    constexpr double kFar = 1.0e7;
    if (x0 <= 0) x0 = -kFar;
    if (y0 <= 0) y0 = -kFar;
    if (x1 >= p.vw) x1 = kFar;
    if (y1 >= p.vh) y1 = kFar;
    // A sample reaches texels within one texel of where the pixel centre
    // maps (bilinear), and a little more for rounding.
    const double a = p.P[0], b = p.P[1], c = p.P[2], d = p.P[3];
    const double span = std::max(std::fabs(a) + std::fabs(c), std::fabs(b) + std::fabs(d));
    const double margin = 2 + 2 * std::ceil(std::min(span, 1.0e6));
    x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
    // view -> framebuffer: P's inverse.
    const double det = a * d - b * c;
    if (!(std::fabs(det) > 0) || !std::isfinite(1 / det)) return box;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = -(ia * p.P[4] + ic * p.P[5]), ity = -(ib * p.P[4] + id * p.P[5]);
    double mnx = 1e300, mny = 1e300, mxx = -1e300, mxy = -1e300;
    for (double u : {x0, x1})
        for (double v : {y0, y1}) {
            const double fx = ia * u + ic * v + itx, fy = ib * u + id * v + ity;
            mnx = std::min(mnx, fx), mxx = std::max(mxx, fx);
            mny = std::min(mny, fy), mxy = std::max(mxy, fy);
        }
    const PixelBox mapped{clampPixel(std::floor(mnx)) - 1, clampPixel(std::floor(mny)) - 1,
                          clampPixel(std::ceil(mxx)) + 1, clampPixel(std::ceil(mxy)) + 1};
    const PixelBox out = meet(mapped, box);
    return out.empty() ? PixelBox{} : out;
}

bool FrameSignature::sameContent(std::size_t i, const FrameSignature& other, std::size_t j) const {
    return entries_[i].content == other.entries_[j].content;
}

PixelBox FrameSignature::contentDamage(std::size_t i, const FrameSignature& before,
                                       std::size_t j) const {
    const Entry& now = entries_[i];
    const Entry& then = before.entries_[j];
    Texture2D::TexelRect r;
    // The older entry gives only its content id. Its texture pointer must not be followed, since
    // the draw list of that frame has been cleared and the texture may be gone. The whole box is
    // the fallback when changedSince() returns false.
    if (!now.texture || !now.texture->changedSince(then.content, r)) return now.box;
    return texelsToPixels(now.plan, r, now.texture->pixelsWide(), now.texture->pixelsHigh(),
                          now.box);
}

std::vector<PixelBox> changedBoxes(const FrameSignature& before, const FrameSignature& after,
                                   std::size_t maxPairs) {
    std::vector<PixelBox> out;
    // A draw found in both frames may still show changed texture content.
    auto matched = [&](std::size_t i, std::size_t j) {
        if (before.sameContent(i, after, j)) return;
        const PixelBox b = after.contentDamage(j, before, i);
        if (!b.empty()) out.push_back(b);
    };
    // Common ends first: most frames differ in a few draws or none.
    std::size_t lo = 0, n = before.size(), m = after.size();
    while (lo < n && lo < m && before.same(lo, after, lo)) matched(lo, lo), ++lo;
    while (n > lo && m > lo && before.same(n - 1, after, m - 1)) matched(n - 1, m - 1), --n, --m;
    auto removed = [&](std::size_t i) { out.push_back(before.box(i)); };
    auto added = [&](std::size_t j) { out.push_back(after.box(j)); };
    auto allDamage = [&] {
        for (std::size_t i = lo; i < n; ++i) removed(i);
        for (std::size_t j = lo; j < m; ++j) added(j);
        return out;
    };
    if (lo == n || lo == m) return allDamage();

    // Hunt and Szymanski: a longest common subsequence in O((r + N + M)
    // log) for r pairs of equal draws. Moving sprays replace most of their
    // draws every frame, which leaves few pairs but many edits (the edit
    // search costs edits squared); a screen of identical draws gives many
    // pairs, and past `maxPairs` the differing middle is all damage.
    struct Key {
        std::uint64_t hash;
        std::uint32_t at;
        bool operator<(const Key& o) const { return hash != o.hash ? hash < o.hash : at < o.at; }
    };
    std::vector<Key> later;  // the new frame's middle, by key
    later.reserve(m - lo);
    for (std::size_t j = lo; j < m; ++j) later.push_back({after.hash(j), std::uint32_t(j)});
    std::sort(later.begin(), later.end());
    struct Node {
        std::uint32_t i, j;
        std::int32_t prev;
    };
    std::vector<Node> nodes;
    std::vector<std::uint32_t> ends;    // ends[k]: smallest j ending a common run of k + 1
    std::vector<std::int32_t> endNode;  // and the node it ends at
    std::size_t pairs = 0;
    for (std::size_t i = lo; i < n; ++i) {
        const std::uint64_t h = before.hash(i);
        auto first = std::lower_bound(later.begin(), later.end(), Key{h, 0});
        auto last = first;
        while (last != later.end() && last->hash == h) ++last;
        pairs += std::size_t(last - first);
        if (pairs > maxPairs) return allDamage();
        // Largest j first, so one i extends no run it has just ended.
        for (auto it = last; it != first;) {
            --it;
            const std::uint32_t j = it->at;
            if (!before.same(i, after, j)) continue;
            const std::size_t k =
                std::size_t(std::lower_bound(ends.begin(), ends.end(), j) - ends.begin());
            const std::int32_t prev = k > 0 ? endNode[k - 1] : -1;
            nodes.push_back({std::uint32_t(i), j, prev});
            if (k == ends.size()) {
                ends.push_back(j);
                endNode.push_back(std::int32_t(nodes.size() - 1));
            } else {
                ends[k] = j;
                endNode[k] = std::int32_t(nodes.size() - 1);
            }
        }
    }
    // Walk the run back; between its pairs, what went and what came.
    std::size_t x = n, y = m;
    for (std::int32_t k = endNode.empty() ? -1 : endNode.back(); k >= 0;) {
        const Node& p = nodes[std::size_t(k)];
        while (x > p.i + 1) removed(--x);
        while (y > p.j + 1) added(--y);
        matched(p.i, p.j);
        x = p.i, y = p.j;
        k = p.prev;
    }
    while (x > lo) removed(--x);
    while (y > lo) added(--y);
    return out;
}

std::vector<PixelBox> mergeBoxes(const std::vector<PixelBox>& boxes, std::size_t maxBoxes,
                                 int near) {
    // With a limit of 0 the search for a pair below would run on a single box.
    maxBoxes = std::max<std::size_t>(maxBoxes, 1);
    std::vector<PixelBox> out;
    auto close = [near](const PixelBox& a, const PixelBox& b) {
        // True when the gap is under `near` on both axes. With near = 16, [0,10) and [25,35) are
        // close, but [0,10) and [26,36) are not.
        return a.x0 - near < b.x1 && b.x0 - near < a.x1 && a.y0 - near < b.y1 && b.y0 - near < a.y1;
    };
    // Grows out[i] over every box it now reaches, keeping out pairwise apart.
    auto settle = [&](std::size_t i) {
        // Each join starts the scan again, since the larger box may now reach one that was passed
        // over before.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t j = 0; j < out.size(); ++j) {
                if (j == i || !close(out[i], out[j])) continue;
                out[i] = join(out[i], out[j]);
                out.erase(out.begin() + std::ptrdiff_t(j));
                // Erasing an earlier box moves out[i] down one place.
                if (j < i) --i;
                grew = true;
                break;
            }
        }
        return i;
    };
    for (const PixelBox& b : boxes) {
        if (b.empty()) continue;
        out.push_back(b);
        settle(out.size() - 1);
        // The list was within the limit before this box, so it is at most one over and a single
        // join is enough.
        if (out.size() <= maxBoxes) continue;
        std::size_t bi = 0, bj = 1;
        std::int64_t best = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                // Pixels the joined box would redraw for nothing: two 10x10 boxes 20 apart in a
                // row join to 40x10, wasting 200. Boxes that lie apart can't give a negative
                // waste, so -1 can mean none yet.
                const std::int64_t waste = area(join(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        out[bi] = join(out[bi], out[bj]);
        // bj is greater than bi, so bi still names the joined box after the erase.
        out.erase(out.begin() + std::ptrdiff_t(bj));
        settle(bi);
    }
    return out;
}

// Equals the number of pixels covered only if the boxes don't overlap, as is so for the result of
// mergeBoxes().
std::int64_t boxArea(const std::vector<PixelBox>& boxes) {
    std::int64_t a = 0;
    for (const PixelBox& b : boxes) a += area(b);
    return a;
}

}  // namespace qe
