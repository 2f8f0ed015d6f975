// A 12 x 12 grid of textured squares over the whole screen, all scaled together by the
// shared timing law: FADE_IN shrinks them from 5 to nothing (the scene shows through the
// gaps), FADE_OUT grows them from nothing. The squares are children of this object and
// go with it when its time is up. When every square looks the same on every pixel (a
// texture of one opaque colour, or none), one mesh of their union draws them all: the
// squares overlap six deep at the start, and each pixel is then filled once.
#pragma once

#include <memory>
#include <vector>

#include "effects/fade_timing.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace ep {
class Texture;
class Camera;
class Material;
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
  ep::Ref<ep::MeshRenderer> unionRenderer;  // set while the union stands in for the squares

 public:
  float scale() const { return initalScale; }
  const std::vector<ep::ObjectRef>& squares() const { return cubeList; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void BuildGrid();
  // Puts one renderer of the squares' union in place of theirs when that looks the same.
  void DrawAsUnion(const std::shared_ptr<ep::Material>& material);
  void ShowScale();
};

}  // namespace echopet
