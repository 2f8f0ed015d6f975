// The fairy: a tap makes the resting fairy jump straight up under 2D physics; a nest
// catches it on the way down (see Nest); falling into an exit trigger crashes it, and one
// second later the run ends.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/per_run.h"
#include "platform/physics/rigid_body2d.h"

namespace echopet {

class Bird : public ep::Component {
 public:
  static inline ep::PerRun<ep::Ref<Bird>> instance;

  bool isBirdMoving = false;
  float force = 0;  // the upward push of a jump, set in the scene
  ep::Vec3 initPos{0, 0, 0};

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter2D(ep::Collider2D& other) override;

  void SetDefaultPosition();
  void StopCo();
  // The screen-wide tap control calls this.
  void OnTap();

  ep::RigidBody2D* body() const;
  ep::Animator* animator() const { return thisAnimator.get(); }
  // Whether the end-of-run wait after a crash is pending.
  bool crashPending() const;

 private:
  ep::Sequence WaitAndActive();
  ep::Component& SequenceOwner() const;

  ep::Ref<ep::Animator> thisAnimator;
  ep::AnimatorStateInfo stateInfo;
};

}  // namespace echopet
