/*
 * Scales the game's frame onto the window's SDL surface, keeping its proportions between black
 * bars, and has SDL refresh just the rectangles that changed. present() drives it: layout() works
 * out size, offset and sampling tables when the surface or frame changes, show() blends pixels
 * through those tables, and SDL then gets the list of rectangles. show() and toGame() use the
 * geometry layout() left behind, so a layout must have succeeded first. whole_ stays set from a
 * new layout until a present completes, and forces a full redraw.
 */
#include "platform/desktop/window_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/desktop/window_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bilinear taps of `out` window pixels over `n` frame pixels at `scale`.
void taps(int n, int out, double scale, std::vector<int>& at, std::vector<std::uint32_t>& w) {
    // Pixel centres are mapped, hence the two halves, and the left tap stops at n - 2 so that its
    // right neighbour exists. With n = 2, out = 4 and scale 2, every tap is 0 and the weights of
    // the right neighbour are 0, 64, 192 and 256 of 256. A single frame pixel gets weight 0.
    at.resize(std::size_t(out));
    w.resize(std::size_t(out));
    for (int i = 0; i < out; ++i) {
        const double u = std::clamp((i + 0.5) / scale - 0.5, 0.0, double(n - 1));
        const int k = std::min(int(u), std::max(n - 2, 0));
        at[std::size_t(i)] = k;
        w[std::size_t(i)] = n > 1 ? std::uint32_t(std::lround((u - k) * 256)) : 0;
    }
}

}  // namespace

bool WindowFrame::layout(const qe::Framebuffer& fb) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w <= 0 || s->h <= 0 || fb.width() <= 0 || fb.height() <= 0) return false;
    // A pending whole_ skips this shortcut, so the bars are painted again too.
    if (s == surface_ && fb.width() == frameW_ && fb.height() == frameH_ && !whole_) return true;
    surface_ = s;
    frameW_ = fb.width(), frameH_ = fb.height();
    // The smaller ratio fits both axes: a 1920x1080 frame on a 1280x1024 surface becomes 1280x720
    // with offY_ = 152.
    scale_ = std::min(double(s->w) / frameW_, double(s->h) / frameH_);
    outW_ = std::max(1, int(std::lround(frameW_ * scale_)));
    outH_ = std::max(1, int(std::lround(frameH_ * scale_)));
    offX_ = (s->w - outW_) / 2, offY_ = (s->h - outH_) / 2;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Surface pixels per window unit, which differ on high-density displays; toGame() needs it for
    // positions given in window units.
    points_ = winW > 0 ? double(s->w) / winW : 1;
    // The ratio comes from the rounded size, not scale_, so the taps match the pixels really
    // drawn.
    taps(frameW_, outW_, double(outW_) / frameW_, col_, colW_);
    colPair_.resize(col_.size());
    for (std::size_t i = 0; i < col_.size(); ++i) {
        const auto w = std::int16_t(colW_[i]), v = std::int16_t(256 - colW_[i]);
        colPair_[i] = {v, v, v, v, w, w, w, w};
    }
    taps(frameH_, outH_, double(outH_) / frameH_, row_, rowW_);
    // The bars.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    // The fill wiped the old picture as well, so damage boxes alone would leave black areas.
    whole_ = true;
    return true;
}

// Undoes the scaling and offset, then flips y, since frame rows count down and game y counts up.
// In the 1280x720 case above, with points_ at 1, window (640, 152) gives (960, 1080). Positions
// over the bars fall outside the frame and are not clamped.
qe::Vec2 WindowFrame::toGame(int x, int y) const {
    const double px = x * points_, py = y * points_;
    const double gx = (px - offX_) * frameW_ / std::max(outW_, 1);
    const double gy = (py - offY_) * frameH_ / std::max(outH_, 1);
    return {float(gx), float(frameH_ - gy)};
}

void WindowFrame::show(const qe::Framebuffer& fb, const qe::PixelBox& b) {
    // The window pixels whose samples may read the frame box, one pixel
    // wider for the bilinear neighbour.
    const double sx = double(outW_) / frameW_, sy = double(outH_) / frameH_;
    // Boxes exclude their right and bottom edges. At scale 2/3, columns 30 to 60 widen to 29 and
    // 61 and give window columns 19 to 41.
    const int x0 = std::max(0, int(std::floor((b.x0 - 1) * sx)));
    const int x1 = std::min(outW_, int(std::ceil((b.x1 + 1) * sx)));
    const int y0 = std::max(0, int(std::floor((b.y0 - 1) * sy)));
    const int y1 = std::min(outH_, int(std::ceil((b.y1 + 1) * sy)));
    if (x1 <= x0 || y1 <= y0) return;
    // Both formats keep red, green and blue where the frame's words have them, so rows can be
    // written in place; others go through scratch_ and a conversion.
    const bool direct = surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                        surface_->format->format == SDL_PIXELFORMAT_RGB888;
    const bool same = outW_ == frameW_ && outH_ == frameH_;
    const int w = x1 - x0;
    scratch_.resize(std::size_t(w));
    auto* base = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* dst = direct ? reinterpret_cast<std::uint32_t*>(
                                          base + std::size_t(offY_ + y) * surface_->pitch) +
                                          offX_ + x0
                                    : scratch_.data();
        if (same) {
            std::memcpy(dst, fb.pixels() + std::size_t(y) * frameW_ + x0, std::size_t(w) * 4);
        } else {
            // The two frame rows blended first, over the columns sampled,
            // then each window pixel from two neighbours of that row.
            const std::uint32_t* r0 = fb.pixels() + std::size_t(row_[std::size_t(y)]) * frameW_;
            const std::uint32_t* r1 = frameH_ > 1 ? r0 + frameW_ : r0;
            const std::uint32_t wy = rowW_[std::size_t(y)];
            // col_ never decreases, so its last entry plus 2 ends just past the rightmost
            // neighbour; the min matters for a frame one column wide.
            const int c0 = col_[std::size_t(x0)],
                      c1 = std::min(frameW_, col_[std::size_t(x1 - 1)] + 2);
            blend_.resize(std::size_t(c1 - c0) + 4);
            int c = c0;
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128(), w1 = _mm_set1_epi16(short(wy)),
                          w0 = _mm_set1_epi16(short(256 - wy));
            for (; c + 4 <= c1; c += 4) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c));
                // Weights sum to 256, so a channel reaches at most 255 * 256 = 65280 and fits an
                // unsigned 16-bit lane. Channels 100 and 200 with wy = 64 give 32000 >> 8 = 125.
                auto lerp = [&](__m128i p, __m128i q) {
                    return _mm_srli_epi16(
                        _mm_add_epi16(_mm_mullo_epi16(p, w0), _mm_mullo_epi16(q, w1)), 8);
                };
                const __m128i lo = lerp(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(d, zero));
                const __m128i hi = lerp(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(d, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&blend_[std::size_t(c - c0)]),
                                 _mm_packus_epi16(lo, hi));
            }
#endif
            for (; c < c1; ++c) blend_[std::size_t(c - c0)] = window_rows::mix(r0[c], r1[c], wy);
            // col_ holds whole-frame columns while blend_ starts at c0, hence the shifted base.
            window_rows::gather(blend_.data() - c0, col_.data(), colPair_.data(), colW_.data(), x0,
                                x1, dst);
        }
        if (!direct)
            SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), w * 4,
                              surface_->format->format,
                              base + std::size_t(offY_ + y) * surface_->pitch +
                                  std::size_t(offX_ + x0) * surface_->format->BytesPerPixel,
                              surface_->pitch);
    }
}

void WindowFrame::present(const qe::Director& director) {
    const unsigned long drawn = director.drawnFrames();
    if (drawn == shown_ && !whole_) return;  // nothing drawn since
    qe::Framebuffer& fb = const_cast<qe::Director&>(director).framebuffer();
    if (!layout(fb)) return;
    // Returning here leaves shown_ and whole_ untouched, so the next call tries again.
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    std::vector<SDL_Rect> rects;
    // A frame drawn without being shown leaves its damage unshown too.
    if (whole_ || drawn != shown_ + 1) {
        show(fb, {0, 0, frameW_, frameH_});
        rects.push_back({0, 0, surface_->w, surface_->h});
    } else {
        const double sx = double(outW_) / frameW_, sy = double(outH_) / frameH_;
        for (const qe::PixelBox& b : director.frameDamage()) {
            show(fb, b);
            // Same bounds as in show(); change both together, or pixels get drawn that SDL is
            // never told to refresh.
            const int x0 = std::max(0, int(std::floor((b.x0 - 1) * sx)));
            const int x1 = std::min(outW_, int(std::ceil((b.x1 + 1) * sx)));
            const int y0 = std::max(0, int(std::floor((b.y0 - 1) * sy)));
            const int y1 = std::min(outH_, int(std::ceil((b.y1 + 1) * sy)));
            if (x1 > x0 && y1 > y0) rects.push_back({offX_ + x0, offY_ + y0, x1 - x0, y1 - y0});
        }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    shown_ = drawn;
    whole_ = false;
}
