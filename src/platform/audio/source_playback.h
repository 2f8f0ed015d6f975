// What one source plays and where it is in it: the clip, the play position in clip
// samples, and the band-limited converter that turns clip samples into device samples
// at the source's pitch. A clip the microphone is still writing is read only up to the
// writer: the source waits there (playing silence) rather than read ahead.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/rate_converter.h"

namespace ep {

class SourcePlayback {
 public:
  static constexpr double kMaxPitch = 4.0;

  const AudioClip& clip() const { return clip_; }
  // A different clip stops playback and rewinds; the same clip changes nothing.
  void SetClip(AudioClip clip);

  bool playing() const { return playing_; }
  // From the current position; nothing when already playing or without a clip.
  void Start();
  // Stops and rewinds to the start.
  void Stop();

  int position() const;
  // Clamped into the clip; a playing source continues from there.
  void Seek(int frame);

  // Renders `out.size() / 2` stereo frames at `deviceRate`: a mono clip goes to both
  // channels, a clip of more channels gives its first two. The position advances by
  // pitch * clip rate / device rate clip samples per frame rendered. A source that
  // reaches the end of a clip without looping stops and rewinds; what it cannot render
  // (after the end, or waiting for the microphone) is silence.
  void Render(std::span<float> out, int deviceRate, double pitch, bool loop);

 private:
  int ReadableFrom(long frame) const;
  double Position() const { return anchor_ + double(madeSinceAnchor_) / anchorRatio_; }
  void Anchor(double position, double ratio);

  AudioClip clip_;
  std::optional<RateConverter> converter_;
  // The position (clip frames, the sample being heard) is anchor + frames made since at
  // the anchor's ratio: one rounding, however long it plays.
  double anchor_ = 0;
  long long madeSinceAnchor_ = 0;
  double anchorRatio_ = 1;
  long readCursor_ = 0;  // clip frames handed to the converter (ahead by its filter)
  bool playing_ = false;
  bool flushing_ = false;  // end of a clip that does not loop: the converter's tail
  std::vector<float> scratch_;
};

}  // namespace ep
