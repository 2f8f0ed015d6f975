/*
 * Keeps the newest kFrames stereo frames in one ring per channel. Both rings share the write index
 * next_, which therefore also marks the oldest frame. Latest unrolls a ring into time order.
 */
#include "platform/audio/output_history.h"

#include <algorithm>

namespace ep {

OutputHistory::OutputHistory() {
  for (auto& s : samples_) s.assign(kFrames, 0.0f);
}

void OutputHistory::Append(std::span<const float> stereo) {
  const int frames = static_cast<int>(stereo.size() / kChannels);
  bool silent = true;
  for (int i = 0; i < frames; ++i) {
    const float l = stereo[size_t(i) * 2], r = stereo[size_t(i) * 2 + 1];
    samples_[0][next_] = l;
    samples_[1][next_] = r;
    silent = silent && l == 0.0f && r == 0.0f;
    if (++next_ == kFrames) next_ = 0;
  }
  // One non-zero sample resets the run, even if the block ends in zeros: an undercount only costs
  // some extra writes later.
  silentRun_ = silent ? std::min(kFrames, silentRun_ + frames) : 0;
}

void OutputHistory::AppendSilence(int frames) {
  if (silentRun_ >= kFrames) return;
  for (int i = 0; i < frames; ++i) {
    samples_[0][next_] = samples_[1][next_] = 0.0f;
    if (++next_ == kFrames) next_ = 0;
  }
  silentRun_ = std::min(kFrames, silentRun_ + frames);
}

void OutputHistory::Latest(int channel, std::span<float> out) const {
  const int n = static_cast<int>(out.size());
  const int kept = std::min(n, kFrames);
  std::fill(out.begin(), out.end() - kept, 0.0f);
  if (channel < 0 || channel >= kChannels) {
    std::fill(out.end() - kept, out.end(), 0.0f);
    return;
  }
  const auto& s = samples_[channel];
  // With next_ = 100 and kept = 300, from is -200 + 16384 = 16184: 200 samples come from the
  // ring's end, then 100 from its start.
  int from = next_ - kept;
  if (from < 0) from += kFrames;
  float* dst = out.data() + (n - kept);
  const int first = std::min(kept, kFrames - from);
  std::copy_n(s.data() + from, first, dst);
  std::copy_n(s.data(), kept - first, dst + first);
}

}  // namespace ep
