// A decoded picture in memory: RGBA bytes, rows from the top down, no gaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"

namespace qe {

// Reads and decodes a PNG file into straight RGBA without logging and
// without reference-counted objects, so any thread may call it. False with
// `error` saying why.
bool decodePngFile(const std::string& fullPath, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error);

class Image : public Ref {
public:
    static RefPtr<Image> create(int width, int height, std::vector<std::uint8_t> rgba,
                                bool premultiplied);
    // Decodes a PNG file found by full path; null (and a log line) on failure.
    // Decoded pictures are straight alpha; the texture cache premultiplies.
    static RefPtr<Image> fromPngFile(const std::string& fullPath);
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
