/*
 * Plays generated clips through AudioSource in a headless Engine and checks position, stopping,
 * level and spectrum. Each engine step mixes a fixed number of output samples, so positions can be
 * worked out from the frame count. Two outputs are compared: SpeakerRecorder holds what reached
 * the speakers, while GetOutputData and GetSpectrumData measure the source itself. Clip data is
 * shared with the source, so a test can also change a clip while it plays.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "audio_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"

namespace ep {
namespace {

using testing::ConstantClip;
using testing::MeanAbs;
using testing::Rms;
using testing::SineClip;
using testing::SpeakerRecorder;

constexpr int kRate = AudioSystem::kSampleRate;
// At 48000 Hz this is 800 samples. It counts output samples; a clip with another rate or pitch
// advances by a different number.
constexpr int kFrame = kRate / 60;  // samples mixed per headless frame

// Creates an object for the source, so an Engine has to exist first, as it does in the tests. The
// caller gets a reference and does not own the source.
AudioSource& MakeSource(AudioClip clip) {
  auto& s = CreateObject("speaker").AddComponent<AudioSource>();
  s.SetClip(std::move(clip));
  return s;
}

struct PositionCase {
  float pitch;
  int clipRate;
};

std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
  return os << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz";
}

class AudioSourcePosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(AudioSourcePosition, AdvancesByPitchTimesClipRateEveryFrame) {
  const auto p = GetParam();
  Engine engine;
  AudioSource& s = MakeSource(SineClip(440, 10, p.clipRate));
  s.SetPitch(p.pitch);
  s.Play();
  for (int frames : {1, 7, 30}) {
    // The values are running totals, so just the difference is stepped: 1, then 6, then 23 frames.
    engine.StepFrames(frames - static_cast<int>(Time::frameCount()));
    // For pitch 1.6 and a 44100 Hz clip, 7 frames give 7 * 800 * 1.6 * 44100 / 48000 = 8232 clip
    // samples. The small term below keeps a product just under a whole number from being floored
    // one too low.
    const double expected = double(frames) * kFrame * p.pitch * p.clipRate / kRate;
    EXPECT_EQ(s.timeSamples(), static_cast<int>(std::floor(expected + 1e-6)))
        << "after " << frames << " frames";
  }
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePosition,
                         ::testing::Values(PositionCase{1.0f, 48000}, PositionCase{1.6f, 48000},
                                           PositionCase{0.5f, 48000}, PositionCase{4.0f, 48000},
                                           PositionCase{1.0f, 44100}, PositionCase{1.6f, 44100},
                                           PositionCase{2.0f, 22050}, PositionCase{0.75f, 11025}));

TEST(AudioSource, PitchRaisesAToneAndShortensIt) {
  Engine engine;
  SpeakerRecorder speakers;
  AudioSource& s = MakeSource(SineClip(1000, 1.0, kRate));
  s.SetPitch(1.6f);
  s.Play();
  engine.StepFrames(20);
  std::vector<float> spectrum(8192);
  s.GetSpectrumData(spectrum, 0, FftWindow::BlackmanHarris);
  const int peak = FirstMaximumBin(spectrum, 1, 8191, 0.0f);
  // The 8192 bins span 0 to 24000 Hz, so the raised tone of 1600 Hz belongs in bin 1600 * 8192 /
  // 24000 = 546.1, rounded to 546.
  EXPECT_EQ(peak, static_cast<int>(std::lround(1600.0 * 8192 / (kRate / 2))));
  EXPECT_NEAR(spectrum[peak], 0.5f, 0.05f);

  // 48000 clip samples at 1.6 per output sample: 30000 samples, 37.5 frames.
  engine.StepFrames(17);
  // 37 frames have played 29600 of the 30000 output samples; the 38th passes the end, stops the
  // source and rewinds it.
  EXPECT_TRUE(s.isPlaying());
  engine.StepFrames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.timeSamples(), 0);
  const auto left = speakers.Channel(0);
  int last = 0;
  // Finds the last audible sample in the recording. A sine passes through zero, so the last one
  // above the threshold may lie a little before the true end, hence the tolerance.
  for (int i = 0; i < int(left.size()); ++i)
    if (std::fabs(left[i]) > 1e-3f) last = i;
  EXPECT_NEAR(last, 30000, 40);
}

struct EndCase {
  bool loop;
  bool playingAfter;
  int positionAfter;
};

std::ostream& operator<<(std::ostream& os, const EndCase& c) {
  return os << (c.loop ? "looping" : "not looping");
}

class AudioSourceEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(AudioSourceEnd, StopsAtTheEndUnlessLooping) {
  const auto p = GetParam();
  Engine engine;
  SpeakerRecorder speakers;
  AudioSource& s = MakeSource(SineClip(500, 0.5, kRate));  // 24000 samples, 30 frames
  s.SetLoop(p.loop);
  s.Play();
  // One frame more than the clip lasts. That extra frame is silence, or, when looping, the start
  // of the second pass at position 31 * 800 - 24000 = 800.
  engine.StepFrames(31);
  EXPECT_EQ(s.isPlaying(), p.playingAfter);
  EXPECT_EQ(s.timeSamples(), p.positionAfter);
  const auto left = speakers.Channel(0);
  // Looks at the last frame alone, since the earlier ones sound the same in both cases.
  const std::span<const float> lastFrame(left.end() - kFrame, left.end());
  EXPECT_NEAR(Rms(lastFrame), p.loop ? 0.5f / std::sqrt(2.0f) : 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Loop, AudioSourceEnd,
                         ::testing::Values(EndCase{false, false, 0},
                                           EndCase{true, true, 31 * kFrame - 24000}));

struct LevelCase {
  bool mute;
  AudioRoute route;
  float volume;
  float listener;
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
  return os << (c.mute ? "muted, " : "")
            << (c.route == AudioRoute::Speakers ? "speakers" : "measure only") << ", volume "
            << c.volume << ", listener " << c.listener;
}

class AudioSourceLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AudioSourceLevels, MuteAndRouteSilenceTheMixButNotTheMeasurement) {
  const auto p = GetParam();
  Engine engine;
  SpeakerRecorder speakers;
  AudioSource& s = MakeSource(SineClip(300, 2, kRate));
  s.SetMute(p.mute);
  s.SetRoute(p.route);
  s.SetVolume(p.volume);
  // The listener volume is static and not tied to one source, so each case sets it, even to 1.
  AudioListener::SetVolume(p.listener);
  s.Play();
  engine.StepFrames(10);

  // A sine of amplitude 0.5 has an RMS of 0.5 / √2, about 0.354. Mute, route and listener are left
  // out because they act after the point of measurement; the source's own volume acts before it.
  const float sourceRms = 0.5f / std::sqrt(2.0f) * p.volume;
  std::vector<float> measured(2048);
  for (int channel : {0, 1}) {
    s.GetOutputData(measured, channel);
    EXPECT_NEAR(Rms(measured), sourceRms, 0.01f) << "channel " << channel;
  }
  const bool heard = !p.mute && p.route == AudioRoute::Speakers;
  const auto left = speakers.Channel(0);
  // The recording is expected to be silent rather than missing when the source is muted or just
  // measured.
  EXPECT_NEAR(Rms(std::span<const float>(left.end() - 2048, left.end())),
              heard ? sourceRms * p.listener : 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Routes, AudioSourceLevels,
                         ::testing::Values(LevelCase{false, AudioRoute::Speakers, 1.0f, 1.0f},
                                           LevelCase{true, AudioRoute::Speakers, 1.0f, 1.0f},
                                           LevelCase{false, AudioRoute::MeasureOnly, 1.0f, 1.0f},
                                           LevelCase{false, AudioRoute::Speakers, 0.5f, 1.0f},
                                           LevelCase{false, AudioRoute::Speakers, 1.0f, 0.25f},
                                           LevelCase{true, AudioRoute::Speakers, 0.5f, 0.25f}));

TEST(AudioSource, LatestOutputEndsWithTheNewestSample) {
  Engine engine;
  // A ramp: the value tells which clip sample was played.
  std::vector<float> ramp(100000);
  for (int i = 0; i < int(ramp.size()); ++i) ramp[i] = i / 100000.0f;
  AudioSource& s = MakeSource(AudioClip::FromSamples("ramp", ramp, 1, kRate));
  s.Play();
  engine.StepFrames(10);  // 8000 samples played: the newest is clip sample 7999
  for (int channel : {0, 1}) {
    std::vector<float> latest(512);
    s.GetOutputData(latest, channel);
    // The buffer is filled so that its last entry is the newest sample: i = 511 maps to clip
    // sample 7999 and i = 0 to 7488.
    for (int i = 0; i < 512; ++i) ASSERT_NEAR(latest[i], ramp[7999 - 511 + i], 1e-4f) << i;
  }
  std::vector<float> longer(20000, -1.0f);  // more than is kept: the oldest read as 0
  s.GetOutputData(longer, 0);
  // The index just older than the kept history. It was preset to -1, so reading 0 shows that the
  // gap is filled in and not skipped.
  EXPECT_EQ(longer[20000 - OutputHistory::kFrames - 1], 0.0f);
  EXPECT_NEAR(longer.back(), ramp[7999], 1e-4f);
}

TEST(AudioSource, DataWrittenIntoItsClipIsWhatPlaysNext) {
  Engine engine;
  AudioClip clip = ConstantClip(0.25f, 2 * kRate, kRate);
  // The source gets a copy of the clip, and copies share their samples, so writing through the
  // local clip below reaches the one being played.
  AudioSource& s = MakeSource(clip);
  s.SetLoop(true);
  s.Play();
  engine.StepFrames(3);
  std::vector<float> data(clip.samples(), 0.75f);
  ASSERT_TRUE(clip.SetData(data, 0));
  engine.StepFrames(2);
  // Reads back one frame's worth, which was mixed entirely after the write; a longer buffer could
  // include the old 0.25.
  std::vector<float> latest(kFrame);
  s.GetOutputData(latest, 0);
  EXPECT_NEAR(MeanAbs(latest), 0.75f, 1e-3f);
}

TEST(AudioSource, PlaysFromTheSetPositionAndStopRewinds) {
  Engine engine;
  AudioSource& s = MakeSource(SineClip(440, 2, kRate));
  s.SetTimeSamples(10000);
  s.Play();
  engine.Step();
  // The position set before Play is kept as the starting point, and one frame of 800 samples is
  // added.
  EXPECT_EQ(s.timeSamples(), 10000 + kFrame);
  s.Play();  // already playing: goes on
  engine.Step();
  EXPECT_EQ(s.timeSamples(), 10000 + 2 * kFrame);
  s.SetTimeSamples(500);  // a jump while playing
  engine.Step();
  EXPECT_EQ(s.timeSamples(), 500 + kFrame);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.timeSamples(), 0);
  engine.Step();
  EXPECT_EQ(s.timeSamples(), 0);
}

TEST(AudioSource, PitchChangedWhilePlayingCountsFromThatFrame) {
  Engine engine;
  AudioSource& s = MakeSource(SineClip(440, 10, 44100));
  s.SetPitch(1.6f);
  s.Play();
  engine.StepFrames(10);
  s.SetPitch(1.0f);
  engine.StepFrames(10);
  // A 44100 Hz clip advances 735 samples per frame at pitch 1: 10 frames at 1.6 give 11760 and 10
  // more at 1.0 give 7350, together 19110. Applying the new pitch to the whole time played would
  // give 14700.
  EXPECT_EQ(s.timeSamples(), static_cast<int>(std::floor(10 * 735 * 1.6f + 10 * 735 + 1e-6)));
}

TEST(AudioSource, InactiveObjectStopsItsSourceAndCannotStartIt) {
  Engine engine;
  AudioSource& s = MakeSource(SineClip(440, 2, kRate));
  s.Play();
  engine.Step();
  s.gameObject().SetActive(false);
  // Deactivating stops the source at once, without a step. The step after the Play below shows
  // that the refused start is not carried out later either.
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  engine.Step();
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().SetActive(true);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSource, ADifferentClipStopsAndRewinds) {
  Engine engine;
  AudioClip first = SineClip(440, 2, kRate);
  AudioSource& s = MakeSource(first);
  s.Play();
  engine.StepFrames(2);
  // Setting the clip it already has must not interrupt playback, so code may assign it repeatedly;
  // a different clip stops the source and puts it back at 0, and it needs a new Play.
  s.SetClip(first);  // the same clip: nothing changes
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.timeSamples(), 2 * kFrame);
  s.SetClip(SineClip(880, 2, kRate));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.timeSamples(), 0);
}

}  // namespace
}  // namespace ep
