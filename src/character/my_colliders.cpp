/*
 * Picks once, by the active scene's name, which colliders to switch off; unassigned ones are
 * skipped and the head is left alone.
 */
#include "character/my_colliders.h"

#include "common/scene_names.h"
#include "platform/core/scene_manager.h"

namespace echopet {

void MyColliders::OnStart() {
  if (auto* c = body.get()) c->SetEnabled(false);
  if (ep::scenes::ActiveName() != scene_names::kBedRoom) return;
  for (auto* c : {tummy.get(), rightCheek.get(), leftCheek.get()})
    if (c) c->SetEnabled(false);
}

}  // namespace echopet
