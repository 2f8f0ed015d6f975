// Bird flocks: a swarm centre turns slowly so the swarms under it circle; a swarm fills a
// cube with birds and bobs up and down; each bird wobbles about its place and draws a new
// animation number each time its animator enters a state tagged "NewAnim".
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace echopet {

class SwarmCenter : public ep::Component {
 public:
  float speed = 0;  // degrees per second

  void OnStart() override;
  void OnUpdate() override;
};

class Swarm : public ep::Component {
 public:
  std::string bird;  // template of one bird
  int birdsCount = 0;
  float swarmRadius = 0;
  float birdsDistance = 1;
  float amplitude = 0;
  float speed = 0;  // degrees per second

  void OnStart() override;
  void OnFixedStep() override;

 private:
  float angle_ = 0;
  ep::Vec3 lastPosition_{0};
};

class BirdSwarm : public ep::Component {
 public:
  int animCount = 2;
  float speedX = 0, speedY = 0, speedZ = 0;  // degrees per second
  float amplitudeX = 0, amplitudeY = 0, amplitudeZ = 0;

  void OnStart() override;

 private:
  // Runs where the animator would move the bird's root.
  void Step();

  ep::Ref<ep::Animator> anim_;
  bool canChangeAnim_ = false;
  float angleX_ = 0, angleY_ = 0, angleZ_ = 0;
  ep::Vec3 lastPosition_{0};
};

}  // namespace echopet
