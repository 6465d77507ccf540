// A draw's damage key is its plan's key part byte for byte: a draw whose
// plan differs in any byte of it is told apart from the frame before, so a
// field added to a plan cannot be missed by the comparison.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/damage.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

constexpr int kW = 64, kH = 48;

// Every byte of `key` flipped in turn (its lowest bit: bools stay bools)
// gives a draw that `sameAs` tells apart from the unflipped one.
template <class Plan, class Key, class Record>
void expectEveryByteCounts(const Plan& plan, const Record& record, const char* what) {
    DrawList base;
    record(base, plan);
    const FrameSignature before = FrameSignature::of(base, kW, kH);
    ASSERT_EQ(before.size(), 1u) << what;
    for (std::size_t i = 0; i < sizeof(Key); ++i) {
        Plan flipped = plan;
        reinterpret_cast<unsigned char*>(static_cast<Key*>(&flipped))[i] ^= 1;
        DrawList list;
        record(list, flipped);
        const FrameSignature after = FrameSignature::of(list, kW, kH);
        // A flip that moves the draw off the frame leaves it out: different too.
        EXPECT_TRUE(after.empty() || !after.same(0, before, 0)) << what << ", byte " << i;
    }
    // And the unflipped plan is the same draw.
    DrawList again;
    record(again, plan);
    EXPECT_TRUE(FrameSignature::of(again, kW, kH).same(0, before, 0)) << what;
}

TEST(DamageKey, EveryByteOfAPlansKeyTellsDrawsApart) {
    std::vector<std::uint32_t> words(16 * 12, 0x80402010u);
    const auto art = Texture2D::createWithARGB(std::move(words), 16, 12);
    Framebuffer fb(kW, kH);
    DrawList recorded;
    {
        Renderer r(fb, recorded);
        r.drawTexture(*art, Rect(0, 0, 16, 12),
                      Affine::translation(20, 10) * Affine::scale(1.5f, 2), 200, {250, 128, 64},
                      BlendFunc::additive());
        r.drawRect(Size(20, 10), Affine::translation(5, 5) * Affine::rotation(20), {1, 2, 3, 200});
    }
    ASSERT_EQ(recorded.size(), 2u);
    const auto& cmds = recorded.commands();
    expectEveryByteCounts<TexturePlan, TextureKey>(
        cmds[0].plan, [&](DrawList& list, const TexturePlan& p) { list.drawTexture(*art, p); },
        "texture");
    expectEveryByteCounts<RectPlan, RectPlan>(
        cmds[1].rect, [](DrawList& list, const RectPlan& p) { list.drawRect(p); }, "rect");
}

}  // namespace
