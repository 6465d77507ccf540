// Whole files through FileUtils::readFile and the sheet loader: the input's
// first byte chooses what stands at the sheet's path (the rest as a plain
// file, that file with a gigabyte of NUL bytes after it, a pipe, a folder,
// a link to the file), the rest is its text. The reader returns the bytes
// of a plain file within its limit and nothing otherwise, never blocks,
// and the sheet loader draws whatever frames it made of them. A sheet may
// name the small picture beside it, itself, or anything else.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_support.h"
#include "graphics/image.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture_cache.h"
#include "io/file_utils.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

enum Shape { Plain, Endless, Pipe, Folder, Link, kShapes };

void place(Shape shape, const fs::path& at, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(at, ec);
    fs::remove_all(g_dir / "target.plist", ec);
    auto write = [&](const fs::path& p) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
    };
    switch (shape) {
        case Plain:
            write(at);
            break;
        case Endless:
            write(at);
            fs::resize_file(at, size + (std::uintmax_t(1) << 30), ec);
            break;
        case Pipe:
            ::mkfifo(at.c_str(), 0600);
            break;
        case Folder:
            fs::create_directory(at, ec);
            break;
        default:
            write(g_dir / "target.plist");
            fs::create_symlink(g_dir / "target.plist", at, ec);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    std::string dir = (fs::temp_directory_path() / "quellora-file-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    g_dir = dir;
    // A small sheet picture, for descriptions that name it.
    auto image =
        qe::Image::create(fuzz::kSheetWidth, fuzz::kSheetHeight, fuzz::sheetPixels(), false);
    if (!image || !image->savePng((g_dir / "sheet.png").string(), true)) std::abort();
    qe::FileUtils::instance().setAssetRoot(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto shape = Shape(data[0] % kShapes);
    const fs::path path = g_dir / "in.plist";
    place(shape, path, data + 1, size - 1);

    auto& files = qe::FileUtils::instance();
    constexpr std::size_t kLimit = qe::SpriteFrameCache::kMaxSheetBytes;
    auto bytes = files.readFile(path.string(), kLimit);
    const bool readable = shape == Plain || shape == Link;
    if (bool(bytes) != readable) __builtin_trap();
    if (bytes && (bytes->size() != size - 1 || !std::equal(bytes->begin(), bytes->end(), data + 1)))
        __builtin_trap();

    auto& cache = qe::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("in.plist");
    qe::SpriteFrameCache::Sheet sheet;
    if (bytes && qe::SpriteFrameCache::parseSheet(bytes->data(), bytes->size(), "in.plist", sheet))
        fuzz::drawSheetFrames(sheet);
    // Each input on its own: no frame, picture or failure kept from the last.
    cache.removeAll();
    qe::TextureCache::instance().removeAllTextures();
    return 0;
}
