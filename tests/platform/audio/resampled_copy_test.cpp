// A clip of another rate played at pitch 1 is converted once to the device rate and then
// copied: it must sound as it did through a converter every block, keep exact positions,
// and follow the clip's samples when they change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/clip_data.h"
#include "platform/audio/rate_converter.h"
#include "platform/audio/source_playback.h"

namespace ep {
namespace {

constexpr int kDeviceRate = 48000;
constexpr int kBlock = 800;
using Path = SourcePlayback::Path;

// Two tones, so that a wrong sample (off by one, a stretch skipped) shows in the difference.
AudioClip TwoTones(int rate, int frames) {
  std::vector<float> v(frames);
  for (int i = 0; i < frames; ++i)
    v[i] = 0.3f * float(std::sin(2 * std::numbers::pi * 440.0 * i / rate)) +
           0.2f * float(std::sin(2 * std::numbers::pi * 3150.0 * i / rate + 1.0));
  return AudioClip::FromSamples("tones", std::move(v), 1, rate);
}

// What the per-block converter used to play: one fixed-ratio stream from `from`, fed block
// by block, round the clip when it loops, with its tail after the end when it does not.
std::vector<float> ThroughABlockConverter(const AudioClip& clip, int from, bool loop, long frames) {
  const ClipData& data = *ClipAccess::Data(clip);
  RateConverter converter(RateConverter::Kind::Fixed, 1, double(kDeviceRate) / data.frequency);
  std::vector<float> out(frames, 0.0f);
  long cursor = from, made = 0;
  bool flushing = false;
  while (made < frames) {
    if (loop && cursor >= data.frames) cursor = 0;
    flushing = flushing || cursor >= data.frames;
    const long readable = flushing ? 0 : std::min<long>(data.frames - cursor, 1024);
    const auto r = converter.Process(data.values.data() + cursor, readable, out.data() + made,
                                     std::min<long>(frames - made, kBlock), flushing);
    cursor += r.inputUsed;
    made += r.outputMade;
    if (r.inputUsed == 0 && r.outputMade == 0) break;
  }
  return out;
}

std::vector<float> Play(SourcePlayback& p, int blocks, bool loop) {
  std::vector<float> played, out(2 * kBlock);
  for (int b = 0; b < blocks; ++b) {
    p.Render(out, kDeviceRate, 1.0, loop);
    for (size_t i = 0; i < out.size(); i += 2) played.push_back(out[i]);
  }
  return played;
}

struct SameSoundCase {
  int clipRate;
  int from;   // a frame at a whole device frame, so both start on the same sample
  bool loop;  // 1.5 s clip over 2.5 s: through the loop's seam
};

std::ostream& operator<<(std::ostream& os, const SameSoundCase& c) {
  return os << c.clipRate << " Hz from " << c.from << (c.loop ? " looping" : "");
}

class ResampledOnce : public ::testing::TestWithParam<SameSoundCase> {};

TEST_P(ResampledOnce, PlaysTheSamplesTheBlockConverterPlayed) {
  const auto c = GetParam();
  const AudioClip clip = TwoTones(c.clipRate, c.clipRate * 3 / 2);
  SourcePlayback p;
  p.SetClip(clip);
  p.Seek(c.from);
  p.Start();
  const int blocks = 150;  // 2.5 s
  const auto played = Play(p, blocks, c.loop);
  EXPECT_EQ(p.path(), c.loop ? Path::Resampled : Path::Unset) << "the play ended by itself";
  const auto before = ThroughABlockConverter(clip, c.from, c.loop, long(played.size()));
  // A converter started at `from` began from silence there; the copy knows what came
  // before (and, looping, what the clip ends with), so the first few samples may differ.
  const size_t settled = c.from == 0 && !c.loop ? 0 : 400;
  double worst = 0;
  size_t worstAt = 0;
  for (size_t i = settled; i < played.size(); ++i)
    if (std::fabs(played[i] - before[i]) > worst) {
      worst = std::fabs(played[i] - before[i]);
      worstAt = i;
    }
  EXPECT_LT(worst, 1e-4) << "at device frame " << worstAt;
  // Not a quiet stretch that would agree with anything: the tones play throughout.
  EXPECT_GT(testing::Rms(std::span(played).subspan(settled, kDeviceRate)), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Clips, ResampledOnce,
                         ::testing::Values(SameSoundCase{22050, 0, false},
                                           SameSoundCase{22050, 147 * 40, false},
                                           SameSoundCase{44100, 0, false},
                                           SameSoundCase{22050, 0, true},
                                           SameSoundCase{44100, 147 * 100, true}));

struct PositionCase {
  int clipRate;
  float pitch;
  bool loop;
  int from;
  int clipFrames;
};

std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
  return os << c.clipRate << " Hz at pitch " << c.pitch << (c.loop ? " looping" : "") << " from "
            << c.from;
}

class ExactPositions : public ::testing::TestWithParam<PositionCase> {};

// The position after n device frames is the start plus n * pitch * clip rate / device rate
// clip frames, floored, round the clip when it loops: whatever path the play takes.
TEST_P(ExactPositions, TimeSamplesCountsEveryDeviceFrame) {
  const auto c = GetParam();
  SourcePlayback p;
  p.SetClip(testing::SineClip(500, double(c.clipFrames) / c.clipRate, c.clipRate));
  ASSERT_EQ(p.clip().samples(), c.clipFrames);
  p.Seek(c.from);
  p.Start();
  std::vector<float> out(2 * kBlock);
  const double step = double(c.pitch) * c.clipRate / kDeviceRate;
  for (int b = 1; b <= 240; ++b) {
    p.Render(out, kDeviceRate, c.pitch, c.loop);
    double heard = c.from + b * kBlock * step;
    if (!c.loop && heard >= c.clipFrames) {
      EXPECT_FALSE(p.playing()) << "stops at the end, block " << b;
      EXPECT_EQ(p.position(), 0) << "and rewinds";
      return;
    }
    heard = std::fmod(heard, double(c.clipFrames));
    ASSERT_EQ(p.position(), static_cast<int>(std::floor(heard + 1e-6))) << "block " << b;
  }
  EXPECT_TRUE(c.loop) << "a play that does not loop ends within the test";
}

INSTANTIATE_TEST_SUITE_P(Plays, ExactPositions,
                         ::testing::Values(PositionCase{22050, 1.0f, false, 0, 22050 * 2},
                                           PositionCase{22050, 1.0f, true, 1001, 11025},
                                           PositionCase{44100, 1.0f, true, 0, 44100},
                                           PositionCase{44100, 1.0f, true, 5,
                                                        44101},  // no circular copy
                                           PositionCase{44100, 1.0f, false, 30000, 44100},
                                           PositionCase{44100, 1.6f, true, 7, 30000},
                                           PositionCase{22050, 1.6f, false, 0, 22050 * 3}));

TEST(ResampledOnce, ACopyIsOnlyMadeWhereItPlaysTheClipExactly) {
  struct Case {
    int clipRate, clipFrames;
    bool loop;
    Path expected;
  };
  for (const Case c :
       {Case{22050, 22050, false, Path::Resampled}, Case{22050, 22050, true, Path::Resampled},
        // Its length is not a whole number of device frames: a looping copy
        // would drift, so it loops through the converter.
        Case{22050, 22051, true, Path::Fixed}, Case{22050, 22051, false, Path::Resampled},
        Case{48000, 48000, true, Path::Direct}}) {
    SourcePlayback p;
    p.SetClip(testing::SineClip(300, double(c.clipFrames) / c.clipRate, c.clipRate));
    p.Start();
    std::vector<float> out(2 * kBlock);
    p.Render(out, kDeviceRate, 1.0, c.loop);
    EXPECT_EQ(p.path(), c.expected) << c.clipRate << " Hz, " << c.clipFrames << " frames";
  }
}

TEST(ResampledOnce, NewSamplesWrittenToTheClipAreHeard) {
  AudioClip clip = testing::ConstantClip(0.25f, 22050, 22050);
  SourcePlayback looping, again;
  looping.SetClip(clip);
  again.SetClip(clip);
  looping.Start();
  std::vector<float> out(2 * kBlock);
  for (int b = 0; b < 10; ++b) looping.Render(out, kDeviceRate, 1.0, true);
  EXPECT_NEAR(out[2 * kBlock - 2], 0.25f, 1e-4f);
  again.Start();
  for (int b = 0; b < 70; ++b) again.Render(out, kDeviceRate, 1.0, false);
  EXPECT_FALSE(again.playing()) << "played through";

  // While one plays on and before the other plays again.
  const std::vector<float> louder(22050, 0.75f);
  ASSERT_TRUE(clip.SetData(louder, 0));
  looping.Render(out, kDeviceRate, 1.0, true);
  EXPECT_NEAR(out[2 * kBlock - 2], 0.75f, 1e-4f) << "the playing source";
  again.Start();
  again.Render(out, kDeviceRate, 1.0, false);
  EXPECT_EQ(again.path(), Path::Resampled);
  EXPECT_NEAR(out[2 * kBlock - 2], 0.75f, 1e-4f) << "the replay";
}

TEST(ResampledOnce, TurningTheLoopOnDuringAPlayGoesOnPastTheEnd) {
  SourcePlayback p;
  p.SetClip(testing::ConstantClip(0.5f, 22050, 22050));
  p.Start();
  std::vector<float> out(2 * kBlock);
  for (int b = 0; b < 30; ++b) p.Render(out, kDeviceRate, 1.0, false);
  for (int b = 0; b < 60; ++b) {
    p.Render(out, kDeviceRate, 1.0, true);
    ASSERT_TRUE(p.playing()) << "block " << b;
  }
  EXPECT_EQ(p.path(), Path::Resampled);
  EXPECT_EQ(p.position(), (90 * kBlock * 22050 / kDeviceRate) % 22050);
  EXPECT_NEAR(out[2 * kBlock - 2], 0.5f, 1e-3f);
}

}  // namespace
}  // namespace ep
