/*
 * Owns one soxr handle and picks its quality from the kind. Ratios here are output over input,
 * while soxr_set_io_ratio takes input over output, hence the reciprocals. A null state_ means
 * creation failed or the converter was moved from; Process then makes silence. ConvertRate drives
 * a fixed converter over a whole buffer.
 */
#include "platform/audio/rate_converter.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace ep {
namespace {

soxr_t State(void* state) {
  return static_cast<soxr_t>(state);
}

}  // namespace

RateConverter::RateConverter(Kind kind, int channels, double ratio, double minVariableRatio)
    : kind_(kind), channels_(channels), ratio_(std::clamp(ratio, kMinRatio, kMaxRatio)) {
  soxr_error_t error = nullptr;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_t s = nullptr;
  if (kind == Kind::Variable) {
    // A variable converter is made for its largest input/output ratio, then steered.
    const double maxInputPerOutput = 1.0 / std::clamp(minVariableRatio, kMinRatio, ratio_);
    const soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, SOXR_VR);
    // For ratio 2 and minVariableRatio 0.25 the converter is made for 4 input frames per output
    // frame, then steered to 0.5. Clamping the minimum to at most ratio_ keeps the starting ratio
    // within what it was made for.
    s = soxr_create(maxInputPerOutput, 1, unsigned(channels), &error, &io, &q, &runtime);
    if (s && !error) error = soxr_set_io_ratio(s, 1.0 / ratio_, 0);
  } else {
    const soxr_quality_spec_t q = soxr_quality_spec(kind == Kind::Fixed ? SOXR_HQ : SOXR_QQ, 0);
    s = soxr_create(1.0, ratio_, unsigned(channels), &error, &io, &q, &runtime);
  }
  if (error || !s) {
    LogError(std::string("rate converter: ") + soxr_strerror(error) + "; playing silence");
    // A failed ratio change leaves a live handle, which must be freed here because state_ never
    // takes it.
    if (s) soxr_delete(s);
    return;
  }
  state_ = s;
}

RateConverter::~RateConverter() {
  Release();
}

void RateConverter::Release() {
  if (state_) soxr_delete(State(state_));
  state_ = nullptr;
}

RateConverter::RateConverter(RateConverter&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      kind_(other.kind_),
      channels_(other.channels_),
      ratio_(other.ratio_) {}

RateConverter& RateConverter::operator=(RateConverter&& other) noexcept {
  if (this != &other) {
    // The old handle goes first or it would leak; the self-check keeps this from deleting the very
    // handle about to be taken.
    Release();
    state_ = std::exchange(other.state_, nullptr);
    kind_ = other.kind_;
    channels_ = other.channels_;
    ratio_ = other.ratio_;
  }
  return *this;
}

void RateConverter::Reset() {
  if (!state_) return;
  soxr_clear(State(state_));
  // The ratio is set again so that a steered converter restarts at ratio_.
  if (kind_ == Kind::Variable) soxr_set_io_ratio(State(state_), 1.0 / ratio_, 0);
}

void RateConverter::SetRatio(double ratio) {
  if (kind_ != Kind::Variable) return;
  ratio_ = std::clamp(ratio, kMinRatio, kMaxRatio);
  // Changed at once: the position counts at the new ratio from the next frame made.
  if (state_) soxr_set_io_ratio(State(state_), 1.0 / ratio_, 0);
}

RateConverter::Result RateConverter::Process(const float* in, long inFrames, float* out,
                                             long outFrames, bool endOfInput) {
  if (!state_) {
    std::fill_n(out, outFrames * channels_, 0.0f);
    // All input counts as used so that callers move on, and nothing is made at the end of input so
    // that a loop draining the tail stops.
    return {inFrames, endOfInput ? 0 : outFrames};
  }
  size_t used = 0, made = 0;
  // Null input tells soxr that the stream has ended and its held-back frames should come out.
  const soxr_error_t error =
      soxr_process(State(state_), endOfInput ? nullptr : in, endOfInput ? 0 : size_t(inFrames),
                   &used, out, size_t(outFrames), &made);
  if (error) {
    LogError(std::string("rate converter: ") + error);
    soxr_clear(State(state_));
    // The failed input is reported as used, so a caller does not offer the same frames again.
    return {inFrames, 0};
  }
  return {static_cast<long>(used), static_cast<long>(made)};
}

std::vector<float> ConvertRate(std::span<const float> interleaved, int channels, int fromRate,
                               int toRate) {
  if (fromRate == toRate || interleaved.empty() || channels <= 0 || fromRate <= 0 || toRate <= 0)
    return {interleaved.begin(), interleaved.end()};
  const double ratio = double(toRate) / fromRate;
  const long inFrames = static_cast<long>(interleaved.size() / channels);
  // 1000 frames from 44100 to 48000 give 1088.4, rounded to 1088.
  const long outFrames = std::lround(inFrames * ratio);
  std::vector<float> out(size_t(outFrames) * channels);
  RateConverter converter(RateConverter::Kind::Fixed, channels, ratio);
  long used = 0, made = 0;
  while (made < outFrames) {
    // Flushing starts only when all input is used, since soxr may take less than it is offered.
    const bool end = used >= inFrames;
    const auto r = converter.Process(interleaved.data() + used * channels, inFrames - used,
                                     out.data() + made * channels, outFrames - made, end);
    used += r.inputUsed;
    made += r.outputMade;
    // An empty flush means the tail is out; the result is then cut to the frames made.
    if (end && r.outputMade == 0) break;
  }
  out.resize(size_t(made) * channels);
  return out;
}

}  // namespace ep
