// The UI canvas: a reference canvas of 540 x 960 pixels in portrait (960 x 540 in
// landscape) with the origin at the bottom-left, scaled uniformly to fit the real screen
// and centred on it. A UiRoot marks the object whose children are laid out in canvas
// pixels; its own transform is not used.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

class Transform;

class UiRoot : public Component {};

namespace ui {

inline constexpr float kReferenceShortSide = 540;
inline constexpr float kReferenceLongSide = 960;

// The canvas size for the screen's current orientation.
Vec2 ReferenceSize();
// Screen pixels per canvas pixel.
float CanvasScale();
Vec2 CanvasToScreen(Vec2 canvasPoint);
Vec2 ScreenToCanvas(Vec2 screenPoint);

// Maps an object's local space to canvas pixels: the transforms between it and its
// UiRoot (or the top of its hierarchy when there is none), the UiRoot's own excluded.
Mat4 CanvasMatrix(const Transform& transform);

}  // namespace ui
}  // namespace ep
