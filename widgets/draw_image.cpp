/*
 * Keeps two RGBA buffers of the same size, one holding the paint and one holding the picture on
 * show, and paints by copying a disc of pixels from the first to the second under each touch.
 * InitImageData fills both and sets the size and centre that later calls rely on; until it
 * succeeds, touches are ignored. changeImageData swaps the paint and leaves earlier strokes alone.
 * Strokes alter memory only and grow a dirty rectangle, which updateImage uploads and then
 * empties, so it has to run after painting for strokes to show.
 */
#include "widgets/draw_image.h"

#include <algorithm>
#include <cstring>

using namespace qe;

namespace {

float windowHeight() { return Director::instance().getWinSize().height; }

}  // namespace

DrawImage::DrawImage() : m_pSprite(Sprite::create()) {}

DrawImage::~DrawImage() = default;

void DrawImage::InitImageData(const std::uint8_t* pixels, int width, int height, Vec2 position,
                              int radius, bool showAll) {
    if (!pixels || width <= 0 || height <= 0) {
        logError("paint canvas: no picture to start from (" + std::to_string(width) + "x" +
                 std::to_string(height) + "), the layer stays empty");
        return;
    }
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    m_pSourceData.reset(new std::uint8_t[bytes]);
    m_pImageData.reset(new std::uint8_t[bytes]);
    std::memcpy(m_pSourceData.get(), pixels, bytes);
    std::memcpy(m_pImageData.get(), pixels, bytes);
    // Zeroing each fourth byte hides the picture but keeps its colours; strokes bring it back
    // because they copy alpha too.
    if (!showAll)
        for (std::size_t i = 3; i < bytes; i += 4) m_pImageData[i] = 0;
    m_nBrushRadius = radius;
    m_tPosition = position;
    m_tSize = Size(float(width), float(height));
    m_bInited = true;
    m_pTexture = nullptr;  // new pictures: the next upload makes a texture of them
}

Sprite* DrawImage::updateImage() {
    // A canvas without pictures hands back an empty texture rather than none,
    // so the layer shows nothing instead of its old picture.
    const int w = m_bInited ? width() : 0, h = m_bInited ? height() : 0;
    if (m_bInited && m_pTexture && m_pTexture->pixelsWide() == w && m_pTexture->pixelsHigh() == h) {
        if (m_nDirtyX1 > m_nDirtyX0 && m_nDirtyY1 > m_nDirtyY0) {
            // Byte offset of the first dirty pixel; with w = 100 and a dirty corner at (10, 2) it
            // is (2 * 100 + 10) * 4 = 840. The full row length goes along as the stride, since the
            // dirty rows are not contiguous in the buffer.
            const std::size_t at = (std::size_t(m_nDirtyY0) * std::size_t(w) + m_nDirtyX0) * 4;
            m_pTexture->updateRegion(m_pImageData.get() + at, m_nDirtyX0, m_nDirtyY0,
                                     m_nDirtyX1 - m_nDirtyX0, m_nDirtyY1 - m_nDirtyY0,
                                     std::size_t(w) * 4);
        }
    } else {
        m_pTexture = Texture2D::createWithRGBA(m_pImageData.get(), w, h);
    }
    // Both branches leave the texture matching the buffer, a full upload included, so nothing is
    // pending any more.
    m_nDirtyX0 = m_nDirtyY0 = m_nDirtyX1 = m_nDirtyY1 = 0;
    // The local reference keeps the empty texture alive for the sprite after the member lets go of
    // it.
    RefPtr<Texture2D> texture = m_pTexture;
    if (!m_bInited) m_pTexture = nullptr;
    m_pSprite->initWithTexture(texture.get());
    m_pSprite->setPosition(m_tPosition);
    return m_pSprite.get();
}

// The radius changes even when the call returns false. `pixels` must hold as many bytes as the
// picture given to InitImageData, because the size is not passed again.
bool DrawImage::changeImageData(const std::uint8_t* pixels, int radius, bool clear) {
    m_nBrushRadius = radius;
    if (!m_bInited) return false;
    if (!clear && !pixels) {
        logError("paint canvas: no picture for the new colour, keeping the old one");
        return false;
    }
    logf("%f,%f", m_tSize.height, m_tSize.width);
    const std::size_t bytes = std::size_t(width()) * std::size_t(height()) * 4;
    // All-zero paint is transparent, so later strokes erase what they cover.
    if (clear)
        std::memset(m_pSourceData.get(), 0, bytes);
    else
        std::memcpy(m_pSourceData.get(), pixels, bytes);
    return true;
}

// Undoes a scale of window height / 1024 about the picture's centre. At height 512 the scale is
// 0.5, so a touch 100 points right of the centre maps to 200.
Vec2 DrawImage::getAbsoluteTouchLocation(Vec2 point) const {
    const float s = windowHeight() * 0.0009765625f;
    return Vec2((point.x - m_tPosition.x) / s + m_tPosition.x,
                (point.y - m_tPosition.y) / s + m_tPosition.y);
}

bool DrawImage::isContentInRect(Vec2 point, Vec2 centre) const {
    const float hw = m_tSize.width * 0.5f, hh = m_tSize.height * 0.5f;
    return centre.x - hw <= point.x && point.x <= centre.x + hw && centre.y - hh <= point.y &&
           point.y <= centre.y + hh;
}

// `pixel` counts rows downwards while `touch` has y upwards, hence the flip. Differences are cut
// to whole numbers and the rim counts as inside: with radius 3, (3, 0) passes as 9 >= 9 and (3, 1)
// fails.
bool DrawImage::IsContentInClipe(Vec2 pixel, Vec2 touch) const {
    const int dx = int(pixel.x - touch.x);
    const int dy = int((windowHeight() - touch.y) - pixel.y);
    return m_nBrushRadius * m_nBrushRadius >= dx * dx + dy * dy;
}

void DrawImage::updateBrushImage(Vec2 touch) {
    if (!m_bInited) return;
    const Vec2 a = getAbsoluteTouchLocation(touch);
    if (!isContentInRect(a, m_tPosition)) return;

    // Rows run downwards in the buffers: work with Y = H - y.
    const float H = windowHeight();
    const float w = m_tSize.width, h = m_tSize.height;
    const float cx = m_tPosition.x, cy = m_tPosition.y;
    // With H = 1024, cy = 512 and h = 200, the picture spans rows 412 to 612. A touch at y = 600
    // gives ya = 424, and radius 20 then covers rows 404 to 444, clamped to 412 to 444, which are
    // buffer rows 0 to 32.
    const float top = (H - cy) - h * 0.5f, bottom = (H - cy) + h * 0.5f;
    const float left = cx - w * 0.5f, right = cx + w * 0.5f;
    const float ya = H - a.y;
    const int r = m_nBrushRadius;

    // End values are exclusive, in the loops and in the dirty rectangle alike.
    int rowEnd = int(ya + float(r));
    if (float(rowEnd) >= bottom) rowEnd = int(bottom);
    int colEnd = int(float(r) + a.x);
    if (float(colEnd) >= right) colEnd = int(right);
    int rowStart = int(ya - float(r));
    if (float(rowStart) <= top) rowStart = int(top);
    int colStart = int(a.x - float(r));
    if (float(colStart) <= left) colStart = int(left);

    const int row0 = int(top), col0 = int(left);
    const int pw = width(), ph = height();
    // The clamps above keep the disc inside the picture; these bounds only
    // make sure rounding can never reach past the buffers.
    rowStart = std::max(rowStart, row0);
    rowEnd = std::min(rowEnd, row0 + ph);
    colStart = std::max(colStart, col0);
    colEnd = std::min(colEnd, col0 + pw);

    for (int i = rowStart; i < rowEnd; ++i) {
        for (int j = colStart; j < colEnd; ++j) {
            if (!IsContentInClipe(Vec2(float(j), float(i)), a)) continue;
            const std::size_t at =
                (std::size_t(i - row0) * std::size_t(pw) + std::size_t(j - col0)) * 4;
            std::memcpy(m_pImageData.get() + at, m_pSourceData.get() + at, 4);
        }
    }
    if (rowEnd <= rowStart || colEnd <= colStart) return;
    const int x0 = colStart - col0, y0 = rowStart - row0, x1 = colEnd - col0, y1 = rowEnd - row0;
    // An empty rectangle is replaced, not merged, as its zero corner would stretch the union to
    // the picture's top left. Otherwise strokes made between two uploads add up to one bounding
    // box.
    if (m_nDirtyX1 <= m_nDirtyX0 || m_nDirtyY1 <= m_nDirtyY0) {
        m_nDirtyX0 = x0, m_nDirtyY0 = y0, m_nDirtyX1 = x1, m_nDirtyY1 = y1;
    } else {
        m_nDirtyX0 = std::min(m_nDirtyX0, x0), m_nDirtyY0 = std::min(m_nDirtyY0, y0);
        m_nDirtyX1 = std::max(m_nDirtyX1, x1), m_nDirtyY1 = std::max(m_nDirtyY1, y1);
    }
}
