// The state-machine animator: runs an AnimatorController on one object. Parameters are
// set by game code; each animation step the layers follow their transitions, advance
// their states and pose the bones over the object's clip player (see
// animator_controller.h for how layers blend).
//
//   auto& animator = character.AddComponent<ep::Animator>();
//   animator.SetController(characterController);
//   animator.SetBool("IdleTalk", true);
//   if (animator.GetCurrentStateInfo(0).IsName("Base Layer.Idle")) ...
//
// Root motion: keys on the object itself ("" bone) in layer 0's clips are not written as
// a pose. With applyRootMotion their frame-to-frame change moves the object; with a root
// motion hook the hook runs instead, every step, and can read deltaPosition() and
// deltaRotation().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/bone_binding.h"
#include "platform/core/component.h"

namespace ep {

class ClipPlayer;

struct AnimatorStateInfo {
  std::string fullPath;  // "Layer.State"
  std::string name;
  std::string tag;
  float normalizedTime = 0;  // loops count in the whole part
  float length = 0;          // seconds
  bool valid = false;
  // Either the full path ("Base Layer.Idle") or the short name ("Idle").
  bool IsName(const std::string& n) const { return valid && (n == fullPath || n == name); }
  bool IsTag(const std::string& t) const { return valid && t == tag; }
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  float speed = 1;
  bool applyRootMotion = false;

  // Unknown names log once and are ignored (reads give false / 0).
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // During a transition the current state is the one being left until the fade ends.
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  // Jumps to a state at once (no fade), from its beginning.
  void Play(const std::string& stateName, int layer = 0);

  // Replaces applying root motion; runs at every animation step of this animator.
  void SetRootMotionHook(std::function<void(Animator&)> hook) { rootMotionHook_ = std::move(hook); }
  Vec3 deltaPosition() const { return deltaPosition_; }
  Quat deltaRotation() const { return deltaRotation_; }

  // Looks bones and clips up again.
  void Rebind();

  // The animation step.
  void Advance(float seconds);

 private:
  struct StateRun {
    int state = -1;
    double time = 0;
  };
  struct LayerRun {
    StateRun current, previous;
    bool transitioning = false;
    float transitionTime = 0, transitionDuration = 0;
    float weight = 1;
  };
  struct Bone {
    std::string name;
    BoneRef ref;
    Vec3 basePosition{0}, baseScale{1};
    Quat baseRotation{1, 0, 0, 0};
    Vec3 wrotePosition{0}, wroteScale{1};
    Quat wroteRotation{1, 0, 0, 0};
    bool wrote = false;
  };
  struct Work {
    Vec3 position{0}, scale{1};
    Quat rotation{1, 0, 0, 0};
    bool keyed = false;
  };

  int Parameter(const std::string& name) const;
  void Warn(const std::string& what) const;
  const AnimationClip* ClipOf(const AnimatorState& state);
  float LengthOf(const AnimatorState& state);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StepLayer(int layer, float seconds);
  int BoneIndex(const std::string& name);
  void SampleInto(const AnimatorState& state, double time, std::vector<BonePose>& out,
                  bool additive);
  void BlendLayer(int layer);
  Vec3 RootDelta(const AnimatorState& state, double before, double after, Quat& rotation);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;
  std::vector<LayerRun> layers_;
  std::vector<Bone> bones_;
  std::vector<Work> work_;
  std::vector<BonePose> current_, previous_;
  Ref<ClipPlayer> clipPlayer_;
  bool clipPlayerLooked_ = false;
  std::function<void(Animator&)> rootMotionHook_;
  bool posedOnce_ = false;  // the first step poses the start without advancing
  Vec3 deltaPosition_{0};
  Quat deltaRotation_{1, 0, 0, 0};
  mutable std::vector<std::string> warned_;
};

}  // namespace ep
