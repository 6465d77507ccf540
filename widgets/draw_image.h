// A finger-painted pixel canvas: a source picture (the colour the layer has
// where it is painted) and a displayed picture (what has been painted so far).
// A dab copies the source pixels inside a disc into the displayed picture;
// nothing is ever blended.
//
// Contracts:
// - Both pictures are width x height RGBA, 4 bytes per pixel (R, G, B, A),
//   rows from the top down, no gaps. Bytes are copied as they are: never
//   converted, premultiplied or blended.
// - The picture is shown scaled by H / 1024 around its centre m_tPosition
//   (window points, y up); a touch is unscaled by the same factor, always the
//   window height read at the call.
// - A dab touches only the pixels of its disc's bounding square, clamped to
//   the picture, and never writes outside the buffers.
// - Changing the source never changes what is already painted.
// - updateImage() hands back the canvas's own sprite carrying a
//   straight-alpha texture with the displayed picture as it is now. The
//   first call makes the texture; later calls upload only the rectangle the
//   dabs since the last call touched into that same texture (a region
//   update, so its content id changes and damage tracking redraws just
//   that part) instead of building the whole picture again.
// - Picture bytes handed in must have the canvas's size; a null picture is
//   refused with a log line and leaves everything as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "engine.h"

// DrawImage::live(): canvases in existence.
class DrawImage : public qe::LiveCount<DrawImage> {
public:
    DrawImage();
    ~DrawImage();
    DrawImage(const DrawImage&) = delete;
    DrawImage& operator=(const DrawImage&) = delete;

    // Copies `pixels` into the source unchanged and into the displayed picture
    // with its alpha kept (showAll) or zeroed (not showAll). Once per canvas;
    // a null picture or a size that is not positive leaves the canvas empty.
    void InitImageData(const std::uint8_t* pixels, int width, int height, qe::Vec2 position,
                       int radius, bool showAll);
    std::uint8_t* getImageData() const { return m_pImageData.get(); }
    const std::uint8_t* getSourceData() const { return m_pSourceData.get(); }
    int width() const { return int(m_tSize.width); }
    int height() const { return int(m_tSize.height); }
    qe::Vec2 position() const { return m_tPosition; }
    int brushRadius() const { return m_nBrushRadius; }
    bool isInited() const { return m_bInited; }

    // The displayed picture in a new texture on the canvas's sprite, placed
    // at the canvas centre.
    qe::Sprite* updateImage();
    // Stores the radius; then, once the canvas has pictures, replaces the
    // source by `pixels` (clear false) or by transparent black (clear true).
    // False when nothing but the radius changed.
    bool changeImageData(const std::uint8_t* pixels, int radius, bool clear);
    // One dab of the brush at a touch point in window points.
    void updateBrushImage(qe::Vec2 touch);

    // Steps of the dab, public for the tests.
    // The touch measured from the centre in unscaled picture units.
    qe::Vec2 getAbsoluteTouchLocation(qe::Vec2 point) const;
    // Whether `point` lies in the picture rectangle centred on `centre`
    // (all four bounds inclusive).
    bool isContentInRect(qe::Vec2 point, qe::Vec2 centre) const;
    // Whether pixel position `pixel` (column, row in the downward frame) lies
    // in the brush disc around the unscaled touch `touch` (rim included).
    bool IsContentInClipe(qe::Vec2 pixel, qe::Vec2 touch) const;

private:
    std::unique_ptr<std::uint8_t[]> m_pImageData;
    std::unique_ptr<std::uint8_t[]> m_pSourceData;
    int m_nBrushRadius = 0;
    qe::Vec2 m_tPosition;
    qe::Size m_tSize;
    bool m_bInited = false;
    qe::RefPtr<qe::Sprite> m_pSprite;
    // The texture updateImage() keeps, and the picture rectangle [x0, x1) x
    // [y0, y1) painted since it last uploaded (empty when x1 <= x0).
    qe::RefPtr<qe::Texture2D> m_pTexture;
    int m_nDirtyX0 = 0, m_nDirtyY0 = 0, m_nDirtyX1 = 0, m_nDirtyY1 = 0;
};
