// Builds a character (0 dog, 1 owl, 2 turtle, 3 cat) onto a scene object: the bone
// hierarchy with its coloured primitive parts, the layer-8 touch-zone colliders, a clip
// player with every clip, and the animator with "TalkDance" and "IdleTalk".
//
//   ep::GameObject& dog = ep::CreateObject("Dog");
//   const auto model = echopet::characters::BuildCharacterModel(dog, echopet::kDog);
//   model.player->Play(model.clips.hitComplete);   // "Hit"
//   model.animator->SetBool("IdleTalk", true);
//
// The character faces -z (the camera), its feet at the root's y = 0, its left on +x.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace echopet::characters {

inline constexpr int kZoneLayer = 8;

// Clip names by what the game plays them for.
struct CharacterClips {
  std::string idle, idle2, sleep, listen;
  std::string hit;          // the short head hit ("Hitstart")
  std::string hitComplete;  // every third head hit: "Hit"
  std::string tickle, slapLeft, slapRight, fart, towel, success;
  std::string jump, fall, walk, run, dance;
  std::vector<std::string> talk;  // at least two
};

struct CharacterModel {
  int characterNo = -1;
  std::string name;  // "Dog", "Owl", "Turtle", "Cat"
  float height = 0;  // top of the head above the feet, at scale 1
  ep::Vec3 headStarOffset{0, 0, 0};
  CharacterClips clips;
  ep::Ref<ep::ClipPlayer> player;
  ep::Ref<ep::Animator> animator;
  // The touch zones ("Bip01 Head", "Bip01 Spine1", "Bip01 L Ear 1", "Bip01 R Ear 1",
  // "Eye Left", "Eye Right"): trigger boxes on layer 8.
  ep::Ref<ep::BoxCollider> head, spine, leftEar, rightEar, leftEye, rightEye;
  // A box around the whole character on layer 0, for bouncing on things.
  ep::Ref<ep::BoxCollider> body;
  ep::ObjectRef jaw;    // the mouth bone, moved by talking
  ep::ObjectRef towel;  // a towel on the head, switched off
  ep::ObjectRef shadow;

  // Seconds the named clip lasts at speed 1 (0 if the player or the clip is missing).
  float ClipLength(const std::string& clip) const;
};

// Keeps what BuildCharacterModel made on the character, for game code that finds it later.
class CharacterModelInfo : public ep::Component {
 public:
  explicit CharacterModelInfo(CharacterModel model) : model(std::move(model)) {}
  CharacterModel model;
};

// A number outside 0-3 logs one line and builds the cat.
CharacterModel BuildCharacterModel(ep::GameObject& root, int characterNo);

}  // namespace echopet::characters
