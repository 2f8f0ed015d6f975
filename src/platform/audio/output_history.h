// The latest output of one source, per device channel, for measurement: long enough for
// the largest spectrum (2 x 8192 samples).
#pragma once

#include <array>
#include <span>
#include <vector>

namespace ep {

class OutputHistory {
 public:
  static constexpr int kFrames = 16384;
  static constexpr int kChannels = 2;

  OutputHistory();
  // Appends stereo frames, interleaved.
  void Append(std::span<const float> stereo);
  // Appends silence; free once the whole history is silent.
  void AppendSilence(int frames);
  // The latest out.size() samples of a channel, oldest first; zeros before the history
  // starts and for a channel that does not exist.
  void Latest(int channel, std::span<float> out) const;

 private:
  std::array<std::vector<float>, kChannels> samples_;
  int next_ = 0;             // where the next frame goes
  int silentRun_ = kFrames;  // latest frames known to be zero
};

}  // namespace ep
