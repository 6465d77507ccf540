// Decoding the 29 pictures the loading screen waits for, file bytes already
// in memory, one core: the three candidate decoders on their own (each to
// straight RGBA8, its plainest fast path) and the engine's decode into the
// renderer's premultiplied words, which should stay close to the fastest.
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "app/asset_folders.h"
#include "graphics/image.h"
#include "scenes/loading.h"

namespace {

// One picture's name and its whole encoded file, read before the timed loop so that disk speed
// stays out of the figures.
struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Each picture looked up in the asset folders, the way the game finds it.
const std::vector<File>& loadingPictures() {
    // Filled on the first call and shared by the later ones; the static lives as long as the
    // process, so the returned reference stays valid.
    static const std::vector<File> files = [] {
        std::vector<File> out;
        const std::string root = QUELLORA_BENCH_ASSETS;
        for (const char* name : loading::kPictures) {
            std::string found;
            for (const char* dir : kAssetFolders) {
                std::string path = root + "/" + dir + "/" + name;
                // The first hit wins, so a name present in two folders resolves to the earlier one
                // in the list.
                if (std::ifstream(path).good()) {
                    found = path;
                    break;
                }
            }
            // A picture found in no folder is dropped here, and decodeAll() notices the short
            // count.
            if (found.empty()) continue;
            std::ifstream in(found, std::ios::binary);
            out.push_back(
                {name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})});
        }
        return out;
    }();
    return files;
}

// One iteration decodes the whole set, so the reported time is for all the pictures together.
// `decode` takes a File and returns its pixel count, which feeds the Mpixels counter.
template <class Decode>
void decodeAll(benchmark::State& state, Decode decode) {
    const auto& files = loadingPictures();
    // A partial set would pass for a faster decoder, so the run is skipped with an error instead.
    if (files.size() != std::size_t(loading::kLoadCount))
        return state.SkipWithError("loading pictures not found");
    std::size_t pixels = 0;
    for (auto _ : state) {
        // Starts again each iteration so the counter holds a single pass: two pictures of 100 x 50
        // give 10000 pixels, or 0.01 Mpixels, however many iterations run.
        pixels = 0;
        for (const File& f : files) pixels += decode(f);
    }
    state.counters["pictures"] = double(files.size());
    state.counters["Mpixels"] = double(pixels) / 1e6;
}

void BM_DecodeLibpng(benchmark::State& state) {
    // Lives outside the lambda so that its capacity carries over: once the largest picture has
    // been decoded, resize() allocates no more.
    std::vector<std::uint8_t> out;
    decodeAll(state, [&](const File& f) -> std::size_t {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&img, f.bytes.data(), f.bytes.size())) return 0;
        // Must stand between the two calls: the header read fills in the file's own format, while
        // the size macro and the final read go by the one set here.
        img.format = PNG_FORMAT_RGBA;
        out.resize(PNG_IMAGE_SIZE(img));
        png_image_finish_read(&img, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out.data());
        return std::size_t(img.width) * img.height;
    });
}
BENCHMARK(BM_DecodeLibpng)->Unit(benchmark::kMillisecond);

void BM_DecodeSpng(benchmark::State& state) {
    std::vector<std::uint8_t> out;
    decodeAll(state, [&](const File& f) -> std::size_t {
        spng_ctx* ctx = spng_ctx_new(0);
        spng_set_png_buffer(ctx, f.bytes.data(), f.bytes.size());
        std::size_t size = 0;
        spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
        out.resize(size);
        // The flag applies transparency stored in a tRNS chunk to the alpha channel, so the result
        // is full RGBA like that of the other decoders.
        spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        spng_ctx_free(ctx);
        benchmark::DoNotOptimize(out.data());
        // RGBA8 takes four bytes a pixel: a 100 x 50 picture has a size of 20000 and returns 5000.
        return size / 4;
    });
}
BENCHMARK(BM_DecodeSpng)->Unit(benchmark::kMillisecond);

void BM_DecodeStb(benchmark::State& state) {
    decodeAll(state, [&](const File& f) -> std::size_t {
        int w = 0, h = 0, n = 0;
        // The final 4 forces RGBA output, while `n` only receives the file's own channel count.
        // stb allocates the result itself, so each decode here also pays for an allocation and its
        // release.
        stbi_uc* p = stbi_load_from_memory(f.bytes.data(), int(f.bytes.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
        return std::size_t(w) * h;
    });
}
BENCHMARK(BM_DecodeStb)->Unit(benchmark::kMillisecond);

// What a loading worker does per picture, minus the file read.
void BM_DecodeEngineWords(benchmark::State& state) {
    // The picture is a new object each time, so no buffer is reused from one decode to the next.
    // Its word count serves as the pixel count.
    decodeAll(state, [&](const File& f) -> std::size_t {
        qe::DecodedPicture pic;
        std::string error;
        qe::decodePngARGB(f.bytes.data(), f.bytes.size(), pic, error);
        benchmark::DoNotOptimize(pic.argb.data());
        return pic.argb.size();
    });
}
BENCHMARK(BM_DecodeEngineWords)->Unit(benchmark::kMillisecond);

// The splash, decoded on the engine thread while the workers take the 29.
void BM_DecodeSplash(benchmark::State& state) {
    std::string found;
    for (const char* dir : kAssetFolders) {
        std::string path = std::string(QUELLORA_BENCH_ASSETS) + "/" + dir + "/Default@2x.png";
        if (std::ifstream(path).good()) found = path;
    }
    if (found.empty()) return state.SkipWithError("splash not found");
    std::ifstream in(found, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // The file is already in memory, so only the decode and the picture's own set-up and release
    // are timed.
    for (auto _ : state) {
        qe::DecodedPicture pic;
        std::string error;
        qe::decodePngARGB(bytes.data(), bytes.size(), pic, error);
        benchmark::DoNotOptimize(pic.argb.data());
    }
}
BENCHMARK(BM_DecodeSplash)->Unit(benchmark::kMillisecond);

}  // namespace
