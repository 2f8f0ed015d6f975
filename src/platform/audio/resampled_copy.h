// A clip converted once to the device rate, so that sources playing it at pitch 1 copy
// samples instead of running a converter every block. It is made as the first play needs
// it (a stretch at a time, no pause for a long clip) and shared by every later play.
//
// Two forms: a straight one (silence before the clip, the converter's tail after it) for
// plays that stop at the end, and a circular one for looping plays, converted as if the
// clip repeated forever so that the seam is as smooth as the clip itself. The circular one
// exists only when the clip's length is a whole number of device frames; otherwise its
// loop points would drift against the clip's positions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/rate_converter.h"

namespace ep {

struct ClipData;

class ResampledCopy {
 public:
  // Whether a copy of `data` at `deviceRate` can be made, and in which form.
  static bool Possible(const ClipData& data, int deviceRate, bool circular);

  // Frames of the finished copy (0 before the first Prepare); for a straight copy, an upper
  // bound until the converter's tail is out.
  long frames() const { return frames_; }
  // Frames converted so far (the copy is made front to back).
  long made() const { return made_; }

  // Readies the copy for `data` at `deviceRate`: nothing when it is up to date, else it
  // starts over (the clip's samples have changed since it was made).
  void Prepare(const ClipData& data, int deviceRate, bool circular);
  // Copies up to `count` frames from copy frame `from` into `out` (interleaved, the
  // clip's channels), converting what is not made yet. Returns the frames copied: fewer
  // only at the copy's end.
  long Read(const ClipData& data, long from, long count, float* out);

 private:
  void MakeUpTo(const ClipData& data, long frame);
  // Clip frames fed to the converter next, as one contiguous run, and how many.
  std::span<const float> NextInput(const ClipData& data) const;

  int rate_ = 0;
  uint64_t version_ = 0;
  bool circular_ = false;
  long frames_ = 0;
  long made_ = 0;
  std::vector<float> values_;
  // While being made: the converter, the clip frames fed so far (circular: counted from
  // the priming stretch before the clip's start, and on past its end), and the primed
  // output still to drop.
  std::optional<RateConverter> converter_;
  long fed_ = 0;
  long primeFrames_ = 0;
  long toDrop_ = 0;
  bool flushing_ = false;
  std::vector<float> dropped_;
};

}  // namespace ep
