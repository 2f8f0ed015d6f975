// The pet listens and repeats: a listening pass measures the live microphone clip once a
// frame, decides when the player has stopped talking, and replays what it heard at a
// raised pitch while the pet talks. Touches, reactions, panels and props pause it
// through shared flags.
#pragma once

#include <string>
#include <vector>

#include "common/pet_voice.h"
#include "platform/core/component.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"

namespace ep {
class AudioSource;
class ClipPlayer;
class Animator;
}  // namespace ep

namespace echopet {

class VoiceRecognitionRepeating : public ep::Component, public PetVoice {
 private:
  bool dontRecord = false;
  float notTouchTime = 0;
  int myTimeSamples = 0;
  float averageVolumeBuffer = 0;
  static constexpr float THRESHOLD = 0.02f;
  float rmsValue = 0, dbValue = 0, pitchValue = 0;
  std::vector<float> spectrum;
  int samplerate = 44100;

 public:
  int clamp = 160;
  float volume = 0;
  std::string idleAnim;
  std::string talkAnim;
  std::vector<std::string> myTalkAnimations;
  float timerSinceMicrophoneStarted = 0;

 private:
  int minFreq = 0, maxFreq = 0;
  bool checkingWhenToStop = false;
  int finalSample = 0;
  int lastSample = 0;

 public:
  static inline ep::PerRun<float> REFVALUE{0.1f};
  static inline ep::PerRun<int> SAMPLECOUNT{1024};

  void Record();
  void RecordAgain();
  void SubsequentRecord() override;
  void StopIt() override;
  void PlaySound(float clipTime);

  // Measurements of the listening source's latest output.
  float GetAveragedVolume();
  float LastSamplesVolume();
  void AnalyzeSound();
  float GetFundamentalFrequency();
  void ChangeData();

  void OnCreate() override;
  void OnUpdate() override;
  void OnPause(bool paused) override;

  // Read-outs for tests and tools.
  bool listening() const { return checkingWhenToStop; }
  bool touchHold() const { return dontRecord; }
  int passesStarted() const { return passesStarted_; }
  float lastPassClipTime() const { return lastPassClipTime_; }
  int lastPassLoudChecks() const { return lastPassLoudChecks_; }
  int replayStart() const { return lastSample; }
  int replayEnd() const { return finalSample; }
  float pitch() const { return pitchValue; }
  float rms() const { return rmsValue; }
  float db() const { return dbValue; }

 private:
  void StopListen();
  ep::Sequence CheckWhenToStop();
  ep::Sequence WaitingForTalkToStop();
  void MuteIt();

  bool Busy() const;
  bool EffectsPlaying() const;
  bool TalkPlaying() const;
  void SetIdleTalk(bool talking);
  ep::AudioSource* Listening() const;
  ep::AudioSource* Playback() const;
  ep::ClipPlayer* Player() const;
  int ListeningPosition() const;

  int passesStarted_ = 0;
  float lastPassClipTime_ = 0;
  int lastPassLoudChecks_ = 0;
};

}  // namespace echopet
