/*
 * Opens the microphone into a looping muted source and checks it each frame for something loud
 * enough with its strongest frequency in the voice range. A hit calls Record on the capture
 * component, which sets `isPlaying` and takes the microphone; the capture calls RecordAgain when
 * its replay is over.
 */
#include "voice/sound_availability_detection.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/core/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "voice/voice_measures.h"
#include "voice/voice_recognition.h"

namespace echopet {
namespace {

const char* const kDefaultDevice = "";
constexpr int kLoopSeconds = 100;
constexpr int kRate = 44100;
// Against a sample rate of 11024, bins 23 to 2527 pass: 11024 x 23 / 8192 is 30 in integers, while
// bin 22 gives 29.
constexpr float kLowestVoice = 30, kHighestVoice = 3400;  // in the detector's units

}  // namespace

ep::AudioSource* SoundAvailabilityDetection::Source() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

void SoundAvailabilityDetection::StartListening() {
  ep::AudioSource* source = Source();
  if (!source) return;
  source->SetClip(ep::Microphone::Start(kDefaultDevice, true, kLoopSeconds, kRate));
  // Bounded: the game goes on with what the device gave within half a second.
  ep::Microphone::WaitForFirstSample(kDefaultDevice);
}

void SoundAvailabilityDetection::OnCreate() {
  // Replaces the header's 0.1, so a value set before creation is lost.
  averageVolumeBuffer = 0.003f;
  ep::Screen::SetNeverSleep(true);
  StartListening();
  if (ep::AudioSource* source = Source()) {
    source->SetLoop(true);
    // Mute keeps the speaker quiet; the measurements are taken before it and still see the signal.
    source->SetMute(true);
    source->Play();
  }
  ep::Log("playing");
}

void SoundAvailabilityDetection::OnDestroy() {
  ep::Screen::SetNeverSleep(false);
}

void SoundAvailabilityDetection::RecordAgain() {
  ep::Log("record again");
  StartListening();
  if (ep::AudioSource* source = Source()) {
    // Starting the microphone swapped in a new clip, so the source has to be played again.
    source->Play();
    source->SetMute(true);
  }
}

void SoundAvailabilityDetection::OnUpdate() {
  loudness = GetAveragedVolume() * sensitivity;
  // Each test takes a fresh measurement and the first that fails ends the check.
  if (GetAveragedVolume() > averageVolumeBuffer && GetFundamentalFrequency() >= kLowestVoice &&
      GetFundamentalFrequency() <= kHighestVoice && !isPlaying) {
    if (ep::GameObject* cube = ep::FindObject("Cube"))
      if (auto* capture = cube->GetComponent<VoiceRecognition>()) capture->Record();
  }
}

float SoundAvailabilityDetection::GetAveragedVolume() {
  volume = voice_measures::AveragedVolume(Source());
  return volume;
}

float SoundAvailabilityDetection::GetFundamentalFrequency() {
  myFundamentalFrequency = voice_measures::FundamentalFrequency(Source(), samplerate);
  return myFundamentalFrequency;
}

}  // namespace echopet
