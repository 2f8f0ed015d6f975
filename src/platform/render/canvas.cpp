/*
 * Records sprites and text as items in one shared list per frame, together with a stack of clip
 * rectangles. Draw calls, pushes, pops and BeginFrame go through List(), which discards the old
 * items and clips once the frame serial has changed. DrawList and DrawListFrame skip it, so
 * reading in a later frame still shows the last recorded list. Each item carries its own copy of
 * the clip, so later pops do not affect it.
 */
#include "platform/render/canvas.h"

#include <algorithm>
#include <sstream>

#include "platform/core/time.h"
#include "platform/render/font.h"

namespace ep::canvas {
namespace {
struct FrameList {
  std::vector<CanvasItem> items;
  std::vector<Rect> clips;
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
    f.clips.clear();
    f.frame = Time::frameSerial();
  }
  return f.items;
}

void ApplyClip(CanvasItem& item) {
  const auto& clips = F().clips;
  if (clips.empty()) return;
  item.clipped = true;
  // The top of the stack is enough, because PushClip has already cut it to the clips below.
  item.clip = clips.back();
}
}  // namespace

void PushClip(const Rect& rect) {
  // Called for its side effect: clips left from an earlier frame must go before the stack is read.
  List();
  auto& clips = F().clips;
  Rect r = rect;
  if (!clips.empty()) {
    const Rect& o = clips.back();
    const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    const float x1 = std::min(r.x + r.width, o.x + o.width),
                y1 = std::min(r.y + r.height, o.y + o.height);
    // Clips that do not meet give a size of zero, not a negative one. {0, 0, 100, 100} with {50,
    // 50, 100, 100} gives {50, 50, 50, 50}.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips.push_back(r);
}

void PopClip() {
  List();
  if (!F().clips.empty()) F().clips.pop_back();
}

uint64_t DrawListFrame() {
  return F().frame;
}

void BeginFrame() {
  // List() also stamps the current serial, so DrawListFrame reports this frame even if nothing is
  // drawn.
  List().clear();
  F().clips.clear();
}
const std::vector<CanvasItem>& DrawList() {
  return F().items;
}

void DrawSprite(const std::string& spriteName, const Rect& rect, Color tint, float rotationDegrees,
                float fillAmount, FillMethod fill) {
  CanvasItem item;
  item.kind = CanvasItem::Kind::Sprite;
  item.name = spriteName;
  item.rect = rect;
  item.color = tint;
  item.rotation = rotationDegrees;
  item.fill = std::clamp(fillAmount, 0.0f, 1.0f);
  item.fillMethod = fill;
  ApplyClip(item);
  List().push_back(std::move(item));
}

Vec2 MeasureText(const std::string& text, float pixelSize) {
  if (Font* font = Font::Get(FontStyle::Bold)) return font->Measure(text, pixelSize);
  // Without the font file: a fixed-advance estimate.
  std::istringstream lines(text);
  std::string line;
  size_t widest = 0, count = 0;
  while (std::getline(lines, line)) {
    // Counts bytes, so a multi-byte UTF-8 character widens the estimate more than once.
    widest = std::max(widest, line.size());
    ++count;
  }
  // "ab\nabcd" at size 10 gives 4 * 5.5 = 22 by 2 * 12 = 24. Empty text still has the height of
  // one line.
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
  // Turns the anchor into a bottom-left corner: a 22 by 24 box centred at (100, 50) starts at (89,
  // 38).
  item.rect = {left, at.y - size.y / 2, size.x, size.y};
  item.color = color;
  item.textSize = pixelSize;
  item.align = align;
  ApplyClip(item);
  List().push_back(std::move(item));
}

}  // namespace ep::canvas
