/*
 * Plays the layers of an AnimatorController on one object. Advance drives it: it refreshes the
 * base transform of the known bones, steps the state clocks and transitions of the layers, blends
 * the layers in order into work_, and writes the result back to the bones. bones_ and work_ share
 * their indices, as do layers_ with the controller's layers and values_ with its parameters.
 * Stepping also gathers root motion from layer 0, which is applied or left to the hook after the
 * bones are written.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_service.h"
#include "platform/anim/clip_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace ep {
namespace {

Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}
Quat Mix(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, t);
}

// Blends one channel of a layer into the pose below it.
template <typename T>
void BlendChannel(T& below, const std::optional<T>& from, const std::optional<T>& to, float fade,
                  float weight, bool additive, const T& identity, bool& keyed) {
  if (!from && !to) return;
  keyed = true;
  // An override layer fades between the two states, then pulls the pose below toward the result by
  // weight. A side that does not key the channel counts as the pose below. With below 0, from 10,
  // to 20, fade 0.25 and weight 0.5 the target is 12.5 and the result 6.25.
  if (!additive) {
    const T target = Mix(from ? *from : below, to ? *to : below, fade);
    below = Mix(below, target, weight);
    return;
  }
  // An additive layer works on offsets, so a missing side means no change. Mixing toward identity
  // by 1 - weight scales the offset: 8 at weight 0.25 adds 2.
  const T delta =
      Mix(Mix(from ? *from : identity, to ? *to : identity, fade), identity, 1 - weight);
  if constexpr (std::is_same_v<T, Quat>)
    below = glm::normalize(below * delta);
  else
    below = below + delta;
}

}  // namespace

Animator::Animator() {
  AnimationService::Register(*this);
}
Animator::~Animator() = default;

// Starts each layer in state 0 and each parameter at its default. bones_ is kept, so a bone posed
// by the old controller and not keyed by the new one goes back to its base in the next step. With
// a null controller the bones stay as they are.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  posedOnce_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  for (const AnimatorLayer& l : controller_->layers) {
    LayerRun run;
    run.weight = l.weight;
    if (!l.states.empty()) run.current.state = 0;
    layers_.push_back(run);
  }
}

void Animator::Warn(const std::string& what) const {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  Log("animator of \"" + gameObject().name() + "\": " + what);
}

// The result also indexes values_, which SetController fills in parameter order. The parameter's
// kind is not checked; bools are held there as 0 or 1.
int Animator::Parameter(const std::string& name) const {
  if (controller_)
    for (size_t i = 0; i < controller_->parameters.size(); ++i)
      if (controller_->parameters[i].name == name) return static_cast<int>(i);
  Warn("no parameter \"" + name + "\"");
  return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Parameter(name); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
  const int i = Parameter(name);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Parameter(name); i >= 0) values_[i] = value;
}
int Animator::GetInteger(const std::string& name) const {
  const int i = Parameter(name);
  return i >= 0 ? values_[i] : 0;
}

// The state's own clip wins over its clip name. The clip player is looked up on first need and
// then kept. A null result means the state poses nothing and lasts emptyLength.
const AnimationClip* Animator::ClipOf(const AnimatorState& state) {
  if (state.clip) return state.clip.get();
  if (state.clipName.empty()) return nullptr;
  if (!clipPlayer_) clipPlayer_ = gameObject().GetComponent<ClipPlayer>();
  const ClipState* s = clipPlayer_ ? clipPlayer_->State(state.clipName) : nullptr;
  if (!s) Warn("no clip \"" + state.clipName + "\" for state \"" + state.name + "\"");
  return s ? &s->clip() : nullptr;
}

float Animator::LengthOf(const AnimatorState& state) {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->length() : state.emptyLength;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount()) return info;
  const LayerRun& run = layers_[layer];
  if (run.current.state < 0) return info;
  const AnimatorLayer& def = controller_->layers[layer];
  const bool leaving = run.transitioning;
  const StateRun& shown = leaving ? run.previous : run.current;
  const AnimatorState& state = def.states[shown.state];
  auto* self = const_cast<Animator*>(this);
  info.valid = true;
  info.name = state.name;
  info.fullPath = def.name + "." + state.name;
  info.tag = state.tag;
  info.length = self->LengthOf(state);
  // A state of length 0 reads as finished. Time is not wrapped here: 2.5 seconds in a 1 second
  // clip gives 2.5.
  info.normalizedTime = info.length > 0 ? static_cast<float>(shown.time / info.length) : 1.0f;
  return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  const LayerRun& run = layers_[layer];
  const AnimatorState& state = controller_->layers[layer].states[run.current.state];
  AnimatorStateInfo info;
  auto* self = const_cast<Animator*>(this);
  info.valid = true;
  info.name = state.name;
  info.fullPath = controller_->layers[layer].name + "." + state.name;
  info.tag = state.tag;
  info.length = self->LengthOf(state);
  info.normalizedTime = info.length > 0 ? static_cast<float>(run.current.time / info.length) : 1;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].transitioning;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::Play(const std::string& stateName, int layer) {
  if (!controller_ || layer < 0 || layer >= layerCount()) return;
  const int s = controller_->layers[layer].FindState(stateName);
  if (s < 0) {
    Warn("no state \"" + stateName + "\"");
    return;
  }
  LayerRun& run = layers_[layer];
  run.current = {s, 0};
  run.previous = {};
  run.transitioning = false;
}

// The bone slots and their bases stay, so indices into work_ remain valid.
void Animator::Rebind() {
  for (Bone& b : bones_) b.ref.Reset();
  clipPlayer_.reset();
}

// An empty list holds. An unknown parameter fails the transition, even for NotEqual.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    const int i = Parameter(c.parameter);
    if (i < 0) return false;
    const int v = values_[i];
    const bool ok = c.compare == Compare::Equals     ? v == c.value
                    : c.compare == Compare::NotEqual ? v != c.value
                    : c.compare == Compare::Greater  ? v > c.value
                                                     : v < c.value;
    if (!ok) return false;
  }
  return true;
}

// Root motion of one state between two unwrapped state times. The move is zero and the turn
// identity when the clip has no track for the object itself or time did not advance.
Vec3 Animator::RootDelta(const AnimatorState& state, double before, double after, Quat& rotation) {
  rotation = Quat(1, 0, 0, 0);
  const AnimationClip* clip = ClipOf(state);
  const BoneTrack* root = clip ? clip->FindTrack("") : nullptr;
  if (!root || after <= before) return Vec3(0);
  auto at = [&](float local) { return clip->Sample(*root, local); };
  auto delta = [&](float from, float to, Vec3& move, Quat& turn) {
    const BonePose a = at(from), b = at(to);
    if (a.position && b.position) move += *b.position - *a.position;
    // The turn from a to b in a's own frame, added after the turns gathered so far.
    if (a.rotation && b.rotation) turn = turn * glm::inverse(*a.rotation) * *b.rotation;
  };
  Vec3 move(0);
  const float len = clip->length();
  const float la = clip->LocalTime(before), lb = clip->LocalTime(after);
  // A loop that passes its end is measured in two pieces, or the jump back to the start would
  // count as motion. With length 1, going from 0.9 to 1.1 adds 0.9 to 1.0 and then 0 to 0.1.
  const bool wrapped = clip->wrap() == WrapMode::Loop && len > 0 &&
                       std::floor(after / len) > std::floor(std::max(before, 0.0) / len);
  if (wrapped) {
    delta(la, len, move, rotation);
    delta(0, lb, move, rotation);
  } else {
    delta(la, lb, move, rotation);
  }
  return move;
}

// Moves the state clocks and the fade on, adds layer 0's root motion, then lets at most one
// transition fire. Transitions are not looked at while a fade is still running, so a parameter
// change has to wait for its end.
void Animator::StepLayer(int layer, float seconds) {
  const AnimatorLayer& def = controller_->layers[layer];
  LayerRun& run = layers_[layer];
  if (def.states.empty() || run.current.state < 0) return;

  const AnimatorState& cur = def.states[run.current.state];
  const double curBefore = run.current.time;
  run.current.time += seconds * std::max(0.0f, cur.speed);
  float fade = 1;
  if (run.transitioning) {
    const AnimatorState& prev = def.states[run.previous.state];
    const double prevBefore = run.previous.time;
    run.previous.time += seconds * std::max(0.0f, prev.speed);
    run.transitionTime += seconds;
    // transitioning is set only with a duration above zero, so this never divides by zero.
    fade = Clamp01(run.transitionTime / run.transitionDuration);
    if (layer == 0) {
      Quat turn;
      const Vec3 move = RootDelta(prev, prevBefore, run.previous.time, turn);
      deltaPosition_ += move * (1 - fade);
      deltaRotation_ = deltaRotation_ * glm::slerp(Quat(1, 0, 0, 0), turn, 1 - fade);
    }
    if (run.transitionTime >= run.transitionDuration) {
      run.transitioning = false;
      run.previous = {};
    }
  }
  if (layer == 0) {
    Quat turn;
    const Vec3 move = RootDelta(cur, curBefore, run.current.time, turn);
    deltaPosition_ += move * fade;
    deltaRotation_ = deltaRotation_ * glm::slerp(Quat(1, 0, 0, 0), turn, fade);
  }
  if (run.transitioning) return;

  const AnimatorTransition* fire = nullptr;
  const float len = LengthOf(def.states[run.current.state]);
  const float normalized = len > 0 ? static_cast<float>(run.current.time / len) : 1.0f;
  // Transitions from any state come before the state's own, and the first match in list order
  // wins. One that leads to the running state is skipped, or it would restart that state on each
  // step its conditions hold.
  for (const AnimatorTransition& t : def.transitions)
    if (t.from == kAnyState && t.to != def.states[run.current.state].name && ConditionsHold(t) &&
        (!t.exitTime || normalized >= *t.exitTime)) {
      fire = &t;
      break;
    }
  if (!fire)
    for (const AnimatorTransition& t : def.transitions) {
      if (t.from != def.states[run.current.state].name) continue;
      // Without an exit time, a transition with no conditions waits until the state has played
      // through once (1.0), while one with conditions can fire at once, as -1 holds nothing back.
      const float exit = t.exitTime ? *t.exitTime : (t.conditions.empty() ? 1.0f : -1.0f);
      if (normalized >= exit && ConditionsHold(t)) {
        fire = &t;
        break;
      }
    }
  if (!fire) return;
  const int target = def.FindState(fire->to);
  if (target < 0) {
    Warn("no state \"" + fire->to + "\" in layer \"" + def.name + "\"");
    return;
  }
  // The old state is saved before current is overwritten, and it keeps running through the fade. A
  // duration of 0 switches at once.
  if (fire->duration > 0) {
    run.previous = run.current;
    run.transitioning = true;
    run.transitionTime = 0;
    run.transitionDuration = fire->duration;
  }
  run.current = {target, 0};
}

// Finds the bone's slot or adds one. A new bone takes its base from the transform as it stands and
// gets its work_ entry here, because Advance has refreshed the entries before the layers are
// blended.
int Animator::BoneIndex(const std::string& name) {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  // A bone that is not there keeps its slot, so it is not searched for every step.
  Bone bone;
  bone.name = name;
  if (Transform* t = bone.ref.Get(gameObject(), name)) {
    bone.basePosition = t->localPosition();
    bone.baseRotation = t->localRotation();
    bone.baseScale = t->localScale();
  }
  bones_.push_back(std::move(bone));
  work_.push_back(
      {bones_.back().basePosition, bones_.back().baseScale, bones_.back().baseRotation, false});
  return static_cast<int>(bones_.size() - 1);
}

void Animator::SampleInto(const AnimatorState& state, double time, std::vector<BonePose>& out,
                          bool additive) {
  const AnimationClip* clip = ClipOf(state);
  if (!clip) return;
  const float local = clip->LocalTime(time);
  for (const BoneTrack& track : clip->tracks()) {
    if (track.bone.empty()) continue;  // root motion, not a pose
    const int i = BoneIndex(track.bone);
    // BoneIndex may just have added a bone, so out can be too short for the index.
    if (out.size() <= static_cast<size_t>(i)) out.resize(i + 1);
    BonePose pose = clip->Sample(track, local);
    if (additive) {
      // An additive pose is the difference from the clip's own start: a position of 2 at time 0
      // and 5 now gives 3.
      const BonePose first = clip->Sample(track, 0);
      if (pose.position) pose.position = *pose.position - *first.position;
      if (pose.rotation) pose.rotation = glm::inverse(*first.rotation) * *pose.rotation;
      if (pose.scale) pose.scale = *pose.scale - *first.scale;
    }
    out[i] = pose;
  }
}

void Animator::BlendLayer(int layer) {
  const AnimatorLayer& def = controller_->layers[layer];
  const LayerRun& run = layers_[layer];
  // A layer at weight 0 is not blended, but StepLayer still runs its states and transitions.
  if (def.states.empty() || run.current.state < 0 || run.weight <= 0) return;
  const bool additive = def.blend == LayerBlend::Additive;
  current_.assign(bones_.size(), {});
  previous_.assign(bones_.size(), {});
  SampleInto(def.states[run.current.state], run.current.time, current_, additive);
  float fade = 1;
  if (run.transitioning) {
    SampleInto(def.states[run.previous.state], run.previous.time, previous_, additive);
    fade = Clamp01(run.transitionTime / run.transitionDuration);
  }
  // Sampling can add bones after the lists were sized above, and the loop below indexes both lists
  // for each bone.
  current_.resize(bones_.size());
  previous_.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    Work& w = work_[i];
    BlendChannel(w.position, previous_[i].position, current_[i].position, fade, run.weight,
                 additive, Vec3(0), w.keyed);
    BlendChannel(w.rotation, previous_[i].rotation, current_[i].rotation, fade, run.weight,
                 additive, Quat(1, 0, 0, 0), w.keyed);
    BlendChannel(w.scale, previous_[i].scale, current_[i].scale, fade, run.weight, additive,
                 Vec3(0), w.keyed);
  }
}

void Animator::Advance(float seconds) {
  deltaPosition_ = Vec3(0);
  deltaRotation_ = Quat(1, 0, 0, 0);
  if (controller_) {
    const float step = posedOnce_ ? seconds * std::max(0.0f, speed) : 0.0f;
    posedOnce_ = true;
    // What lies below this animator: a bone still showing what it was given last step
    // keeps its base; anything else wrote it since (the clip player, game code).
    for (size_t i = 0; i < bones_.size(); ++i) {
      Bone& b = bones_[i];
      Transform* t = b.ref.Get(gameObject(), b.name);
      if (!t) continue;
      const bool untouched = b.wrote && t->localPosition() == b.wrotePosition &&
                             t->localRotation() == b.wroteRotation &&
                             t->localScale() == b.wroteScale;
      if (!untouched) {
        b.basePosition = t->localPosition();
        b.baseRotation = t->localRotation();
        b.baseScale = t->localScale();
      }
      work_[i] = {b.basePosition, b.baseScale, b.baseRotation, false};
    }
    for (int l = 0; l < layerCount(); ++l) StepLayer(l, step);
    for (int l = 0; l < layerCount(); ++l) BlendLayer(l);
    for (size_t i = 0; i < bones_.size(); ++i) {
      Bone& b = bones_[i];
      Transform* t = b.ref.Get(gameObject(), b.name);
      if (!t) continue;
      const Work& w = work_[i];
      // A bone that is no longer keyed is set back to its base once. After that wrote is false and
      // the bone is left alone.
      if (!w.keyed && !b.wrote) continue;
      t->SetLocalPosition(w.keyed ? w.position : b.basePosition);
      t->SetLocalRotation(w.keyed ? w.rotation : b.baseRotation);
      t->SetLocalScale(w.keyed ? w.scale : b.baseScale);
      b.wrote = w.keyed;
      // Read back from the transform, so the exact comparison in the next step holds whatever form
      // the setter stored.
      b.wrotePosition = t->localPosition();
      b.wroteRotation = t->localRotation();
      b.wroteScale = t->localScale();
    }
  }
  if (rootMotionHook_) {
    rootMotionHook_(*this);
  } else if (applyRootMotion) {
    Transform& t = transform();
    // The move is turned by the rotation from before this step's turn, so the position has to be
    // set first.
    t.SetLocalPosition(t.localPosition() + t.localRotation() * deltaPosition_);
    t.SetLocalRotation(t.localRotation() * deltaRotation_);
  }
}

}  // namespace ep
