/*
 * Copies a model's reaction clips by name out of its ClipPlayer and collects the handles in a
 * MyAnimations component on the given root. A clip that can't be found leaves a null handle.
 */
#include "scenes/characters/reaction_clips.h"

#include <memory>

namespace echopet::characters {

ep::ClipHandle CopyOfClip(const ep::ClipPlayer* clips, const std::string& name) {
  const ep::ClipState* state = clips ? clips->State(name) : nullptr;
  if (!state) return nullptr;
  // Makes a new clip object, so the handle does not depend on the player staying alive.
  return std::make_shared<const ep::AnimationClip>(state->clip());
}

MyAnimations& AddMyAnimations(ep::GameObject& root, const CharacterModel& model) {
  // With no player, the component is still added, with all its clips null.
  const ep::ClipPlayer* clips = model.player.get();
  const CharacterClips& names = model.clips;
  auto& animations = root.AddComponent<MyAnimations>();
  animations.idleAnim = CopyOfClip(clips, names.idle);
  animations.tickleAnim = CopyOfClip(clips, names.tickle);
  animations.hitStartAnim = CopyOfClip(clips, names.hit);
  animations.slapAnimLeft = CopyOfClip(clips, names.slapLeft);
  animations.slapAnimRight = CopyOfClip(clips, names.slapRight);
  animations.hitCompleteAnim = CopyOfClip(clips, names.hitComplete);
  animations.fartAnim = CopyOfClip(clips, names.fart);
  return animations;
}

}  // namespace echopet::characters
