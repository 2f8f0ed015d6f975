// Small helpers for the audio tests: synthesized clips, a speaker recorder, level maths.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"

namespace ep::testing {

// The phase is in radians. Each sample is computed from its index, so error does not add up along
// the clip.
inline std::vector<float> Sine(double hz, int frames, int rate, float amplitude = 0.5f,
                               double phase = 0) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i)
    s[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * i / rate + phase));
  return s;
}

// A fractional frame count is cut off: 0.1 s at 11025 Hz gives 1102 frames.
inline AudioClip SineClip(double hz, double seconds, int rate, float amplitude = 0.5f) {
  return AudioClip::FromSamples("sine", Sine(hz, int(seconds * rate), rate, amplitude), 1, rate);
}

inline AudioClip ConstantClip(float value, int frames, int rate) {
  return AudioClip::FromSamples("constant", std::vector<float>(frames, value), 1, rate);
}

// Sums in double so long clips keep precision; an empty span gives 0 instead of dividing by zero.
// A sine of amplitude 0.5 gives about 0.354.
inline float Rms(std::span<const float> v) {
  double sum = 0;
  for (float x : v) sum += double(x) * x;
  return v.empty() ? 0.0f : float(std::sqrt(sum / v.size()));
}

inline float MeanAbs(std::span<const float> v) {
  double sum = 0;
  for (float x : v) sum += std::fabs(x);
  return v.empty() ? 0.0f : float(sum / v.size());
}

// Everything the mixer sends to the speakers while it lives (interleaved stereo).
class SpeakerRecorder {
 public:
  SpeakerRecorder()
      : id_(AudioSystem::Get().AddSpeakerTap([this](std::span<const float> b) {
          samples.insert(samples.end(), b.begin(), b.end());
        })) {}
  ~SpeakerRecorder() {
    // The recorder may outlive the engine, and then there is no audio system left to unregister
    // from.
    if (Engine::TryGet()) AudioSystem::Get().RemoveSpeakerTap(id_);
  }
  // The tap holds this object's address, so a copy would share the id and remove the tap twice.
  SpeakerRecorder(const SpeakerRecorder&) = delete;
  SpeakerRecorder& operator=(const SpeakerRecorder&) = delete;

  std::vector<float> Channel(int c) const {
    std::vector<float> out;
    // Samples alternate left and right, so c is 0 for left or 1 for right.
    for (size_t i = c; i < samples.size(); i += 2) out.push_back(samples[i]);
    return out;
  }
  // Declared before id_, so the vector exists before the tap that fills it is registered.
  std::vector<float> samples;

 private:
  int id_;
};

// A scratch directory per test, removed afterwards.
class ScratchDir {
 public:
  // The process id keeps test processes running side by side apart; two directories with the same
  // tag in one process would be the same one.
  explicit ScratchDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("echopet-audio-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteWav(const std::string& path, std::span<const float> interleaved, int rate,
                     int channels) {
  std::string error;
  auto w = WavWriter::Create(path, rate, channels, error);
  // A failed Create leaves no writer and is not reported here; the test notices when it opens the
  // path.
  if (w) w->Write(interleaved);
}

}  // namespace ep::testing
