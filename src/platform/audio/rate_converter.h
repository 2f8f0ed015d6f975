// Band-limited sample-rate conversion with libsoxr: the streaming converter a source
// plays through (its pitch is a rate change) and a one-shot conversion of whole buffers
// (a microphone file brought to the recording rate).
//
// Three kinds, because no one converter is best at everything:
// - Fixed: high quality at one ratio for the converter's life; the cheapest by far.
// - Immediate: cubic interpolation without look-ahead, for a reader close behind a
//   recording (the high-quality kinds hold back several hundred samples, so a reader
//   chasing the writer would lag it by tens of milliseconds).
// - Variable: high quality at a ratio that may change at any output frame. It costs about
//   three times a fixed converter, so sources take it only once their pitch changes.
// Output frame n of a fixed or immediate converter is heard at input time n / ratio; a
// variable converter's is heard at (n - kVariableLagFrames) / ratio.
#pragma once

#include <span>
#include <vector>

namespace ep {

class RateConverter {
 public:
  enum class Kind { Fixed, Immediate, Variable };
  // Limits on the ratio (output rate / input rate).
  static constexpr double kMinRatio = 1.0 / 256.0;
  static constexpr double kMaxRatio = 256.0;
  // Output frames by which a variable converter trails the time-aligned position.
  static constexpr double kVariableLagFrames = 1.6;

  // `ratio` is clamped to the limits. A variable converter accepts later ratios down to
  // `minVariableRatio` (and up to kMaxRatio). A converter that cannot be made logs one
  // line and plays silence.
  RateConverter(Kind kind, int channels, double ratio, double minVariableRatio = kMinRatio);
  ~RateConverter();
  RateConverter(RateConverter&& other) noexcept;
  RateConverter& operator=(RateConverter&& other) noexcept;
  RateConverter(const RateConverter&) = delete;
  RateConverter& operator=(const RateConverter&) = delete;

  Kind kind() const { return kind_; }
  int channels() const { return channels_; }
  double ratio() const { return ratio_; }
  // Forgets the history: the next input starts a fresh stream at the same ratio.
  void Reset();
  // Variable converters only: the next output frame is made at the new ratio.
  void SetRatio(double ratio);

  struct Result {
    long inputUsed = 0;
    long outputMade = 0;
  };
  // Converts interleaved frames. `endOfInput` ignores the input and flushes the tail.
  Result Process(const float* in, long inFrames, float* out, long outFrames, bool endOfInput);

 private:
  void Release();

  void* state_ = nullptr;  // soxr_t
  Kind kind_ = Kind::Fixed;
  int channels_ = 0;
  double ratio_ = 1;
};

// Converts a whole interleaved buffer from one rate to another (high quality).
std::vector<float> ConvertRate(std::span<const float> interleaved, int channels, int fromRate,
                               int toRate);

}  // namespace ep
