/*
 * Builds the state machine that blends dancing and talking over the clip player's pose. Two bool
 * parameters drive it, one per upper layer, so dance and talk switch on and off independently.
 */
#include "scenes/characters/character_animator.h"

#include "scenes/characters/character_clips.h"

namespace echopet::characters {

std::shared_ptr<const ep::AnimatorController> CharacterAnimatorController() {
  // Built on the first call and then shared by every caller; it is const because a change would
  // reach them all.
  static const std::shared_ptr<const ep::AnimatorController> controller = [] {
    auto c = std::make_shared<ep::AnimatorController>();
    c->AddBool(kTalkDanceParameter);
    c->AddBool(kIdleTalkParameter);

    // Layers are numbered in the order they are added, which has to match kDanceLayer and
    // kTalkLayer.
    c->AddLayer("Base Layer").AddState("Clip Player");

    auto& dance = c->AddLayer("Dance");
    // A state without a clip, to which the layer returns when the parameter goes false.
    dance.AddState("Still");
    dance.AddState("Dancing").SetClipName(clips::kDance);
    dance.AddTransition(ep::kAnyState, "Dancing")
        .When(kTalkDanceParameter, true)
        .SetDuration(0.25f);
    dance.AddTransition(ep::kAnyState, "Still").When(kTalkDanceParameter, false).SetDuration(0.3f);

    auto& talk = c->AddLayer("Talk");
    talk.AddState("Quiet");
    talk.AddState(clips::kTalk1).SetClipName(clips::kTalk1);
    talk.AddState(clips::kTalk2).SetClipName(clips::kTalk2);
    talk.AddTransition(ep::kAnyState, "Quiet").When(kIdleTalkParameter, false).SetDuration(0.15f);
    talk.AddTransition("Quiet", clips::kTalk1).When(kIdleTalkParameter, true).SetDuration(0.12f);
    // Two rounds of one talking clip, then the other, for as long as it talks.
    talk.AddTransition(clips::kTalk1, clips::kTalk2)
        .When(kIdleTalkParameter, true)
        .SetExitTime(2)
        .SetDuration(0.1f);
    // Exit time counts rounds of the clip: two of the 0.6-second kTalk1 last 1.2 seconds, two of
    // the 0.8-second kTalk2 last 1.6.
    talk.AddTransition(clips::kTalk2, clips::kTalk1)
        .When(kIdleTalkParameter, true)
        .SetExitTime(2)
        .SetDuration(0.1f);
    return c;
  }();
  return controller;
}

}  // namespace echopet::characters
