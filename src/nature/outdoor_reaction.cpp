/*
 * Starts a clip on the outdoor pet and schedules its end on the owner under a fixed name, which is
 * how a later reaction can cancel it.
 */
#include "nature/outdoor_reaction.h"

#include <utility>

namespace echopet {

void StartOutdoorReaction(ep::Component& owner, ep::ClipPlayer* clips, const std::string& anim,
                          float length, float speed, bool& isPlayingSlap,
                          std::function<void()> revert, std::function<void()> removeSlap) {
  if (clips) {
    clips->Play(anim);
    clips->SetSpeed(anim, speed);
  }
  if (anim.find("Slap") != std::string::npos) {
    isPlayingSlap = true;
    owner.Invoke("RemoveSlap", length, std::move(removeSlap));
    return;
  }
  // Without these cancels the end of an earlier reaction would cut this clip short.
  owner.CancelInvoke("RevertToIdle");
  owner.CancelInvoke("RemoveSlap");
  isPlayingSlap = false;
  owner.Invoke("RevertToIdle", length, std::move(revert));
}

void EndOutdoorSlap(ep::ClipPlayer* clips, ep::AudioSource* voice, bool& isPlayingSlap) {
  // Goes idle from a slap clip only, so a clip started since the slap is not cut off.
  if (clips && (clips->IsPlaying("SlapR") || clips->IsPlaying("SlapL"))) clips->Play("Idle");
  isPlayingSlap = false;
  if (voice) {
    voice->SetLoop(false);
    voice->Stop();
  }
}

}  // namespace echopet
