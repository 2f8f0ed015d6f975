/*
 * Components add themselves to one of two lists through Register, and each Animate call walks both
 * lists and then drops the references whose component is gone. Clip players go before animators
 * because an animator takes the bone transforms it finds as the base for its own blend.
 */
#include "platform/anim/animation_service.h"
#include "platform/core/engine.h"
#include "platform/core/probes.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace ep {
namespace {

template <typename T>
void AdvanceAll(std::vector<Ref<T>>& list, float seconds) {
  // Components made during this pass (by clip events, root motion hooks) start next step.
  const size_t count = list.size();
  // Goes by index because Advance may append to this list and so move its storage.
  for (size_t i = 0; i < count; ++i)
    if (T* c = list[i].get(); c && c->isActiveAndEnabled()) c->Advance(seconds);
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

AnimationService::AnimationService() {
  Engine::Get().probes().playing.push_back(
      [](GameObject& o, const std::string& clip) -> std::optional<bool> {
        if (ClipPlayer* p = o.GetComponent<ClipPlayer>()) return p->IsPlaying(clip);
        return std::nullopt;
      });
}

void AnimationService::Animate() {
  const float seconds = Time::deltaTime();
  AdvanceAll(players_, seconds);
  AdvanceAll(animators_, seconds);
}

void AnimationService::Register(ClipPlayer& player) {
  // With no engine the component is left out of the list.
  if (Engine* e = Engine::TryGet()) e->Service<AnimationService>().players_.push_back(player);
}

void AnimationService::Register(Animator& animator) {
  if (Engine* e = Engine::TryGet()) e->Service<AnimationService>().animators_.push_back(animator);
}

}  // namespace ep
