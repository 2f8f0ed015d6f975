/*
 * On a click, starts or toggles the tweens whose group matches, searching from the target, or from
 * this object when the target is null.
 */
#include "platform/ui/play_tween_on_click.h"

#include "platform/ui/tween.h"

namespace ep {

void PlayTweenOnClick::OnWidgetClick() {
  GameObject* root = target ? target.get() : &gameObject();
  std::vector<Tween*> tweens =
      includeChildren ? root->GetComponentsInChildren<Tween>(true) : root->GetComponents<Tween>();
  for (Tween* t : tweens) {
    if (t->group != group) continue;
    if (direction == Direction::Toggle)
      t->Toggle();
    else
      t->Play(direction == Direction::Forward);
    if (resetFirst) t->ResetToBeginning();
  }
}

}  // namespace ep
