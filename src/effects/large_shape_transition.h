// One large shape (an iris, a disc) scaled in x and z by the shared timing law: FADE_IN
// shrinks it from 3 to nothing and holds it there, FADE_OUT grows it from nothing
// without limit. The object removes itself when its time is up.
#pragma once

#include "effects/fade_timing.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace echopet {

class LargeShapeTransition : public ep::Component {
 public:
  using FADE_TYPE = FadeDirection;

  float TimeLimit = 0;   // 0 means 10
  FADE_TYPE FadeType{};  // 0 means FADE_IN
  ep::ObjectRef Shape;   // the object that is scaled

 private:
  float fadeInFact = 0.2f;
  float initalScale = 3;

 public:
  float scale() const { return initalScale; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void ShowScale();
};

}  // namespace echopet
