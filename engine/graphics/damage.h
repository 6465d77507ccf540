// Which pixels of a frame can differ from the frame before, worked out from
// the two recorded draw lists, so only those are drawn again.
//
// Contracts:
//  - A draw's outcome at a pixel depends only on the draw itself (texture
//    content, plan, opacity, tint, blend; a rectangle's size, transform and
//    colour) and on the clip it is drawn under. Its key holds exactly those
//    but the content, the clip as the intersected box, so a clip that
//    changes changes the keys of the draws inside it and nothing else
//    needs a key.
//  - Two draws with one key whose texture content differs damage the
//    pixels that may sample a changed texel when the texture knows which
//    texels its region updates changed since (Texture2D::changedSince),
//    else their whole box.
//  - changedBoxes() matches the two key sequences with a longest common
//    subsequence (Hunt and Szymanski) and returns the box, clipped, of every draw left
//    unmatched (and the content damage of the matched ones): the old box
//    of a draw that went, the new box of one that came. A pixel outside all
//    of them is drawn by the same draws in the same order in both frames,
//    so it is the same. When the lists hold too many equal draws to match
//    cheaply, every draw in the differing middle counts as unmatched: more
//    damage, never less.
//  - Draws that touch no pixel of the frame (off screen, clipped away) are
//    left out: they cannot change anything.
//  - mergeBoxes() returns at most `maxBoxes` pairwise disjoint boxes that
//    together cover every box handed in.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/renderer.h"

namespace qe {

class FrameSignature {
public:
    // `list` as drawn into a width x height frame.
    static FrameSignature of(const DrawList& list, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Draw `i`'s key hashed: equal for draws that are the same().
    std::uint64_t hash(std::size_t i) const { return entries_[i].hash; }
    // Pixels draw `i` may touch (its box under its clips, inside the frame).
    PixelBox box(std::size_t i) const { return entries_[i].box; }
    // Draw `i` of this frame and draw `j` of `other` do the same, but for
    // the content of their textures, which sameContent() compares.
    bool same(std::size_t i, const FrameSignature& other, std::size_t j) const;
    bool sameContent(std::size_t i, const FrameSignature& other, std::size_t j) const;
    // For draw `i` of this frame, the same as draw `j` of `before` but for
    // its texture's content: the pixels that may show the change. Reads the
    // texture, so this frame's draw list must still hold it.
    PixelBox contentDamage(std::size_t i, const FrameSignature& before, std::size_t j) const;

private:
    struct Entry {
        std::uint64_t hash;
        PixelBox box;
        std::uint32_t first, count;          // its key in words_
        std::uint64_t content = 0;           // the texture's content id
        const Texture2D* texture = nullptr;  // valid while the list lives
        Renderer::TexturePlan plan;
    };
    int width_ = 0, height_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> words_;
};

// Framebuffer pixels whose samples may read a texel of `r` (texels of a
// texture `texW` wide and `texH` high) in a draw planned as `p`, inside `box`.
PixelBox texelsToPixels(const Renderer::TexturePlan& p, Texture2D::TexelRect r, int texW, int texH,
                        const PixelBox& box);

// The boxes of the draws that are not common to both frames (see above).
// `maxPairs` bounds the matching work: past that many pairs of equal draws
// in the differing middle, all of the middle is damage.
std::vector<PixelBox> changedBoxes(const FrameSignature& before, const FrameSignature& after,
                                   std::size_t maxPairs = std::size_t(1) << 16);

// Merges boxes that overlap or lie within `near` pixels of each other, then,
// while there are more than `maxBoxes`, the pair whose union adds the fewest
// pixels.
std::vector<PixelBox> mergeBoxes(const std::vector<PixelBox>& boxes, std::size_t maxBoxes = 8,
                                 int near = 16);

// Pixels in the boxes (disjoint boxes: their union).
std::int64_t boxArea(const std::vector<PixelBox>& boxes);

}  // namespace qe
