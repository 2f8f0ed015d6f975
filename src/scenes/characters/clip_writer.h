// Writes a character clip pose by pose. A Body holds one pose as changes from the rig's
// rest pose (turns in degrees, moves in local units, squashes as factors), so the same
// recipe fits every character; the writer turns it into keys on the rig's bones.
#pragma once

#include <cstdint>
#include <string>

#include "platform/anim/animation_clip.h"
#include "scenes/characters/character_rig.h"

namespace echopet::characters {

struct Body {
  ep::Vec3 hips{0, 0, 0};  // pelvis move
  ep::Vec3 hipsTurn{0, 0, 0};
  ep::Vec3 spine{0, 0, 0}, chest{0, 0, 0}, neck{0, 0, 0}, head{0, 0, 0};
  ep::Vec3 breath{1, 1, 1};  // chest squash
  ep::Vec3 headSquash{1, 1, 1};
  ep::Vec3 armL{0, 0, 0}, armR{0, 0, 0}, foreL{0, 0, 0}, foreR{0, 0, 0};
  ep::Vec3 legL{0, 0, 0}, legR{0, 0, 0}, kneeL{0, 0, 0}, kneeR{0, 0, 0};
  ep::Vec3 earL{0, 0, 0}, earR{0, 0, 0};
  ep::Vec3 tail{0, 0, 0}, tail1{0, 0, 0};
  float mouth = 0;  // 0 closed, 1 wide open
  float eyes = 1;   // 1 open, about 0.1 shut, above 1 wide

  // Left and right set together, the right mirrored.
  Body& Arms(ep::Vec3 left, ep::Vec3 leftFore = {0, 0, 0});
  Body& Legs(ep::Vec3 left, ep::Vec3 leftKnee = {0, 0, 0});
  Body& Ears(ep::Vec3 left);
};

// The mirror image of a turn across the body's middle (x = 0).
ep::Vec3 Mirrored(ep::Vec3 euler);

// Which parts of a Body a key writes; the others are left to other clips or layers.
enum Parts : uint32_t {
  kHips = 1,
  kTorso = 2,  // spine, chest, neck
  kHeadPart = 4,
  kMouth = 8,
  kEyes = 16,
  kArms = 32,
  kLegs = 64,
  kEars = 128,
  kTailPart = 256,
  kAllParts = 511,
};

class ClipWriter {
 public:
  ClipWriter(const Rig& rig, std::string name, ep::WrapMode wrap, float length);

  ClipWriter& At(float time, const Body& body, uint32_t parts = kAllParts);
  // Keys only the eyes: a blink from `time` lasting `duration`.
  ClipWriter& Blink(float time, float duration = 0.14f, float open = 1);
  // Keys only the eyes' opening.
  ClipWriter& Eyes(float time, float open);
  ep::AnimationClip Finish();

  const Rig& rig() const { return rig_; }

 private:
  void Turn(const char* bone, float time, ep::Vec3 euler);
  void Move(const char* bone, float time, ep::Vec3 delta);
  void Squash(const char* bone, float time, ep::Vec3 factor);
  void EyeKeys(float time, float open);

  const Rig& rig_;
  ep::AnimationClip clip_;
};

}  // namespace echopet::characters
