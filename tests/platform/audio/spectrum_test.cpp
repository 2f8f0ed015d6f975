/*
 * Feeds sines of known pitch and amplitude to the spectrum analyzer and checks which bin peaks and
 * how high. The direct tests hand it a window of twice as many samples as bins; the last one takes
 * its reading through a playing source, once the engine has stepped far enough to fill that
 * window. The peak search these readings rely on is checked separately on short hand-written
 * spectra. Requests of an unsuitable size must leave zeros in the output, not stale values.
 */
#include "platform/audio/spectrum.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

using testing::Sine;

struct BinCase {
  int bins;
  double bin;  // where the sine sits, in bins
  float amplitude;
  FftWindow window;
};

// gtest finds this through the parameter's namespace and prints a failing case with it instead of
// dumping raw bytes.
std::ostream& operator<<(std::ostream& os, const BinCase& c) {
  return os << c.bins << " bins, sine at bin " << c.bin << ", amplitude " << c.amplitude;
}

class SpectrumOfASine : public ::testing::TestWithParam<BinCase> {};

TEST_P(SpectrumOfASine, ReadsItsAmplitudeInItsBin) {
  const auto p = GetParam();
  // A spectrum of N bins takes 2N samples, so a sine that completes k cycles in the window lands
  // exactly on bin k.
  const int n = 2 * p.bins;
  const auto samples = Sine(p.bin, n, n, p.amplitude, 0.3);  // p.bin cycles per window
  std::vector<float> spectrum(p.bins);
  SpectrumAnalyzer analyzer;
  ASSERT_TRUE(analyzer.Compute(samples, spectrum, p.window));
  const int k = static_cast<int>(std::lround(p.bin));
  EXPECT_EQ(FirstMaximumBin(spectrum, 0, p.bins - 1, 0.0f), k);
  // The tolerance is 1% of the amplitude, and the same amplitude is expected under three windows,
  // so the analyzer has to cancel the gain of the window it applies.
  EXPECT_NEAR(spectrum[k], p.amplitude, 0.01f * p.amplitude);
}

INSTANTIATE_TEST_SUITE_P(Sines, SpectrumOfASine,
                         ::testing::Values(BinCase{64, 5, 1.0f, FftWindow::BlackmanHarris},
                                           BinCase{1024, 100, 0.3f, FftWindow::BlackmanHarris},
                                           BinCase{8192, 546, 0.05f, FftWindow::BlackmanHarris},
                                           BinCase{8192, 3000, 0.8f, FftWindow::BlackmanHarris},
                                           BinCase{1024, 100, 0.3f, FftWindow::Hann},
                                           BinCase{1024, 100, 0.3f, FftWindow::Rectangular}));

TEST(Spectrum, BlackmanHarrisKeepsASineBetweenBinsFromLeaking) {
  const int bins = 1024;
  // 100.5 cycles put the sine midway between bins 100 and 101, the worst case for both leakage and
  // peak height.
  const auto samples = Sine(100.5, 2 * bins, 2 * bins, 1.0f);
  SpectrumAnalyzer analyzer;
  std::vector<float> bh(bins), rect(bins);
  analyzer.Compute(samples, bh, FftWindow::BlackmanHarris);
  analyzer.Compute(samples, rect, FftWindow::Rectangular);
  EXPECT_GE(std::max(bh[100], bh[101]), 0.9f);  // scalloping loss below 0.9 dB
  // Both neighbours are half a bin from the sine, so they should read nearly the same.
  EXPECT_NEAR(bh[100], bh[101], 1e-3f);
  // Bins 106 and 95 both lie 5.5 bins from the sine, outside the main lobe of Blackman-Harris. An
  // unwindowed sine still reads about 1 / (5.5 * pi) = 0.058 there, hence the opposite check on
  // rect below.
  EXPECT_LT(bh[106], 1e-4f);
  EXPECT_LT(bh[95], 1e-4f);
  EXPECT_GT(rect[106], 1e-2f);  // no window: the sine smears across the spectrum
}

TEST(Spectrum, RefusesBinCountsOutsidePowersOfTwoFrom64To8192) {
  SpectrumAnalyzer analyzer;
  for (size_t bins : {0, 32, 100, 1000, 16384}) {
    // The sample count fits the bin count here, so only the bin count can cause the refusal. The
    // -1 fill shows that a refused call still overwrites the output with zeros; for 0 bins there
    // is nothing to fill, and only the return value is checked.
    std::vector<float> samples(2 * bins, 0.5f), spectrum(bins, -1.0f);
    EXPECT_FALSE(analyzer.Compute(samples, spectrum, FftWindow::BlackmanHarris)) << bins;
    for (float v : spectrum) ASSERT_EQ(v, 0.0f);
  }
  // 64 bins are allowed but would need 128 samples.
  std::vector<float> samples(100), spectrum(64, -1.0f);  // sizes that do not match
  EXPECT_FALSE(analyzer.Compute(samples, spectrum, FftWindow::BlackmanHarris));
  EXPECT_EQ(spectrum[0], 0.0f);
}

// The range first..last includes both ends. An expected 0 stands for "nothing above the floor",
// even when the scan starts at bin 1. The floor itself does not count as above: silence with a
// floor of 0 gives 0.
struct PeakCase {
  std::vector<float> values;
  int first, last;
  float floor;
  int expected;
};

std::ostream& operator<<(std::ostream& os, const PeakCase& c) {
  return os << "bins " << c.first << ".." << c.last << " above " << c.floor;
}

class FirstMaximum : public ::testing::TestWithParam<PeakCase> {};

TEST_P(FirstMaximum, PicksTheFirstOfEqualMaximaAboveTheFloor) {
  const auto& p = GetParam();
  EXPECT_EQ(FirstMaximumBin(p.values, p.first, p.last, p.floor), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scans, FirstMaximum,
    ::testing::Values(PeakCase{{0.1f, 0.5f, 0.2f, 0.5f}, 0, 3, 0.0f, 1},        // equal maxima
                      PeakCase{{0.9f, 0.5f, 0.7f}, 1, 2, 0.0f, 2},              // bin 0 left out
                      PeakCase{{0.01f, 0.015f, 0.019f}, 0, 2, 0.02f, 0},        // none above floor
                      PeakCase{{0.0f, 0.0f, 0.0f}, 1, 2, 0.0f, 0},              // silence
                      PeakCase{{0.0f, 0.03f, 0.05f, 0.04f}, 0, 9, 0.02f, 2}));  // last clamped

struct ToneCase {
  double hz;
  int clipRate;
};

std::ostream& operator<<(std::ostream& os, const ToneCase& c) {
  return os << c.hz << " Hz from a clip at " << c.clipRate << " Hz";
}

class SpectrumOfAPlayingTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SpectrumOfAPlayingTone, PeaksInTheBinOfItsFrequency) {
  const auto p = GetParam();
  Engine engine;
  auto& s = CreateObject("tone").AddComponent<AudioSource>();
  s.SetClip(testing::SineClip(p.hz, 2, p.clipRate, 0.2f));
  s.Play();
  // A frame mixes 48000 / 60 = 800 samples, so 25 frames give 20000.
  engine.StepFrames(25);  // more than the 16384 samples an 8192-bin spectrum takes
  std::vector<float> spectrum(8192);
  s.GetSpectrumData(spectrum, 0, FftWindow::BlackmanHarris);
  const double binHz = AudioSystem::kSampleRate / 2.0 / 8192;
  // With 48000 samples a second a bin is about 2.93 Hz wide, so 440 Hz falls at 150.19 and must
  // peak in bin 150. The clip's own rate does not enter: clips at 44100 or 22050 Hz must keep
  // their pitch when mixed. The scan starts at 1 to leave out the constant part.
  EXPECT_EQ(FirstMaximumBin(spectrum, 1, 8191, 0.0f), std::lround(p.hz / binHz));
  // 100 is no power of two, so the source must clear the buffer just as the analyzer does.
  std::vector<float> invalid(100, -1.0f);
  s.GetSpectrumData(invalid, 0, FftWindow::BlackmanHarris);
  EXPECT_EQ(invalid[0], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tones, SpectrumOfAPlayingTone,
                         ::testing::Values(ToneCase{150, 48000}, ToneCase{440, 48000},
                                           ToneCase{1000, 48000}, ToneCase{3000, 48000},
                                           ToneCase{440, 44100}, ToneCase{1000, 22050}));

}  // namespace
}  // namespace ep
