/*
 * Draws small previews of pictures and particle effects, then lays them out on numbered, labelled
 * PNG pages. makeThumbnail and makeParticlePreview each return a new surface that fits one
 * thumbnail box and belongs to the caller. writeContactSheets sorts its items by group and name,
 * fills a grid row by row, and saves a page when the next one begins and once more at the end. Its
 * lambdas share the current page number, surface, context and y position, so the order in which
 * they run matters.
 */
#include "contact.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "output.h"

namespace assetgen {

namespace {

constexpr int kPageW = 1600, kPageH = 1200;
constexpr int kMargin = 16;
constexpr int kCellW = kThumbW + 12;  // 196
// The name's baseline sits 15 below the thumbnail and the size line's 30 below, which leaves 8
// before the next row.
constexpr int kCellH = kThumbH + 38;  // thumb + two text lines
constexpr int kHeaderH = 30;
// (1600 - 32) / 196 gives exactly 8 columns with nothing left over, so a wider cell costs a whole
// column.
constexpr int kCols = (kPageW - 2 * kMargin) / kCellW;

// Mean lightness of the visible pixels, so near-white art can get a darker
// board and stay visible.
double lightness(cairo_surface_t* s) {
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    double sum = 0, weight = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            if (a == 0) continue;
            // premultiplied channels: divide by alpha for the colour's own lightness
            sum += (0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255)) / 255.0;
            // Summing alpha and dividing once at the end weights each pixel by its opacity:
            // half-transparent white adds about 0.5 to both sums and still counts as lightness 1.
            // A fully transparent picture yields 0 and so gets the light board.
            weight += a;
        }
    }
    return weight > 0 ? sum / weight : 0.0;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h, bool dark) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (dark)
        cairo_set_source_rgb(cr, 0.55, 0.52, 0.6);
    else
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_paint(cr);
    if (dark)
        cairo_set_source_rgb(cr, 0.47, 0.44, 0.52);
    else
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.90);
    const int sq = 8;
    // Odd rows start one square in, which makes the pattern alternate. Squares may overrun the
    // right and bottom edges; the clip trims them.
    for (int j = 0; j * sq < h; ++j)
        for (int i = (j % 2); i * sq < w; i += 2)
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shows `text` centred at (cx, y), shrinking the font and finally cutting the
// text so it never runs into the next cell.
void label(cairo_t* cr, const std::string& text, double cx, double y, double maxW, double size) {
    std::string t = text;
    cairo_text_extents_t ext;
    // This loop also fills `ext`, so `size` must be at least 8; the callers here pass 10 to 12.
    for (double s = size; s >= 8; s -= 1) {
        cairo_set_font_size(cr, s);
        cairo_text_extents(cr, t.c_str(), &ext);
        if (ext.x_advance <= maxW) break;
    }
    while (ext.x_advance > maxW && t.size() > 4) {
        // Drops four characters, adds the dots, then removes the character before them.
        // "abcdefghij" becomes "abcde...", then "abc...", so later passes lose two letters each
        // until the text fits or is down to four characters.
        t = t.substr(0, t.size() - 4) + "...";
        t.erase(t.size() - 4, 1);
        cairo_text_extents(cr, t.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_show_text(cr, t.c_str());
}

// "faxing2" before "faxing10": numbered variants read in their order.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            // Digit runs are compared as text without leading zeros: the longer run is the larger
            // number, and equal lengths compare digit by digit. So "2" sorts before "10", and no
            // run is too long to handle, as it could be for an integer.
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            const std::size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string ta = za == std::string::npos ? "" : na.substr(za);
            const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            i = ie, j = je;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i, ++j;
    }
    // At least one name is used up here, so a name that is a prefix of the other comes first.
    // Names differing only in leading zeros, such as "a01" and "a1", fall through to the plain
    // comparison, which keeps the order strict.
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;
}

}  // namespace

cairo_surface_t* makeThumbnail(cairo_surface_t* src) {
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // Fits the picture inside the box while keeping its proportions, but enlarges it at most
    // twice.
    const double k = std::min({double(kThumbW) / w, double(kThumbH) / h, 2.0});
    const int tw = std::max(1, int(std::lround(w * k))), th = std::max(1, int(std::lround(h * k)));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    // Scales by the rounded size rather than by `k`, so the picture fills the surface right to its
    // edges. A very thin picture is stretched to the one-pixel minimum.
    cairo_scale(cr, double(tw) / w, double(th) / h);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return t;
}

cairo_surface_t* makeParticlePreview(const ParticleDesc& d, cairo_surface_t* texture) {
    struct P {
        double x, y, vx, vy, life, age, size0, size1, rot0, rot1;
        double c0[4], c1[4];
    };
    // Seeding from the name makes the preview repeatable. Adding or reordering the `var` calls
    // below changes every value drawn after that point.
    Rng rng(d.name);
    auto var = [&](double v, double spread) { return v + spread * rng.uniform(-1, 1); };
    std::vector<P> ps;
    const double dt = 1.0 / 60;
    // Without a rate, the pool is filled over one mean lifetime: 100 particles living 2 seconds
    // gives 50 per second.
    const double rate =
        d.emissionRate > 0 ? d.emissionRate : d.maxParticles / std::max(d.life, 0.01);
    // A negative duration means endless emission, sampled after 3 seconds. Otherwise the snapshot
    // is taken about 0.35 seconds after emission stops, while longer-lived particles are still in
    // flight.
    const double until = d.duration < 0 ? 3.0 : d.duration + 0.35;
    double emitted = 0;
    for (double t = 0; t < until; t += dt) {
        // Carries fractions between steps: at 90 per second each step adds 1.5, so one particle is
        // born, then two.
        if (d.duration < 0 || t < d.duration) emitted += rate * dt;
        while (emitted >= 1 && int(ps.size()) < d.maxParticles) {
            emitted -= 1;
            P p{};
            p.x = var(0, d.posVarX), p.y = var(0, d.posVarY);
            const double a = var(d.angle, d.angleVar) * M_PI / 180, sp = var(d.speed, d.speedVar);
            p.vx = sp * std::cos(a), p.vy = sp * std::sin(a);
            p.life = std::max(0.0, var(d.life, d.lifeVar));
            p.size0 = std::max(0.0, var(d.startSize, d.startSizeVar));
            // A negative end size means the particle keeps its own randomised start size.
            p.size1 = d.endSize < 0 ? p.size0 : std::max(0.0, var(d.endSize, d.endSizeVar));
            p.rot0 = var(d.startSpin, d.startSpinVar), p.rot1 = var(d.endSpin, d.endSpinVar);
            for (int i = 0; i < 4; ++i) {
                p.c0[i] = std::clamp(var(d.startColor[i], d.startColorVar[i]), 0.0, 1.0);
                p.c1[i] = std::clamp(var(d.endColor[i], d.endColorVar[i]), 0.0, 1.0);
            }
            ps.push_back(p);
        }
        // Discards the backlog, which would otherwise burst out as soon as slots became free.
        if (emitted >= 1) emitted = 0;  // pool full
        for (P& p : ps) {
            p.vx += d.gravityX * dt, p.vy += d.gravityY * dt;
            p.x += p.vx * dt, p.y += p.vy * dt;
            p.age += dt;
        }
        // Survivors have an age below their life, so the fraction `k` used below stays under 1.
        // Removal also frees pool slots for the next step.
        std::erase_if(ps, [](const P& p) { return p.age >= p.life; });
    }
    // Fit the whole cloud (and the emitter) into the thumbnail, y up.
    double x0 = -10, x1 = 10, y0 = -10, y1 = 10;
    for (const P& p : ps) {
        const double k = p.age / std::max(p.life, 1e-6);
        const double r = (p.size0 + (p.size1 - p.size0) * k) / 2;
        x0 = std::min(x0, p.x - r), x1 = std::max(x1, p.x + r);
        y0 = std::min(y0, p.y - r), y1 = std::max(y1, p.y + r);
    }
    // Leaves 4 pixels on each side and never enlarges, so small effects appear at their real size.
    const double scale = std::min({(kThumbW - 8) / (x1 - x0), (kThumbH - 8) / (y1 - y0), 1.0});
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kThumbW, kThumbH);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.32, 0.26, 0.36);
    cairo_paint(cr);
    // Puts the centre of the box at the centre of the thumbnail. The y term has the opposite sign
    // because the next scale flips the axis.
    cairo_translate(cr, kThumbW / 2.0 - scale * (x0 + x1) / 2,
                    kThumbH / 2.0 + scale * (y0 + y1) / 2);
    cairo_scale(cr, scale, -scale);
    cairo_set_operator(cr, d.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    const int tw = cairo_image_surface_get_width(texture);
    const int th = cairo_image_surface_get_height(texture);
    for (const P& p : ps) {
        const double k = p.age / std::max(p.life, 1e-6);
        const double size = p.size0 + (p.size1 - p.size0) * k;
        double c[4];
        for (int i = 0; i < 4; ++i) c[i] = p.c0[i] + (p.c1[i] - p.c0[i]) * k;
        if (size <= 0 || c[3] <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, -(p.rot0 + (p.rot1 - p.rot0) * k) * M_PI / 180);
        // The second negative y scale cancels the flip, keeping the texture upright. Whatever its
        // proportions, it is drawn as a square of side `size`.
        cairo_scale(cr, size / tw, -size / th);
        cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
        // Only the texture's alpha is used; the colour comes entirely from the particle.
        cairo_mask_surface(cr, texture, -tw / 2.0, -th / 2.0);
        cairo_restore(cr);
    }
    // Mark the emitter's position.
    cairo_identity_matrix(cr);
    // Restores normal blending, which an additive effect would have changed. With the matrix reset
    // as well, the marker repeats the translation above by hand and keeps its radius at any scale.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 1, 0.4, 0.4, 0.9);
    cairo_arc(cr, kThumbW / 2.0 - scale * (x0 + x1) / 2, kThumbH / 2.0 + scale * (y0 + y1) / 2, 2.5,
              0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    return out;
}

// Returns the number of pages, or -1 if any page could not be written; later pages are still
// attempted. With no items it writes nothing, removes old pages and returns 0.
int writeContactSheets(const std::string& dir, std::vector<ContactItem> items, std::string& error) {
    std::stable_sort(items.begin(), items.end(), [](const ContactItem& a, const ContactItem& b) {
        if (a.group != b.group) return a.group < b.group;
        return naturalLess(a.name, b.name);
    });
    int page = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int y = 0;
    bool ok = true;
    auto finishPage = [&] {
        if (!cr) return;
        cairo_destroy(cr);
        cr = nullptr;
        char name[32];
        std::snprintf(name, sizeof name, "contact_%03d.png", page);
        bool changed = false;
        const std::vector<std::uint8_t> png = encodePng(imageFromSurface(surface));
        if (!writeIfChanged(std::filesystem::path(dir) / name, png.data(), png.size(), changed,
                            error))
            ok = false;
        cairo_surface_destroy(surface);
        surface = nullptr;
    };
    auto newPage = [&] {
        // Must come before the increment, because the finished page's file name uses the current
        // number.
        finishPage();
        ++page;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_set_font_size(cr, 11);
        label(cr, "page " + std::to_string(page), kPageW - 60, kPageH - 6, 100, 11);
        y = kMargin;
    };
    auto header = [&](const std::string& group, bool continued) {
        // Demands room for the heading and one row beneath it, so a heading is never stranded at
        // the foot of a page.
        if (!cr || y + kHeaderH + kCellH > kPageH - kMargin) newPage();
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.3);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 17);
        const std::string text = group + (continued ? " (continued)" : "");
        cairo_move_to(cr, kMargin, y + 20);
        cairo_show_text(cr, text.c_str());
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        y += kHeaderH;
    };

    std::string group;
    int col = 0;
    for (const ContactItem& it : items) {
        // The `!cr` test gives the first item a page and heading even if its group name is empty.
        if (!cr || it.group != group) {
            // `y` moves only when another row is needed, so the previous group's last row, full or
            // partial, is closed here.
            if (cr && col != 0) y += kCellH;
            group = it.group;
            col = 0;
            header(group, false);
        } else if (col == kCols) {
            col = 0;
            y += kCellH;
            if (y + kCellH > kPageH - kMargin) {
                newPage();
                header(group, true);
            }
        }
        const double x = kMargin + col * kCellW;
        const double bx = x + (kCellW - kThumbW) / 2.0;
        checkerboard(cr, bx, y, kThumbW, kThumbH, lightness(it.thumb) > 0.9);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.82);
        cairo_set_line_width(cr, 1);
        // The half-pixel offset puts the one-pixel line on whole pixels just outside the
        // thumbnail.
        cairo_rectangle(cr, bx - 0.5, y - 0.5, kThumbW + 1, kThumbH + 1);
        cairo_stroke(cr);
        const int tw = cairo_image_surface_get_width(it.thumb);
        const int th = cairo_image_surface_get_height(it.thumb);
        // Integer division keeps the thumbnail on whole pixels, so it is not blurred by
        // resampling.
        cairo_set_source_surface(cr, it.thumb, bx + (kThumbW - tw) / 2, y + (kThumbH - th) / 2);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        label(cr, it.name, x + kCellW / 2.0, y + kThumbH + 15, kCellW - 6, 12);
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        if (it.width > 0)
            label(cr, std::to_string(it.width) + " x " + std::to_string(it.height),
                  x + kCellW / 2.0, y + kThumbH + 30, kCellW - 6, 10);
        ++col;
    }
    finishPage();

    // Drop pages left from a longer earlier run.
    for (int extra = page + 1;; ++extra) {
        char name[32];
        std::snprintf(name, sizeof name, "contact_%03d.png", extra);
        std::error_code ec;
        // Stops at the first number that cannot be removed. After a run of 5 pages, a run of 3
        // deletes 004 and 005 and ends at 006.
        if (!std::filesystem::remove(std::filesystem::path(dir) / name, ec)) break;
    }
    return ok ? page : -1;
}

}  // namespace assetgen
