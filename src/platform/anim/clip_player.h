// The clip animation player: a set of named clips on one object, one of them playing at
// a time. Play restarts a clip and stops the others; a Once clip stops at its end
// (length / speed seconds after Play) and holds its last pose; Loop and PingPong clips
// play until stopped. Playback advances with scaled time in the engine's animation step.
//
//   auto& player = character.AddComponent<ep::ClipPlayer>();
//   player.AddClip(idleClip);               // an ep::AnimationClip or a shared handle
//   player.SetDefaultClip("Idle");          // played on start unless playAutomatically is off
//   player.Play("Hit");
//   player.SetSpeed("Hit", 2.5f);           // speed applies from the next advance on
//   if (player.IsPlaying("Hit")) ...
//
// Bones that the previous clip moved but the new one does not key go back to the pose
// they had before any clip of this player touched them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/bone_binding.h"
#include "platform/core/component.h"

namespace ep {

class ClipState {
 public:
  const std::string& name() const { return clip_->name(); }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length(); }
  // Playback speed; 1 is normal, 2 twice as fast. Negative speeds count as 0.
  float speed = 1;
  bool playing() const { return playing_; }
  // Seconds of the clip played since Play (speed applied), not wrapped.
  double time() const { return time_; }
  // time / length; a looping clip counts its loops in the whole part.
  float normalizedTime() const;

 private:
  friend class ClipPlayer;
  explicit ClipState(ClipHandle clip) : clip_(std::move(clip)) {}
  ClipHandle clip_;
  std::vector<BoneRef> bones_;  // one per track
  double time_ = 0;
  int64_t startedFrame_ = -1;
  bool playing_ = false;
  bool sampledSinceStart_ = false;
};

class ClipPlayer : public Component {
 public:
  ClipPlayer();
  ~ClipPlayer() override;

  bool playAutomatically = true;

  // Adds a clip (replacing one of the same name) and returns its state.
  ClipState& AddClip(AnimationClip clip);
  ClipState& AddClip(ClipHandle clip);
  void RemoveClip(const std::string& name);
  ClipState* State(const std::string& name);
  const ClipState* State(const std::string& name) const;
  bool HasClip(const std::string& name) const { return State(name) != nullptr; }
  std::vector<std::string> clipNames() const;

  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  const std::string& defaultClip() const { return defaultClip_; }

  // Starts the clip from its beginning and stops every other. False (and one log line)
  // when there is no clip of that name.
  bool Play(const std::string& name);
  bool Play();  // the default clip
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  void SetSpeed(const std::string& name, float speed);
  float Speed(const std::string& name) const;
  // The clip that plays, or that played last and holds its pose; null if none.
  const ClipState* current() const { return current_; }

  // Looks bones up again (after the hierarchy below the player changed).
  void Rebind();

  // The animation step: advances the playing clip by `seconds` and poses the bones.
  void Advance(float seconds);

  void OnStart() override;

 private:
  struct Rest {
    ObjectRef bone;
    Vec3 position, scale;
    Quat rotation;
  };
  void CaptureRest(ClipState& state);
  void RestoreChannelsNotKeyedBy(const ClipState* previous, const ClipState& next);
  void Pose(ClipState& state, float localTime);
  void WarnMissing(const std::string& name);

  std::vector<std::unique_ptr<ClipState>> clips_;
  std::vector<Rest> rest_;
  std::vector<std::string> warned_;
  std::string defaultClip_;
  ClipState* current_ = nullptr;
  ClipState* lastPosed_ = nullptr;
};

}  // namespace ep
