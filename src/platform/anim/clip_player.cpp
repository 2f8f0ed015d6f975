/*
 * Plays clips by keeping one ClipState per name and posing bones from the current one. Play
 * rewinds a state, marks it as the one playing and records the rest pose of its bones; Advance
 * then moves its time, restores channels the previous clip leaves behind, samples the tracks and
 * fires events. current_ is the state chosen by Play, while lastPosed_ is the one whose pose is on
 * the bones, and they differ between a Play and the next Advance. Both point into clips_, which
 * owns the states.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>

#include "platform/anim/animation_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ep {
namespace {
// A Once clip whose accumulated time is this close to its length has ended; summing
// frame times leaves rounding behind.
constexpr double kEndTolerance = 1e-6;
}  // namespace

// Time 5 in a 2 second clip gives 2.5. A clip of zero length counts as finished, which also avoids
// dividing by zero.
float ClipState::normalizedTime() const {
  const float len = length();
  return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

ClipPlayer::ClipPlayer() {
  AnimationService::Register(*this);
}
ClipPlayer::~ClipPlayer() = default;

ClipState& ClipPlayer::AddClip(AnimationClip clip) {
  return AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

ClipState& ClipPlayer::AddClip(ClipHandle clip) {
  // Keeps names unique, so State() has one match. A reference or pointer to the replaced state is
  // invalid after this. The handle must not be null.
  RemoveClip(clip->name());
  auto state = std::unique_ptr<ClipState>(new ClipState(std::move(clip)));
  // Bones are indexed by track number in CaptureRest, Pose and the restore step, so the sizes must
  // match.
  state->bones_.resize(state->clip_->tracks().size());
  clips_.push_back(std::move(state));
  return *clips_.back();
}

void ClipPlayer::RemoveClip(const std::string& name) {
  auto it =
      std::find_if(clips_.begin(), clips_.end(), [&](const auto& s) { return s->name() == name; });
  if (it == clips_.end()) return;
  // Both raw pointers are cleared before the erase destroys the state. With lastPosed_ null, the
  // next clip to pose restores nothing.
  if (current_ == it->get()) current_ = nullptr;
  if (lastPosed_ == it->get()) lastPosed_ = nullptr;
  clips_.erase(it);
}

ClipState* ClipPlayer::State(const std::string& name) {
  for (auto& s : clips_)
    if (s->name() == name) return s.get();
  return nullptr;
}

const ClipState* ClipPlayer::State(const std::string& name) const {
  return const_cast<ClipPlayer*>(this)->State(name);
}

std::vector<std::string> ClipPlayer::clipNames() const {
  std::vector<std::string> names;
  for (const auto& s : clips_) names.push_back(s->name());
  return names;
}

void ClipPlayer::WarnMissing(const std::string& name) {
  // One line per missing name for each player, shared by Play and SetSpeed.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.push_back(name);
  Log("clip player of \"" + gameObject().name() + "\" has no clip \"" + name + "\"");
}

bool ClipPlayer::Play(const std::string& name) {
  ClipState* state = State(name);
  if (!state) {
    WarnMissing(name);
    return false;
  }
  for (auto& s : clips_) s->playing_ = false;
  state->playing_ = true;
  state->time_ = 0;
  // An Advance in this same frame adds no time, so the clip's first pose is at time 0 rather than
  // one frame in.
  state->startedFrame_ = Time::frameCount();
  state->sampledSinceStart_ = false;
  // Must come before Advance poses this clip, while bones that no clip of this player has touched
  // still have their own pose.
  CaptureRest(*state);
  current_ = state;
  return true;
}

bool ClipPlayer::Play() {
  if (defaultClip_.empty()) return false;
  return Play(defaultClip_);
}

void ClipPlayer::Stop() {
  // Only the flags change: current_ and the time stay, and the bones hold their pose.
  for (auto& s : clips_) s->playing_ = false;
}

void ClipPlayer::Stop(const std::string& name) {
  if (ClipState* s = State(name)) s->playing_ = false;
}

bool ClipPlayer::IsPlaying() const {
  return std::any_of(clips_.begin(), clips_.end(), [](const auto& s) { return s->playing_; });
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
  const ClipState* s = State(name);
  return s && s->playing_;
}

void ClipPlayer::SetSpeed(const std::string& name, float speed) {
  if (ClipState* s = State(name))
    s->speed = speed;
  else
    WarnMissing(name);
}

float ClipPlayer::Speed(const std::string& name) const {
  const ClipState* s = State(name);
  return s ? s->speed : 0.0f;
}

void ClipPlayer::Rebind() {
  // Drops the lookups only; rest poses already captured in rest_ are kept.
  for (auto& s : clips_)
    for (BoneRef& b : s->bones_) b.Reset();
}

void ClipPlayer::OnStart() {
  // A clip started before OnStart is left running instead of being replaced by the default.
  if (playAutomatically && !IsPlaying()) Play();
}

void ClipPlayer::CaptureRest(ClipState& state) {
  const auto& tracks = state.clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    Transform* bone = state.bones_[i].Get(gameObject(), tracks[i].bone);
    if (!bone) continue;
    // The first capture wins. Capturing again on a later Play would record a pose that an earlier
    // clip had left on the bone.
    const bool known = std::any_of(rest_.begin(), rest_.end(), [&](const Rest& r) {
      return r.bone.get() == &bone->gameObject();
    });
    if (!known)
      rest_.push_back({ObjectRef(bone->gameObject()), bone->localPosition(), bone->localScale(),
                       bone->localRotation()});
  }
}

// Works channel by channel. If the previous clip keys position and rotation of a bone and the next
// keys only rotation, position returns to rest and rotation is left for Pose to write.
void ClipPlayer::RestoreChannelsNotKeyedBy(const ClipState* previous, const ClipState& next) {
  if (!previous) return;
  const auto& tracks = previous->clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    GameObject* bone = nullptr;
    // Resolved when the previous clip played; do not search again here.
    if (Transform* t = const_cast<BoneRef&>(previous->bones_[i]).Get(gameObject(), tracks[i].bone))
      bone = &t->gameObject();
    if (!bone) continue;
    auto rest = std::find_if(rest_.begin(), rest_.end(),
                             [&](const Rest& r) { return r.bone.get() == bone; });
    if (rest == rest_.end()) continue;
    const BoneTrack* kept = next.clip_->FindTrack(tracks[i].bone);
    Transform& t = bone->transform();
    if (!tracks[i].position.empty() && (!kept || kept->position.empty()))
      t.SetLocalPosition(rest->position);
    if (!tracks[i].rotation.empty() && (!kept || kept->rotation.empty()))
      t.SetLocalRotation(rest->rotation);
    if (!tracks[i].scale.empty() && (!kept || kept->scale.empty())) t.SetLocalScale(rest->scale);
  }
}

void ClipPlayer::Pose(ClipState& state, float localTime) {
  const auto& tracks = state.clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Transform* bone = state.bones_[i].Get(gameObject(), tracks[i].bone))
      ApplyPose(*bone, state.clip_->Sample(tracks[i], localTime));
}

void ClipPlayer::Advance(float seconds) {
  ClipState* state = current_;
  if (!state || !state->playing_) return;
  const ClipHandle clip = state->clip_;  // an event may remove the clip
  // The first sample after Play starts its event range below 0, so the range covers the clip's
  // very start instead of beginning at it.
  const double before = state->sampledSinceStart_ ? state->time_ : -1.0;
  if (state->startedFrame_ != Time::frameCount())
    state->time_ += static_cast<double>(seconds) * std::max(0.0f, state->speed);
  const double length = clip->length();
  // A 1 second clip whose frame times sum to 0.9999999 ends now, not a frame later, and its time
  // is set to exactly the length so the last pose is sampled there.
  const bool ends = clip->wrap() == WrapMode::Once && state->time_ >= length - kEndTolerance;
  if (ends) state->time_ = length;

  // Runs before Pose, and only when the posing clip changes, so the new clip's values are written
  // last.
  if (lastPosed_ != state) RestoreChannelsNotKeyedBy(lastPosed_, *state);
  Pose(*state, clip->LocalTime(state->time_));
  lastPosed_ = state;
  state->sampledSinceStart_ = true;
  // Cleared before the events run, so an event that calls Play again is not undone here.
  if (ends) state->playing_ = false;

  // The list is built before the first call, and state is not used afterwards, because an event
  // may remove the clip and destroy its state.
  const auto events = clip->EventsBetween(before, state->time_);
  for (const ClipEvent* e : events)
    if (e->call) e->call(gameObject());
}

}  // namespace ep
