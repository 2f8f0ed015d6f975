// One-shot voice capture, paired with the detector: Record() records up to 10 s from the
// microphone through this object's (muted) capture source, a frame-counted pass decides
// when the speaker has stopped, and the recording replays from its start at pitch 1 for
// the counted length; then the detector gets the microphone back. Two debug buttons
// ("Record" 3 s, "Play") and two read-outs of the capture source's level come with it.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"
#include "voice/voice_recognition_repeating.h"

namespace ep {
class AudioSource;
class LabelWidget;
}  // namespace ep

namespace echopet {

class VoiceRecognition : public ep::Component {
 public:
  static inline ep::PerRun<int>& SAMPLECOUNT = VoiceRecognitionRepeating::SAMPLECOUNT;

 private:
  float rmsValue = 0, dbValue = 0, pitchValue = 0;
  std::vector<float> spectrum;

 public:
  static inline ep::PerRun<float>& REFVALUE = VoiceRecognitionRepeating::REFVALUE;
  int clamp = 160;
  static constexpr float THRESHOLD = 0.02f;
  ep::AudioClip myClip;  // recorded by the debug "Record" button
  float volume = 0;
  float lastVolume = 0;

 private:
  float averageVolumeBuffer = 0;

 public:
  // The debug read-outs, set in the scene.
  ep::Ref<ep::LabelWidget> volumeReadout;
  ep::Ref<ep::LabelWidget> lastSamplesReadout;

  void Record();
  void PlaySound(float clipTime);

  // The debug buttons.
  void DebugRecord();
  void DebugPlay();

  float GetAveragedVolume();
  float LastSamplesVolume();
  void AnalyzeSound();
  void ChangeData();

  void OnCreate() override;
  void OnUpdate() override;

  // Read-outs for the lab and tests.
  bool capturing() const { return capturing_; }
  float lastClipTime() const { return lastClipTime_; }
  int passesStarted() const { return passesStarted_; }

 private:
  void CanStop();
  void StopIt();
  void MuteIt();
  ep::Sequence CheckWhenToStop();
  ep::AudioSource* Capture() const;

  bool capturing_ = false;
  float lastClipTime_ = 0;
  int passesStarted_ = 0;
};

}  // namespace echopet
