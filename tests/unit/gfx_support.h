// Helpers shared by the graphics tests: a scratch folder that the file
// search finds, captured log lines, and pixel access.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "graphics/image.h"
#include "graphics/renderer.h"
#include "io/file_utils.h"
#include "log_capture.h"

namespace gfxtest {

// A fresh folder installed as the asset root (no search folders).
class ScratchAssets {
public:
    ScratchAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qe_gfx_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        auto& files = qe::FileUtils::instance();
        oldRoot_ = files.assetRoot();
        oldPaths_ = files.searchPaths();
        files.setAssetRoot(dir_.string());
        files.setSearchPaths({});
    }
    ~ScratchAssets() {
        qe::FileUtils::instance().setAssetRoot(oldRoot_);
        qe::FileUtils::instance().setSearchPaths(oldPaths_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Saves straight RGBA pixels as a PNG.
    void writePng(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba) const {
        auto img = qe::Image::create(w, h, std::move(rgba), false);
        ASSERT_TRUE(img && img->savePng(path(name)));
    }
    std::vector<std::uint8_t> read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

using unittest::LogCapture;

// Premultiplied framebuffer word from premultiplied RGBA components.
constexpr std::uint32_t argb(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t at(const qe::Framebuffer& fb, int x, int row) {
    return fb.pixels()[std::size_t(row) * fb.width() + x];
}

// "(r,g,b,a)" of a premultiplied word, for readable failures.
inline std::string show(std::uint32_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%u,%u,%u,%u)", (v >> 16) & 255, (v >> 8) & 255, v & 255,
                  v >> 24);
    return buf;
}

// Every pixel of `fb` other than those listed keeps `background`.
inline int countOther(const qe::Framebuffer& fb, std::uint32_t background) {
    int n = 0;
    for (int i = 0; i < fb.width() * fb.height(); ++i) n += fb.pixels()[i] != background;
    return n;
}

}  // namespace gfxtest
