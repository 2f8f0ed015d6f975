/*
 * Moves each effect by frame time, so spinning and sinking keep the same pace at any frame rate,
 * and clears objects away through ep::Destroy.
 */
#include "props/bath_effects.h"

#include "common/scene_names.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace echopet {

void PasteRemoval::OnTriggerEnter2D(ep::Collider2D& other) {
  ep::Destroy(other.gameObject());
}

void WashStars::OnEnable() {
  if (ep::scenes::ActiveName() == scene_names::kBedRoom) ep::Destroy(gameObject(), kBedroomSeconds);
}

void WashStars::OnUpdate() {
  const float z = transform().eulerAngles().z;
  transform().SetLocalEulerAngles({0, 0, z + kDegreesPerSecond * ep::Time::deltaTime()});
}

void WashStars::DisableIt() {
  gameObject().SetActive(false);
}

void WaterMotion::OnUpdate() {
  ep::Vec3 at = transform().position();
  at.y -= kSinkSpeed * ep::Time::deltaTime();
  // Catches the step that would pass the floor. Sinking from y 0 takes about 8.3 s (0.25 / 0.03);
  // a surface that starts lower is lifted to the floor.
  if (at.y < kFloorY) at.y = kFloorY;
  transform().SetPosition(at);
}

}  // namespace echopet
