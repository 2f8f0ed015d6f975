// The base of every widget: a rectangle of `size` canvas pixels placed by its transform
// (position relative to the parent widget, rotation about z, scale) with `pivot` (0..1 on
// each axis) at the transform's position. A plain Widget draws nothing: it is a container
// or, with acceptsInput, an invisible hit area that keeps presses from the scene.
// Widgets draw in order of (panel depth, depth, creation); the topmost that takes input
// gets the press.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/canvas.h"

namespace ep {

class UiPanel;

// Everything a widget needs to draw itself this frame.
struct WidgetPaint {
  Mat4 canvas{1};        // local -> canvas pixels
  Vec2 screenCenter{0};  // of the widget's rectangle
  Vec2 screenSize{0};    // scaled size on screen
  float rotation = 0;    // degrees, counter-clockwise
  Color color;           // colour x button tint x every alpha above
};

class Widget : public Component {
 public:
  Widget();
  ~Widget() override;

  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  int depth = 0;
  Color color{1, 1, 1, 1};
  // Takes presses even without a button (a modal panel's backdrop).
  bool acceptsInput = false;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // The rectangle in the widget's own space (before its transform).
  Rect LocalRect() const;
  Mat4 CanvasMatrix() const;
  Vec2 CanvasCenter() const;
  Rect CanvasBounds() const;  // axis-aligned bounds of the placed rectangle
  Vec2 ScreenCenter() const;
  Rect ScreenBounds() const;
  // Exact test against the placed (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  // Colour alpha times the alpha of every widget and panel above it.
  float FinalAlpha() const;
  // The nearest panel on this object or above it; null if none.
  UiPanel* panel() const;
  // Inside every clipping panel above it (checked against the whole rectangle).
  bool VisibleThroughClips() const;
  bool PointInsideClips(Vec2 screen) const;
  // Takes input: acceptsInput or an input handler (a button) on the object.
  bool receivesInput() const;

  // Set by a button on this object for its pressed / hover / disabled look.
  Color stateTint{1, 1, 1, 1};

  // Called by the UI service, in draw order, for active widgets.
  virtual void Draw(const WidgetPaint& paint) const;
};

}  // namespace ep
