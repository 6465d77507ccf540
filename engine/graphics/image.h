// A decoded picture in memory: RGBA bytes, rows from the top down, no gaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "graphics/pixel_words.h"

namespace qe {

// Reads and decodes a PNG file into straight RGBA without logging and
// without reference-counted objects, so any thread may call it. False with
// `error` saying why.
bool decodePngFile(const std::string& fullPath, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error);

// A picture in the renderer's own layout: premultiplied native a8r8g8b8
// words, rows top down; `opaque` when every alpha is 255.
struct DecodedPicture {
    int width = 0, height = 0;
    PixelWords argb;
    bool opaque = false;
};
// Like decodePngFile, straight into the renderer's layout: the file is read
// whole at once, the decoder writes into the texture's own storage and the
// premultiplication happens there, so there is no second pixel buffer.
bool decodePngFileARGB(const std::string& fullPath, DecodedPicture& out, std::string& error);
// The same from PNG bytes in memory.
bool decodePngARGB(const std::uint8_t* data, std::size_t size, DecodedPicture& out,
                   std::string& error);

class Image : public Ref {
public:
    static RefPtr<Image> create(int width, int height, std::vector<std::uint8_t> rgba,
                                bool premultiplied);
    // Decodes a PNG file found by full path; null (and a log line) on failure.
    // Decoded pictures are straight alpha; the texture cache premultiplies.
    static RefPtr<Image> fromPngFile(const std::string& fullPath);
    // Files fromPngFile() has decoded so far, on any thread (tests: what a
    // scene decodes for itself).
    static int filesDecoded();
    static RefPtr<Image> fromPngBytes(const std::uint8_t* data, std::size_t size);

    int width() const { return width_; }
    int height() const { return height_; }
    bool premultiplied() const { return premultiplied_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t>& data() { return data_; }

    // Converts straight pixels to premultiplied ones in place (no-op when
    // already premultiplied).
    void premultiplyAlpha();

    // Writes a PNG (straight alpha). `fast` uses level 1 with the SUB filter.
    bool savePng(const std::string& path, bool fast = true) const;

private:
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    std::vector<std::uint8_t> data_;
};

}  // namespace qe
