// Texture cache. Everything it holds is premultiplied: decoded files and
// added images alike (an image arriving straight, e.g. a render-texture
// readback, is premultiplied on the way in), so the default blend of any
// cached texture is (ONE, ONE_MINUS_SRC_ALPHA).
//
// Asynchronous loads: the engine thread resolves the path (so the search-path
// list is only ever read there) and queues a job; a small pool of workers
// decodes, premultiplies and builds the texture; finished jobs wait in a
// queue until dispatchCompletions() runs their callbacks on the engine
// thread. A request whose file is missing or cannot be decoded completes
// with null, exactly once, like every other request.
#include "graphics/texture_cache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"
#include "io/file_utils.h"

namespace qe {

namespace {

RefPtr<Texture2D> decodeToTexture(const std::string& fullPath) {
    RefPtr<Image> img = Image::fromPngFile(fullPath);
    if (!img) return nullptr;
    img->premultiplyAlpha();
    return Texture2D::createWithImage(*img);
}

}  // namespace

struct TextureCache::Impl {
    struct Job {
        std::string key, path;  // empty path: nothing to decode (missing file)
        std::function<void(Texture2D*)> done;
        RefPtr<Texture2D> texture;
    };

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;      // waiting for a worker
    std::vector<Job> finished;  // waiting for dispatchCompletions()
    int busy = 0;               // jobs a worker is decoding right now
    int pending = 0;            // requests not yet delivered (engine thread only)
    bool stopping = false;
    std::vector<std::thread> workers;
    std::map<std::string, std::string> paths;  // key -> file it was decoded from

    void startWorkers() {
        if (!workers.empty()) return;
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < n; ++i) workers.emplace_back([this] { run(); });
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            ++busy;
            lock.unlock();
            job.texture = decodeToTexture(job.path);
            lock.lock();
            --busy;
            finished.push_back(std::move(job));
            if (queue.empty() && busy == 0) idle.notify_all();
        }
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : workers) t.join();
    }
};

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}

TextureCache::~TextureCache() {
    impl_.reset();  // joins the workers before the textures go
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    const std::string path = FileUtils::instance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr;  // the lookup logged "missing asset"
    RefPtr<Texture2D> tex = decodeToTexture(path);
    if (!tex) return nullptr;
    textures_[fileName] = tex;
    impl_->paths[fileName] = path;
    return tex.get();
}

void TextureCache::addImageAsync(const std::string& fileName,
                                 std::function<void(Texture2D*)> done) {
    Impl& im = *impl_;
    Impl::Job job{fileName, "", std::move(done), nullptr};
    ++im.pending;
    auto cached = textures_.find(fileName);
    if (cached == textures_.end()) job.path = FileUtils::instance().fullPathForFilename(fileName);
    std::lock_guard lock(im.mutex);
    if (cached != textures_.end() || job.path.empty()) {
        // Already here, or nothing to decode: completes on the next dispatch.
        job.texture = cached != textures_.end() ? cached->second : nullptr;
        im.finished.push_back(std::move(job));
        return;
    }
    im.startWorkers();
    im.queue.push_back(std::move(job));
    im.wake.notify_one();
}

int TextureCache::dispatchCompletions() {
    Impl& im = *impl_;
    std::vector<Impl::Job> ready;
    {
        std::lock_guard lock(im.mutex);
        ready.swap(im.finished);
    }
    for (auto& job : ready) {
        Texture2D* tex = nullptr;
        if (job.texture) {
            // A texture loaded meanwhile (sync or another request) stays the
            // one under this key, so pointers handed out earlier stay valid.
            auto [it, inserted] = textures_.emplace(job.key, job.texture);
            if (inserted && !job.path.empty()) im.paths[job.key] = job.path;
            tex = it->second.get();
        }
        --im.pending;
        if (job.done) job.done(tex);
    }
    return int(ready.size());
}

int TextureCache::pendingLoads() const { return impl_->pending; }

void TextureCache::waitForWorkers() {
    Impl& im = *impl_;
    std::unique_lock lock(im.mutex);
    im.idle.wait(lock, [&] { return im.queue.empty() && im.busy == 0; });
}

RefPtr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    RefPtr<Texture2D> tex;
    if (image.premultiplied()) {
        tex = Texture2D::createWithImage(image);
    } else {
        RefPtr<Image> copy = Image::create(image.width(), image.height(), image.data(), false);
        if (!copy) return nullptr;
        copy->premultiplyAlpha();
        tex = Texture2D::createWithImage(*copy);
    }
    if (!tex) return nullptr;
    textures_[key] = tex;
    impl_->paths.erase(key);  // not backed by a file any more
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
    impl_->paths.erase(key);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    impl_->paths.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, path] : impl_->paths) {
        auto it = textures_.find(key);
        if (it == textures_.end()) continue;
        RefPtr<Image> img = Image::fromPngFile(path);
        if (!img) continue;  // keep the pixels we have; the decoder logged why
        img->premultiplyAlpha();
        it->second->update(img->data().data(), img->width(), img->height(), true);
    }
}

}  // namespace qe
