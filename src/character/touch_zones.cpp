/*
 * The hit count, the stars and the way a clip is played belong to the caller; these functions
 * choose the reaction and hand it back or pass it to a callback. The stars object is made on first
 * request, then placed and played.
 */
#include "character/touch_zones.h"

#include "platform/core/objects.h"
#include "platform/render/particle_system.h"

namespace echopet::touch {

const std::string& NameOf(const ep::ClipHandle& clip) {
  // Static, so the returned reference stays valid when there is no clip.
  static const std::string none;
  return clip ? clip->name() : none;
}

float LengthOf(const ep::ClipHandle& clip) {
  return clip ? clip->length() : 0.0f;
}

// The result points at the caller's own handle, so that handle must outlive its use.
const ep::ClipHandle* SlapFor(const std::string& zone, bool eyesCount,
                              const ep::ClipHandle& slapAnimLeft,
                              const ep::ClipHandle& slapAnimRight) {
  if (zone == kLeftEar || (eyesCount && zone == kLeftEye)) return &slapAnimRight;
  if (zone == kRightEar || (eyesCount && zone == kRightEye)) return &slapAnimLeft;
  return nullptr;
}

void HeadHit(int& consecutiveHitCount, const ep::ClipHandle& hit, const ep::ClipHandle& hitComplete,
             const PlayReaction& play, const std::function<void(float delay)>& scheduleStars) {
  if (++consecutiveHitCount >= 3) {
    const float length = LengthOf(hitComplete);
    play(NameOf(hitComplete), length, 1);
    scheduleStars(length / 4);
    consecutiveHitCount = 0;
  } else {
    // The length passed on is playing time: a 1 s clip at speed 2.5 is reported as 0.4 s.
    play(NameOf(hit), LengthOf(hit) / kHitSpeed, kHitSpeed);
  }
}

void PlaceHeadStars(ep::GameObject& stars, ep::Vec3 from, ep::Vec2 offset) {
  stars.transform().SetPosition({from.x + offset.x, from.y + offset.y, 0});
}

ep::GameObject* HeadStars(ep::ObjectRef& stars) {
  // Playing and stopping never create the stars, so they do nothing until this has run or the
  // caller has set an object.
  if (!stars) stars = ep::Instantiate("Headstars");
  return stars.get();
}

namespace {
ep::ParticleSystem* ParticlesOf(ep::ObjectRef& stars) {
  ep::GameObject* o = stars.get();
  return o ? o->GetComponent<ep::ParticleSystem>() : nullptr;
}
}  // namespace

void PlayHeadStars(ep::ObjectRef& stars) {
  if (auto* particles = ParticlesOf(stars)) particles->Play();
}

void StopHeadStars(ep::ObjectRef& stars) {
  if (auto* particles = ParticlesOf(stars)) particles->Stop();
}

}  // namespace echopet::touch
