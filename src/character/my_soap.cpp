/*
 * Rebuilds its patch list from the child renderers at start, then goes through it once to share,
 * equip and hide each patch.
 */
#include "character/my_soap.h"

#include "character/character_soap.h"
#include "common/scene_names.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "props/paste.h"

namespace echopet {

void MySoap::OnStart() {
  if (ep::scenes::ActiveName() != scene_names::kBathRoom) {
    ep::Destroy(gameObject());
    return;
  }
  mySoap.clear();
  for (ep::SpriteRenderer* r : gameObject().GetComponentsInChildren<ep::SpriteRenderer>(true))
    mySoap.emplace_back(r);
  CharacterSoap* bank = CharacterSoap::_instance.get();
  for (auto& ref : mySoap) {
    ep::SpriteRenderer* patch = ref.get();
    if (!patch) continue;
    if (bank) bank->mySoap.push_back(ref);
    ep::GameObject& object = patch->gameObject();
    object.AddComponent<Paste>().myCollider = object.GetComponent<ep::BoxCollider>();
    // Registering and adding the Paste come before this test, so a patch that is already off,
    // perhaps hidden along with its parent below, still gets both.
    if (!patch->enabled()) continue;
    patch->SetEnabled(false);
    if (object.transform().childCount() == 0) continue;
    for (ep::SpriteRenderer* r : object.GetComponentsInChildren<ep::SpriteRenderer>(true))
      r->SetEnabled(false);
  }
}

}  // namespace echopet
