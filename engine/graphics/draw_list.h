// Where a Renderer's planned draws go: drawn at once (graphics/immediate)
// or recorded into a DrawList, which is drawn later in bands
// (graphics/band_planner.h, Renderer::replay) and compared with the frame
// before (graphics/damage.h).
#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "graphics/draw_plan.h"

namespace qe {

class DrawSink {
public:
    // Draws with `plan`; the texture holds what it samples.
    virtual void drawTexture(const Texture2D& texture, const TexturePlan& plan) = 0;
    virtual void drawRect(const RectPlan& plan) = 0;
    // Narrows the clip to its intersection with `box` (unclipped; a
    // Renderer pops only what it pushed).
    virtual void pushClip(const PixelBox& box) = 0;
    virtual void popClip() = 0;

protected:
    ~DrawSink() = default;
};

// A recorded frame: what a Renderer in record mode was asked to draw.
class DrawList final : public DrawSink {
public:
    void clear() {
        commands_.clear();
        depth_ = 0;
    }
    bool empty() const { return commands_.empty(); }
    std::size_t size() const { return commands_.size(); }

    enum class Kind : std::uint8_t { Texture, Rect, PushClip, PopClip };
    struct Command {
        Kind kind = Kind::Texture;
        int depth = 0;  // clips pushed around it
        // Texture: the texture (held until the list is cleared) and its plan.
        RefPtr<Texture2D> texture;
        TexturePlan plan;
        RectPlan rect;  // Rect
        PixelBox box;   // PushClip: the clip's box, unclipped
    };
    const std::vector<Command>& commands() const { return commands_; }

    void drawTexture(const Texture2D& texture, const TexturePlan& plan) override;
    void drawRect(const RectPlan& plan) override;
    void pushClip(const PixelBox& box) override;
    void popClip() override;

private:
    std::vector<Command> commands_;
    int depth_ = 0;
};

}  // namespace qe
