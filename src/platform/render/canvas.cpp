#include "platform/render/canvas.h"

#include <algorithm>
#include <sstream>

#include "platform/core/time.h"

namespace ep::canvas {
namespace {
struct FrameList {
  std::vector<CanvasItem> items;
  uint64_t frame = 0;  // Time::frameSerial() of the list
};
FrameList& F() {
  static FrameList list;
  return list;
}
// The first call of a new frame starts that frame's list.
std::vector<CanvasItem>& List() {
  FrameList& f = F();
  if (f.frame != Time::frameSerial()) {
    f.items.clear();
    f.frame = Time::frameSerial();
  }
  return f.items;
}
}  // namespace

void BeginFrame() { List().clear(); }
const std::vector<CanvasItem>& DrawList() { return F().items; }

void DrawSprite(const std::string& spriteName, const Rect& rect, Color tint, float rotationDegrees,
                float fillAmount, FillMethod) {
  CanvasItem item;
  item.kind = CanvasItem::Kind::Sprite;
  item.name = spriteName;
  item.rect = rect;
  item.color = tint;
  item.rotation = rotationDegrees;
  item.fill = std::clamp(fillAmount, 0.0f, 1.0f);
  List().push_back(std::move(item));
}

Vec2 MeasureText(const std::string& text, float pixelSize) {
  // A fixed-advance estimate until a font is loaded; the renderer measures real glyphs.
  std::istringstream lines(text);
  std::string line;
  size_t widest = 0, count = 0;
  while (std::getline(lines, line)) {
    widest = std::max(widest, line.size());
    ++count;
  }
  return {static_cast<float>(widest) * pixelSize * 0.55f,
          static_cast<float>(std::max<size_t>(count, 1)) * pixelSize * 1.2f};
}

void DrawText(const std::string& text, Vec2 at, float pixelSize, Color color, TextAlign align) {
  const Vec2 size = MeasureText(text, pixelSize);
  float left = at.x;
  if (align == TextAlign::Center) left -= size.x / 2;
  if (align == TextAlign::Right) left -= size.x;
  CanvasItem item;
  item.kind = CanvasItem::Kind::Text;
  item.name = text;
  item.rect = {left, at.y - size.y / 2, size.x, size.y};
  item.color = color;
  item.textSize = pixelSize;
  List().push_back(std::move(item));
}

}  // namespace ep::canvas
