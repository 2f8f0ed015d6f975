// The nature scene's builders, one per layer of the landscape, and what they hand to each
// other: the scene is a meadow between hills with a waterfall on a cliff, trees, weather,
// clouds, butterflies, circling birds, a dinosaur and the pet, seen in landscape.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/tweens.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::nature {

// World layout: the pet stands at kPetSpot, seen from the camera on -z.
inline constexpr ep::Vec3 kPetSpot{-1.2f, 0, 0};
inline constexpr float kHolderScale = 0.2f;  // the holder's 5x pet is life size here
inline constexpr float kHolderYaw = 150;     // the pet rests turned a little to its left
inline constexpr float kDinoPathScale = 0.25f;
// The nature action controller stands where the pet does; the head stars of a knock-out
// go at each pet's offset from it.
inline constexpr ep::Vec3 kHeadStarsFrom = kPetSpot;

struct NatureProps {
  ep::ObjectRef characterParent;
  ep::ObjectRef waterFall;
  std::vector<ep::Ref<ep::TweenScale>> trees;
  std::vector<ep::Ref<ep::ParticleSystem>> butterflies;
  std::vector<ep::Ref<ep::TweenPosition>> clouds;
  std::vector<ep::Ref<ep::ParticleSystem>> lightning;
  ep::Ref<ep::ParticleSystem> rain, snow;
  ep::ObjectRef myDino;
  ep::Ref<ep::AudioSource> dinoRoar, dinoWalk, turtleScream;
  ep::Ref<ep::ParticleSystem> sleepParticles;
  ep::ObjectRef trampoline;
};

void BuildStage(NatureProps& props);      // camera, lights, sky, the pet's holder
void BuildLandscape(NatureProps& props);  // ground, hills, cliff, pool, waterfall, trees
void BuildWeather(NatureProps& props);    // clouds, rain, snow, lightning
void BuildCreatures(NatureProps& props);  // butterflies and the bird flocks
void BuildDino(NatureProps& props);       // the dinosaur and its walk across
void BuildNatureUi(const NatureProps& props);

// A primitive shown without a collider: the parts of things that move every frame (birds,
// the dinosaur, clouds), which nothing casts against.
ep::MeshRenderer& Part(ep::PrimitiveType type, const std::string& name, const rooms::Place& place,
                       ep::Color color, ep::Transform* parent = nullptr);

// Templates: "CatVirtual", "DogVirtual", "OwlVirtual", "TurtleVirtual", the flock bird.
void RegisterNatureTemplates();
inline constexpr const char* kBirdTemplate = "Bird";
void RegisterBirdTemplate();

}  // namespace echopet::nature
