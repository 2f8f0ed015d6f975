// A panel groups the widgets below it: its depth orders them against other panels' widgets
// (before their own depth), its alpha fades them all, and with clipping on they show and
// take presses only inside its clip rectangle. The clip rectangle is given in the panel's
// parent's space, so it stays put while the panel itself moves (a scroll view's panel).
// The canvas has no scissor: a widget that lies partly inside the clip is drawn whole,
// one wholly outside is not drawn.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/render/canvas.h"

namespace ep {

class UiPanel : public Component {
 public:
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  Vec2 clipCenter{0, 0};  // in the parent's space
  Vec2 clipSize{0, 0};

  // Clips to a rectangle of this size centred where the panel stands now.
  void SetClip(Vec2 size);
  void SetClip(Vec2 size, Vec2 centerInParent);
  // The clip rectangle in canvas pixels (axis-aligned bounds); nullopt without clipping.
  std::optional<Rect> CanvasClip() const;
};

}  // namespace ep
