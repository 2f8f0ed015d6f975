/*
 * Fills in the plain data that an Animator later runs. The setters return their own object so
 * calls can be chained, while AddState, AddTransition and AddLayer return the new element inside
 * its vector. Finish with that reference before adding to the same vector again, since growth may
 * move the elements. Transitions refer to states and parameters by name, and a lookup takes the
 * first match.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace ep {

AnimatorTransition& AnimatorTransition::When(const std::string& boolParameter, bool value) {
  conditions.push_back({boolParameter, Compare::Equals, value ? 1 : 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::When(const std::string& intParameter, Compare compare,
                                             int value) {
  conditions.push_back({intParameter, compare, value});
  return *this;
}
AnimatorTransition& AnimatorTransition::SetExitTime(float normalizedTime) {
  exitTime = normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::SetDuration(float seconds) {
  // A negative duration becomes 0, which the animator treats as a switch without a fade.
  duration = std::max(0.0f, seconds);
  return *this;
}

AnimatorState& AnimatorState::SetClip(ClipHandle c) {
  clip = std::move(c);
  // Clip and clip name replace each other, so the later call decides.
  clipName.clear();
  return *this;
}
AnimatorState& AnimatorState::SetClip(AnimationClip c) {
  return SetClip(std::make_shared<const AnimationClip>(std::move(c)));
}
AnimatorState& AnimatorState::SetClipName(std::string n) {
  clipName = std::move(n);
  clip.reset();
  return *this;
}
AnimatorState& AnimatorState::SetTag(std::string t) {
  tag = std::move(t);
  return *this;
}
AnimatorState& AnimatorState::SetSpeed(float s) {
  speed = s;
  return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName) {
  states.push_back({});
  states.back().name = std::move(stateName);
  return states.back();
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string fromState, std::string toState) {
  transitions.push_back({});
  transitions.back().from = std::move(fromState);
  transitions.back().to = std::move(toState);
  return transitions.back();
}

void AnimatorLayer::SetDefaultState(const std::string& stateName) {
  const int i = FindState(stateName);
  // The animator starts a layer in state 0, so the chosen state moves to the front and the others
  // keep their order: picking C turns A, B, C into C, A, B. An unknown name changes nothing.
  if (i > 0) std::rotate(states.begin(), states.begin() + i, states.begin() + i + 1);
}

int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), ParameterKind::Bool, defaultValue ? 1 : 0});
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
  parameters.push_back({std::move(name), ParameterKind::Int, defaultValue});
}
AnimatorLayer& AnimatorController::AddLayer(std::string name, LayerBlend blend, float weight) {
  layers.push_back({});
  layers.back().name = std::move(name);
  layers.back().blend = blend;
  layers.back().weight = weight;
  return layers.back();
}
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace ep
