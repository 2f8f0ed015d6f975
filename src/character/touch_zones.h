// What every pet's touch reactions share, indoors and outdoors: the names of the layer-8
// touch zones, the clip a swipe onto a zone slaps with, the head-hit count (two short
// bonks, then the knock-out with stars a quarter into it), and where the head stars go.
#pragma once

#include <functional>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet::touch {

inline constexpr int kZoneLayer = 8;
inline constexpr float kRayLength = 100;
inline constexpr float kSwipeThreshold = 70;  // screen pixels
inline constexpr float kSlapSpeed = 5.5f;
inline constexpr float kHitSpeed = 2.5f;
inline constexpr float kTickleTime = 1.3f;

inline const std::string kHead = "Bip01 Head";
inline const std::string kSpine = "Bip01 Spine1";
inline const std::string kLeftEar = "Bip01 L Ear 1";
inline const std::string kRightEar = "Bip01 R Ear 1";
inline const std::string kLeftEye = "Eye Left";
inline const std::string kRightEye = "Eye Right";

// The clip's name ("" without a clip) and its length at speed 1 (0 without a clip).
const std::string& NameOf(const ep::ClipHandle& clip);
float LengthOf(const ep::ClipHandle& clip);

// The slap a swipe onto `zone` plays: the left ear (or eye) is struck from the pet's
// right, so its head goes the right-hand way, and the reverse. Eyes count only while the
// finger is held. Null for any other zone.
const ep::ClipHandle* SlapFor(const std::string& zone, bool eyesCount,
                              const ep::ClipHandle& slapAnimLeft,
                              const ep::ClipHandle& slapAnimRight);

using PlayReaction = std::function<void(const std::string& anim, float length, float speed)>;

// Counts one head hit and starts its reaction: the third since the last full one plays
// `hitComplete` at speed 1 and calls `scheduleStars(delay)` with a quarter of its length,
// the count going back to 0; the others play `hit` at 2.5 times its speed.
void HeadHit(int& consecutiveHitCount, const ep::ClipHandle& hit, const ep::ClipHandle& hitComplete,
             const PlayReaction& play, const std::function<void(float delay)>& scheduleStars);

// Moves the stars to `from` plus the (x, y) offset, at world z = 0.
void PlaceHeadStars(ep::GameObject& stars, ep::Vec3 from, ep::Vec2 offset);

// Makes the stars from "Headstars" when `stars` holds none, and returns them.
ep::GameObject* HeadStars(ep::ObjectRef& stars);
// Plays (or stops) the stars' particles, when there are stars.
void PlayHeadStars(ep::ObjectRef& stars);
void StopHeadStars(ep::ObjectRef& stars);

}  // namespace echopet::touch
