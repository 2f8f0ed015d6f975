/*
 * Remembers whether the latest object to enter the trigger carried the wanted tag, with
 * "Character" filling in for an empty one.
 */
#include "fairy/target.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace echopet {

void Target::OnCreate() {
  if (targetTagName.empty()) targetTagName = "Character";
}

void Target::OnTriggerEnter2D(ep::Collider2D& other) {
  lastEnteredMatched_ = other.gameObject().CompareTag(targetTagName);
}

}  // namespace echopet
