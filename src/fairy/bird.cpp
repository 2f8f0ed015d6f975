/*
 * Turns a tap into one upward push, and a touch on an exit point while falling into a crash that
 * ends the run a second later. The game manager supplies the running flag and the play field and
 * also hosts the delayed ending. SetDefaultPosition readies the bird for another flight, and
 * StopCo calls off an ending still waiting.
 */
#include "fairy/bird.h"

#include "fairy/game_manager.h"
#include "fairy/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/renderer.h"

namespace echopet {
namespace {

constexpr const char* kWaitAndActive = "WaitAndActive";
constexpr int kFlyingSortingOrder = 3;
constexpr float kCrashGravityScale = 0.2f;
constexpr float kCrashTumble = 2.5f;

void SetSortingOrder(ep::GameObject& o, int order) {
  if (auto* sprite = o.GetComponent<ep::SpriteRenderer>()) sprite->sortingOrder = order;
}

ep::Transform* PlayField() {
  GameManager* manager = GameManager::instance.get();
  ep::GameObject* panel = manager ? manager->gamePlayPanel.get() : nullptr;
  return panel ? &panel->transform() : nullptr;
}

}  // namespace

void Bird::OnCreate() {
  instance = *this;
  // The place the scene gave the bird is what SetDefaultPosition returns it to.
  initPos = transform().position();
  thisAnimator = gameObject().GetComponent<ep::Animator>();
}

ep::RigidBody2D* Bird::body() const {
  return gameObject().GetComponent<ep::RigidBody2D>();
}

void Bird::OnUpdate() {
  transform().SetLocalEulerAngles({0, 0, 0});
  ep::Animator* anim = thisAnimator.get();
  if (!anim) return;
  stateInfo = anim->GetCurrentStateInfo(0);
  const GameManager* manager = GameManager::instance.get();
  const ep::RigidBody2D* rb = body();
  // The flying flag drops only once the flying state is really playing and the bird has begun to
  // fall.
  if (manager && manager->isGameRunning && stateInfo.IsName("Base.BirdFlying") && rb &&
      rb->velocity().y < 0)
    anim->SetBool("IsFly", false);
}

void Bird::OnTap() {
  GameManager* manager = GameManager::instance.get();
  // One push per flight: isBirdMoving blocks further taps until SetDefaultPosition clears it.
  if (!manager || !manager->isGameRunning || isBirdMoving) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBirdFly();
  SetSortingOrder(gameObject(), kFlyingSortingOrder);
  if (auto* anim = thisAnimator.get()) anim->SetBool("IsFly", true);
  ep::RigidBody2D* rb = body();
  // Comes before AddForce, because a kinematic body doesn't respond to forces.
  if (rb) rb->SetKinematic(false);
  // Leaving its parent for the play field keeps the bird from being carried along by what it sat
  // on.
  if (transform().parent())
    if (ep::Transform* field = PlayField()) transform().SetParent(field, true);
  if (rb) rb->AddForce({0, force}, ep::ForceMode2D::Force);
  isBirdMoving = true;
}

void Bird::OnTriggerEnter2D(ep::Collider2D& other) {
  ep::RigidBody2D* rb = body();
  // A bird rising through an exit point, or with no vertical speed, passes unharmed.
  if (!rb || rb->velocity().y >= 0 || !other.gameObject().CompareTag("ExitPoint")) return;
  if (crashPending()) return;  // one crash ends a run once
  if (auto* anim = thisAnimator.get()) anim->SetBool("IsCrash", true);
  // The fall starts afresh with no vertical speed and a sideways drift of up to 2.5 either way,
  // then gathers speed slowly under the reduced gravity.
  rb->SetVelocity({ep::Random::Range(-kCrashTumble, kCrashTumble), 0});
  rb->SetGravityScale(kCrashGravityScale);
  SequenceOwner().StartSequence(kWaitAndActive, WaitAndActive());
}

// The wait runs on the controller, whose object stays active: pausing deactivates the play
// field, and a wait that died with it would leave the run without an end.
ep::Component& Bird::SequenceOwner() const {
  if (GameManager* manager = GameManager::instance.get()) return *manager;
  return const_cast<Bird&>(*this);
}

bool Bird::crashPending() const {
  return SequenceOwner().IsSequenceRunning(kWaitAndActive);
}

ep::Sequence Bird::WaitAndActive() {
  // The sequence can outlive the bird when the manager runs it, so the bird is held by reference
  // and looked up again after the wait.
  const ep::Ref<Bird> self(*this);
  co_await ep::WaitSeconds{1};
  GameManager* manager = GameManager::instance.get();
  if (!manager) co_return;
  if (auto* field = manager->gamePlayPanel.get()) field->SetActive(false);
  manager->GameComplete();
  if (Bird* fairy = self.get()) fairy->gameObject().SetActive(false);
}

void Bird::SetDefaultPosition() {
  if (ep::Transform* field = PlayField()) transform().SetParent(field, true);
  // Set after the change of parent, so the world position holds whatever the field's own place is.
  transform().SetPosition(initPos);
  // Kinematic again, so gravity doesn't pull the waiting bird down before the next tap.
  if (ep::RigidBody2D* rb = body()) rb->SetKinematic(true);
  isBirdMoving = false;
  if (auto* anim = thisAnimator.get()) {
    anim->SetBool("IsFly", false);
    anim->SetBool("IsCrash", false);
    anim->SetBool("IsEnd", true);
  }
}

void Bird::StopCo() {
  // Stopped within the second, the wait never reaches GameComplete. The bird is switched on again
  // because a finished wait leaves it inactive.
  SequenceOwner().StopSequence(kWaitAndActive);
  gameObject().SetActive(true);
}

}  // namespace echopet
