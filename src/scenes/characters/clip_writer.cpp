/*
 * Converts poses into animation keys for one rig. Each pose is a set of changes from rest, which
 * At combines with the rig's rest values bone by bone, limited to the chosen parts. Blink and Eyes
 * write eye keys alone, so they can be laid over poses that leave the eyes out. Finish hands over
 * the clip and ends the writer's use.
 */
#include "scenes/characters/clip_writer.h"

#include "scenes/characters/character_bones.h"

namespace echopet::characters {

using namespace bones;

ep::Vec3 Mirrored(ep::Vec3 e) {
  return {e.x, -e.y, -e.z};
}

Body& Body::Arms(ep::Vec3 left, ep::Vec3 leftFore) {
  armL = left;
  // Overwrites both sides, so a change to one arm alone must come after this call.
  armR = Mirrored(left);
  foreL = leftFore;
  foreR = Mirrored(leftFore);
  return *this;
}

Body& Body::Legs(ep::Vec3 left, ep::Vec3 leftKnee) {
  legL = left;
  legR = Mirrored(left);
  kneeL = leftKnee;
  kneeR = Mirrored(leftKnee);
  return *this;
}

Body& Body::Ears(ep::Vec3 left) {
  earL = left;
  earR = Mirrored(left);
  return *this;
}

// The rig is held by reference and must outlive the writer.
ClipWriter::ClipWriter(const Rig& rig, std::string name, ep::WrapMode wrap, float length)
    : rig_(rig), clip_(std::move(name), wrap) {
  clip_.SetLength(length).SetInterpolation(ep::Interpolation::Ease);
}

void ClipWriter::Turn(const char* bone, float time, ep::Vec3 euler) {
  // With the rest rotation on the left, the turn happens about the bone's own axes at rest, and a
  // zero turn gives the rest pose.
  clip_.Rotation(bone, time, rig_.RestRotation(bone) * ep::QuatFromEuler(euler));
}

void ClipWriter::Move(const char* bone, float time, ep::Vec3 delta) {
  clip_.Position(bone, time, rig_.RestPosition(bone) + delta);
}

void ClipWriter::Squash(const char* bone, float time, ep::Vec3 factor) {
  // The factor is written as the scale itself; bones have no rest scale to combine it with.
  clip_.Scale(bone, time, factor);
}

void ClipWriter::EyeKeys(float time, float open) {
  // Narrowing changes only the height, while widening also swells the other axes by half as much:
  // 1.4 gives (1.2, 1.4, 1.2).
  const ep::Vec3 s = open <= 1 ? ep::Vec3(1, open, 1)
                               : ep::Vec3(1 + (open - 1) * 0.5f, open, 1 + (open - 1) * 0.5f);
  Squash(kLeftEyeBall, time, s);
  Squash(kRightEyeBall, time, s);
}

ClipWriter& ClipWriter::At(float time, const Body& b, uint32_t parts) {
  // A part left out gets no key at all, which differs from a zero pose: that would key it at rest.
  if (parts & kHips) {
    Move(kPelvis, time, b.hips);
    Turn(kPelvis, time, b.hipsTurn);
  }
  if (parts & kTorso) {
    Turn(kSpine, time, b.spine);
    Turn(kSpine1, time, b.chest);
    Squash(kSpine1, time, b.breath);
    Turn(kNeck, time, b.neck);
  }
  if (parts & kHeadPart) {
    Turn(kHead, time, b.head);
    Squash(kHead, time, b.headSquash);
  }
  if (parts & kMouth) {
    const float k = b.mouth;
    // Blends from rest to the rig's full opening: an open scale of (1, 3, 1) at mouth 0.5 gives
    // (1, 2, 1).
    Squash(kJaw, time, ep::Vec3(1) + (rig_.mouthOpenScale - ep::Vec3(1)) * k);
    Turn(kJaw, time, rig_.mouthOpenEuler * k);
  }
  if (parts & kEyes) EyeKeys(time, b.eyes);
  if (parts & kArms) {
    Turn(kLeftUpperArm, time, b.armL);
    Turn(kRightUpperArm, time, b.armR);
    Turn(kLeftForearm, time, b.foreL);
    Turn(kRightForearm, time, b.foreR);
  }
  if (parts & kLegs) {
    Turn(kLeftThigh, time, b.legL);
    Turn(kRightThigh, time, b.legR);
    Turn(kLeftCalf, time, b.kneeL);
    Turn(kRightCalf, time, b.kneeR);
  }
  if (parts & kEars) {
    Turn(kLeftEar, time, b.earL * rig_.earSwing);
    Turn(kRightEar, time, b.earR * rig_.earSwing);
  }
  if (parts & kTailPart) {
    Turn(kTail, time, b.tail);
    Turn(kTail1, time, b.tail1);
  }
  return *this;
}

ClipWriter& ClipWriter::Blink(float time, float duration, float open) {
  // Closing takes 45% of the time, a little quicker than opening. A default blink at 2.0 is shut
  // at 2.063 and open again at 2.14. Pass the opening of the surrounding pose, or the eyes will
  // jump to a different width.
  EyeKeys(time, open);
  EyeKeys(time + duration * 0.45f, 0.08f);
  EyeKeys(time + duration, open);
  return *this;
}

ClipWriter& ClipWriter::Eyes(float time, float open) {
  EyeKeys(time, open);
  return *this;
}

ep::AnimationClip ClipWriter::Finish() {
  // Moves the clip out, so call it once, after the last key.
  return std::move(clip_);
}

}  // namespace echopet::characters
