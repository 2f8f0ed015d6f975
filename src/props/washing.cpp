/*
 * Lays soap on the pet and takes it off by switching patches between shown and hidden.
 * PaintBrush::Soap turns the sponge's contacts into LatherOn calls, while the shower finds the
 * same patches through SoapPatches and calls RinseOff. The two functions must stay mirror images,
 * or a rinsed patch could not be soaped again.
 */
#include "props/washing.h"

#include "common/room_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "props/character_soap.h"
#include "props/paste.h"

namespace echopet {
namespace {

void ShowChildSprites(ep::SpriteRenderer& patch, bool shown) {
  ep::GameObject& object = patch.gameObject();
  if (object.transform().childCount() == 0) return;
  // Both callers have already set the patch's own renderer to the same value, so it does no harm
  // if the search returns that one too.
  for (ep::SpriteRenderer* r : object.GetComponentsInChildren<ep::SpriteRenderer>(true))
    r->SetEnabled(shown);
}

ep::ParticleSystem* Bubbles(const ep::ObjectRef& bubble) {
  ep::GameObject* object = bubble.get();
  return object ? object->GetComponent<ep::ParticleSystem>() : nullptr;
}

}  // namespace

// Built afresh on each call, so patches destroyed since the last one are left out. The plain
// pointers are for use at once, not for keeping.
std::vector<ep::SpriteRenderer*> SoapPatches() {
  std::vector<ep::SpriteRenderer*> patches;
  if (CharacterSoap* bank = CharacterSoap::_instance.get())
    for (const auto& ref : bank->mySoap)
      if (ep::SpriteRenderer* patch = ref.get()) patches.push_back(patch);
  return patches;
}

bool AnySoapShown() {
  for (ep::SpriteRenderer* patch : SoapPatches())
    if (patch->enabled()) return true;
  return false;
}

void LatherOn(ep::SpriteRenderer& patch) {
  patch.SetEnabled(true);
  if (auto* collider = patch.gameObject().GetComponent<ep::Collider>()) collider->SetEnabled(false);
  ShowChildSprites(patch, true);
}

void RinseOff(ep::SpriteRenderer& patch) {
  patch.SetEnabled(false);
  // Uses the reference stored in Paste, not a search as LatherOn does, so myCollider must be the
  // collider that LatherOn turned off.
  if (auto* paste = patch.gameObject().GetComponent<Paste>())
    if (auto* collider = paste->myCollider.get()) collider->SetEnabled(true);
  ShowChildSprites(patch, false);
}

void PaintBrush::StopBubbles() const {
  if (auto* bubbles = Bubbles(bubble)) bubbles->Stop();
}

// Each contact with a hidden patch while the sponge is held shows it; the first patch
// on a clean pet starts the bubbles.
void PaintBrush::Soap(const ep::Collision& collision) {
  for (std::size_t i = 0; i < collision.contacts.size(); ++i) {
    ep::GameObject* other = collision.gameObject();
    if (!other || other->name() != "paste" || !isMoving) continue;
    auto* patch = other->GetComponent<ep::SpriteRenderer>();
    // The contacts of one collision share the same object, so after the first has shown the patch
    // the others stop here.
    if (!patch || patch->enabled()) continue;
    LatherOn(*patch);
    RoomController* room = RoomController::Current();
    if (!room) continue;
    // Asked before the state is set below, so the bubbles start with the first patch and not again
    // until FinishWash clears it.
    if (!room->PetSoaped())
      if (auto* bubbles = Bubbles(bubble)) bubbles->Play();
    room->SetPetSoaped(true);
  }
}

}  // namespace echopet
