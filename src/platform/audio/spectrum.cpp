/*
 * Turns blocks of samples into amplitude spectra with FFTW and finds the strongest bin in a range.
 * Compute checks the sizes, gets the plan for the block length, weights the samples into that
 * plan's input buffer, runs it and scales the magnitudes. Plans, window tables and gains are built
 * on first use and kept. The buffers are shared by calls of the same size, so one analyzer must
 * not compute on two threads at once.
 */
#include "platform/audio/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ep {

// Owns the FFTW buffers and the plan bound to them, so callers fill in, execute, then read out. A
// real input of n values gives n / 2 + 1 bins; Compute leaves out the last one.
struct SpectrumAnalyzer::Plan {
  explicit Plan(int n) : size(n) {
    in = static_cast<float*>(fftwf_malloc(sizeof(float) * n));
    out = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)));
    plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
  }
  ~Plan() {
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
  }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;

  const std::vector<float>& Window(FftWindow kind) {
    auto& w = windows[static_cast<int>(kind)];
    // A filled table means its gain is set too, since both are made in the same call.
    if (!w.empty()) return w;
    w.resize(size);
    const double twoPi = 2.0 * std::numbers::pi;
    for (int i = 0; i < size; ++i) {
      const double x = twoPi * i / size;  // periodic windows: the right choice for spectra
      switch (kind) {
        case FftWindow::Rectangular:
          w[i] = 1.0f;
          break;
        case FftWindow::Hann:
          w[i] = float(0.5 - 0.5 * std::cos(x));
          break;
        case FftWindow::BlackmanHarris:
          w[i] = float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                       0.01168 * std::cos(3 * x));
          break;
      }
    }
    double sum = 0;
    for (float v : w) sum += v;
    // A Hann window of 128 values sums to 64, so its gain is 2 / 64 = 0.03125.
    gains[static_cast<int>(kind)] = static_cast<float>(2.0 / sum);
    return w;
  }

  int size;
  float* in;
  fftwf_complex* out;
  fftwf_plan plan;
  std::vector<float> windows[3];
  float gains[3] = {0, 0, 0};
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

// A power of two shares no bits with the number below it: 128 & 127 is 0, but 96 & 95 is 64.
bool SpectrumAnalyzer::ValidBinCount(size_t bins) {
  return bins >= kMinBins && bins <= kMaxBins && (bins & (bins - 1)) == 0;
}

SpectrumAnalyzer::Plan& SpectrumAnalyzer::PlanFor(int size) {
  for (auto& p : plans_)
    if (p->size == size) return *p;
  // Plans are held by pointer, so references to them survive growth of the vector.
  plans_.push_back(std::make_unique<Plan>(size));
  return *plans_.back();
}

bool SpectrumAnalyzer::Compute(std::span<const float> samples, std::span<float> spectrum,
                               FftWindow window) {
  if (!ValidBinCount(spectrum.size()) || samples.size() != 2 * spectrum.size()) {
    std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    return false;
  }
  Plan& plan = PlanFor(static_cast<int>(samples.size()));
  const auto& w = plan.Window(window);
  for (size_t i = 0; i < samples.size(); ++i) plan.in[i] = samples[i] * w[i];
  fftwf_execute(plan.plan);
  const float gain = plan.gains[static_cast<int>(window)];
  for (size_t k = 0; k < spectrum.size(); ++k)
    spectrum[k] = gain * std::hypot(plan.out[k][0], plan.out[k][1]);
  return true;
}

int FirstMaximumBin(std::span<const float> values, int first, int last, float floor) {
  first = std::max(first, 0);
  // Empty input makes last -1, so the loop is skipped and 0 is returned.
  last = std::min(last, static_cast<int>(values.size()) - 1);
  int best = 0;
  float bestValue = floor;
  for (int i = first; i <= last; ++i)
    if (values[i] > bestValue) {
      bestValue = values[i];
      best = i;
    }
  return best;
}

}  // namespace ep
