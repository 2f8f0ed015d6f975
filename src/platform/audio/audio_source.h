// A sound player on a scene object. It plays its clip through the mixer at the device
// rate, `pitch` times faster (a band-limited rate change: pitch 2 is an octave up and
// half as long). Positions are in samples of the clip. Its latest output can be measured
// (samples and spectrum) after pitch and volume and before mute, so a muted source, or
// one routed to measurement only, still reads what it plays.
#pragma once

#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/output_history.h"
#include "platform/audio/source_playback.h"
#include "platform/audio/spectrum.h"
#include "platform/core/component.h"

namespace ep {

enum class AudioRoute {
  Speakers,     // heard (unless muted) and measured
  MeasureOnly,  // never heard, still measured: a live microphone clip being analysed
};

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip& clip() const { return playback_.clip(); }
  // A different clip stops the source and rewinds it; an empty clip just stops it.
  void SetClip(AudioClip clip) { playback_.SetClip(std::move(clip)); }

  // Plays from the current position (timeSamples). Nothing when it already plays, has
  // no clip, or its object is inactive or the component disabled.
  void Play();
  // Stops and rewinds to 0. A source without loop also stops (and rewinds) by itself at
  // the end of its clip.
  void Stop() { playback_.Stop(); }
  bool isPlaying() const { return playback_.playing(); }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to [1/256, 4]
  AudioRoute route() const { return route_; }
  void SetRoute(AudioRoute route) { route_ = route; }

  // The play position in samples of the clip; setting it while playing jumps there.
  int timeSamples() const { return playback_.position(); }
  void SetTimeSamples(int samples) { playback_.Seek(samples); }

  // The latest samples.size() output samples of a device channel (0 left, 1 right),
  // oldest first: the last value is the newest. Up to 16384 are kept; older are 0.
  void GetOutputData(std::span<float> samples, int channel) const;
  // The spectrum of the latest output of a channel: spectrum.size() bins, a power of two
  // from 64 to 8192, scaled as described in platform/audio/spectrum.h. Any other size
  // gives zeros.
  void GetSpectrumData(std::span<float> spectrum, int channel, FftWindow window) const;

  void OnDisable() override { Stop(); }

 private:
  friend class AudioMixer;

  SourcePlayback playback_;
  OutputHistory history_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  AudioRoute route_ = AudioRoute::Speakers;
};

}  // namespace ep
