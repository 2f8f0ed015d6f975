// The always-on loudness and pitch detector of the voice lab, on the main camera. It
// keeps the microphone looping into its own (muted) source, measures loudness and the
// dominant frequency every frame, and when it hears something loud and voice-like hands
// over to the one-shot capture on the object "Cube". Its static `isPlaying` is the voice
// subsystem's shared flag for a capture or replay under way (written by the pet's listen
// loop as well); while it is set the detector starts nothing. While a detector exists the
// screen does not go to sleep.
#pragma once

#include "platform/core/component.h"
#include "platform/core/per_run.h"

namespace ep {
class AudioSource;
}

namespace echopet {

class SoundAvailabilityDetection : public ep::Component {
 public:
  float sensitivity = 100;
  float loudness = 0;  // a read-out only
  float averageVolumeBuffer = 0.1f;
  static inline ep::PerRun<bool> isPlaying{false};
  float volume = 0;
  float myFundamentalFrequency = 0;

 private:
  int samplerate = 11024;

 public:
  // Restarts the looping microphone after a replay.
  void RecordAgain();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  float GetAveragedVolume();
  float GetFundamentalFrequency();

 private:
  ep::AudioSource* Source() const;
  void StartListening();
};

}  // namespace echopet
