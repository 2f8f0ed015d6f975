/*
 * Listens through the microphone and lets the pet repeat what it heard at a raised pitch. Record
 * opens a 50 s recording and starts CheckWhenToStop, which marks where the sound starts and ends;
 * PlaySound replays that stretch on the AnimationHandler's source, WaitingForTalkToStop watches
 * for its end and MuteIt schedules the next pass on the same recording. OnUpdate renews the
 * recording when it has run out, stops the loop on a touch and resumes it a second or more after
 * the last one. `checkingWhenToStop` admits one pass at a time and `dontRecord` marks the loop as
 * held by touch.
 */
#include "voice/voice_recognition_repeating.h"

#include <array>
#include <cmath>

#include "character/animation_handler.h"
#include "common/scene_names.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/core/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "props/extra_interactions.h"
#include "props/object_motion.h"
#include "props/tv_alphabets.h"
#include "voice/sound_availability_detection.h"
#include "voice/voice_measures.h"

namespace echopet {
namespace {

constexpr float kFrameStep = 0.02f;  // what every waited frame adds, whatever the frame rate
constexpr int kQuietCountsToStop = 11;
constexpr float kReplayPitch = 1.6f;
constexpr int kTailSamples = 5000;
constexpr int kRecordSeconds = 50;
// One second more than the recording lasts, so the renewal in OnUpdate comes after the clip has
// run out.
constexpr float kRestartSeconds = 51;
const char* const kDefaultDevice = "";

bool InBedroom() {
  return ep::scenes::ActiveName() == scene_names::kBedRoom;
}

}  // namespace

// ---- the sources and flags the loop works on ----

ep::AudioSource* VoiceRecognitionRepeating::Listening() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

ep::AudioSource* VoiceRecognitionRepeating::Playback() const {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  return handler ? handler->audioPlayingSource.get() : nullptr;
}

ep::ClipPlayer* VoiceRecognitionRepeating::Player() const {
  return gameObject().GetComponent<ep::ClipPlayer>();
}

int VoiceRecognitionRepeating::ListeningPosition() const {
  const ep::AudioSource* listen = Listening();
  return listen ? listen->timeSamples() : 0;
}

bool VoiceRecognitionRepeating::EffectsPlaying() const {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (!handler) return false;
  const auto* effects = handler->gameObject().GetComponent<ep::AudioSource>();
  return effects && effects->isPlaying();
}

bool VoiceRecognitionRepeating::Busy() const {
  const AnimationHandler* h = AnimationHandler::_instance.get();
  const bool handlerBusy = h && (h->suspendActions || h->isPlayingSlapAnim || h->coinsPanelActive);
  return handlerBusy || TvAlphabets::tvOn || PopupPanel::popupPanelActive ||
         LoaderPanel::loaderActive;
}

bool VoiceRecognitionRepeating::TalkPlaying() const {
  // The talking clip plays either on the clip player or, on our pets, on the animator's
  // talking layer, which shows it exactly while "IdleTalk" is true.
  if (const ep::ClipPlayer* player = Player(); player && player->IsPlaying(talkAnim)) return true;
  const auto* animator = gameObject().GetComponent<ep::Animator>();
  return animator && animator->GetBool("IdleTalk");
}

void VoiceRecognitionRepeating::SetIdleTalk(bool talking) {
  if (auto* animator = gameObject().GetComponent<ep::Animator>())
    animator->SetBool("IdleTalk", talking);
}

// ---- life cycle ----

void VoiceRecognitionRepeating::OnCreate() {
  // The passes count 0.02 per frame, so the frame rate sets their real length: at 60 frames a
  // second, 0.08 counted over 5 frames lasts about 0.083 s.
  ep::Time::SetTargetFrameRate(60);
  averageVolumeBuffer = 0.003f;
  spectrum.assign(8192, 0.0f);
  if (!InBedroom()) Invoke("Record", 0.3f, [this] { Record(); });
}

void VoiceRecognitionRepeating::OnUpdate() {
  ep::ClipPlayer* player = Player();
  auto playing = [&](const std::string& clip) { return player && player->IsPlaying(clip); };

  // Unscaled, because the recording runs out in real time whatever the game's time scale.
  timerSinceMicrophoneStarted += ep::Time::unscaledDeltaTime();
  if (timerSinceMicrophoneStarted > kRestartSeconds && !dontRecord && !Busy() && !TalkPlaying() &&
      ep::Microphone::HasPermission()) {
    // When a condition held the restart back, the timer kept running, so it happens on the first
    // free frame.
    ep::Log("record again after 50 sec");
    Record();
  }

  if (ep::input::TouchCount() > 0) {
    if (!dontRecord) {
      if (auto* play = Playback()) play->SetMute(true);
      if (TalkPlaying()) {
        if (player) player->Stop(talkAnim);
        SetIdleTalk(false);
        StopSequence("WaitingForTalkToStop");
      }
      if (playing("Listen")) StopListen();
      // A stopped sequence does not reach its own reset of this flag; left true, it would make the
      // next pass return at once.
      checkingWhenToStop = false;
      StopSequence("CheckWhenToStop");
    }
    dontRecord = true;
    notTouchTime = 0;
    return;
  }
  if (!dontRecord) return;
  notTouchTime += ep::Time::deltaTime();
  if (notTouchTime <= 1) return;
  const bool idle = !player || !player->IsPlaying() || player->IsPlaying(idleAnim);
  const AnimationHandler* h = AnimationHandler::_instance.get();
  const bool held = (h && h->suspendActions) || TvAlphabets::tvOn || EffectsPlaying() ||
                    ExtraInteractions::stopSoundRecordingDueToFlush;
  if (idle && !held) {
    // When something held the loop, notTouchTime stayed above 1, so listening resumes on the first
    // free frame.
    SubsequentRecord();
    dontRecord = false;
  }
}

void VoiceRecognitionRepeating::OnPause(bool paused) {
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  ep::Log(std::string("isPaused = ") + (paused ? "True" : "False"));
  if (paused)
    StopIt();
  else if (!InBedroom())
    Record();
}

// ---- entries ----

void VoiceRecognitionRepeating::Record() {
  ep::AudioSource* listen = Listening();
  if (!listen) return;
  if (ep::Microphone::HasPermission() && !ep::Microphone::devices().empty()) {
    // A new recording starts at sample 0, so the marks and the age of the recording start over
    // with it.
    listen->SetTimeSamples(0);
    timerSinceMicrophoneStarted = 0;
    myTimeSamples = 0;
    lastSample = 0;
    ep::Microphone::GetDeviceCaps(kDefaultDevice, minFreq, maxFreq);
    // Caps of 0 and 0 name no rate, so 44100 is used; otherwise the device's highest rate is
    // taken.
    if (minFreq + maxFreq == 0) maxFreq = 44100;
    listen->SetClip(ep::Microphone::Start(kDefaultDevice, false, kRecordSeconds, maxFreq));
    // Bounded: the game goes on with what the device gave within half a second.
    ep::Microphone::WaitForFirstSample(kDefaultDevice);
  }
  listen->Play();
  SoundAvailabilityDetection::isPlaying = true;
  StartSequence("CheckWhenToStop", CheckWhenToStop());
}

// Starts a pass on the recording in progress, without touching the microphone, so sample positions
// carry on from the pass before.
void VoiceRecognitionRepeating::RecordAgain() {
  SoundAvailabilityDetection::isPlaying = true;
  StartSequence("CheckWhenToStop", CheckWhenToStop());
}

void VoiceRecognitionRepeating::SubsequentRecord() {
  dontRecord = false;
  SoundAvailabilityDetection::isPlaying = true;
  StartSequence("CheckWhenToStop", CheckWhenToStop());
}

void VoiceRecognitionRepeating::StopIt() {
  checkingWhenToStop = false;
  StopSequence("CheckWhenToStop");
  StopSequence("WaitingForTalkToStop");
}

void VoiceRecognitionRepeating::StopListen() {
  if (ep::ClipPlayer* player = Player(); player && player->IsPlaying("Listen")) SetIdleTalk(false);
}

// ---- one listening pass ----

ep::Sequence VoiceRecognitionRepeating::CheckWhenToStop() {
  if (checkingWhenToStop) co_return;  // another pass is running
  averageVolumeBuffer = 0.003f;
  checkingWhenToStop = true;
  int consecutiveNullVoice = 0;
  bool onceZero = false, gotASound = false;
  float timer = 0, clipTime = 0.01f, timerTocheck = 0;
  myTimeSamples = lastSample = ListeningPosition();
  ++passesStarted_;
  int loudChecks = 0;

  // Count tests for the end, Volume measures, and the two waits spend frames. A counted quiet
  // check goes Volume, QuietWait, Count; a loud one goes Volume, SoundWait, Volume, since the
  // count was just zeroed.
  enum class Step { Count, Volume, QuietWait, SoundWait };
  Step step = Step::Count;
  for (;;) {
    if (step == Step::Count) {
      // The first quiet check takes one frame and each of the 11 counted ones 5 frames and 0.08,
      // so a pass with no sound ends after 56 frames with clipTime at 0.89.
      if (consecutiveNullVoice >= kQuietCountsToStop) break;
      step = Step::Volume;
    }
    if (step == Step::Volume) {
      // Noise during an effect or a flush counts as quiet, whatever its level.
      const bool loud = GetAveragedVolume() > averageVolumeBuffer && !EffectsPlaying() &&
                        !ExtraInteractions::stopSoundRecordingDueToFlush;
      if (!loud) {
        if (!gotASound) {
          // Trails one quiet check behind, so the replay starts a little before the speech.
          lastSample = myTimeSamples;
          // Started at 800, with quiet checks at 1000 and 5000 and then a loud one, the replay
          // begins at 1000.
          myTimeSamples = ListeningPosition();
        }
        if (onceZero) {
          ++consecutiveNullVoice;
          timerTocheck = 0.08f;
          timer = kFrameStep;
          clipTime += kFrameStep;
          co_await ep::NextFrame{};
          step = Step::QuietWait;
        } else {
          onceZero = true;  // the first quiet check only arms the count
          co_await ep::NextFrame{};
          step = Step::Count;
        }
        continue;
      }
      consecutiveNullVoice = 0;
      ++loudChecks;
      if (!gotASound && !ObjectMotion::bathroomObjectsDragged) {
        if (!Busy()) SetIdleTalk(false);
        clipTime = 0.01f;  // the utterance starts here
      }
      step = Step::SoundWait;
    }
    if (step == Step::QuietWait) {
      while (timer < timerTocheck) {
        timer += kFrameStep;
        clipTime += kFrameStep;
        co_await ep::NextFrame{};
      }
      timer = 0;
      onceZero = true;
      co_await ep::NextFrame{};
      step = Step::Count;
      continue;
    }
    if (step == Step::SoundWait) {
      while (timer < 0.08f) {
        timer += kFrameStep;
        clipTime += kFrameStep;
        co_await ep::NextFrame{};
      }
      finalSample = ListeningPosition();
      timer = 0;
      onceZero = false;
      gotASound = true;
      co_await ep::NextFrame{};
      step = Step::Volume;
    }
  }

  // Lowered before SubsequentRecord starts the next pass, which would return at once if it were
  // still set.
  checkingWhenToStop = false;
  lastPassClipTime_ = clipTime;
  lastPassLoudChecks_ = loudChecks;
  // After a touch OnUpdate starts the next pass, so none is started here.
  if (dontRecord || ObjectMotion::bathroomObjectsDragged) co_return;
  // A silent pass ends at 0.89, below the limit; one loud check gives 0.01 + 0.08 + 0.88 = 0.97
  // and passes.
  if (gotASound && clipTime > 0.905f && !EffectsPlaying() && !Busy()) {
    finalSample = ListeningPosition();
    PlaySound(clipTime);
  } else {
    SetIdleTalk(false);
    SubsequentRecord();
  }
}

// ---- the replay ----

void VoiceRecognitionRepeating::PlaySound(float /*clipTime*/) {
  // The counted length is not used: the replay is bounded by lastSample and finalSample.
  ep::AudioSource* play = Playback();
  ep::AudioSource* listen = Listening();
  if (!play || !listen) return;
  play->SetClip(listen->clip());
  play->SetTimeSamples(lastSample);
  // Higher and faster at once: 48000 samples at 48000 a second last 1 s, but 0.625 s at 1.6.
  play->SetPitch(kReplayPitch);
  play->SetMute(false);
  play->Play();
  if (!myTalkAnimations.empty())
    talkAnim = myTalkAnimations[ep::Random::Range(0, static_cast<int>(myTalkAnimations.size()))];
  // Also makes TalkPlaying true, which keeps OnUpdate from renewing the microphone during the
  // replay.
  SetIdleTalk(true);
  StartSequence("WaitingForTalkToStop", WaitingForTalkToStop());
}

ep::Sequence VoiceRecognitionRepeating::WaitingForTalkToStop() {
  for (;;) {
    ep::AudioSource* play = Playback();
    // With finalSample at 60000 the replay ends at 55000. The check comes once a frame, so it may
    // run slightly past; a missing source ends it too.
    if (!play || play->timeSamples() >= finalSample - kTailSamples) {
      MuteIt();
      co_return;
    }
    co_await ep::NextFrame{};
  }
}

void VoiceRecognitionRepeating::MuteIt() {
  if (ep::AudioSource* play = Playback()) {
    ep::Log("timesamples = " + std::to_string(play->timeSamples()));
    play->Stop();
    play->SetClip({});
  }
  SoundAvailabilityDetection::isPlaying = false;
  SetIdleTalk(false);
  // RecordAgain raises `isPlaying` again after 0.4 s; if a pass is already running by then, the
  // new one returns at once.
  Invoke("RecordAgain", 0.4f, [this] { RecordAgain(); });
}

// ---- measurements ----

float VoiceRecognitionRepeating::GetAveragedVolume() {
  volume = voice_measures::AveragedVolume(Listening());
  return volume;
}

float VoiceRecognitionRepeating::LastSamplesVolume() {
  std::array<float, 512> data{};
  if (ep::AudioSource* listen = Listening()) listen->GetOutputData(data, 0);
  volume = std::fabs(data[511]);
  return volume;
}

void VoiceRecognitionRepeating::AnalyzeSound() {
  const auto result =
      voice_measures::AnalyzeSound(Listening(), SAMPLECOUNT, REFVALUE, clamp, THRESHOLD, spectrum);
  rmsValue = result.rms;
  dbValue = result.db;
  pitchValue = result.pitch;
}

float VoiceRecognitionRepeating::GetFundamentalFrequency() {
  return voice_measures::FundamentalFrequency(Listening(), samplerate);
}

void VoiceRecognitionRepeating::ChangeData() {
  voice_measures::ChangeData(Listening(), 1.5f);
}

}  // namespace echopet
