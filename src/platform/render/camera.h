// Cameras: perspective or orthographic projection and the screen/world mapping.
// Screen space is pixels with the origin at the bottom-left; the viewport is the whole
// screen (ep::Screen). The main camera is the first active camera tagged "MainCamera".
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";
  // The first active, enabled camera tagged "MainCamera"; null if none.
  static Camera* main();

  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees (perspective)
  float orthographicSize = 5;  // half the view height in world units (orthographic)
  float nearClip = 0.3f;
  float farClip = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int depth = 0;               // cameras draw in ascending depth
  bool clearColor = true;      // false: draw over what earlier cameras drew
  uint32_t cullingMask = ~0u;  // the object layers this camera draws (bit per layer)
  // Draws after the UI canvas (full-screen transitions that cover the UI too). The layers
  // in its culling mask are its own while it is active: other cameras leave them out.
  bool drawOverCanvas = false;
  // Set only while what this camera draws covers every pixel of the screen with opaque
  // colour (a transition's sheet at its start). What is drawn before it cannot show, so
  // the renderer uses those frames to get the scene below ready (its still picture and
  // first uploads) instead of drawing it to be covered.
  bool hidesBelow = false;

  float aspect() const;           // screen width / height
  Mat4 viewMatrix() const;        // world -> camera (camera looks along its +z)
  Mat4 projectionMatrix() const;  // camera -> clip, left-handed, depth in [-1, 1]
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // A screen point (x, y in pixels; z = distance in front of the camera) to the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A world point to pixels; z is the distance in front of the camera (negative: behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace ep
