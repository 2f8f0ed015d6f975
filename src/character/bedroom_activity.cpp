// The action controller's bedroom activity: the pet lies in its sleeping pose.
#include "character/animation_handler.h"
#include "common/characters.h"
#include "shop/scroll_button_action.h"

namespace echopet {

void AnimationHandler::BedroomPosition() {
  auto* character = myCharacter.get();
  const int n = ScrollButtonAction::characterNo;
  if (!character || !IsCharacterNo(n)) return;
  character->transform().SetPosition(kSleepingPoses[n].position);
  character->transform().SetEulerAngles(kSleepingPoses[n].eulerDegrees);
}

}  // namespace echopet
