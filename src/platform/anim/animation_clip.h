// A clip: keyframes on bone transforms (local position, rotation, scale) plus timed
// events. Clips are authored in code with the small builder below and shared between
// the players that use them:
//
//   ep::AnimationClip wave("Wave", ep::WrapMode::Loop);
//   wave.Rotation("Bip01 R UpperArm", 0.0f, ep::Vec3(0, 0, 10))
//       .Rotation("Bip01 R UpperArm", 0.5f, ep::Vec3(0, 0, 80))
//       .Key("Bip01 Head", 0.25f, {.position = ep::Vec3(0, 1.1f, 0), .euler = ep::Vec3(5, 0, 0)})
//       .SetLength(1.0f);
//
// A bone is named by the object's name (searched among all descendants of the player's
// object), by a path "Bip01/Bip01 Spine" below it, or by "" for the player's own object.
// Rotation keys are interpolated along the shortest arc: put in-between keys for turns of
// 180 degrees or more.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace ep {

class GameObject;

enum class WrapMode { Once, Loop, PingPong };
// Linear: constant speed between keys. Ease: each segment starts and ends at rest.
enum class Interpolation { Linear, Ease };

// One key for the builder: any of the channels, the others left out.
struct BoneKey {
  std::optional<Vec3> position{};
  std::optional<Vec3> euler{};  // degrees, applied z, then x, then y
  std::optional<Quat> rotation{};
  std::optional<Vec3> scale{};
};

template <typename T>
struct Keyframe {
  float time = 0;
  T value{};
};

struct BoneTrack {
  std::string bone;
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Quat>> rotation;
  std::vector<Keyframe<Vec3>> scale;
};

// A sampled local transform; only the channels the track keys are set.
struct BonePose {
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
};

struct ClipEvent {
  float time = 0;
  std::function<void(GameObject& owner)> call;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once);

  // Builder. A key at the time of an existing key of the same channel replaces it.
  AnimationClip& Key(const std::string& bone, float time, const BoneKey& key);
  AnimationClip& Position(const std::string& bone, float time, Vec3 localPosition);
  AnimationClip& Rotation(const std::string& bone, float time, Vec3 eulerDegrees);
  AnimationClip& Rotation(const std::string& bone, float time, Quat localRotation);
  AnimationClip& Scale(const std::string& bone, float time, Vec3 localScale);
  AnimationClip& Scale(const std::string& bone, float time, float uniformScale);
  // Keys several bones at one time (pose-to-pose authoring):
  //   clip.Pose(0.2f, {{"Bip01 Head", {.euler = Vec3(10, 0, 0)}},
  //                    {"Bip01 L UpperArm", {.euler = Vec3(0, 0, 60)}}});
  AnimationClip& Pose(float time, std::initializer_list<std::pair<std::string, BoneKey>> boneKeys);
  // Calls `call` with the player's object when playback passes `time` (every loop).
  AnimationClip& Event(float time, std::function<void(GameObject& owner)> call);
  // Without a length the clip lasts until its last key or event.
  AnimationClip& SetLength(float seconds);
  AnimationClip& SetWrap(WrapMode wrap);
  AnimationClip& SetInterpolation(Interpolation interpolation);

  const std::string& name() const { return name_; }
  float length() const;
  WrapMode wrap() const { return wrap_; }
  Interpolation interpolation() const { return interpolation_; }
  const std::vector<BoneTrack>& tracks() const { return tracks_; }
  const BoneTrack* FindTrack(const std::string& bone) const;
  const std::vector<ClipEvent>& events() const { return events_; }

  // The time inside the clip for a playback time, with the clip's wrapping.
  float LocalTime(double playbackTime) const;
  BonePose Sample(const BoneTrack& track, float localTime) const;
  // The events passed when playback moves from `from` (exclusive) to `to` (inclusive),
  // in playback seconds (not wrapped); `from` < 0 includes events at 0.
  std::vector<const ClipEvent*> EventsBetween(double from, double to) const;

 private:
  BoneTrack& TrackFor(const std::string& bone);

  std::string name_;
  WrapMode wrap_;
  Interpolation interpolation_ = Interpolation::Linear;
  float explicitLength_ = -1;
  std::vector<BoneTrack> tracks_;
  std::vector<ClipEvent> events_;
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

}  // namespace ep
