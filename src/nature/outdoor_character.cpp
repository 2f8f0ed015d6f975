/*
 * Places a pet while it is hidden and untouchable, then reveals it after a delay. Placing records
 * the components it switches off in a list on the pet, and the reveal switches on just those and
 * empties the list.
 */
#include "nature/outdoor_character.h"

#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace echopet {
namespace {

template <typename T>
void SwitchOff(ep::GameObject& root, std::vector<ep::Ref<ep::Component>>& off) {
  for (T* c : root.GetComponentsInChildren<T>(true)) {
    // Parts that were already off are not recorded, so the reveal leaves them off.
    if (!c->enabled()) continue;
    c->SetEnabled(false);
    off.emplace_back(static_cast<ep::Component*>(c));
  }
}

}  // namespace

void PlaceOutdoorCharacter(ep::GameObject& character, ep::GameObject* holder) {
  ep::Transform& t = character.transform();
  t.SetParent(holder ? &holder->transform() : nullptr, false);
  t.SetLocalPosition(kOutdoorPlace);
  t.SetLocalEulerAngles(kOutdoorFacing);
  t.SetLocalScale(ep::Vec3(kOutdoorScale));
  auto* appearance = character.GetComponent<OutdoorAppearance>();
  if (!appearance) appearance = &character.AddComponent<OutdoorAppearance>();
  SwitchOff<ep::Renderer>(character, appearance->switchedOff);
  SwitchOff<ep::Collider>(character, appearance->switchedOff);
  appearance->Schedule();
}

void OutdoorAppearance::Schedule() {
  shown_ = false;
  // Placing the pet again restarts the delay instead of leaving two reveals pending.
  CancelInvoke("Reveal");
  Invoke("Reveal", kOutdoorRevealDelay, [this] { Reveal(); });
}

void OutdoorAppearance::Reveal() {
  if (shown_) return;
  shown_ = true;
  for (auto& c : switchedOff)
    if (auto* component = c.get()) component->SetEnabled(true);
  switchedOff.clear();
  // The puff stands where the pet's middle is, in the world, and goes after a second.
  ep::Transform& t = transform();
  // At scale 5 and facing 180 degrees, this point is 4 up and 1.5 towards +z from the pet: (-12.3,
  // 14, -13.5) under the holder.
  const ep::Vec3 middle = t.TransformPoint({0, 0.8f, -0.3f});
  if (ep::GameObject* puff = ep::Instantiate("poofV", middle, ep::Quat(1, 0, 0, 0))) {
    if (auto* ps = puff->GetComponent<ep::ParticleSystem>()) ps->Play();
    ep::Destroy(*puff, 1);
  }
}

}  // namespace echopet
