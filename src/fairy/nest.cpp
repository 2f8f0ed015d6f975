/*
 * Swings a nest by the scene clock and seats what falls into its trigger. A landing makes the body
 * kinematic and a child of the nest, so both move together, may ask GameManager for a new nest and
 * MainCamera for a slide, and then starts a settle that eases the fairy into the seat. A settle
 * that is cut short leaves isBirdMoving as it was.
 */
#include "fairy/nest.h"

#include <cmath>

#include "fairy/bird.h"
#include "fairy/game_manager.h"
#include "fairy/main_camera.h"
#include "fairy/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigid_body2d.h"
#include "platform/render/renderer.h"

namespace echopet {
namespace {

constexpr int kSeatedSortingOrder = 1;
constexpr float kSettleSeconds = 0.25f;
constexpr float kCameraStep = 5.5f;
const ep::Vec3 kSeat{0, 0.5f, 0};

}  // namespace

void Nest::OnCreate() {
  initialPosition = transform().localPosition();
  // Taken once as the centre of the swing, so direction has to be set before this runs.
  initialXComponent = direction == DisplacementDirection::Z ? initialPosition.z : initialPosition.x;
}

void Nest::OnUpdate() {
  if (isStaticNest) return;
  // Computed from the clock instead of added up frame by frame, so no drift builds up. With an
  // amount of 4 and speed 1 the offset runs between -4 and 4, one round in about 6.28 seconds.
  float offset = std::sin(GameManager::SceneTime() * speed) * amountOfDisplacement;
  if (isMovingRight) offset = -offset;
  ep::Vec3 p = transform().localPosition();
  if (direction == DisplacementDirection::Z)
    p.z = initialXComponent + offset;
  else
    p.x = initialXComponent + offset;
  transform().SetLocalPosition(p);
}

void Nest::OnTriggerEnter2D(ep::Collider2D& other) {
  ep::RigidBody2D* body = other.attachedRigidbody();
  if (!body || body->velocity().y >= 0) return;  // a rising fairy passes up through
  ep::GameObject& fairy = other.gameObject();
  if (auto* sprite = fairy.GetComponent<ep::SpriteRenderer>())
    sprite->sortingOrder = kSeatedSortingOrder;
  body->SetKinematic(true);
  fairy.transform().SetParent(&transform(), true);
  // Later landings on the same nest ask for nothing while the flag stays set.
  if (!isNestGenerated) {
    isNestGenerated = true;
    if (GameManager* manager = GameManager::instance.get()) manager->GenerateNewNest();
  }
  if (isCameraPoint)
    if (MainCamera* camera = MainCamera::instance.get())
      camera->MoveCameraUp(transform().position().y + kCameraStep);
  // The settle runs on the controller, whose object stays active through a pause.
  ep::Component* owner = GameManager::instance.get();
  (owner ? *owner : *this).StartSequence("BirdAnimation", BirdAnimation(kSettleSeconds));
}

ep::Sequence Nest::BirdAnimation(float time) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBirdLand();
  Bird* fairy = Bird::instance.get();
  if (!fairy) co_return;
  const ep::Ref<Bird> seated(*fairy);
  const ep::Ref<Nest> self(*this);
  // Local to the nest, which is already the parent, so the easing follows a swinging nest.
  const ep::Vec3 from = fairy->transform().localPosition();
  const float rate = 1 / time;
  for (float t = 0; t < 1;) {
    t += rate * ep::Time::deltaTime();
    // Both are looked up again after each wait, because either may be destroyed in between.
    Bird* b = seated.get();
    const Nest* nest = self.get();
    // A new run took her out of the nest (or the nest went): nothing left to settle.
    if (!b || !nest || b->transform().parent() != &nest->transform()) co_return;
    b->transform().SetLocalPosition(from + (kSeat - from) * ep::Clamp01(t));
    co_await ep::NextFrame{};
  }
  if (Bird* b = seated.get()) b->isBirdMoving = false;
}

}  // namespace echopet
