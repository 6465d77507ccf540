// Textures by key (the bare file name). Loads synchronously or on worker
// threads; asynchronous completions are delivered on the engine thread by
// the director, once per request, also when decoding failed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/singleton.h"
#include "graphics/image.h"
#include "graphics/texture.h"

namespace qe {

class TextureCache {
public:
    static TextureCache& instance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Cached texture, loading it now if needed; null for a missing or
    // corrupt file. A file that failed to decode is not tried again (one log
    // line per bad file) until its key is removed.
    Texture2D* addImage(const std::string& fileName);
    // Decodes on a worker; `done` gets the texture (null on failure) on the
    // engine thread during a later frame.
    void addImageAsync(const std::string& fileName, std::function<void(Texture2D*)> done);
    // Adds a decoded image under `key` (replacing what was there). The
    // reference handed back keeps the texture alive even when the key is
    // removed at once.
    RefPtr<Texture2D> addImage(const Image& image, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    // The file as a straight-alpha picture (decodePngFile's bytes), for
    // code that copies pixels rather than draws them, e.g. a paint canvas's
    // source. Decoded once and kept until its key is removed; callers only
    // read it. Null for a missing or corrupt file (one log line per bad
    // file, not tried again).
    const Image* straightImage(const std::string& fileName);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Re-decodes every file-backed texture in place (after a context loss).
    void reloadAllTextures();

    // Engine thread: runs the completions of finished loads. Called once a
    // frame by the director. Returns how many ran.
    int dispatchCompletions();
    // Makes the whole picture's copy at `scale` both ways (Texture2D::scaled)
    // on a worker, ahead of its first draw at that scale; a draw that comes
    // first waits for it. Nothing for a scale that is not one of the
    // renderer's fixed scales. The texture must be one of the cache's.
    void prepareScaled(Texture2D* texture, double scale);
    // Prepares ahead, on the lowest-priority worker: decodes the file unless
    // it is cached (delivered quietly: a bad or missing file is left for its
    // loader to report) and makes its whole copy at `scale` when that is a
    // fixed scale. Nothing without threads.
    void prepareInBackground(const std::string& fileName, double scale);
    // The same for the copy of `view` (empty: the whole picture) of a cached
    // texture, e.g. a sheet frame; nothing when it is made already.
    void prepareInBackground(Texture2D* texture, const Texture2D::TexelRect& view, double scale);
    // Decodes the file's straight picture (straightImage) on that worker
    // unless it is kept already; quiet like the others.
    void prepareStraightInBackground(const std::string& fileName);
    // Runs `job` on that same worker after what is queued before it (work
    // that only the idle time between frames should pay for). Nothing
    // without threads.
    void runAhead(std::function<void()> job);
    // Blocks until everything prepared ahead is decoded, delivered and
    // copied (tests, benchmarks).
    void waitForPreparation();
    // Files addImage() and straightImage() decoded on the calling thread so
    // far.
    int filesDecodedHere() const;
    // After the renderer's fixed scales changed: frees every cached
    // texture's copies at scales no longer fixed, and the copies still
    // queued at them. Engine thread, between frames.
    void dropStaleCopies();
    // Number of async loads not yet delivered (preparation left out).
    int pendingLoads() const;
    // Blocks until every started load has finished decoding (tests).
    void waitForWorkers();

private:
    friend TextureCache& singleton<TextureCache>();
    TextureCache();
    ~TextureCache();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, RefPtr<Image>> images_;  // straightImage()
};

}  // namespace qe
