// The audio service: the output device, the mixer, the listener volume and what listens
// to the speakers (a --speaker-file WAV, tests). In the engine's Audio phase it mixes as
// many frames as the device wants: headless, exactly the frame's time at the device
// rate, so every position is deterministic.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/spectrum.h"
#include "platform/core/engine_service.h"

namespace ep {

class WavWriter;

class AudioSystem : public EngineService {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kDeviceBufferFrames = 1024;

  // Headless runs play into nothing; the window opens the sound card, and plays into
  // nothing (with one log line) when there is none.
  AudioSystem();
  ~AudioSystem() override;
  static AudioSystem& Get();

  void Audio() override;
  // Sources that just started reach the device's next callback (when there is a device):
  // with nothing queued for it, its next buffer is mixed now; else they go into the frames
  // already queued (unless a speaker tap listens). Called by Play.
  void StartNewSoundsAtOnce();
  void BeforeShutdown() override;

  int sampleRate() const { return output_->sampleRate(); }
  AudioOutput& output() { return *output_; }
  // Plays into another output from the next mix on (a virtual device, in tests); one of
  // another rate than the mixer's is refused.
  bool UseOutput(std::unique_ptr<AudioOutput> output);
  AudioMixer& mixer() { return mixer_; }
  SpectrumAnalyzer& spectrum() { return spectrum_; }
  long long framesMixed() const { return framesMixed_; }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to [0, 1]

  // Receives every block sent to the speakers (interleaved stereo), in order. While any
  // tap listens, a sound that starts waits behind the frames already queued for the
  // device (the taps have had them), instead of being added to them.
  using SpeakerTap = std::function<void(std::span<const float>)>;
  int AddSpeakerTap(SpeakerTap tap);
  void RemoveSpeakerTap(int id);
  // Also writes what the speakers play to a float WAV; false and one line on failure.
  bool WriteSpeakersTo(const std::string& path, std::string& error);

 private:
  // Mixes `frames` and sends them to the output and the taps.
  void MixAndSend(int frames);

  std::unique_ptr<AudioOutput> output_;
  AudioMixer mixer_;
  SpectrumAnalyzer spectrum_;

  std::vector<float> block_;
  std::vector<float> early_;
  std::vector<std::pair<int, SpeakerTap>> taps_;
  std::unique_ptr<WavWriter> speakerFile_;
  int speakerFileTap_ = 0;
  int nextTap_ = 1;
  float listenerVolume_ = 1;
  long long framesMixed_ = 0;
};

// The global listener volume, as game code reads and sets it.
struct AudioListener {
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace ep
