/*
 * Records from the headless virtual microphone, whose samples arrive with the engine's frame
 * clock, so write positions can be worked out exactly. Where the content matters, a WAV file is
 * written to a scratch directory and given to the microphone before recording starts; the clip or
 * a source playing it is then compared with that file. The tests cover recording at several rates,
 * wrapping, replacing and ending a recording, refused files, and sources that play a clip while it
 * is still being written.
 */
#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/core/probes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <fstream>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone_service.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"

namespace ep {
namespace {

using testing::ScratchDir;
using testing::WriteWav;

// A ramp from 0.1 up: every recorded or played value tells which file sample it is.
std::vector<float> Ramp(int frames) {
  std::vector<float> r(frames);
  // Runs from 0.1 to just under 0.9, so a recorded value is never mistaken for the zero of an
  // unwritten sample. With 16000 frames, sample 8000 is 0.5.
  for (int i = 0; i < frames; ++i) r[i] = 0.1f + 0.8f * i / frames;
  return r;
}

class MicrophoneRate : public ::testing::TestWithParam<int> {};

TEST_P(MicrophoneRate, WritePositionMovesInStepWithFrames) {
  const int rate = GetParam();
  Engine engine;
  AudioClip clip = Microphone::Start("", false, 10, rate);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip.samples(), 10 * rate);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.frequency(), rate);
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  for (int frames : {1, 5, 60, 301}) {
    // The listed counts are totals since the engine began, so only the difference is stepped: 1,
    // 4, 55, then 241 frames.
    engine.StepFrames(frames - static_cast<int>(Time::frameCount()));
    // The fraction carries over between frames. At 11025 Hz a frame is 183.75 samples, so five
    // frames give 918, where cutting each frame to 183 would give 915.
    EXPECT_EQ(Microphone::GetPosition(""),
              static_cast<int>(std::floor(frames * rate / 60.0 + 1e-6)))
        << frames << " frames";
    EXPECT_TRUE(Microphone::IsRecording(""));
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, MicrophoneRate, ::testing::Values(44100, 48000, 22050, 11025));

struct WrapCase {
  bool loop;
  int frames;
  bool recordingAfter;
  int positionAfter;
  int firstFileSample;  // what clip sample 0 holds
  bool full;            // the clip's last sample is written
};

std::ostream& operator<<(std::ostream& os, const WrapCase& c) {
  return os << (c.loop ? "looping" : "not looping") << ", " << c.frames << " frames";
}

class MicrophoneWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MicrophoneWrap, GoesRoundWithLoopAndEndsAtTheClipsEndWithout) {
  const auto p = GetParam();
  Engine engine;
  ScratchDir dir("wrap");
  // Two seconds of sound for a one-second clip, so a second lap writes values that differ from the
  // first.
  const auto ramp = Ramp(16000);
  WriteWav(dir.File("ramp.wav"), ramp, 8000, 1);
  std::string error;
  ASSERT_TRUE(MicrophoneService::Get().HearFile(dir.File("ramp.wav"), error)) << error;
  AudioClip clip = Microphone::Start("", p.loop, 1, 8000);  // 8000 samples
  engine.StepFrames(p.frames);
  EXPECT_EQ(Microphone::IsRecording(""), p.recordingAfter);
  // 59 frames give 59 * 8000 / 60 = 7866 whole samples, just short of the end. A recording that
  // ended by itself reports 0, not the clip's length.
  EXPECT_EQ(Microphone::GetPosition(""), p.positionAfter);
  std::vector<float> data(8000);
  ASSERT_TRUE(clip.GetData(data, 0));
  EXPECT_FLOAT_EQ(data[0], ramp[p.firstFileSample]);
  // In the looping case this is still the first lap's value, because the second lap has only
  // reached sample 4000. In the 59-frame case the end was never written and stays zero.
  EXPECT_FLOAT_EQ(data[7999], p.full ? ramp[7999] : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Loop, MicrophoneWrap,
                         ::testing::Values(
                             // 90 frames at 8000 Hz: 12000 samples, the second lap at 4000.
                             WrapCase{true, 90, true, 4000, 8000, true},
                             WrapCase{false, 90, false, 0, 0, true},
                             WrapCase{false, 59, true, 7866, 0, false}));

TEST(Microphone, HearsAFileConvertedToTheRecordingRate) {
  Engine engine;
  ScratchDir dir("convert");
  WriteWav(dir.File("a440.wav"), testing::Sine(440, 22050, 22050, 0.5f), 22050, 1);
  std::string error;
  // Asking for the service brings it into being, and with it the probe tested next.
  engine.Service<MicrophoneService>();
  ASSERT_TRUE(engine.probes().micFile) << "the microphone registers the mic probe";
  ASSERT_TRUE(engine.probes().micFile(dir.File("a440.wav"), error)) << error;
  AudioClip clip = Microphone::Start("", false, 2, 44100);
  engine.StepFrames(30);  // half a second: 22050 samples
  std::vector<float> heard(22050);
  ASSERT_TRUE(clip.GetData(heard, 0));
  int crossings = 0;
  // Counts sign changes, two for each cycle. A file played without rate conversion would run at
  // twice the speed and give about 880.
  for (size_t i = 1; i < heard.size(); ++i) crossings += (heard[i - 1] < 0) != (heard[i] < 0);
  EXPECT_NEAR(crossings, 440, 2);  // 220 cycles in half a second
  // The first 1000 samples are left out so the converter's start does not affect the level. A sine
  // of amplitude 0.5 has an RMS of about 0.354.
  EXPECT_NEAR(testing::Rms(std::span<const float>(heard).subspan(1000)), 0.5f / std::sqrt(2.0f),
              0.01f);
}

TEST(Microphone, HeadlessHasOneVirtualDeviceThatTakesAnyRate) {
  Engine engine;
  EXPECT_TRUE(Microphone::HasPermission());
  EXPECT_EQ(Microphone::devices(), std::vector<std::string>{MicrophoneService::kVirtualDevice});
  int minFreq = -1, maxFreq = -1;
  Microphone::GetDeviceCaps("", minFreq, maxFreq);
  // Both start at -1, so a call that left them untouched would give -2.
  EXPECT_EQ(minFreq + maxFreq, 0);
  AudioClip clip = Microphone::Start(MicrophoneService::kVirtualDevice, true, 5, 44100);
  // Samples come with the frame clock: the wait ends at once, the next frame brings them.
  EXPECT_FALSE(Microphone::WaitForFirstSample(""));
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  engine.Step();
  // One frame at 44100 Hz is 44100 / 60 = 735 samples.
  EXPECT_EQ(Microphone::GetPosition(MicrophoneService::kVirtualDevice), 735);
  EXPECT_TRUE(Microphone::WaitForFirstSample(""));

  logging::Capture log;
  EXPECT_FALSE(Microphone::Start("a microphone that is not there", false, 5, 44100));
  EXPECT_EQ(log.Count("no microphone named"), 1);
}

TEST(Microphone, StartReplacesTheRecordingAndEndStopsIt) {
  Engine engine;
  AudioClip first = Microphone::Start("", false, 5, 44100);
  engine.StepFrames(3);
  AudioClip second = Microphone::Start("", true, 5, 44100);
  EXPECT_FALSE(first == second);
  engine.Step();
  // Counted from the second recording's own start; going on from the first would give 4 * 735 =
  // 2940.
  EXPECT_EQ(Microphone::GetPosition(""), 735);
  // The first clip is finished: a source plays all of it without waiting for a writer.
  auto& s = CreateObject("player").AddComponent<AudioSource>();
  s.SetClip(first);
  // Far past the 2205 samples the first recording wrote but inside its 220500-sample clip. A
  // source that still waited for a writer would not move from here.
  s.SetTimeSamples(100000);
  s.Play();
  engine.Step();
  EXPECT_EQ(s.timeSamples(), 100000 + 735);
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 0);
}

class MicrophoneFileRefused : public ::testing::TestWithParam<std::string> {};

TEST_P(MicrophoneFileRefused, WithOneLineNamingTheFile) {
  Engine engine;
  engine.Service<MicrophoneService>();
  ScratchDir dir("refused");
  const std::string path = dir.File(GetParam());
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // probe reads it. For "missing.wav" neither line runs and no file exists.
  if (GetParam() == "notes.wav") std::ofstream(path) << "plain text renamed\n";
  // A valid WAV header with no samples, so it is refused for having nothing to hear, not for its
  // format.
  if (GetParam() == "empty.wav") WriteWav(path, {}, 44100, 1);
  std::string error;
  EXPECT_FALSE(engine.probes().micFile(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // An empty path is accepted even straight after a refusal.
  EXPECT_TRUE(engine.probes().micFile("", error));  // "mic silence"
}

INSTANTIATE_TEST_SUITE_P(Files, MicrophoneFileRefused,
                         ::testing::Values("missing.wav", "notes.wav", "empty.wav"));

class LiveClipPlayback : public ::testing::TestWithParam<float> {};

TEST_P(LiveClipPlayback, FollowsTheWriterAndNeverReadsAhead) {
  const float pitch = GetParam();
  Engine engine;
  ScratchDir dir("live");
  const int rate = AudioSystem::kSampleRate;
  // Two seconds of ramp outlast the 90 frames, which record 1.5 s, so the file does not run out
  // during the test.
  WriteWav(dir.File("ramp.wav"), Ramp(2 * rate), rate, 1);
  std::string error;
  ASSERT_TRUE(MicrophoneService::Get().HearFile(dir.File("ramp.wav"), error)) << error;
  AudioClip clip = Microphone::Start("", false, 3, rate);
  auto& s = CreateObject("listener").AddComponent<AudioSource>();
  s.SetRoute(AudioRoute::MeasureOnly);
  s.SetClip(clip);
  s.SetPitch(pitch);
  s.Play();

  // One frame of output at the mixer's rate, 800 samples, so the blocks join end to end without
  // overlap.
  std::vector<float> played, frame(rate / 60);
  for (int i = 0; i < 90; ++i) {
    engine.Step();
    // At pitch 1.6 a frame wants 1280 clip samples while the writer adds 800, so the source must
    // keep waiting to stay behind.
    ASSERT_LE(s.timeSamples(), Microphone::GetPosition("")) << "frame " << i;
    s.GetOutputData(frame, 0);
    played.insert(played.end(), frame.begin(), frame.end());
  }
  // What it played is the ramp without a gap: waiting adds silence, it never skips.
  std::vector<float> heard;
  // Drops the silence played while waiting: 0.05 lies below the ramp's lowest value, 0.1.
  for (float v : played)
    if (v > 0.05f) heard.push_back(v);
  ASSERT_GT(heard.size(), 10000u);
  const float step = 0.8f / (2 * rate) * pitch;
  // Neighbours should differ by about 0.0000083 times the pitch. The tolerance of 20 steps absorbs
  // rounding and conversion, while a longer jump fails. The first 100 values are skipped because
  // playback may still be rising from silence there.
  for (size_t i = 100; i + 1 < heard.size(); ++i)
    ASSERT_NEAR(heard[i + 1] - heard[i], step, 20 * step) << "sample " << i;
  // 48000 of the 72000 samples written in 90 frames; without this, a source stuck in waiting could
  // pass.
  EXPECT_GT(s.timeSamples(), 60 * rate / 60);  // it kept up: more than a second played
}

INSTANTIATE_TEST_SUITE_P(Pitches, LiveClipPlayback, ::testing::Values(1.0f, 1.6f));

}  // namespace
}  // namespace ep

namespace ep {
namespace {

TEST(LiveClipPlayback, WithoutLoopStopsAtTheEndOfALoopingRecording) {
  Engine engine;
  AudioClip clip = Microphone::Start("", true, 1, 8000);
  auto& s = CreateObject("listener").AddComponent<AudioSource>();
  s.SetClip(clip);
  s.Play();
  // 55 frames write 7333 of the clip's 8000 samples, so the source is still short of the end.
  engine.StepFrames(55);
  EXPECT_TRUE(s.isPlaying());
  // 75 frames make 10000 samples, which puts the writer 2000 into its second lap.
  engine.StepFrames(20);  // the recording has gone round; the source reached the clip's end
  EXPECT_TRUE(Microphone::IsRecording(""));
  EXPECT_FALSE(s.isPlaying());
  // Stopping at the end puts the source back at the clip's start.
  EXPECT_EQ(s.timeSamples(), 0);
}

}  // namespace
}  // namespace ep
