#include "props/trampoline.h"

#include "common/room_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace echopet {

void Trampoline::OnCollisionBegin(const ep::Collision& collision) {
  ep::Log("collision ==========");
  ep::RigidBody* body = collision.rigidbody.get();
  // The body's vertical speed as it met the mat (the velocity after the contact was
  // resolved can already point up a little, pushed out of the mat).
  if (!body || collision.relativeVelocity.y > 0) return;
  body->SetVelocity({0, 1, 0});
  body->AddForce(kBounceForce, ep::ForceMode::Force);
  if (auto* clips = body->gameObject().GetComponent<ep::ClipPlayer>()) clips->Play("Jump");
  if (!roomToy) return;
  if (auto* mat = gameObject().GetComponent<ep::ClipPlayer>()) {
    mat->SetSpeed("TrampolineAnim", kMatClipSpeed);
    mat->Play();
  }
  if (RoomController* room = RoomController::Current()) {
    room->PetJumps();
    room->PlayJumpSound();
  }
}

}  // namespace echopet
