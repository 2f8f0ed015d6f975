// The treadmill's step counter: while the pet walks or runs it counts a step every
// 0.5 s divided by the gym's run speed, on the 3D text of its own object. Stopping keeps
// the number shown until the next start resets it to 0.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/text_mesh.h"

namespace echopet {

class MyCounter : public ep::Component {
 public:
  static inline ep::PerRun<int> counter{0};  // shared by every counter

  static constexpr float kStepSeconds = 0.5f;  // at run speed 1

  void StartCounter();
  void StopCounter();
  bool counting() const { return startCounter; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Show() const;

  ep::Ref<ep::TextMesh> myMesh;
  bool startCounter = false;
  float timer = 0;
};

}  // namespace echopet
