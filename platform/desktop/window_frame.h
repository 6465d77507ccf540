// Shows the director's frame in the window's own surface, scaled to fit with
// its shape kept (black bars beside it), and sends the display server only
// the pixels a frame changed: a game at rest costs the display nothing, and
// no renderer (nor a software one standing in for a graphics card) works
// through the whole window at every frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine.h"
#include "platform/desktop/sdl_api.h"

class WindowFrame {
public:
    explicit WindowFrame(SDL_Window* window) : window_(window) {}
    // The window's pixels are lost or its size changed: show all again.
    void lost() { whole_ = true; }
    // Shows what the director drew since the last call, if anything.
    void present(const qe::Director& director);
    // A window position (SDL's mouse coordinates) in game points, origin
    // bottom left.
    qe::Vec2 toGame(int x, int y) const;

private:
    bool layout(const qe::Framebuffer& fb);
    void show(const qe::Framebuffer& fb, const qe::PixelBox& frameBox);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    bool whole_ = true;
    unsigned long shown_ = 0;
    // Where the frame lands: `scale` window pixels per frame pixel from
    // (offX, offY), `size` pixels; window points per pixel in `points`.
    int frameW_ = 0, frameH_ = 0, offX_ = 0, offY_ = 0, outW_ = 0, outH_ = 0;
    double scale_ = 1, points_ = 1;
    // Per window column and row: the frame pixel sampled and the next one's
    // weight in 1/256 (bilinear).
    std::vector<int> col_, row_;
    std::vector<std::uint32_t> colW_, rowW_;
    // The same weights as eight 16-bit lanes: 256 - w four times, then w.
    std::vector<std::array<std::int16_t, 8>> colPair_;
    std::vector<std::uint32_t> scratch_;  // rows in the frame's format
    std::vector<std::uint32_t> blend_;    // two frame rows blended
};
