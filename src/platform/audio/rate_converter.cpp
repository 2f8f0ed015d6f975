#include "platform/audio/rate_converter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace ep {
namespace {

int ConverterType(RateConverter::Quality quality) {
  switch (quality) {
    case RateConverter::Quality::Fastest:
      return SRC_SINC_FASTEST;
    case RateConverter::Quality::Medium:
      return SRC_SINC_MEDIUM_QUALITY;
    case RateConverter::Quality::Best:
      return SRC_SINC_BEST_QUALITY;
  }
  return SRC_SINC_FASTEST;
}

}  // namespace

RateConverter::RateConverter(int channels, Quality quality) : channels_(channels) {
  int error = 0;
  state_ = src_new(ConverterType(quality), channels, &error);
  if (!state_)
    LogError(std::string("rate converter: ") + src_strerror(error) + "; playing silence");
}

RateConverter::~RateConverter() {
  if (state_) src_delete(static_cast<SRC_STATE*>(state_));
}

RateConverter::RateConverter(RateConverter&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      channels_(other.channels_),
      ratio_(other.ratio_) {}

RateConverter& RateConverter::operator=(RateConverter&& other) noexcept {
  if (this != &other) {
    if (state_) src_delete(static_cast<SRC_STATE*>(state_));
    state_ = std::exchange(other.state_, nullptr);
    channels_ = other.channels_;
    ratio_ = other.ratio_;
  }
  return *this;
}

void RateConverter::Reset() {
  if (state_) src_reset(static_cast<SRC_STATE*>(state_));
  ratio_ = 0;
}

RateConverter::Result RateConverter::Process(const float* in, long inFrames, float* out,
                                             long outFrames, double ratio, bool endOfInput) {
  if (!state_) {
    std::fill_n(out, outFrames * channels_, 0.0f);
    return {inFrames, endOfInput ? 0 : outFrames};
  }
  auto* state = static_cast<SRC_STATE*>(state_);
  ratio = std::clamp(ratio, kMinRatio, kMaxRatio);
  if (ratio != ratio_) {
    // A step change: the caller counts positions at the new ratio from this sample on.
    src_set_ratio(state, ratio);
    ratio_ = ratio;
  }
  SRC_DATA d{};
  d.data_in = in;
  d.input_frames = inFrames;
  d.data_out = out;
  d.output_frames = outFrames;
  d.src_ratio = ratio;
  d.end_of_input = endOfInput ? 1 : 0;
  if (const int error = src_process(state, &d)) {
    LogError(std::string("rate converter: ") + src_strerror(error));
    src_reset(state);
    return {inFrames, 0};
  }
  return {d.input_frames_used, d.output_frames_gen};
}

std::vector<float> ConvertRate(std::span<const float> interleaved, int channels, int fromRate,
                               int toRate, RateConverter::Quality quality) {
  if (fromRate == toRate || interleaved.empty() || channels <= 0)
    return {interleaved.begin(), interleaved.end()};
  const double ratio = double(toRate) / fromRate;
  const long inFrames = static_cast<long>(interleaved.size() / channels);
  const long outFrames = static_cast<long>(std::ceil(inFrames * ratio)) + 1;
  std::vector<float> out(size_t(outFrames) * channels);
  RateConverter converter(channels, quality);
  long used = 0, made = 0;
  while (made < outFrames) {
    const auto r = converter.Process(interleaved.data() + used * channels, inFrames - used,
                                     out.data() + made * channels, outFrames - made, ratio, true);
    used += r.inputUsed;
    made += r.outputMade;
    if (r.outputMade == 0 && r.inputUsed == 0) break;
  }
  out.resize(size_t(std::min(made, static_cast<long>(std::lround(inFrames * ratio)))) * channels);
  return out;
}

}  // namespace ep
