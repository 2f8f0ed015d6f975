#include "platform/audio/resampled_copy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/audio/clip_data.h"

namespace ep {
namespace {

// Output frames made per converter call at least: fewer, larger calls.
constexpr long kChunkFrames = 4096;
// Input beyond what the chunk needs, enough for the converter's filter.
constexpr long kInputMargin = 128;
// A circular copy starts its converter this many clip frames (or fewer) before the clip's
// start, from the clip's end, so that its first samples have the history a loop gives them.
constexpr long kPrimeFrames = 2048;
// More than the converter's tail after the last input frame can be.
constexpr long kTailFrames = 4096;

}  // namespace

bool ResampledCopy::Possible(const ClipData& data, int deviceRate, bool circular) {
  if (data.frames <= 0 || data.frequency <= 0 || data.frequency == deviceRate ||
      data.live.recording)
    return false;
  return !circular || (static_cast<long long>(data.frames) * deviceRate) % data.frequency == 0;
}

void ResampledCopy::Prepare(const ClipData& data, int deviceRate, bool circular) {
  if (rate_ == deviceRate && version_ == data.version && circular_ == circular && frames_ > 0)
    return;
  rate_ = deviceRate;
  version_ = data.version;
  circular_ = circular;
  const double ratio = double(deviceRate) / data.frequency;
  made_ = 0;
  fed_ = 0;
  flushing_ = false;
  if (circular) {
    frames_ = static_cast<long>(static_cast<long long>(data.frames) * deviceRate / data.frequency);
    // The priming stretch must convert to a whole number of output frames to be dropped
    // exactly: a multiple of the frames that make a whole number of device frames.
    const long whole = data.frequency / std::gcd(data.frequency, deviceRate);
    const long limit = std::min<long>(data.frames, kPrimeFrames);
    primeFrames_ = std::max(whole, limit / whole * whole);
    toDrop_ = static_cast<long>(static_cast<long long>(primeFrames_) * deviceRate / data.frequency);
  } else {
    // Room for the converter's tail after the clip's end; the true length is known once
    // the tail is out.
    frames_ = std::lround(data.frames * ratio) + kTailFrames;
    primeFrames_ = 0;
    toDrop_ = 0;
  }
  values_.clear();
  values_.shrink_to_fit();
  values_.reserve(size_t(frames_) * data.channels);
  converter_.emplace(RateConverter::Kind::Fixed, data.channels, ratio);
}

std::span<const float> ResampledCopy::NextInput(const ClipData& data) const {
  const long clipFrames = data.frames;
  long at = fed_;
  if (circular_) {
    at = (fed_ - primeFrames_) % clipFrames;
    if (at < 0) at += clipFrames;
  } else if (at >= clipFrames) {
    return {};
  }
  const size_t ch = size_t(data.channels);
  return {data.values.data() + size_t(at) * ch, size_t(clipFrames - at) * ch};
}

void ResampledCopy::MakeUpTo(const ClipData& data, long frame) {
  const int ch = data.channels;
  const double ratio = converter_ ? converter_->ratio() : 1.0;
  while (made_ < std::min(frame, frames_) && converter_) {
    const long target = std::min(frame, frames_);
    const bool dropping = toDrop_ > 0;
    const long want = dropping ? std::min(toDrop_, kChunkFrames)
                               : std::min(std::max(target - made_, kChunkFrames), frames_ - made_);
    float* out;
    if (dropping) {
      dropped_.resize(size_t(want) * ch);
      out = dropped_.data();
    } else {
      values_.resize(size_t(made_ + want) * ch);
      out = values_.data() + size_t(made_) * ch;
    }
    const std::span<const float> input = NextInput(data);
    flushing_ = flushing_ || input.empty();
    const long needed = static_cast<long>(std::ceil(want / ratio)) + kInputMargin;
    const long inFrames = std::min<long>(static_cast<long>(input.size() / ch), needed);
    const auto r =
        converter_->Process(input.data(), flushing_ ? 0 : inFrames, out, want, flushing_);
    fed_ += r.inputUsed;
    if (dropping)
      toDrop_ -= r.outputMade;
    else
      made_ += r.outputMade;
    if (r.inputUsed == 0 && r.outputMade == 0) frames_ = made_;  // all out: the end
  }
  values_.resize(size_t(made_) * ch);
  if (made_ == frames_) {
    converter_.reset();
    dropped_ = {};
  }
}

long ResampledCopy::Read(const ClipData& data, long from, long count, float* out) {
  if (from < 0 || from >= frames_ || count <= 0) return 0;
  MakeUpTo(data, from + count);
  const long n = std::clamp(made_ - from, 0L, count);
  const size_t ch = size_t(data.channels);
  std::copy_n(values_.data() + size_t(from) * ch, size_t(n) * ch, out);
  return n;
}

}  // namespace ep
