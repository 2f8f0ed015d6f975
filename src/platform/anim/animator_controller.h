// The definition of a state-machine animator: parameters, layers, states and the
// transitions between them. Built once in code and shared by every Animator that uses it.
//
//   auto fairy = std::make_shared<ep::AnimatorController>();
//   fairy->AddBool("IsFly");
//   auto& base = fairy->AddLayer("Base");
//   base.AddState("Idle").SetClip(idle);
//   base.AddState("BirdFlying").SetClip(fly).SetTag("Air");
//   base.AddTransition("Idle", "BirdFlying").When("IsFly", true);
//   base.AddTransition("BirdFlying", "Idle").When("IsFly", false).SetDuration(0.2f);
//   base.AddTransition(ep::kAnyState, "Crash").When("IsCrash", true);
//
// Layer 0 poses over whatever the object's clip player did; a state without a clip leaves
// that pose alone. Later layers blend over the layers below: an Override layer replaces
// the bones its clips key (a talking upper body over any base pose), an Additive layer
// adds the difference of its clips from their first frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace ep {

inline constexpr const char* kAnyState = "Any State";

enum class ParameterKind { Bool, Int };
enum class Compare { Equals, NotEqual, Greater, Less };
enum class LayerBlend { Override, Additive };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  int defaultValue = 0;  // bools: 0 or 1
};

struct TransitionCondition {
  std::string parameter;
  Compare compare = Compare::Equals;
  int value = 0;  // bools compare with 0 or 1
};

struct AnimatorTransition {
  std::string from;  // a state name or kAnyState
  std::string to;
  std::vector<TransitionCondition> conditions;
  // Normalized time of the source state from which the transition may fire; a transition
  // without conditions waits for the end of the source state (exit time 1).
  std::optional<float> exitTime;
  float duration = 0.1f;  // seconds of cross-fade

  AnimatorTransition& When(const std::string& boolParameter, bool value);
  AnimatorTransition& When(const std::string& intParameter, Compare compare, int value);
  AnimatorTransition& SetExitTime(float normalizedTime);
  AnimatorTransition& SetDuration(float seconds);
};

struct AnimatorState {
  std::string name;
  std::string tag;
  ClipHandle clip;       // shared clip, or
  std::string clipName;  // a clip of the object's ClipPlayer, found by name
  float speed = 1;
  // Time a state without a clip takes to reach normalized time 1 (for exit times).
  float emptyLength = 1;

  AnimatorState& SetClip(ClipHandle c);
  AnimatorState& SetClip(AnimationClip c);
  AnimatorState& SetClipName(std::string name);
  AnimatorState& SetTag(std::string t);
  AnimatorState& SetSpeed(float s);
};

struct AnimatorLayer {
  std::string name;
  LayerBlend blend = LayerBlend::Override;
  float weight = 1;
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;

  // References into these vectors stay valid only until the next Add.
  AnimatorState& AddState(std::string stateName);
  AnimatorTransition& AddTransition(std::string fromState, std::string toState);
  void SetDefaultState(const std::string& stateName);
  int FindState(const std::string& stateName) const;  // -1 if none
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  void AddBool(std::string name, bool defaultValue = false);
  void AddInt(std::string name, int defaultValue = 0);
  AnimatorLayer& AddLayer(std::string name, LayerBlend blend = LayerBlend::Override,
                          float weight = 1);
  const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace ep
