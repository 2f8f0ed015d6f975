// A scroll view sits on its panel: the object that moves. The panel clips what lies below
// it to a fixed viewport (set with panel().SetClip), and a drag that starts on anything
// inside the viewport (or on a widget below the panel) moves the panel along the allowed
// axis; when the drag ends the content springs back inside the viewport.
//
//   auto& strip = ep::CreateObject("Strip", &frame.transform());
//   auto& scroll = strip.AddComponent<ep::ScrollView>();
//   scroll.panel().SetClip({540, 400});
//   ep::SpringMove::Begin(scroll.gameObject(), start + ep::Vec3(-540, 0, 0), 8);  // next page
#pragma once

#include "platform/core/component.h"
#include "platform/render/canvas.h"

namespace ep {

class UiPanel;

class ScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  ScrollView();
  ~ScrollView() override;

  Movement movement = Movement::Horizontal;
  bool draggable = true;
  bool restrictWithinBounds = true;
  float dragThreshold = 8;      // canvas pixels before a press becomes a drag
  float restrictStrength = 13;  // of the spring back inside

  // The panel on this object (added when there is none).
  UiPanel& panel();
  // Moves the panel by a distance in its parent's space, along the allowed axes.
  void MoveRelative(Vec2 delta);
  // The widgets below the panel, bounded in the parent's space.
  Rect ContentBounds() const;
  // Springs the content back inside the viewport (at once with instant).
  void RestrictWithinBounds(bool instant = false);

  void OnCreate() override;
};

}  // namespace ep
