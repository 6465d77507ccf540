// The dress-up family: the girl's body and underwear, her ten hairstyles and
// the dresses, tops and bottoms, all on the canvas of the body.
#include "../registry.h"
#include "dress_body.h"
#include "dress_clothes.h"
#include "dress_hair.h"

namespace assetgen {

namespace {

using namespace dress;

// Gives each picture the body's canvas size, so layers line up when stacked at the same position,
// with no offsets to store.
void addLayer(Registry& r, std::string name, std::string folder, DrawFn fn) {
    Picture p;
    p.name = std::move(name);
    p.placement = Placement::File;
    p.folder = std::move(folder);
    p.width = kBodyW;
    p.height = kBodyH;
    p.draw = std::move(fn);
    r.add(std::move(p));
}

}  // namespace

void registerDressArt(Registry& r) {
    // The size arguments are ignored because the art is drawn in the body's fixed coordinates.
    addLayer(r, "girl_dress.png", "dressup", [](cairo_t* cr, int, int) { drawBody(cr); });
    addLayer(r, "neiyi1.png", "dressup/cloth", [](cairo_t* cr, int, int) { drawUnderwearTop(cr); });
    addLayer(r, "neiyi2.png", "dressup/cloth",
             [](cairo_t* cr, int, int) { drawUnderwearBottom(cr); });
    // The style number is captured by value: the stored function can run after the loop variable
    // is gone.
    for (int i = 1; i <= 10; ++i)
        addLayer(r, "dress_faxing" + std::to_string(i) + ".png", "dressup/hair",
                 [i](cairo_t* cr, int, int) { hair::drawStyle(cr, i); });
    for (int i = 1; i <= 10; ++i) {
        addLayer(r, "lianyiqun" + std::to_string(i) + ".png", "dressup/cloth/lianYiQun",
                 [i](cairo_t* cr, int, int) { clothes::drawDress(cr, i); });
        addLayer(r, "shangyi" + std::to_string(i) + ".png", "dressup/cloth/shangYi",
                 [i](cairo_t* cr, int, int) { clothes::drawTop(cr, i); });
    }
    // Bottoms stop at 9, so they cannot share the loop above.
    for (int i = 1; i <= 9; ++i)
        addLayer(r, "xiayi" + std::to_string(i) + ".png", "dressup/cloth/xiaYi",
                 [i](cairo_t* cr, int, int) { clothes::drawBottom(cr, i); });
    // Both underwear pieces in one picture; the top is painted last and covers the bottom wherever
    // they overlap.
    addLayer(r, "neiyi.png", "dressup/cloth", [](cairo_t* cr, int, int) {
        drawUnderwearBottom(cr);
        drawUnderwearTop(cr);
    });
}

}  // namespace assetgen
