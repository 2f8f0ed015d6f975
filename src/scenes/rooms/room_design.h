// What makes one room: its scene, its camera and light, and the furniture it is built of.
// The furnishing hands back the props the room's controllers are wired to.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace echopet::rooms {

struct RoomProps {
  ep::ObjectRef roomLight;  // the light the bedroom switch turns on and off
  ep::Ref<ep::ParticleSystem> sleepParticles;
  ep::Ref<ep::SpriteRenderer> bedBack, bedfront;
  ep::ObjectRef door, shower, bucket, soap;
};

struct RoomView {
  ep::Vec3 cameraPosition{0, 0, -10};
  ep::Vec3 cameraEuler{0, 0, 0};
  float fieldOfView = 50;
  ep::Color background{0.7f, 0.85f, 1, 1};
  ep::Vec3 lightEuler{40, 30, 0};
  ep::Color lightColor{1, 0.97f, 0.9f, 1};
  float lightIntensity = 0.5f;
  std::string ambience;  // sound the camera loops in the bedroom
};

struct RoomDesign {
  const char* scene;
  RoomView view;
  void (*furnish)(RoomProps& props);
};

RoomDesign MainRoomDesign();
RoomDesign BathRoomDesign();
RoomDesign BedRoomDesign();
RoomDesign GymDesign();
RoomDesign PlayGroundDesign();

}  // namespace echopet::rooms
