// Text standing in the world (counters, labels of the mini-game), facing -z.
#pragma once

#include <string>

#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"

namespace ep {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextMesh : public Renderer {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) : text(std::move(text)) {}

  std::string text;
  float characterSize = 0.5f;  // world height of one em at scale 1
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text box sits at the object
  TextAlign alignment = TextAlign::Center;       // of the lines within the box
  FontStyle fontStyle = FontStyle::Bold;

  Vec2 localSize() const;  // the text box in world units at scale 1
  // Offset of the box's top-left corner from the object, in local units (y up).
  Vec2 boxTopLeft() const;
  Bounds bounds() const override;
  bool transparent() const override { return true; }
};

}  // namespace ep
