#include "platform/render/canvas_cull.h"

#include <algorithm>
#include <cmath>

namespace ep {
namespace {

// Strictly overlapping: a shared edge has no pixel.
bool Overlap(float lo0, float hi0, float lo1, float hi1) {
  return hi0 > lo1 && lo0 < hi1;
}

}  // namespace

bool CanvasItemShows(const CanvasItem& item, float screenWidth, float screenHeight,
                     float clipSlack) {
  if (!(item.color.a > 0)) return false;
  if (item.kind == CanvasItem::Kind::Sprite && !(item.fill > 0)) return false;
  if (item.kind == CanvasItem::Kind::Text && item.name.empty()) return false;
  // The box the item's pixels fall in: the rectangle turned about its centre, or the
  // text's box with room for the glyphs.
  const Vec2 centre = item.rect.center();
  Vec2 half(std::abs(item.rect.width) / 2, std::abs(item.rect.height) / 2);
  if (item.kind == CanvasItem::Kind::Text) {
    half += Vec2(std::abs(item.textSize));
  } else if (item.rotation != 0) {
    const float a = item.rotation * 3.14159265f / 180;
    const float cs = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
    half = {half.x * cs + half.y * sn, half.x * sn + half.y * cs};
  }
  const float x0 = centre.x - half.x, x1 = centre.x + half.x;
  const float y0 = centre.y - half.y, y1 = centre.y + half.y;
  if (!Overlap(x0, x1, 0, screenWidth) || !Overlap(y0, y1, 0, screenHeight)) return false;
  if (item.clipped) {
    const Rect& c = item.clip;
    if (!Overlap(x0, x1, c.x - clipSlack, c.x + c.width + clipSlack) ||
        !Overlap(y0, y1, c.y - clipSlack, c.y + c.height + clipSlack))
      return false;
  }
  return true;
}

}  // namespace ep
