// The fairy game's camera: slides up to follow the fairy when it lands on a camera-point
// nest. A slide gives way when anything else puts the camera somewhere (a new run or the
// way back to the menu), so it never drags the view back up afterwards.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"

namespace echopet {

class MainCamera : public ep::Component {
 public:
  static inline ep::PerRun<ep::Ref<MainCamera>> instance;

  ep::ObjectRef bird;  // the fairy; no operation depends on it

  void OnCreate() override;

  void MoveCameraUp(float y);
  bool sliding() const { return slides_ > 0; }

 private:
  ep::Sequence MoveCamera(ep::Vec3 from, ep::Vec3 target, float time);

  int slides_ = 0;
  ep::Vec3 lastSlidPosition_{0, 0, 0};  // where the slides last put the camera
};

}  // namespace echopet
