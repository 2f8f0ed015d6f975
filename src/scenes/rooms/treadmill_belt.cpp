/*
 * Scrolls a ring of stripes along z in step with the pet's walk or run clip, wrapping the stripes
 * that run off one end back to the other.
 */
#include "scenes/rooms/treadmill_belt.h"

#include <cmath>

#include "character/animation_handler.h"
#include "platform/anim/clip_player.h"
#include "platform/core/time.h"

namespace echopet::rooms {
namespace {

// The belt's pace for the clip the pet plays: none unless it walks or runs.
float Pace(float walkSpeed) {
  // A missing handler, pet or clip player gives a pace of 0, so the belt rests.
  const AnimationHandler* handler = AnimationHandler::_instance.get();
  const ep::GameObject* pet = handler ? handler->myCharacter.get() : nullptr;
  const ep::ClipPlayer* clips = pet ? pet->GetComponent<ep::ClipPlayer>() : nullptr;
  if (!clips) return 0;
  if (clips->IsPlaying("Walk")) return walkSpeed * clips->Speed("Walk");
  if (clips->IsPlaying("Run")) return 2 * walkSpeed * clips->Speed("Run");
  return 0;
}

}  // namespace

void TreadmillBelt::OnUpdate() {
  const float pace = Pace(walkSpeed);
  // Leaving on an empty list also keeps the gap below from dividing by zero.
  if (pace <= 0 || stripes.empty()) return;
  travelled_ += pace * ep::Time::deltaTime();
  const float gap = length / static_cast<float>(stripes.size());
  for (size_t i = 0; i < stripes.size(); ++i) {
    ep::GameObject* stripe = stripes[i].get();
    if (!stripe) continue;
    // Wraps into 0..length, then centres on the belt. With length 3, three stripes and 2.5
    // travelled, stripe 1 is at fmod(3.5, 3) - 1.5 = -1.
    const float z = std::fmod(gap * static_cast<float>(i) + travelled_, length) - length / 2;
    ep::Vec3 p = stripe->transform().localPosition();
    p.z = z;
    stripe->transform().SetLocalPosition(p);
  }
}

}  // namespace echopet::rooms
