// What one source plays and where it is in it: the clip, the play position in clip
// samples, and the converter that turns clip samples into device samples at the
// source's pitch. A clip the microphone is still writing is read only up to the writer:
// the source waits there (playing silence) rather than read ahead.
//
// Each play picks its converter when it renders its first block: none when the clip is
// at the device rate and the pitch is 1; none either for a clip of another rate at pitch
// 1, which plays the clip's copy converted once to the device rate (see ResampledCopy);
// the cheap fixed-ratio one for any other constant pitch;
// the look-ahead-free one when it reads right behind a recording. Once the pitch changes
// during a play it moves to the variable-rate converter, primed with the clip just
// before the position so that the sound goes on without a seam.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/rate_converter.h"

namespace ep {

struct ClipData;

class SourcePlayback {
 public:
  static constexpr double kMaxPitch = 4.0;
  enum class Path { Unset, Direct, Resampled, Fixed, Immediate, Variable };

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

  // The converter of the current play (Unset before its first block).
  Path path() const;

 private:
  int ReadableFrom(long frame) const;
  double Position() const { return anchor_ + double(madeSinceAnchor_) / anchorRatio_; }
  void Anchor(double position, double ratio);
  bool ChasingTheWriter(const ClipData& data) const;
  void Prepare(ClipData& data, double ratio, double pitch, int deviceRate, bool loop);
  void SwitchToVariable(const ClipData& data, double ratio, int deviceRate, bool loop, long frames);
  long RenderDirect(const ClipData& data, long frames, bool loop);
  long RenderResampled(ClipData& data, long frames, int deviceRate, bool loop);
  long RenderConverted(const ClipData& data, long frames, bool loop);

  AudioClip clip_;
  std::optional<RateConverter> converter_;
  // The position (clip frames, the sample being heard) is anchor + frames made since at
  // the anchor's ratio: one rounding, however long it plays.
  double anchor_ = 0;
  long long madeSinceAnchor_ = 0;
  double anchorRatio_ = 1;
  // Clip frames handed to the converter (ahead by its filter), or frames of the resampled
  // copy already played.
  long readCursor_ = 0;
  bool playing_ = false;
  bool prepared_ = false;    // the play has chosen its converter
  bool direct_ = false;      // copies clip frames as they are
  bool resampled_ = false;   // copies frames of the clip's copy at the device rate
  bool copyLoops_ = false;   // ... of its circular copy
  bool flushing_ = false;    // end of a clip that does not loop: the converter's tail
  bool catchingUp_ = false;  // the block after a ratio change runs at an adjusted ratio
  std::vector<float> scratch_;
};

}  // namespace ep
