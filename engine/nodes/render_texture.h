// An offscreen picture nodes can be drawn into; shown through its sprite.
#pragma once

#include "base/live_count.h"
#include "graphics/renderer.h"
#include "nodes/sprite.h"

namespace qe {

// RenderTexture::live(): render textures in existence.
class RenderTexture : public Node, public LiveCount<RenderTexture> {
public:
    static RefPtr<RenderTexture> create(int width, int height);

    // Between begin() and end(), visit() draws into this picture. Nodes are
    // drawn at their own position, scale and visibility, with the picture's
    // bottom-left as the world origin.
    void begin();                        // keeps the content
    void beginWithClear(Color4B color);  // clears first
    // Keeps the content; draws until end() reach only the pixels of `area`
    // (window-space rectangle of the picture, y up; a pixel is in when its
    // centre is), and end() refreshes only those pixels of the sprite's
    // texture. A draw that lies inside the area gives the same bytes as with
    // begin().
    void begin(const Rect& area);
    // begin(area) that first clears the pixels of `area`. What lies outside
    // stays as it was, byte for byte.
    void beginWithClear(Color4B color, const Rect& area);
    void end();
    void clear(Color4B color);
    // Draws `node` (and its children) into the picture; valid between begin/end.
    void drawNode(Node* node);

    // Straight RGBA, rows top down, exact.
    RefPtr<Image> newImage() const;
    // Sprite that shows the picture (anchored at the centre, y flipped as
    // needed); its texture is refreshed at end().
    Sprite* getSprite() const { return sprite_.get(); }
    int pixelsWide() const;
    int pixelsHigh() const;

    // The picture is this node's own: children with negative z lie under it,
    // the rest over it.
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    RenderTexture() = default;
    std::unique_ptr<Framebuffer> fb_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Sprite> sprite_;
    RefPtr<Texture2D> texture_;
    bool drawing_ = false;
    bool clipped_ = false;
    // Every pixel is known to be 0: of the framebuffer (made so, or cleared
    // with 0 and not drawn into since), and of the sprite's texture. A clear
    // texture takes only the part of the framebuffer that is not clear, so a
    // fresh large picture touches only the pages drawn into.
    bool fbClear_ = true;
    bool textureClear_ = true;
    void markDrawn() { fbClear_ = false; }
    void refreshTexture();
    PixelBox area_;
};

}  // namespace qe
