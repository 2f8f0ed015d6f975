// Which canvas items can change a pixel of the picture, so the rest are not sent to the
// GL at all: a software rasterizer pays for every quad it is given, seen or not.
#pragma once

#include "platform/render/canvas.h"

namespace ep {

// False for an item that cannot show: fully see-through (alpha 0 or below), a sprite
// with nothing left by its fill, text without characters, a box wholly off the screen
// (`screenWidth` x `screenHeight` canvas pixels) or wholly outside its clip. A box that
// only touches an edge covers no pixel. Text is taken a text size larger on every side
// than its measured box, as glyphs may reach past it. The clip is widened by `clipSlack`
// on every side: the drawn clip is rounded out to whole window pixels.
bool CanvasItemShows(const CanvasItem& item, float screenWidth, float screenHeight,
                     float clipSlack);

}  // namespace ep
