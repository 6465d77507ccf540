// assetgen: renders every picture, sprite sheet, particle description and
// sound of the game into an asset tree. Usage:
//   assetgen --out DIR [--only REGEX] [--contact DIR] [--manifest FILE] [--jobs N]
// The output is byte-identical from run to run, and files whose bytes did not
// change are left untouched so the build's timestamps stay stable.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "contact.h"
#include "icon.h"
#include "output.h"
#include "registry.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The first sheet holds the frames of the title, street, toolbar, face spa
// and mask workshop; the second the makeup and dress-up items and their list
// cells, so each stays well inside the size limit as the families grow.
bool secondSheetFamily(const std::string& family) {
    // These strings must match the names in main's family table exactly. A family renamed in one
    // place only would drop to the first sheet without any error.
    return family == "makeup" || family == "dress-up" || family == "outfit accessories" ||
           family == "dress-up and show rooms";
}

// The parsed command line. An empty string means the option was not given, and an `only` without a
// value means a full run. `onlyText` keeps the pattern as typed for the error message.
struct Options {
    std::string out;
    std::optional<std::regex> only;
    std::string onlyText;
    std::string contact;
    std::string manifest;
    std::string icons;
    std::string webIcons;
    unsigned jobs = 0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--only REGEX] [--contact DIR] [--manifest FILE] "
                 "[--jobs N]\n"
                 "       assetgen --icons DIR | --web-icons DIR\n"
                 "  --out DIR       asset tree to write (the 34 search folders + manifest.txt)\n"
                 "  --only REGEX    render only assets whose name matches (for previews;\n"
                 "                  sheets then hold only the matching frames)\n"
                 "  --contact DIR   also write contact-sheet pages of every rendered picture\n"
                 "  --manifest FILE also write the manifest to FILE\n"
                 "  --jobs N        worker threads (default: hardware threads)\n"
                 "  --icons DIR     write only the application icon as a hicolor tree\n"
                 "                  (DIR/<size>x<size>/apps/quellora.png)\n"
                 "  --web-icons DIR write only the web page's icons (DIR/icon-192.png,\n"
                 "                  icon-512.png, icon-maskable-192.png, icon-maskable-512.png)\n");
}

// Fills `o` from the arguments. On false it has already printed the specific complaint, and main
// adds the usage text and exits with 2. When an option is repeated, the last value wins.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures `i` by reference and advances it, so the loop does not read the value again as
        // an option of its own.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                return false;
            }
            dst = argv[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--only") {
            if (!value(o.onlyText)) return false;
            try {
                // Compiling the pattern here makes a bad one fail before anything is rendered, and
                // lets the workers share one finished regex that they only read.
                o.only.emplace(o.onlyText, std::regex::ECMAScript);
            } catch (const std::regex_error& e) {
                std::fprintf(stderr, "assetgen: bad --only pattern '%s': %s\n", o.onlyText.c_str(),
                             e.what());
                return false;
            }
        } else if (a == "--contact") {
            if (!value(o.contact)) return false;
        } else if (a == "--manifest") {
            if (!value(o.manifest)) return false;
        } else if (a == "--icons") {
            if (!value(o.icons)) return false;
        } else if (a == "--web-icons") {
            if (!value(o.webIcons)) return false;
        } else if (a == "--jobs") {
            std::string n;
            if (!value(n)) return false;
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            // `*end` rejects trailing text such as "8x". An empty string parses as 0 and falls to
            // the lower bound, as do negative numbers.
            if (!end || *end || v < 1 || v > 1024) {
                std::fprintf(stderr, "assetgen: bad --jobs value '%s'\n", n.c_str());
                return false;
            }
            o.jobs = unsigned(v);
        } else if (a == "-h" || a == "--help") {
            usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "assetgen: unknown argument '%s'\n", a.c_str());
            return false;
        }
    }
    // The icon modes can run without an asset tree, so --out is required only when neither of them
    // was asked for.
    if (o.out.empty() && o.icons.empty() && o.webIcons.empty()) {
        std::fprintf(stderr, "assetgen: --out DIR is required\n");
        return false;
    }
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
    // thread.
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return true;
}

// A small pool: every worker takes the next job until none are left.
void runJobs(std::vector<std::function<void()>>& jobs, unsigned threads) {
    // fetch_add gives each index to exactly one worker, and a worker stops at the first index past
    // the end. The job list must not change while this runs. Jobs should report failures through
    // fail(), because an exception leaving a job on a pool thread would terminate the process.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) jobs[i]();
    };
    std::vector<std::thread> pool;
    // Never starts more threads than there are jobs: 3 jobs with 8 threads give n = 3. An empty
    // list gives n = 1, and that worker returns at once.
    const unsigned n = std::min<unsigned>(threads, unsigned(std::max<std::size_t>(1, jobs.size())));
    // Counts from 1 because the calling thread is itself one of the n workers. With n = 1 no
    // thread is created.
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

// Atomic because save() counts from several workers at once, outside the mutex.
struct Stats {
    std::atomic<int> written{0}, unchanged{0};
};

// Turns a validated registry into files on disk. Jobs run in parallel and append their results to
// the shared lists under `mutex_`; once runJobs has joined them, run() and its helpers read those
// lists without locking. The options and the registry are held by reference and must outlive the
// object. Meant for a single run() call, since the lists are not cleared.
class Generator {
public:
    Generator(const Options& o, const Registry& reg, std::vector<std::string> families)
        : opt_(o), reg_(reg), family_(std::move(families)) {}

    int run();

private:
    // Searches rather than matches in full, so the pattern "rose" also selects "primrose.png".
    // Anchor it with ^ and $ for an exact name.
    bool selected(const std::string& name) const {
        return !opt_.only || std::regex_search(name, *opt_.only);
    }
    // Records the error and lets the other jobs go on; run() prints the whole list at the end and
    // returns 1. It takes `mutex_`, which is not recursive, so it must not be called with the lock
    // held.
    void fail(const std::string& msg) {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_.push_back(msg);
    }
    // Writes one file below the output directory. An unchanged file is still entered in
    // `written_`, because pruneStale() deletes whatever is missing from that set; a failed write
    // is not entered.
    void save(const fs::path& rel, const void* data, std::size_t size) {
        bool changed = false;
        std::string err;
        if (!writeIfChanged(fs::path(opt_.out) / rel, data, size, changed, err)) {
            fail(err);
            return;
        }
        (changed ? stats_.written : stats_.unchanged)++;
        // Locked only after the disk write, so workers do not wait for each other's files.
        // generic_string() gives forward slashes, the form pruneStale() builds for its lookup.
        std::lock_guard<std::mutex> lock(mutex_);
        written_.insert(rel.generic_string());
    }
    void save(const fs::path& rel, const std::string& text) { save(rel, text.data(), text.size()); }
    void save(const fs::path& rel, const std::vector<std::uint8_t>& b) {
        save(rel, b.data(), b.size());
    }
    // Adds one tab-separated line: name, kind, location, size. Sounds, particle descriptions and
    // plists have no pixel size and pass 0, which gives "0x0". Lines arrive in any order and are
    // sorted in run().
    void manifestLine(const std::string& name, const char* kind, const std::string& where, int w,
                      int h) {
        std::lock_guard<std::mutex> lock(mutex_);
        manifest_.push_back(name + "\t" + kind + "\t" + where + "\t" + std::to_string(w) + "x" +
                            std::to_string(h));
    }

    void renderPicture(std::size_t index);
    void writeSheets();
    void pruneStale();

    const Options& opt_;
    const Registry& reg_;
    std::vector<std::string> family_;  // per picture

    // Guards the containers below while jobs are running.
    std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> manifest_;
    std::set<std::string> written_;  // relative paths of every file this run produced
    // Filled in completion order, then sorted by writeSheets(). The packer's results refer to
    // entries by index, so the order must not change after packing.
    std::vector<SheetFrame> frames_;
    std::vector<ContactItem> contact_;
    // Holds one cairo reference per entry, released at the end of run().
    std::map<std::string, cairo_surface_t*> particleTextures_;  // for contact previews
    Stats stats_;
};

// Runs on a worker: draws one picture, then stores it as a file, a sheet frame or both, as its
// placement says. `index` also selects the family, so `family_` must stay parallel to the
// registry's pictures. Any failure is recorded and ends this picture only.
void Generator::renderPicture(std::size_t index) {
    const Picture& p = reg_.pictures[index];
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    // On failure cairo returns an error surface instead of null, so the status has to be asked
    // for.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        fail("picture '" + p.name +
             "': cannot create canvas: " + cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return;
    }
    cairo_t* cr = cairo_create(surface);
    std::string problem;
    try {
        p.draw(cr, p.width, p.height);
    } catch (const std::exception& e) {
        problem = std::string("draw threw: ") + e.what();
    } catch (...) {
        problem = "draw threw";
    }
    // A cairo context keeps its first error and ignores later drawing, so one check after the draw
    // covers all of its calls.
    if (problem.empty() && cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        problem = std::string("cairo error: ") + cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);
    if (!problem.empty()) {
        fail("picture '" + p.name + "': " + problem);
        cairo_surface_destroy(surface);
        return;
    }
    Image img = imageFromSurface(surface);
    if (!opt_.contact.empty()) {
        ContactItem item;
        item.group = family_[index] + " / " + (hasFile(p.placement) ? p.folder : "sheet frames");
        item.name = p.name;
        item.width = p.width, item.height = p.height;
        item.thumb = makeThumbnail(surface);
        // Taken after the thumbnail is made, so the scaling runs in parallel. It covers both the
        // contact list and the texture map below.
        std::lock_guard<std::mutex> lock(mutex_);
        contact_.push_back(item);
        // Keeps the full-size surface alive for the particle previews by taking a reference of its
        // own. Several descriptions may share a texture; the count() test keeps it to one
        // reference, matching the single destroy in run().
        for (const ParticleDesc& d : reg_.particles)
            if (d.texture == p.name && !particleTextures_.count(p.name))
                particleTextures_[p.name] = cairo_surface_reference(surface);
    }
    cairo_surface_destroy(surface);

    if (hasFile(p.placement)) {
        try {
            save(fs::path(p.folder) / p.name, encodePng(img));
            manifestLine(p.name, "file", p.folder, p.width, p.height);
        } catch (const std::exception& e) {
            fail("picture '" + p.name + "': PNG encoding failed: " + e.what());
        }
    }
    if (hasFrame(p.placement)) {
        // The frame keeps the untrimmed size next to the cropped pixels, so the space cut away
        // around the picture stays known.
        SheetFrame f;
        f.name = p.name;
        f.sheet = secondSheetFamily(family_[index]) ? 1 : 0;
        f.sourceW = p.width, f.sourceH = p.height;
        f.trim = trimImage(img);
        f.pixels = crop(img, f.trim.x, f.trim.y, f.trim.w, f.trim.h);
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(std::move(f));
    }
}

// Packs all frames and writes both sheets with their plists. It must run after the picture jobs
// have been joined, because it sorts and reads `frames_` without the lock.
void Generator::writeSheets() {
    // Pack in name order so thread timing never changes the layout.
    std::sort(frames_.begin(), frames_.end(),
              [](const SheetFrame& a, const SheetFrame& b) { return a.name < b.name; });
    PackResult pack = packFrames(frames_);
    // If packing fails, neither sheet is written and no frame enters the manifest; files from an
    // earlier run stay in place.
    for (const auto& e : pack.errors) fail("sprite sheet: " + e);
    if (!pack.errors.empty()) return;
    std::vector<std::function<void()>> jobs;
    for (int s = 0; s < 2; ++s) {
        // `pack` can be captured by reference because runJobs below joins every worker before it
        // goes out of scope. `s` is copied because the loop changes it.
        jobs.push_back([this, &pack, s] {
            const std::string png = std::string(kSheetNames[s]) + ".png";
            const std::string plist = std::string(kSheetNames[s]) + ".plist";
            try {
                save(fs::path(kSheetFolder) / png, encodePng(composeSheet(frames_, pack, s)));
            } catch (const std::exception& e) {
                fail(png + ": PNG encoding failed: " + e.what());
            }
            save(fs::path(kSheetFolder) / plist, sheetPlist(frames_, pack, s, png));
            manifestLine(png, "file", kSheetFolder, pack.sheetW[s], pack.sheetH[s]);
            manifestLine(plist, "file", kSheetFolder, 0, 0);
        });
    }
    // Each frame is listed under its own name, with the plist as its location and its untrimmed
    // size: a 64x32 picture is listed as 64x32 even if its trimmed part is smaller.
    for (const PlacedFrame& p : pack.placed) {
        const SheetFrame& f = frames_[p.frame];
        manifestLine(f.name, "frame", std::string(kSheetNames[p.sheet]) + ".plist", f.sourceW,
                     f.sourceH);
    }
    runJobs(jobs, opt_.jobs);
    std::printf("assetgen: %s %dx%d, %s %dx%d, %zu frames\n", kSheetNames[0], pack.sheetW[0],
                pack.sheetH[0], kSheetNames[1], pack.sheetW[1], pack.sheetH[1], frames_.size());
}

// Files left over from assets that no longer exist would still be found by the
// game's search path, so a full run removes them.
void Generator::pruneStale() {
    // Looks only at regular files directly inside each asset folder and leaves subfolders alone. A
    // folder that cannot be opened sets `ec` and yields an empty range instead of throwing.
    for (const std::string& folder : assetFolders()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(opt_.out) / folder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string rel = folder + "/" + entry.path().filename().string();
            if (written_.count(rel)) continue;
            std::printf("assetgen: removing stale %s\n", rel.c_str());
            fs::remove(entry.path(), ec);
            if (ec) fail("cannot remove " + entry.path().string() + ": " + ec.message());
        }
    }
}

// The order matters: folders, then the parallel jobs, then the sheets made from their frames, then
// the manifest, which needs the sheets' lines, and then pruning, which needs the full list of
// written files. Returns 0 only if no error was recorded.
int Generator::run() {
    const auto t0 = std::chrono::steady_clock::now();
    std::error_code ec;
    for (const std::string& folder : assetFolders()) {
        fs::create_directories(fs::path(opt_.out) / folder, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s/%s: %s\n", opt_.out.c_str(),
                         folder.c_str(), ec.message().c_str());
            return 1;
        }
    }

    std::vector<std::function<void()>> jobs;
    // Sounds first: the music tracks are the longest single jobs.
    for (const Sound& s : reg_.sounds) {
        if (!selected(s.name)) continue;
        // `s` refers to an element of the registry, not to a loop copy, so capturing it by
        // reference holds until the job runs.
        jobs.push_back([this, &s] {
            std::vector<float> samples;
            try {
                samples = s.synth(s.sampleRate);
            } catch (const std::exception& e) {
                fail("sound '" + s.name + "': synth threw: " + e.what());
                return;
            }
            if (samples.empty()) {
                fail("sound '" + s.name + "': synth produced no samples");
                return;
            }
            // A NaN or infinite sample is caught before encoding, so the error can name the sound
            // and no file is written for it.
            for (float v : samples) {
                if (!std::isfinite(v)) {
                    fail("sound '" + s.name + "': synth produced a non-finite sample");
                    return;
                }
            }
            // The extension picks the encoder, whatever its case: "a.WAV" becomes WAV, and any
            // other name is encoded as MP3.
            std::vector<std::uint8_t> bytes = endsWithNoCase(s.name, ".wav")
                                                  ? encodeWav(samples, s.sampleRate)
                                                  : encodeMp3(samples, s.sampleRate);
            if (bytes.empty()) {
                fail("sound '" + s.name + "': encoding failed");
                return;
            }
            save(fs::path(s.folder) / s.name, bytes);
            manifestLine(s.name, "file", s.folder, 0, 0);
        });
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < reg_.pictures.size(); ++i)
        if (selected(reg_.pictures[i].name)) order.push_back(i);
    // Largest canvas first, so that a big picture does not start last while the other threads sit
    // idle: 768 x 1024 (786432 pixels) goes before 220 x 130 (28600). Indices are sorted instead
    // of the pictures themselves, which keeps `family_` aligned.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Picture &pa = reg_.pictures[a], &pb = reg_.pictures[b];
        // The product is taken in double, so large dimensions cannot overflow int.
        return double(pa.width) * pa.height > double(pb.width) * pb.height;
    });
    for (std::size_t i : order) jobs.push_back([this, i] { renderPicture(i); });
    for (const ParticleDesc& d : reg_.particles) {
        if (!selected(d.name)) continue;
        jobs.push_back([this, &d] {
            save(fs::path(d.folder) / d.name, particlePlist(d));
            manifestLine(d.name, "file", d.folder, 0, 0);
        });
    }
    const std::size_t pictureCount = order.size();
    runJobs(jobs, opt_.jobs);

    // A preview run writes sheets only when it rendered frames, so it never
    // blanks the sheets of a full tree for nothing.
    if (!opt_.only || !frames_.empty()) writeSheets();

    // Lines were added in whatever order the threads finished; sorting makes the manifest the same
    // for every run.
    std::sort(manifest_.begin(), manifest_.end());
    std::string manifest;
    for (const auto& line : manifest_) manifest += line + "\n";
    {
        bool changed = false;
        std::string err;
        // Written directly rather than through save(), so the manifest does not count in the
        // written and unchanged totals.
        if (!writeIfChanged(fs::path(opt_.out) / "manifest.txt", manifest.data(), manifest.size(),
                            changed, err))
            fail(err);
        if (!opt_.manifest.empty() &&
            !writeIfChanged(opt_.manifest, manifest.data(), manifest.size(), changed, err))
            fail(err);
    }
    if (!opt_.only && errors_.empty()) pruneStale();

    if (!opt_.contact.empty()) {
        // A preview needs the texture as drawn in this run. Under --only, a selected description
        // whose texture picture was not selected is passed over without an error.
        for (const ParticleDesc& d : reg_.particles) {
            auto tex = particleTextures_.find(d.texture);
            if (!selected(d.name) || tex == particleTextures_.end()) continue;
            ContactItem item;
            item.group = "effects / particle previews";
            item.name = d.name;
            item.thumb = makeParticlePreview(d, tex->second);
            contact_.push_back(item);
        }
        std::string err;
        fs::create_directories(opt_.contact, ec);
        // Starts at -1 so that an exception ends in the same failure branch as an error returned
        // by the call.
        int pages = -1;
        try {
            pages = writeContactSheets(opt_.contact, contact_, err);
        } catch (const std::exception& e) {
            err = e.what();
        }
        if (pages < 0)
            fail("contact sheets: " + err);
        else
            std::printf("assetgen: %d contact page(s) in %s\n", pages, opt_.contact.c_str());
    }
    // The thumbnails belong to this object, as writeContactSheets gets only a copy of the list.
    // They and the textures can be released only now, after the previews and pages have been drawn
    // from them.
    for (auto& item : contact_) cairo_surface_destroy(item.thumb);
    for (auto& [name, surface] : particleTextures_) cairo_surface_destroy(surface);

    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "assetgen: %zu pictures, %zu frames, %zu manifest entries; %d files written, %d "
        "unchanged; %.2f s on %u threads\n",
        pictureCount, frames_.size(), manifest_.size(), stats_.written.load(),
        stats_.unchanged.load(), secs, opt_.jobs);
    if (!errors_.empty()) {
        // Sorted so that the report does not depend on thread timing.
        std::sort(errors_.begin(), errors_.end());
        std::fprintf(stderr, "assetgen: %zu error(s):\n", errors_.size());
        for (const auto& e : errors_) std::fprintf(stderr, "  %s\n", e.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 for any failure while working, 0 for success.
int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        usage();
        return 2;
    }
    // Icons come first and need no registry, so an icon-only call ends here. With --out given as
    // well, the asset tree follows. The first icon failure stops the rest.
    if (!opt.icons.empty() || !opt.webIcons.empty()) {
        std::string err;
        if ((!opt.icons.empty() && !writeAppIcons(opt.icons, err)) ||
            (!opt.webIcons.empty() && !writeWebIcons(opt.webIcons, err))) {
            std::fprintf(stderr, "assetgen: %s\n", err.c_str());
            return 1;
        }
        if (opt.out.empty()) return 0;
    }

    Registry reg;
    std::vector<std::string> family;
    struct Family {
        const char* name;
        void (*fn)(Registry&);
    };
    // The names serve as contact-sheet headings and in error messages, and secondSheetFamily()
    // compares against them.
    const Family families[] = {
        {"frame art", registerFrameArt},
        {"face spa", registerSpaArt},
        {"mask workshop", registerWorkshopArt},
        {"makeup", registerMakeupArt},
        {"dress-up", registerDressArt},
        {"outfit accessories", registerDressAccessoryArt},
        {"dress-up and show rooms", registerRoomArt},
        {"effects", registerEffects},
        {"sounds", registerSounds},
    };
    for (const Family& f : families) {
        try {
            f.fn(reg);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: registering %s failed: %s\n", f.name, e.what());
            return 1;
        }
        // Labels just the pictures this family added, since resize fills only the new entries. If
        // the first family registers 40 pictures and the second 10, entries 0 to 39 get the first
        // name and 40 to 49 the second. This relies on families appending to the list and never
        // inserting or removing.
        family.resize(reg.pictures.size(), f.name);
    }

    // Checked before the generator creates a folder or starts a job, so a bad registration leaves
    // the asset tree as it was.
    const std::vector<std::string> errors = validateRegistry(reg);
    if (!errors.empty()) {
        std::fprintf(stderr, "assetgen: %zu registration error(s):\n", errors.size());
        for (const auto& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
        return 1;
    }
    return Generator(opt, reg, std::move(family)).run();
}
