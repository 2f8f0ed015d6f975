// Renders every source and sums the heard ones: each playing source renders through its
// converter, is scaled by its volume, goes into its measurement history, and, routed to
// the speakers and not muted, into the mix. The mix is scaled by the listener volume.
// Game thread only.
#pragma once

#include <span>
#include <vector>

namespace ep {

class AudioSource;

class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate) : rate_(sampleRate) {}
  int sampleRate() const { return rate_; }

  void Add(AudioSource& source) { sources_.push_back(&source); }
  void Remove(AudioSource& source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // Fills `stereo` (interleaved frames) with the next stretch of the mix.
  void Mix(std::span<float> stereo, float listenerVolume);
  // Sources started since the last mix (playing, nothing rendered yet).
  bool AnyJustStarted() const;
  // Fills `stereo` with the first stretch of just those sources (they go on from there in
  // the next Mix); the others are left alone.
  void MixJustStarted(std::span<float> stereo, float listenerVolume);

 private:
  // Renders one playing source into voice_, measures it, and adds it to `stereo` if heard.
  void RenderSource(AudioSource& source, std::span<float> stereo);

  int rate_;
  std::vector<AudioSource*> sources_;  // registered by their constructors, removed by destructors
  std::vector<float> voice_;
};

}  // namespace ep
