// A 12 x 12 grid of textured squares over the whole screen, all scaled together by the
// shared timing law: FADE_IN shrinks them from 5 to nothing (the scene shows through the
// gaps), FADE_OUT grows them from nothing. The squares are children of this object and
// go with it when its time is up.
#pragma once

#include <memory>
#include <vector>

#include "effects/fade_timing.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace ep {
class Texture;
class Camera;
}  // namespace ep

namespace echopet {

class SmallShapeTransition : public ep::Component {
 public:
  using FADE_TYPE = FadeDirection;

  float TimeLimit = 0;                       // 0 means 10
  FADE_TYPE FadeType{};                      // 0 means FADE_IN
  std::shared_ptr<ep::Texture> fadeTexture;  // of every square
  ep::Ref<ep::Camera> screenCamera;          // whose screen is covered; unset: the main camera

 private:
  float fadeInFact = 0.2f;
  float initalScale = 5;
  std::vector<ep::ObjectRef> cubeList;
  float xPos = 0, yPos = 0;
  int columns = 12;
  int rows = 12;
  float offset = 2;
  ep::Vec3 ScreenSize{0};

 public:
  float scale() const { return initalScale; }
  const std::vector<ep::ObjectRef>& squares() const { return cubeList; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void BuildGrid();
  void ShowScale();
};

}  // namespace echopet
