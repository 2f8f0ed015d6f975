// Spectra of a source's latest output through FFTW (single precision).
//
// A spectrum of N bins (N a power of two, 64 to 8192) is taken over the latest 2N samples
// of a channel: the samples are weighted by the window, transformed, and bin k (k < N)
// holds the magnitude at k * rate / (2N) Hz, scaled as an amplitude:
//
//   spectrum[k] = 2 |X[k]| / sum(window)
//
// so a steady sine of amplitude A centred on a bin reads A in that bin. With the
// Blackman-Harris window a sine between two bins still reads at least 0.9 A in the nearer
// one, and leakage 5 bins away is below 1e-4 A.
//
// At this scale the voice loop's thresholds keep their meaning for a voice at a normal
// microphone level (speech around -23 dBFS RMS, through a 44.1 kHz recording played at
// pitch 1): the mean |sample| of 256 outputs is above 0.003 while it speaks and below it
// in a quiet room (-60 dBFS); the strongest partial of voiced speech reads up to 0.05 in
// bins 0..1023, so half or more of its frames show a pitch peak, and a quiet room reads
// below 0.001; the first maximum of bins 1..8191, in the detector's units
// (11024 * bin / 8192), lies in 30..3400 for voiced sounds and above it for hiss. A voice
// 5 dB quieter is still loud but rarely pitched.
#pragma once

#include <memory>
#include <span>
#include <vector>

namespace ep {

enum class FftWindow { Rectangular, Hann, BlackmanHarris };

class SpectrumAnalyzer {
 public:
  static constexpr int kMinBins = 64;
  static constexpr int kMaxBins = 8192;
  static bool ValidBinCount(size_t bins);

  SpectrumAnalyzer();
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  // `samples` holds 2 * spectrum.size() values, oldest first. False (spectrum zeroed)
  // when the bin count is not valid or the sizes do not match.
  bool Compute(std::span<const float> samples, std::span<float> spectrum, FftWindow window);

 private:
  struct Plan;
  Plan& PlanFor(int size);
  std::vector<std::unique_ptr<Plan>> plans_;
};

// The index of the first value in [first, last] that is strictly greater than every
// value before it and than `floor`: equal maxima go to the lower index. 0 when no value
// there is above `floor`.
int FirstMaximumBin(std::span<const float> values, int first, int last, float floor);

}  // namespace ep
