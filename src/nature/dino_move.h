// Brings the chosen pet into the nature scene and runs the dinosaur walk-through: the
// dinosaur crosses the scene with a roar and heavy steps while the pet screams and runs
// off, walks back (`TurtleBack`) and is put back at rest (`ResetAll`). The dinosaur's own
// walk clip carries it across and calls those two at its chosen moments.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"

namespace echopet {

class DinoMove : public ep::Component {
 public:
  ep::ObjectRef myDino;  // inactive except during a walk-through
  ep::ObjectRef turtle;  // the pet, whichever it is
  ep::Ref<ep::AudioSource> dinoRoar, dinoWalk, turtleScream;
  ep::ObjectRef characterParent;
  static inline ep::PerRun<ep::Ref<DinoMove>> _instance;

  void Dino();  // the dinosaur button
  void ResetAll();
  // The pet starts walking back; called by the dinosaur's walk clip.
  void TurtleBack();

  bool bringingTurtleBack() const { return bringTurtleBack_; }

  void OnStart() override;
  void OnPause(bool paused) override;

 private:
  bool bringTurtleBack_ = false;
};

}  // namespace echopet
