// A full-screen overlay whose alpha fades by the shared timing law; the object removes
// itself when its time is up. The overlay is the renderer on the same object.
#pragma once

#include "effects/fade_timing.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace echopet {

class FadeInScript : public ep::Component {
 public:
  using FADE_TYPE = FadeDirection;

  float TimeLimit = 0;   // seconds until the object goes; 0 means 10
  FADE_TYPE FadeType{};  // 0 means FADE_IN

 private:
  float fadeInFact = 0.06f;
  ep::Color materialColor{};

 public:
  float alpha() const { return materialColor.a; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void WriteColor();
};

}  // namespace echopet
