// Screen-space 2D drawing for the UI layer: sprites from the atlas and text, in pixels
// with the origin at the bottom-left. Calls made during a frame's Draw phase are drawn
// over the 3D scene in call order. Every call is also kept in the frame's draw list
// (headless runs keep only the list), so tests can read what would be drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct CanvasItem {
  enum class Kind { Sprite, Text } kind = Kind::Sprite;
  std::string name;  // sprite name, or the text
  Rect rect;         // sprite rectangle; for text, the measured box
  Color color;
  float rotation = 0;  // degrees, counter-clockwise about the rectangle's centre
  float fill = 1;
  FillMethod fillMethod = FillMethod::Horizontal;  // which part `fill` keeps
  float textSize = 0;
  TextAlign align = TextAlign::Center;  // of the lines within a text's box
  bool clipped = false;                 // drawn only inside `clip`
  Rect clip;
};

namespace canvas {

void DrawSprite(const std::string& spriteName, const Rect& rect, Color tint = {},
                float rotationDegrees = 0, float fillAmount = 1,
                FillMethod fill = FillMethod::Horizontal);
// Horizontal fill keeps the left part, vertical the bottom part, radial a pie that
// starts at the top and grows clockwise.
// Draws one line (or several, split at '\n') with its baseline box anchored at `at`:
// at.x is the left, centre or right edge by `align`, at.y the vertical centre.
void DrawText(const std::string& text, Vec2 at, float pixelSize, Color color,
              TextAlign align = TextAlign::Center);
// The box of the text in the canvas font (DejaVu Sans Bold): widest line by lines.
Vec2 MeasureText(const std::string& text, float pixelSize);

// Items drawn between a push and its pop show only inside the rectangle (scroll views);
// nested clips intersect.
void PushClip(const Rect& rect);
void PopClip();

// The draw list of the last frame that drew anything; the first call in a new frame
// starts a new list.
const std::vector<CanvasItem>& DrawList();
// The Time::frameSerial() of the frame whose list DrawList() holds (0 before any call).
uint64_t DrawListFrame();
void BeginFrame();  // empties this frame's list

}  // namespace canvas
}  // namespace ep
