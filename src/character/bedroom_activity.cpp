// The action controller's bedroom activity: the pet lies in its sleeping pose.
#include "character/animation_handler.h"
#include "common/characters.h"
#include "common/game_state.h"

namespace echopet {

void AnimationHandler::BedroomPosition() {
  auto* character = myCharacter.get();
  const int n = game_state::characterNo;
  if (!character || !IsCharacterNo(n)) return;
  character->transform().SetPosition(kSleepingPoses[n].position);
  character->transform().SetEulerAngles(kSleepingPoses[n].eulerDegrees);
}

}  // namespace echopet
