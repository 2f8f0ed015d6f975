// A small stand-in pet for the room tests until the asset kit's models are in: the bones
// and touch zones the rooms look for, and a clip player with the clips they play.
#pragma once

#include <string>

#include "platform/anim/clip_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "scenes/rooms/room_scenes.h"

namespace eptest {

inline ep::GameObject& InterimBone(ep::GameObject& parent, const std::string& name, ep::Vec3 at,
                                   ep::Vec3 zone) {
  ep::GameObject& bone = ep::CreateObject(name, &parent.transform());
  bone.transform().SetLocalPosition(at);
  if (zone.x > 0) {
    bone.SetLayer(8);
    bone.AddComponent<ep::BoxCollider>().SetSize(zone);
  }
  return bone;
}

inline void BuildInterimPet(ep::GameObject& root, int /*characterNo*/) {
  ep::GameObject& pelvis = InterimBone(root, "Bip01 Pelvis", {0, 0.8f, 0}, {});
  ep::GameObject& spine = InterimBone(pelvis, "Bip01 Spine1", {0, 0.6f, 0}, {1.3f, 1.2f, 1.0f});
  ep::GameObject& head = InterimBone(spine, "Bip01 Head", {0, 1.3f, 0}, {1.2f, 1.0f, 1.0f});
  InterimBone(head, "Bip01 L Ear 1", {0.9f, 0.6f, 0}, {0.5f, 0.7f, 0.4f});
  InterimBone(head, "Bip01 R Ear 1", {-0.9f, 0.6f, 0}, {0.5f, 0.7f, 0.4f});
  InterimBone(head, "Eye Left", {0.3f, 0.05f, -0.55f}, {0.3f, 0.3f, 0.1f});
  InterimBone(head, "Eye Right", {-0.3f, 0.05f, -0.55f}, {0.3f, 0.3f, 0.1f});
  auto& clips = root.AddComponent<ep::ClipPlayer>();
  struct Clip {
    const char* name;
    float length;
    ep::WrapMode wrap;
  };
  const Clip all[] = {
      {"Idle", 2, ep::WrapMode::Loop},        {"Idle2", 2, ep::WrapMode::Loop},
      {"Sleep", 3, ep::WrapMode::Loop},       {"Hitstart", 0.8f, ep::WrapMode::Once},
      {"Hit", 2, ep::WrapMode::Once},         {"Tickling", 1.5f, ep::WrapMode::Once},
      {"SlapL", 1.1f, ep::WrapMode::Once}, {"SlapR", 1.1f, ep::WrapMode::Once},
      {"Fart", 2, ep::WrapMode::Once},        {"TowelDry", 1, ep::WrapMode::Once},
      {"Success", 1, ep::WrapMode::Once},     {"Jump", 1, ep::WrapMode::Once},
      {"Fall", 1, ep::WrapMode::Once},        {"Walk", 1, ep::WrapMode::Loop},
      {"Run", 1, ep::WrapMode::Loop}};
  for (const Clip& c : all) {
    ep::AnimationClip clip(c.name, c.wrap);
    clip.Rotation("Bip01 Head", 0, ep::Vec3(0)).SetLength(c.length);
    clips.AddClip(std::move(clip));
  }
  clips.SetDefaultClip("Idle");
}

// A short silent clip per sound name: enough for a source to be seen playing it.
inline ep::AudioClip InterimSound(const std::string& name) {
  return ep::AudioClip::Create(name, 48000 * 4, 1, 48000);
}

inline echopet::RoomAssets InterimAssets() {
  return {BuildInterimPet, InterimSound};
}

}  // namespace eptest
