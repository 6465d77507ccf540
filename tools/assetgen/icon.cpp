#include "icon.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "output.h"
#include "style.h"

namespace assetgen {

namespace {

using namespace style;

// Everything is drawn in a 512-unit square and scaled, so the small sizes
// are the same picture, not a redrawn one.

// The tile's pink-to-lilac gradient over the current path, from y0 to y1.
void fillTile(cairo_t* cr, double y0, double y1) {
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, y0, 0, y1);
    Color top = kPink.lighter(0.45), bottom = kLilac;
    cairo_pattern_add_color_stop_rgb(tile, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(tile, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, tile);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tile);
}

// The girl with her crown and a sparkle, on whatever lies beneath.
void drawFace(cairo_t* cr) {
    // Hair behind the face, falling to the shoulders.
    cairo_move_to(cr, 118, 300);
    cairo_curve_to(cr, 92, 150, 180, 86, 256, 86);
    cairo_curve_to(cr, 332, 86, 420, 150, 394, 300);
    cairo_curve_to(cr, 404, 380, 420, 430, 392, 452);
    cairo_line_to(cr, 120, 452);
    cairo_curve_to(cr, 92, 430, 108, 380, 118, 300);
    cairo_close_path(cr);
    paintShape(cr, kHair, 86, 452, 8);

    // Face.
    ellipse(cr, 256, 282, 118, 128);
    paintShape(cr, kSkin, 154, 410, 8);

    // Fringe over the forehead.
    cairo_move_to(cr, 140, 250);
    cairo_curve_to(cr, 150, 160, 220, 140, 256, 142);
    cairo_curve_to(cr, 300, 140, 370, 160, 372, 250);
    cairo_curve_to(cr, 330, 200, 290, 196, 262, 176);
    cairo_curve_to(cr, 230, 206, 180, 214, 140, 250);
    cairo_close_path(cr);
    paintShape(cr, kHair, 140, 250, 8);

    // Eyes with a shine, blush and a smile.
    for (double x : {206.0, 306.0}) {
        ellipse(cr, x, 292, 22, 28);
        set(cr, kInk);
        cairo_fill(cr);
        gloss(cr, x + 7, 282, 8, 9, 0.95);
        softDisc(cr, x + (x < 256 ? -22 : 22), 344, 30, kRose.withAlpha(0.45));
    }
    cairo_move_to(cr, 222, 356);
    cairo_curve_to(cr, 236, 384, 276, 384, 290, 356);
    cairo_curve_to(cr, 272, 366, 240, 366, 222, 356);
    cairo_close_path(cr);
    set(cr, kRose);
    cairo_fill_preserve(cr);
    outline(cr, kRose, 6);

    // Crown.
    cairo_move_to(cr, 186, 146);
    cairo_line_to(cr, 176, 70);
    cairo_line_to(cr, 220, 110);
    cairo_line_to(cr, 256, 52);
    cairo_line_to(cr, 292, 110);
    cairo_line_to(cr, 336, 70);
    cairo_line_to(cr, 326, 146);
    cairo_close_path(cr);
    paintShape(cr, kGold, 52, 146, 8);
    for (double x : {176.0, 256.0, 336.0}) {
        ellipse(cr, x, x == 256 ? 50 : 68, 14, 14);
        paintShape(cr, kRose, 36, 84, 5);
    }

    // A sparkle for the salon's shine.
    starPath(cr, 420, 110, 46, 14, 4);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    outline(cr, kLemon, 5);
}

// Tile: a rounded square from pink to lilac with a soft top light.
void drawIcon(cairo_t* cr) {
    roundedRect(cr, 16, 16, 480, 480, 112);
    fillTile(cr, 16, 496);
    outline(cr, kLilac, 10);
    softDisc(cr, 256, 150, 220, kWhite.withAlpha(0.35));
    drawFace(cr);
}

// The maskable form: the launcher cuts its own shape (circle, squircle,
// rounded square) out of the whole square, so the tile fills it edge to edge
// and the face shrinks into the central safe circle.
void drawMaskableIcon(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 512, 512);
    fillTile(cr, 0, 512);
    cairo_new_path(cr);
    softDisc(cr, 256, 150, 240, kWhite.withAlpha(0.35));
    cairo_save(cr);
    cairo_translate(cr, 256, 256);
    cairo_scale(cr, kMaskableScale, kMaskableScale);
    // The face's own centre (its span is y 36..452) to the square's.
    cairo_translate(cr, -256, -244);
    drawFace(cr);
    cairo_restore(cr);
}

// `draw` at size x size pixels, as a PNG.
bool renderPng(void (*draw)(cairo_t*), int size, std::vector<std::uint8_t>& png, std::string& err) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / 512.0, size / 512.0);
    draw(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(s);
        err = "icon " + std::to_string(size) + ": cairo failed";
        return false;
    }
    cairo_surface_flush(s);
    Image img = imageFromSurface(s);
    cairo_surface_destroy(s);
    png = encodePng(img);
    return true;
}

bool makeDir(const std::filesystem::path& dir, std::string& err) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool writeAppIcons(const std::filesystem::path& dir, std::string& err) {
    for (int size : kIconSizes) {
        std::vector<std::uint8_t> png;
        if (!renderPng(drawIcon, size, png, err)) return false;
        const std::string sz = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = dir / sz / "apps";
        if (!makeDir(apps, err)) return false;
        bool changed = false;
        if (!writeIfChanged(apps / "quellora.png", png.data(), png.size(), changed, err))
            return false;
    }
    return true;
}

bool writeWebIcons(const std::filesystem::path& dir, std::string& err) {
    if (!makeDir(dir, err)) return false;
    for (int size : kWebIconSizes) {
        for (bool maskable : {false, true}) {
            std::vector<std::uint8_t> png;
            if (!renderPng(maskable ? drawMaskableIcon : drawIcon, size, png, err)) return false;
            const std::string name =
                std::string(maskable ? "icon-maskable-" : "icon-") + std::to_string(size) + ".png";
            bool changed = false;
            if (!writeIfChanged(dir / name, png.data(), png.size(), changed, err)) return false;
        }
    }
    return true;
}

}  // namespace assetgen
