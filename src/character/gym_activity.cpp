// The action controller's gym activity: walking or running on the treadmill for 11 s,
// the run speed pumped up by the Run button, the step counter and the gauge.
#include <optional>

#include "character/activity_helpers.h"
#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "props/my_counter.h"

namespace echopet {
namespace {

constexpr float kGymClipSeconds = 11;
constexpr float kStartFromRestSeconds = 1;
// Also under the 0.5 s test in GymAnimPlay, so a change of pace leaves the gym loop as it is.
constexpr float kStartWhileMovingSeconds = 0.001f;
constexpr float kTreadmillInX = 0, kTreadmillInSeconds = 1;
constexpr float kTreadmillOutX = 7, kTreadmillOutSeconds = 0.3f;
constexpr float kRunSpeedStep = 0.2f, kTopRunSpeed = 1.7f;

MyCounter* CounterOn(const ep::ObjectRef& object) {
  auto* o = object.get();
  return o ? o->GetComponent<MyCounter>() : nullptr;
}

}  // namespace

void AnimationHandler::Walk() {
  if (PopupPanel::popupPanelActive) return;
  runSpeed = 1;
  GymAnim("Walk", kGymClipSeconds, 1);
  SetRunFill(0);
}

void AnimationHandler::Run() {
  if (PopupPanel::popupPanelActive) return;
  auto* clips = characterClips();
  if (clips && clips->IsPlaying("Run")) {
    runSpeed += kRunSpeedStep;
    ep::Log("runSpeed = " + std::to_string(runSpeed));
    // The exact comparison holds because 1 + 0.2 rounds to the same float as 1.2f; another step or
    // starting speed could miss it and show a full gauge.
    if (runSpeed == 1.2f)
      SetRunFill(0.5f);
    else if (runSpeed > 1.3f && runSpeed < 1.5f)
      SetRunFill(0.75f);
    else
      SetRunFill(1);
    if (runSpeed > kTopRunSpeed) {
      runSpeed = 1;
      SetRunFill(0.25f);
    }
  } else {
    runSpeed = 1;
    SetRunFill(0.25f);
  }
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  GymAnim("Run", kGymClipSeconds, runSpeed);
}

// A pet already walking or running changes pace almost at once. From rest it cheers for 1 s while
// the treadmill slides in, then starts. While that cheer plays, `next` stays empty and the pending
// workout goes on with its own clip and speed.
void AnimationHandler::GymAnim(const std::string& anim, float animLength, float animSpeed) {
  auto* clips = characterClips();
  std::optional<ep::Sequence> next;
  if (clips && (clips->IsPlaying("Walk") || clips->IsPlaying("Run"))) {
    next = GymAnimPlay(anim, animLength, animSpeed, kStartWhileMovingSeconds);
  } else if (!clips || !clips->IsPlaying("Success")) {
    if (clips) clips->Play("Success");
    PlayEffect(&InGameSoundManager::yippee);
    next = GymAnimPlay(anim, animLength, animSpeed, kStartFromRestSeconds);
    if (auto* t = treadmill.get()) activity::SlideToX(*t, kTreadmillInX, kTreadmillInSeconds);
  }
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  // A press while the pet cheers before a workout leaves the workout that is starting.
  if (next) gymSequence = StartSequence("GymAnimPlay", std::move(*next));
  StopRecording();
}

// `anim` is taken by value because the sequence resumes after its caller has returned, when a
// reference could dangle.
ep::Sequence AnimationHandler::GymAnimPlay(std::string anim, float animLength, float animSpeed,
                                           float waitTime) {
  co_await ep::WaitSeconds{waitTime};
  if (auto* counter = CounterOn(treadmillCounter)) counter->StartCounter();
  SetActive(treadmillCounter, true);
  if (auto* clips = characterClips()) {
    clips->Play(anim);
    clips->SetSpeed(anim, animSpeed);
  }
  // Drops the revert left by an earlier press, so the workout lasts a full 11 s from the latest
  // start.
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
  Invoke("RevertToIdle", animLength, [this] { RevertToIdle(); });
  if (waitTime > 0.5f) LoopEffect(&InGameSoundManager::gym);
}

void AnimationHandler::RemoveTreadmill() {
  if (auto* t = treadmill.get()) activity::SlideToX(*t, kTreadmillOutX, kTreadmillOutSeconds);
  // Without this, a workout still in its 1 s wait would show the counter and start the clip after
  // the treadmill had left.
  if (gymSequence) StopSequence(gymSequence);
  SetActive(treadmillCounter, false);
  if (auto* counter = CounterOn(treadmillCounter)) counter->StopCounter();
  // The pet stops walking with the treadmill gone from under it.
  if (auto* clips = characterClips();
      clips && (clips->IsPlaying("Walk") || clips->IsPlaying("Run")))
    clips->Play("Idle");
}

void AnimationHandler::EndGymActivity() {
  if (treadmill) RemoveTreadmill();
}

}  // namespace echopet
