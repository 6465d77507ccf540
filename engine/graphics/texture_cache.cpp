// Texture cache. Everything it holds is premultiplied: decoded files and
// added images alike (an image arriving straight, e.g. a render-texture
// readback, is premultiplied on the way in), so the default blend of any
// cached texture is (ONE, ONE_MINUS_SRC_ALPHA).
//
// Asynchronous loads. Reference counts are not atomic and completions are
// game code, so both stay on the engine thread: the engine thread keeps
// each request (key, completion) under a request id, resolves the path
// (the search-path list is only ever read there) and queues just the id and
// the path. A small pool of workers (one per usable core, at most four)
// reads and decodes the file straight into plain premultiplied pixel words
// and queues them back with the id, or the reason it failed. dispatchCompletions() turns the words
// into a texture, logs a failure, caches, and runs the completion, on the engine thread. A request
// whose file is missing or cannot be decoded completes with null, exactly
// once, like every other request.
//
// Preparing ahead (prepareInBackground): one more worker, at the lowest
// priority, decodes the pictures the game will need soon and makes their
// copies, so on a single core it runs only while the engine thread sleeps
// between frames and never delays a frame. Its decodes are delivered like
// the others but quietly: a bad file is left for the scene that loads it
// to report, as if nobody had tried. The textures its copies read are held
// by the engine thread until that worker is idle, so removing a key never
// waits for it. Nobody waits for this worker either (waitForPreparation()
// aside): its results only make later frames cheaper, never different.
//
// Straight pictures (straightImage) are for code that copies pixels, e.g.
// a paint canvas's source: kept like the textures, so a scene built again
// copies them instead of decoding its files again.
//
// A build without threads has no workers: the queue is decoded on the
// engine thread, all of it by waitForWorkers() (so the headless runner sees
// the same frames as with workers) and, when nobody waited, a frame's share
// of it at the start of dispatchCompletions(), so a loading screen keeps
// moving while the pictures arrive.
#include "graphics/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "base/cpu.h"
#include "base/log.h"
#include "graphics/renderer.h"
#include "io/file_utils.h"

namespace qe {

namespace {

// Decoding time a frame gives the queue in a build without threads. The
// queue fills only while the loading screen (a still picture) is up, so the
// loads come first: a frame then takes about a twentieth of a second.
constexpr auto kDecodeShare = std::chrono::milliseconds(45);

RefPtr<Texture2D> decodeToTexture(const std::string& fullPath) {
    DecodedPicture pic;
    std::string error;
    if (!decodePngFileARGB(fullPath, pic, error)) {
        logError("image: " + error);
        return nullptr;
    }
    return Texture2D::createWithARGB(std::move(pic.argb), pic.width, pic.height, pic.opaque);
}

}  // namespace

struct TextureCache::Impl {
    // Engine thread only.
    struct Request {
        std::string key, path;  // empty path: nothing to decode
        std::function<void(Texture2D*)> done;
        RefPtr<Texture2D> cached;  // already in the cache when asked for
        double prepareScale = 0;   // prepared ahead: the copy to make once decoded
        bool quiet = false;        // prepared ahead: no log line, not marked failed
        bool straight = false;     // prepared ahead: a straight picture for images_
    };
    std::map<unsigned, Request> requests;  // not yet delivered
    std::vector<unsigned> settled;         // complete without a decode, in order
    unsigned nextId = 0;
    std::map<std::string, std::string> paths;  // key -> file it was decoded from
    // Keys whose file could not be decoded: the decoder logged why once;
    // asking again gives null without a second try or line.
    std::set<std::string> failed;
    std::set<std::string> failedStraight;  // the same for straightImage()

    // Shared with the workers, under `mutex`: plain values only.
    struct Work {
        unsigned id;
        std::string path;
        std::uintmax_t bytes;  // file size: the waiting queue is largest first
        // Or a copy to make (no decode): the texture stays cached until the
        // workers are idle again (see `held`).
        const Texture2D* scale = nullptr;
        double factor = 0;
        Texture2D::TexelRect view{};  // empty: the whole picture
        std::function<void()> job{};  // or this, run as it is (runAhead)
        bool straight = false;        // decode to straight RGBA bytes
    };
    struct Decoded {
        unsigned id = 0;
        DecodedPicture picture;
        bool straight = false;
        std::vector<std::uint8_t> rgba;  // a straight decode: picture has its size only
        std::string error;               // empty on success
    };
    // A queue of work and the workers that take from it.
    struct Lane {
        std::deque<Work> queue;  // waiting for a worker
        int busy = 0;            // jobs a worker is on right now
        std::condition_variable wake, idle;
        bool idleNow() const { return queue.empty() && busy == 0; }
    };
    std::mutex mutex;
    Lane loads;                     // asynchronous loads and prepareScaled
    std::vector<Decoded> finished;  // waiting for dispatchCompletions()
    bool stopping = false;
    std::vector<std::thread> workers;
    // Preparing ahead: its own lane and worker (see the top of the file).
    Lane ahead;
    std::thread aheadWorker;
    int quietPending = 0;  // engine thread: quiet requests not yet delivered
    int decodedHere = 0;   // engine thread: files addImage() decoded itself
    // Engine thread: what the ahead worker's copies read, until it is idle.
    std::vector<RefPtr<Texture2D>> held;

    void startAheadWorker() {
        if (!kThreads || aheadWorker.joinable()) return;
        aheadWorker = std::thread([this] {
#if defined(__linux__)
            // This thread only: the others keep their priority.
            setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
            serve(ahead);
        });
    }

    void startWorkers() {
        if (!kThreads || !workers.empty()) return;
        // More workers than cores only adds switching between them.
        const int n = std::clamp(usableCores(), 1, 4);
        for (int i = 0; i < n; ++i) workers.emplace_back([this] { serve(loads); });
    }

    // A worker's loop: takes the lane's work in order until stopping; a
    // decode's result goes to `finished`.
    void serve(Lane& lane) {
        std::unique_lock lock(mutex);
        for (;;) {
            lane.wake.wait(lock, [&] { return stopping || !lane.queue.empty(); });
            if (stopping) return;
            Work work = std::move(lane.queue.front());
            lane.queue.pop_front();
            ++lane.busy;
            lock.unlock();
            const bool decodes = !work.job && !work.scale;
            Decoded decoded;
            if (work.job) {
                work.job();
            } else if (work.scale) {
                scaleCopy(work);
            } else {
                decoded = decode(work);
            }
            lock.lock();
            --lane.busy;
            if (decodes) finished.push_back(std::move(decoded));
            if (lane.idleNow()) lane.idle.notify_all();
        }
    }

    static Decoded decode(const Work& work) {
        Decoded out;
        out.id = work.id;
        out.straight = work.straight;
        if (work.straight)
            decodePngFile(work.path, out.picture.width, out.picture.height, out.rgba, out.error);
        else
            decodePngFileARGB(work.path, out.picture, out.error);
        return out;
    }

    // Makes the copy of a picture at a fixed scale that the renderer draws.
    static void scaleCopy(const Work& work) {
        const Texture2D& t = *work.scale;
        const Texture2D::TexelRect whole{0, 0, t.pixelsWide(), t.pixelsHigh()};
        const bool part = work.view.x1 > work.view.x0 && work.view.y1 > work.view.y0;
        t.scaled(part ? work.view : whole, work.factor, work.factor);
    }

    // Without workers: decodes waiting jobs on this thread, largest first
    // as a worker would take them, all of them or (`all` false) until a
    // frame's share of time has passed, at least one. Under `mutex`.
    void decodeHere(bool all) {
        const auto end = std::chrono::steady_clock::now() + kDecodeShare;
        while (!loads.queue.empty()) {
            Work work = std::move(loads.queue.front());
            loads.queue.pop_front();
            if (work.scale) {
                scaleCopy(work);
            } else {
                finished.push_back(decode(work));
            }
            if (!all && std::chrono::steady_clock::now() >= end) break;
        }
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        loads.wake.notify_all();
        ahead.wake.notify_all();
        for (auto& t : workers) t.join();
        if (aheadWorker.joinable()) aheadWorker.join();
    }
};

TextureCache& TextureCache::instance() { return singleton<TextureCache>(); }

TextureCache::TextureCache() : impl_(std::make_unique<Impl>()) {}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (auto it = textures_.find(fileName); it != textures_.end()) return it->second.get();
    if (impl_->failed.count(fileName)) return nullptr;
    const std::string path = FileUtils::instance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr;  // the lookup logged "missing asset"
    ++impl_->decodedHere;
    RefPtr<Texture2D> tex = decodeToTexture(path);
    if (!tex) {
        impl_->failed.insert(fileName);
        return nullptr;
    }
    textures_[fileName] = tex;
    impl_->paths[fileName] = path;
    return tex.get();
}

void TextureCache::addImageAsync(const std::string& fileName,
                                 std::function<void(Texture2D*)> done) {
    Impl& im = *impl_;
    const unsigned id = ++im.nextId;
    Impl::Request& req = im.requests[id];
    req.key = fileName;
    req.done = std::move(done);
    if (auto cached = textures_.find(fileName); cached != textures_.end())
        req.cached = cached->second;
    else if (!im.failed.count(fileName))
        req.path = FileUtils::instance().fullPathForFilename(fileName);
    if (req.path.empty()) {
        // Already here, or nothing to decode: completes on the next dispatch.
        im.settled.push_back(id);
        return;
    }
    // Largest files first: the long decodes start while the workers are
    // all free, and the decoder's transient buffers for the large pictures
    // come and go before most textures exist, which keeps the peak down.
    std::error_code ec;
    std::uintmax_t bytes = std::filesystem::file_size(req.path, ec);
    if (ec) bytes = 0;
    std::lock_guard lock(im.mutex);
    im.startWorkers();
    auto at = std::find_if(im.loads.queue.begin(), im.loads.queue.end(),
                           [&](const Impl::Work& w) { return w.bytes < bytes; });
    im.loads.queue.insert(at, {id, req.path, bytes});
    im.loads.wake.notify_one();
}

int TextureCache::dispatchCompletions() {
    Impl& im = *impl_;
    std::vector<Impl::Decoded> decoded;
    {
        std::lock_guard lock(im.mutex);
        if (!kThreads) im.decodeHere(false);
        decoded.swap(im.finished);
        if (im.ahead.idleNow()) im.held.clear();
    }
    std::vector<unsigned> settled;
    settled.swap(im.settled);
    // Each delivery takes its request out first: a completion may ask for
    // more loads, which wait for the next dispatch.
    auto deliver = [&](unsigned id, RefPtr<Texture2D> tex) {
        auto it = im.requests.find(id);
        if (it == im.requests.end()) return;
        Impl::Request req = std::move(it->second);
        im.requests.erase(it);
        if (req.quiet) --im.quietPending;
        Texture2D* shown = nullptr;
        if (tex) {
            // A texture loaded meanwhile (sync or another request) stays the
            // one under this key, so pointers handed out earlier stay valid.
            auto [at, inserted] = textures_.emplace(req.key, tex);
            if (inserted && !req.path.empty()) im.paths[req.key] = req.path;
            shown = at->second.get();
        } else if (!req.path.empty() && !req.quiet) {
            im.failed.insert(req.key);
        }
        if (shown && req.prepareScale > 0) prepareInBackground(shown, {}, req.prepareScale);
        if (req.done) req.done(shown);
    };
    for (unsigned id : settled) {
        auto it = im.requests.find(id);
        deliver(id, it == im.requests.end() ? nullptr : it->second.cached);
    }
    for (Impl::Decoded& d : decoded) {
        if (d.straight) {
            // Only prepared ahead, so quiet: a bad file is left for its loader.
            auto it = im.requests.find(d.id);
            if (it == im.requests.end()) continue;  // dropped by removeAllTextures()
            Impl::Request req = std::move(it->second);
            im.requests.erase(it);
            --im.quietPending;
            if (d.error.empty() && !images_.count(req.key)) {
                if (RefPtr<Image> img =
                        Image::create(d.picture.width, d.picture.height, std::move(d.rgba), false))
                    images_.emplace(req.key, std::move(img));
            }
            continue;
        }
        RefPtr<Texture2D> tex;
        if (d.error.empty()) {
            tex = Texture2D::createWithARGB(std::move(d.picture.argb), d.picture.width,
                                            d.picture.height, d.picture.opaque);
        } else if (auto it = im.requests.find(d.id); it == im.requests.end() || !it->second.quiet) {
            logError("image: " + d.error);
        }
        deliver(d.id, std::move(tex));
    }
    return int(settled.size() + decoded.size());
}

void TextureCache::prepareScaled(Texture2D* texture, double scale) {
    // Only a fixed scale is ever drawn from a copy (1 never is).
    if (!texture || !texture->keepsScaled() || Renderer::fixedScaleOf(scale) != scale) return;
    Impl& im = *impl_;
    std::lock_guard lock(im.mutex);
    im.startWorkers();
    im.loads.queue.push_back({0, {}, 0, texture, scale});  // after the decodes waiting
    im.loads.wake.notify_one();
}

void TextureCache::prepareInBackground(const std::string& fileName, double scale) {
    Impl& im = *impl_;
    if (!kThreads) return;  // no idle worker to give it to
    if (Texture2D* cached = textureForKey(fileName)) {
        prepareInBackground(cached, {}, scale);
        return;
    }
    if (im.failed.count(fileName)) return;
    const std::string path = FileUtils::instance().findSilently(fileName);
    if (path.empty()) return;  // the scene that loads it will say it is missing
    const unsigned id = ++im.nextId;
    Impl::Request& req = im.requests[id];
    req.key = fileName;
    req.path = path;
    req.quiet = true;
    req.prepareScale = Renderer::fixedScaleOf(scale) == scale ? scale : 0;
    ++im.quietPending;
    std::lock_guard lock(im.mutex);
    im.startAheadWorker();
    im.ahead.queue.push_back({id, path, 0});
    im.ahead.wake.notify_one();
}

void TextureCache::prepareStraightInBackground(const std::string& fileName) {
    Impl& im = *impl_;
    if (!kThreads || images_.count(fileName) || im.failedStraight.count(fileName)) return;
    const std::string path = FileUtils::instance().findSilently(fileName);
    if (path.empty()) return;
    const unsigned id = ++im.nextId;
    Impl::Request& req = im.requests[id];
    req.key = fileName;
    req.path = path;
    req.quiet = true;
    req.straight = true;
    ++im.quietPending;
    std::lock_guard lock(im.mutex);
    im.startAheadWorker();
    Impl::Work work{id, path, 0};
    work.straight = true;
    im.ahead.queue.push_back(std::move(work));
    im.ahead.wake.notify_one();
}

const Image* TextureCache::straightImage(const std::string& fileName) {
    if (auto it = images_.find(fileName); it != images_.end()) return it->second.get();
    Impl& im = *impl_;
    if (im.failedStraight.count(fileName)) return nullptr;
    const std::string path = FileUtils::instance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr;  // the lookup logged "missing asset"
    ++im.decodedHere;
    RefPtr<Image> img = Image::fromPngFile(path);
    if (!img) {
        im.failedStraight.insert(fileName);
        return nullptr;
    }
    return images_.emplace(fileName, std::move(img)).first->second.get();
}

void TextureCache::runAhead(std::function<void()> job) {
    Impl& im = *impl_;
    if (!kThreads || !job) return;
    std::lock_guard lock(im.mutex);
    im.startAheadWorker();
    Impl::Work work{0, {}, 0};
    work.job = std::move(job);
    im.ahead.queue.push_back(std::move(work));
    im.ahead.wake.notify_one();
}

void TextureCache::prepareInBackground(Texture2D* texture, const Texture2D::TexelRect& view,
                                       double scale) {
    if (!kThreads || !texture || !texture->keepsScaled() || Renderer::fixedScaleOf(scale) != scale)
        return;
    const Texture2D::TexelRect whole{0, 0, texture->pixelsWide(), texture->pixelsHigh()};
    const bool part = view.x1 > view.x0 && view.y1 > view.y0;
    if (texture->hasScaled(part ? view : whole, scale, scale)) return;
    Impl& im = *impl_;
    im.held.emplace_back(texture);
    std::lock_guard lock(im.mutex);
    im.startAheadWorker();
    Impl::Work work{0, {}, 0, texture, scale};
    if (part) work.view = view;
    im.ahead.queue.push_back(work);
    im.ahead.wake.notify_one();
}

void TextureCache::waitForPreparation() {
    Impl& im = *impl_;
    for (;;) {
        {
            std::unique_lock lock(im.mutex);
            im.ahead.idle.wait(lock, [&] { return im.ahead.idleNow(); });
        }
        // Delivering a decode may queue its copy.
        dispatchCompletions();
        std::lock_guard lock(im.mutex);
        if (im.ahead.idleNow() && im.quietPending == 0) return;
    }
}

void TextureCache::dropStaleCopies() {
    Impl& im = *impl_;
    const std::vector<double>& fixed = Renderer::fixedScales();
    auto stale = [&](const Impl::Work& w) {
        return w.scale && std::find(fixed.begin(), fixed.end(), w.factor) == fixed.end();
    };
    {
        std::lock_guard lock(im.mutex);
        std::erase_if(im.loads.queue, stale);
        std::erase_if(im.ahead.queue, stale);
    }
    for (auto& [key, texture] : textures_) texture->dropScaledNotAt(fixed);
}

int TextureCache::pendingLoads() const { return int(impl_->requests.size()) - impl_->quietPending; }

int TextureCache::filesDecodedHere() const { return impl_->decodedHere; }

void TextureCache::waitForWorkers() {
    Impl& im = *impl_;
    std::unique_lock lock(im.mutex);
    if (!kThreads) im.decodeHere(true);
    im.loads.idle.wait(lock, [&] { return im.loads.idleNow(); });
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
    if (textures_.count(key)) waitForWorkers();  // a copy being made may read the old one
    textures_[key] = tex;
    impl_->paths.erase(key);  // not backed by a file any more
    impl_->failed.erase(key);
    return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    waitForWorkers();  // a copy being made may read it
    textures_.erase(key);
    images_.erase(key);
    impl_->paths.erase(key);
    impl_->failed.erase(key);
    impl_->failedStraight.erase(key);
}

void TextureCache::removeAllTextures() {
    waitForWorkers();  // a copy being made may read one
    Impl& im = *impl_;
    {
        // What was prepared ahead is dropped with the rest.
        std::unique_lock lock(im.mutex);
        im.ahead.queue.clear();
        im.ahead.idle.wait(lock, [&] { return im.ahead.busy == 0; });
    }
    im.held.clear();
    std::erase_if(im.requests, [](const auto& r) { return r.second.quiet; });
    im.quietPending = 0;
    textures_.clear();
    images_.clear();
    impl_->paths.clear();
    impl_->failed.clear();
    impl_->failedStraight.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, path] : impl_->paths) {
        auto it = textures_.find(key);
        if (it == textures_.end()) continue;
        DecodedPicture pic;
        std::string error;
        if (!decodePngFileARGB(path, pic, error)) {
            logError("image: " + error);  // keep the pixels we have
            continue;
        }
        it->second->updateFromARGB(pic.argb.data(), pic.width, pic.height, pic.opaque);
    }
}

}  // namespace qe
