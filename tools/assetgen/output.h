// Encoders and writers behind the generator: straight-alpha RGBA images, PNG,
// sprite-sheet packing and its property list, particle property lists, WAV and
// MP3. Everything here is a pure function of its input, so every run of the
// generator writes the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "registry.h"

namespace assetgen {

// The asset folders the game searches, in search order.
const std::vector<std::string>& assetFolders();
bool isAssetFolder(const std::string& folder);

// The two sprite sheets, written as "<name>.png" and "<name>.plist" into kSheetFolder.
inline constexpr const char* kSheetNames[2] = {"listTexture1", "listTexture2"};
inline constexpr const char* kSheetFolder = "anniu";

inline bool hasFile(Placement p) { return p != Placement::Frame; }
inline bool hasFrame(Placement p) { return p != Placement::File; }
bool endsWithNoCase(const std::string& s, const std::string& lowerSuffix);

// Every broken registration (duplicate names, folders outside the search
// path, bad sizes, missing draw or synth functions, particle textures that
// are not picture files), each naming its asset, so one run lists them all.
std::vector<std::string> validateRegistry(const Registry& reg);

// Straight (non-premultiplied) RGBA, 4 bytes per pixel, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
    const std::uint8_t* px(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    std::uint8_t* px(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Copies a cairo ARGB32 surface (premultiplied, native endian) into straight RGBA.
Image imageFromSurface(cairo_surface_t* s);

// PNG bytes of an image (8-bit RGBA, no time or text chunks).
std::vector<std::uint8_t> encodePng(const Image& img, int compressionLevel = 6);

// The trimmed part of a picture as it goes into a sheet.
struct Trim {
    int x = 0, y = 0, w = 1, h = 1;  // rectangle inside the source canvas, y down
    int offsetX = 0, offsetY = 0;    // trimmed centre minus canvas centre, y up
};

// Smallest rectangle holding every pixel with alpha > 0, widened by one pixel
// where needed so the offset is a whole number of pixels. A fully transparent
// picture trims to its top-left 1x1 pixel with offset {0,0}.
Trim trimImage(const Image& img);
Image crop(const Image& img, int x, int y, int w, int h);

struct SheetFrame {
    std::string name;
    int sheet = 0;  // the sheet it belongs on (0 or 1); the other if it does not fit
    int sourceW = 0, sourceH = 0;
    Trim trim;
    Image pixels;  // trim.w x trim.h
};

struct PlacedFrame {
    std::size_t frame = 0;  // index into the input frames
    int sheet = 0;          // 0 or 1
    int x = 0, y = 0;
};

struct PackResult {
    std::vector<PlacedFrame> placed;  // in input order
    int sheetW[2] = {1, 1}, sheetH[2] = {1, 1};
    std::vector<std::string> errors;  // frames that fit in neither sheet
};

inline constexpr int kSheetMax = 4096;
inline constexpr int kSheetPadding = 2;

// Packs into two sheets of at most `maxSize` square, tallest frames first,
// each frame on its own sheet, or on the other one when its own is full.
PackResult packFrames(const std::vector<SheetFrame>& frames, int maxSize = kSheetMax);

Image composeSheet(const std::vector<SheetFrame>& frames, const PackResult& pack, int sheet);
std::string sheetPlist(const std::vector<SheetFrame>& frames, const PackResult& pack, int sheet,
                       const std::string& textureName);

std::string particlePlist(const ParticleDesc& d);

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);
// CBR MP3 with a LAME/Info header frame (encoder delay and padding, so gapless
// players can loop it cleanly) and no ID3 tag. Empty on encoder failure.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate,
                                    int kbps = 128);

// Writes `bytes` to `path` unless the file already holds exactly them, so
// untouched assets keep their timestamps. Returns false (and fills `error`)
// on failure; `changed` tells whether the file was (re)written.
bool writeIfChanged(const std::filesystem::path& path, const void* data, std::size_t size,
                    bool& changed, std::string& error);

std::string xmlEscape(const std::string& s);

}  // namespace assetgen
