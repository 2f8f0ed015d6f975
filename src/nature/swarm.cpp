/*
 * Moves bird flocks by sine waves. A swarm scatters its birds under itself, so they follow its
 * bobbing, and each bird adds a wobble of its own. Both movers apply just the change in offset
 * since their last step, which leaves motion from a parent or another component intact.
 */
#include "nature/swarm.h"

#include <cmath>

#include "platform/core/objects.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace echopet {
namespace {

float SinDegrees(float degrees) {
  return std::sin(glm::radians(degrees));
}

}  // namespace

void SwarmCenter::OnStart() {
  transform().Rotate({0, ep::Random::Range(0.0f, 360.0f), 0});
}

void SwarmCenter::OnUpdate() {
  transform().Rotate({0, speed * ep::Time::deltaTime(), 0});
}

void Swarm::OnStart() {
  angle_ = ep::Random::Range(0.0f, 360.0f);
  // Starts at the offset of the random phase, so the first step moves by zero instead of jumping.
  lastPosition_ = {0, amplitude * SinDegrees(angle_), 0};
  // Radius 10 and distance 2 give n = 5, so a bird lands up to 5 * 2 = 10 from the corner on each
  // axis. A distance of 0 or less gives 0 and puts all birds on the corner.
  const float n = birdsDistance > 0 ? swarmRadius / birdsDistance : 0;
  const ep::Vec3 corner = transform().position();
  const ep::Quat rotation = transform().rotation();
  for (int i = 0; i < birdsCount; ++i) {
    const ep::Vec3 cell(ep::Random::Range(0.0f, n), ep::Random::Range(0.0f, n),
                        ep::Random::Range(0.0f, n));
    ep::Instantiate(bird, corner + cell * birdsDistance, rotation, &transform());
  }
}

void Swarm::OnFixedStep() {
  const ep::Vec3 offset{0, amplitude * SinDegrees(angle_), 0};
  transform().Translate(offset - lastPosition_, ep::Space::World);
  lastPosition_ = offset;
  angle_ += speed * ep::Time::fixedDeltaTime();
}

void BirdSwarm::OnStart() {
  anim_ = gameObject().GetComponent<ep::Animator>();
  angleX_ = static_cast<float>(ep::Random::Range(0, 360));
  angleY_ = static_cast<float>(ep::Random::Range(0, 360));
  angleZ_ = static_cast<float>(ep::Random::Range(0, 360));
  lastPosition_ = {amplitudeX * SinDegrees(angleX_), amplitudeY * SinDegrees(angleY_),
                   amplitudeZ * SinDegrees(angleZ_)};
  if (auto* animator = anim_.get()) animator->SetRootMotionHook([this](ep::Animator&) { Step(); });
}

void BirdSwarm::Step() {
  if (auto* animator = anim_.get()) {
    // One number is drawn per entry: the flag is set outside the tagged state and spent on the
    // first step inside it. A bird that starts in that state draws nothing until it has left it
    // once.
    if (!animator->GetCurrentStateInfo(0).IsTag("NewAnim")) {
      canChangeAnim_ = true;
    } else if (canChangeAnim_) {
      animator->SetInteger("AnimNum", ep::Random::Range(0, animCount + 1));
      canChangeAnim_ = false;
    }
  }
  const ep::Vec3 offset{amplitudeX * SinDegrees(angleX_), amplitudeY * SinDegrees(angleY_),
                        amplitudeZ * SinDegrees(angleZ_)};
  transform().Translate(offset - lastPosition_, ep::Space::World);
  lastPosition_ = offset;
  const float dt = ep::Time::deltaTime();
  angleX_ += speedX * dt;
  angleY_ += speedY * dt;
  angleZ_ += speedZ * dt;
}

}  // namespace echopet
