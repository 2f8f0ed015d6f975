/*
 * Records one utterance, waits for silence and plays it back. Record starts the microphone and the
 * CheckWhenToStop sequence, which measures the muted capture source over frames and counts up a
 * replay length; PlaySound then replays for that length, and MuteIt, delayed by Invoke, hands the
 * microphone back to the detector on the main camera. `isPlaying` is raised in Record and lowered
 * in MuteIt, so the detector starts no second capture in between. The debug buttons use the same
 * microphone and source outside that path.
 */
#include "voice/voice_recognition.h"

#include <array>
#include <cmath>

#include "common/number_text.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/label_widget.h"
#include "voice/sound_availability_detection.h"
#include "voice/voice_measures.h"

namespace echopet {
namespace {

const char* const kDefaultDevice = "";
constexpr float kFrameStep = 0.02f;  // what every waited frame adds, whatever the frame rate
constexpr int kQuietCountsToStop = 10;
constexpr int kCaptureSeconds = 10;
constexpr int kDebugSeconds = 3;
constexpr int kRate = 44100;

}  // namespace

ep::AudioSource* VoiceRecognition::Capture() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

void VoiceRecognition::OnCreate() {
  averageVolumeBuffer = 0.08f;
  // AnalyzeSound writes the spectrum into this buffer, so it must have its full size first.
  spectrum.assign(voice_measures::kSpectrumBins, 0.0f);
  if (ep::AudioSource* capture = Capture()) capture->SetMute(true);
}

// ---- a capture ----

void VoiceRecognition::Record() {
  ep::AudioSource* capture = Capture();
  if (!capture) return;
  capture->SetPitch(1);
  ep::Log("record");
  // Not looping, so sample 0 stays the start of the utterance for the replay.
  capture->SetClip(ep::Microphone::Start(kDefaultDevice, false, kCaptureSeconds, kRate));
  ep::Microphone::WaitForFirstSample(kDefaultDevice);  // bounded, as everywhere
  ep::Log("while condition");
  capture->Play();
  capture->SetMute(true);
  SoundAvailabilityDetection::isPlaying = true;
  CanStop();
}

void VoiceRecognition::CanStop() {
  StartSequence(CheckWhenToStop());  // by handle: no name can stop it
}

// Ends after ten quiet checks in a row. The first costs one frame and no clip time, the other nine
// 5 frames and 0.08 each, so after the last sound 46 frames pass and 0.72 is added. With one loud
// check before them clipTime ends at 0.01 + 0.12 + 0.72 = 0.85.
ep::Sequence VoiceRecognition::CheckWhenToStop() {
  ++passesStarted_;
  capturing_ = true;
  int consecutiveNullVoice = 0;
  float timer = 0, clipTime = 0.01f;
  bool onceZero = false;
  for (;;) {
    // Volume check.
    if (LastSamplesVolume() > averageVolumeBuffer) {
      // Sound wait: a loud check costs 7 frames and adds 0.12 to the replay.
      while (timer < 0.1f) {
        timer += kFrameStep;
        clipTime += kFrameStep;
        co_await ep::NextFrame{};
      }
      // Clearing this makes the next quiet check restart the count, so short pauses in speech do
      // not add up.
      onceZero = false;
      timer = 0;
      co_await ep::NextFrame{};
      ep::Log("funct");
      continue;
    }
    if (onceZero) {
      ++consecutiveNullVoice;
      timer = kFrameStep;
      clipTime += kFrameStep;
      co_await ep::NextFrame{};
      // Quiet wait: a quiet count costs 5 frames and adds 0.08.
      while (timer < 0.08f) {
        timer += kFrameStep;
        clipTime += kFrameStep;
        co_await ep::NextFrame{};
      }
      timer = 0;
      onceZero = true;
      ep::Log("consecutiveNullVoice = " + std::to_string(consecutiveNullVoice));
      co_await ep::NextFrame{};
    } else {
      // The first quiet check after a sound starts the count again at 1.
      consecutiveNullVoice = 1;
      onceZero = true;
      ep::Log("consecutiveNullVoice = " + std::to_string(consecutiveNullVoice));
      co_await ep::NextFrame{};
    }
    // Count test.
    if (consecutiveNullVoice >= kQuietCountsToStop) break;
  }
  capturing_ = false;
  // The extra 0.3 lengthens the replay: 0.85 becomes 1.15 seconds.
  lastClipTime_ = clipTime + 0.3f;
  PlaySound(lastClipTime_);
}

void VoiceRecognition::PlaySound(float clipTime) {
  ep::AudioSource* capture = Capture();
  if (!capture) return;
  capture->SetPitch(1);
  ep::Microphone::End(kDefaultDevice);
  capture->SetMute(false);
  ep::Log("play");
  capture->SetTimeSamples(0);  // from the start of the recording
  capture->Play();
  ep::Log("Clip Length = " + NumberText(clipTime));
  // A MuteIt left from an earlier replay would cut this one short.
  CancelInvoke("MuteIt");
  Invoke("MuteIt", clipTime, [this] { MuteIt(); });
}

void VoiceRecognition::MuteIt() {
  ep::Log("mute");
  if (ep::AudioSource* capture = Capture()) {
    capture->Stop();
    capture->SetMute(true);
  }
  // Lowered whether or not a detector is found, because leaving it set would block later captures.
  SoundAvailabilityDetection::isPlaying = false;
  if (ep::Camera* camera = ep::Camera::main())
    if (auto* detector = camera->gameObject().GetComponent<SoundAvailabilityDetection>())
      detector->RecordAgain();
}

// ---- the debug buttons ----

void VoiceRecognition::DebugRecord() {
  ep::Log("record");
  myClip = ep::Microphone::Start(kDefaultDevice, false, kDebugSeconds, kRate);
  // The timer matches the requested length, so the recording is ended once its 3 seconds are up.
  Invoke("StopIt", static_cast<float>(kDebugSeconds), [this] { StopIt(); });
}

void VoiceRecognition::StopIt() {
  ep::Log("stop");
  ep::Microphone::End(kDefaultDevice);
  // The debug recording took the detector's microphone; give it back so the lab listens on.
  if (ep::Camera* camera = ep::Camera::main())
    if (auto* detector = camera->gameObject().GetComponent<SoundAvailabilityDetection>())
      detector->RecordAgain();
}

void VoiceRecognition::DebugPlay() {
  ep::AudioSource* capture = Capture();
  if (!capture) return;
  // Replaces the clip on the capture source; the next Record sets a new one and mutes the source
  // again.
  capture->SetClip(myClip);
  capture->Play();
  capture->SetMute(false);
}

void VoiceRecognition::OnUpdate() {
  // The read-outs are redrawn every frame, each with a fresh measurement.
  if (ep::LabelWidget* label = volumeReadout.get())
    label->text = "Vol = " + NumberText(GetAveragedVolume());
  if (ep::LabelWidget* label = lastSamplesReadout.get())
    label->text = "Last Samples Vol = " + NumberText(LastSamplesVolume());
}

// ---- measurements ----

float VoiceRecognition::GetAveragedVolume() {
  volume = voice_measures::AveragedVolume(Capture());
  return volume;
}

float VoiceRecognition::LastSamplesVolume() {
  std::array<float, 256> data{};
  if (ep::AudioSource* capture = Capture()) capture->GetOutputData(data, 0);
  float sum = 0;
  // Only the last 16 of the 256 samples count, and 0.0625 is 1/16, so a pause shows sooner than in
  // GetAveragedVolume.
  for (int i = 240; i < 256; ++i) sum += std::fabs(data[i]);
  lastVolume = sum * 0.0625f;
  return lastVolume;
}

void VoiceRecognition::AnalyzeSound() {
  const auto result =
      voice_measures::AnalyzeSound(Capture(), SAMPLECOUNT, REFVALUE, clamp, THRESHOLD, spectrum);
  rmsValue = result.rms;
  dbValue = result.db;
  pitchValue = result.pitch;
}

void VoiceRecognition::ChangeData() {
  voice_measures::ChangeData(Capture(), 0.1f);
}

}  // namespace echopet
