// The dress-up room and the show stage: backdrops, list frames, category
// buttons, the prince and the show buttons.
#include "../registry.h"
#include "rooms_dress.h"
#include "rooms_king.h"
#include "rooms_prince.h"

namespace assetgen {

// Pairs each picture's name, placement and size with the function that draws it and hands them to
// the registry; the drawing code itself lives elsewhere.
void registerRoomArt(Registry& r) {
    using namespace rooms;
    r.add(Picture{"background_dress.png", Placement::File, "dressup", 768, 1024,
                  drawDressBackground});
    r.add(Picture{"biankuang shu.png", Placement::Frame, "", kListFrameW, kListFrameH,
                  drawListFrame});
    r.add(
        Picture{"biankuang heng.png", Placement::Frame, "", kBarFrameW, kBarFrameH, drawBarFrame});
    // Numbers start at 1 because drawKindButton counts kinds from 1, giving dressanniu1.png to
    // dressanniu10.png. The lambda copies k, so each picture keeps its own number after the loop
    // has moved on.
    for (int k = 1; k <= 10; ++k)
        r.add(Picture{"dressanniu" + std::to_string(k) + ".png", Placement::Frame, "", kKindButton,
                      kKindButton,
                      [k](cairo_t* cr, int w, int h) { drawKindButton(cr, w, h, k); }});

    // Both stage backdrops use the same 768 x 1024 canvas as the dress-up room.
    r.add(Picture{"kingBackGround1.png", Placement::File, "king", 768, 1024, drawBallroom});
    r.add(Picture{"kingBackGround2.png", Placement::File, "king", 768, 1024, drawGarden});
    r.add(Picture{"king.png", Placement::Frame, "", kPrinceW, kPrinceH, drawPrince});
    r.add(Picture{"changeBgButton.png", Placement::Frame, "", kShowButton, kShowButton,
                  drawChangeBgButton});
    r.add(Picture{"wangzi anniu.png", Placement::Frame, "", kShowButton, kShowButton,
                  drawPrinceButton});
}

}  // namespace assetgen
