// Driving the pointer onto a pet's touch zones, for the room and the nature fixtures: the
// screen point where the touch ray meets a zone first, and a press, a move and a release,
// each followed by one frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace eptest {

// The zone's centre on screen, or when another zone lies in front of it there (an eye over
// a turned head), a point nearer the zone's edge; failing those, any point of the box that
// the ray reaches first.
inline ep::Vec2 ZonePointOn(ep::GameObject& pet, const std::string& zone) {
  ep::Camera& camera = *ep::Camera::main();
  for (auto* c : pet.GetComponentsInChildren<ep::BoxCollider>()) {
    if (c->gameObject().name() != zone) continue;
    const ep::Vec3 half = c->size() * 0.5f;
    std::vector<ep::Vec3> shares = {ep::Vec3(0, 0, 0),     ep::Vec3(0, 0.6f, 0),
                                    ep::Vec3(0, -0.6f, 0), ep::Vec3(0.6f, 0, 0),
                                    ep::Vec3(-0.6f, 0, 0), ep::Vec3(0, 0.8f, 0)};
    for (float x = -0.9f; x < 1; x += 0.3f)
      for (float y = -0.9f; y < 1; y += 0.3f)
        for (float z = -0.9f; z < 1; z += 0.3f) shares.emplace_back(x, y, z);
    for (ep::Vec3 share : shares) {
      const ep::Vec3 local = c->center() + share * half;
      const ep::Vec3 screen = camera.WorldToScreenPoint(c->transform().TransformPoint(local));
      const ep::Vec2 point{screen.x, screen.y};
      const ep::RaycastHit hit =
          ep::physics::Raycast(camera.ScreenPointToRay(point), 100, ep::LayerBit(8));
      if (hit && hit.gameObject() == &c->gameObject()) return point;
    }
    ADD_FAILURE() << "no point of " << zone << " is reachable";
    return {0, 0};
  }
  ADD_FAILURE() << "the pet has no zone " << zone;
  return {0, 0};
}

inline void PointerDownAt(ep::Engine& engine, ep::Vec2 p) {
  engine.input().PushPointerMove(p);
  engine.input().PushPointerDown(p);
  engine.StepFrames(1);
}
inline void PointerMoveTo(ep::Engine& engine, ep::Vec2 p) {
  engine.input().PushPointerMove(p);
  engine.StepFrames(1);
}
inline void PointerUpAt(ep::Engine& engine, ep::Vec2 p) {
  engine.input().PushPointerMove(p);
  engine.input().PushPointerUp(p);
  engine.StepFrames(1);
}

}  // namespace eptest
