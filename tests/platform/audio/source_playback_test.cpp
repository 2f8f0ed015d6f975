#include "platform/audio/source_playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/clip_data.h"

namespace ep {
namespace {

constexpr int kDeviceRate = 48000;
constexpr int kBlock = 800;
// A ramp rises by this much per clip sample, so what a source plays tells which clip
// sample it is playing (a band-limited converter passes a ramp unchanged).
constexpr float kRampStep = 1e-5f;

AudioClip RampClip(int rate, int seconds = 10) {
  std::vector<float> v(size_t(rate) * seconds);
  for (size_t i = 0; i < v.size(); ++i) v[i] = float(i) * kRampStep;
  return AudioClip::FromSamples("ramp", std::move(v), 1, rate);
}

using Path = SourcePlayback::Path;

// A ramp and a constant clip played in lockstep: the constant one's output is the
// converter's gain, so the ramp's output over it tells which clip sample is heard.
struct RampProbe {
  explicit RampProbe(int rate) : clipRate(rate) {
    ramp.SetClip(RampClip(rate));
    level.SetClip(testing::ConstantClip(1.0f, 10 * rate, rate));
  }
  void Seek(int frame) {
    ramp.Seek(frame);
    level.Seek(frame);
  }
  void Start() {
    ramp.Start();
    level.Start();
  }
  // Renders one block; its last sample must be the clip sample just before the reported
  // position (within a sample and a half: the position is floored).
  void ExpectHeardAtPosition(double pitch, const char* when) {
    std::vector<float> out(2 * kBlock), gain(2 * kBlock);
    ramp.Render(out, kDeviceRate, pitch, false);
    level.Render(gain, kDeviceRate, pitch, false);
    const double step = pitch * clipRate / kDeviceRate;  // clip samples per device sample
    const double heard = out[out.size() - 2] / gain[gain.size() - 2] / kRampStep;
    EXPECT_NEAR(heard, ramp.position() - step, 1.5) << when << " at pitch " << pitch;
  }
  int clipRate;
  SourcePlayback ramp, level;
};

struct PathCase {
  int clipRate;
  double pitch;
  Path expected;
};

std::ostream& operator<<(std::ostream& os, const PathCase& c) {
  return os << c.clipRate << " Hz clip at pitch " << c.pitch;
}

class PlaybackPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PlaybackPath, ConstantPitchTakesTheCheapestPathAndPlaysWhereItSaysItIs) {
  const auto c = GetParam();
  RampProbe p(c.clipRate);
  p.Seek(1000);
  p.Start();
  for (int block = 0; block < 20; ++block) p.ExpectHeardAtPosition(c.pitch, "steady");
  EXPECT_EQ(p.ramp.path(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PlaybackPath,
    ::testing::Values(PathCase{48000, 1.0, Path::Direct}, PathCase{44100, 1.0, Path::Resampled},
                      PathCase{22050, 1.0, Path::Resampled}, PathCase{48000, 1.6, Path::Fixed},
                      PathCase{44100, 1.6, Path::Fixed}, PathCase{44100, 0.5, Path::Fixed},
                      PathCase{44100, 4.0, Path::Fixed}));

TEST(SourcePlayback, PitchChangesDuringAPlayGoOnTheVariableRatePathAtTheRightSample) {
  for (const int clipRate : {48000, 44100}) {
    RampProbe p(clipRate);
    p.Start();
    double pitch = 1.0;
    for (const double next : {1.6, 0.7, 2.5, 1.0}) {
      for (int block = 0; block < 5; ++block) p.ExpectHeardAtPosition(pitch, "before");
      pitch = next;
      p.ExpectHeardAtPosition(pitch, "first block after a change");
      EXPECT_EQ(p.ramp.path(), Path::Variable) << clipRate << " Hz";
    }
  }
}

// A seam (a converter started from silence, a skipped or repeated stretch) shows as a
// step between neighbouring samples larger than the sine's own steepest slope.
TEST(SourcePlayback, APitchChangeDuringAPlayHasNoSeam) {
  for (const int clipRate : {48000, 44100}) {
    SourcePlayback p;
    p.SetClip(testing::SineClip(440, 5, clipRate));
    p.Start();
    std::vector<float> played, out(2 * kBlock);
    for (int block = 0; block < 30; ++block) {
      p.Render(out, kDeviceRate, block < 10 ? 1.0 : block < 20 ? 1.6 : 1.1, true);
      for (size_t i = 0; i < out.size(); i += 2) played.push_back(out[i]);
    }
    const double steepest = 2 * std::numbers::pi * 440 * 1.6 * 0.5 / kDeviceRate;
    for (size_t i = kBlock + 1; i < played.size(); ++i)
      ASSERT_LE(std::fabs(played[i] - played[i - 1]), steepest * 1.05)
          << clipRate << " Hz clip, sample " << i << " (block " << i / kBlock << ")";
  }
}

TEST(SourcePlayback, AReaderRightBehindARecordingFollowsItClosely) {
  const int rate = 44100;
  AudioClip clip = AudioClip::Create("mic", 10 * rate, 1, rate);
  ClipData& data = *ClipAccess::Data(clip);
  data.live.recording = true;
  SourcePlayback p;
  p.SetClip(clip);
  p.Start();
  std::vector<float> out(2 * kBlock);
  for (int frame = 1; frame <= 60; ++frame) {
    data.live.writePosition = frame * rate / 60;
    p.Render(out, kDeviceRate, 1.0, false);
    ASSERT_LE(p.position(), data.live.writePosition) << "never ahead of the writer";
  }
  EXPECT_EQ(p.path(), Path::Immediate);
  EXPECT_GE(p.position(), data.live.writePosition - 64) << "a few samples behind, not a block";

  // Far behind the writer (a replay of what was heard) it plays at full quality.
  p.Stop();
  p.Seek(rate / 2);
  p.Start();
  p.Render(out, kDeviceRate, 1.6, false);
  EXPECT_EQ(p.path(), Path::Fixed);
}

}  // namespace
}  // namespace ep
