// Band-limited sample-rate conversion with libsamplerate: the streaming converter a
// source plays through (its pitch is a rate change) and a one-shot conversion of whole
// buffers (a microphone file brought to the recording rate).
#pragma once

#include <span>
#include <vector>

namespace ep {

class RateConverter {
 public:
  enum class Quality { Fastest, Medium, Best };
  // libsamplerate's limits on output rate / input rate.
  static constexpr double kMinRatio = 1.0 / 256.0;
  static constexpr double kMaxRatio = 256.0;

  RateConverter(int channels, Quality quality);
  ~RateConverter();
  RateConverter(RateConverter&& other) noexcept;
  RateConverter& operator=(RateConverter&& other) noexcept;
  RateConverter(const RateConverter&) = delete;
  RateConverter& operator=(const RateConverter&) = delete;

  int channels() const { return channels_; }
  // Forgets the history: the next input starts a fresh stream.
  void Reset();

  struct Result {
    long inputUsed = 0;
    long outputMade = 0;
  };
  // Converts at `ratio` (output rate / input rate, clamped to the limits above); a ratio
  // change takes effect at once. `endOfInput` flushes the converter's tail.
  Result Process(const float* in, long inFrames, float* out, long outFrames, double ratio,
                 bool endOfInput);

 private:
  void* state_ = nullptr;  // SRC_STATE*
  int channels_ = 0;
  double ratio_ = 0;
};

// Converts a whole interleaved buffer from one rate to another.
std::vector<float> ConvertRate(std::span<const float> interleaved, int channels, int fromRate,
                               int toRate, RateConverter::Quality quality);

}  // namespace ep
