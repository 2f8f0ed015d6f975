/*
 * Drives the mixer through whole engine frames and compares what a speaker tap received with
 * arithmetic done by hand. A headless engine mixes exactly the time each step covers, so sample
 * counts can be checked for equality. SpeakerRecorder needs a living Engine when it is built, so
 * each test makes the engine first. The last test leaves the engine out and runs the float ring
 * between two real threads.
 */
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/spsc_ring.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

using testing::SpeakerRecorder;

TEST(AudioSystem, HeadlessFramesMixExactlyTheirTimeAtTheDeviceRate) {
  for (double frameSeconds : {1.0 / 60, 1.0 / 30, 0.021}) {
    EngineOptions options;
    options.headlessFrameSeconds = frameSeconds;
    Engine engine(options);
    SpeakerRecorder speakers;
    size_t before = 0;
    for (int f = 1; f <= 50; ++f) {
      engine.Step();
      // Computed from the frame number, not summed, so rounding cannot build up. One step is 800
      // frames at 1/60 s and 1008 at 0.021 s; 1e-6 lifts a product that lands just under a whole
      // number.
      const auto total = static_cast<size_t>(std::floor(f * frameSeconds * 48000 + 1e-6));
      ASSERT_EQ(speakers.samples.size(), 2 * total) << frameSeconds << " s, frame " << f;
      before = speakers.samples.size();
    }
    EXPECT_EQ(AudioSystem::Get().framesMixed(), static_cast<long long>(before / 2));
  }
}

TEST(AudioSystem, MixesEverySpeakerSourceTimesTheListenerVolume) {
  Engine engine;
  SpeakerRecorder speakers;
  auto add = [](float value, AudioRoute route) {
    auto& s = CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(testing::ConstantClip(value, 48000, 48000));
    s.SetRoute(route);
    s.SetLoop(true);
    s.Play();
    return &s;
  };
  add(0.1f, AudioRoute::Speakers);
  add(0.2f, AudioRoute::Speakers);
  add(0.4f, AudioRoute::MeasureOnly);
  AudioListener::SetVolume(0.5f);
  engine.StepFrames(3);
  const auto left = speakers.Channel(1);
  // 0.3 * 0.5 = 0.15; the MeasureOnly source would raise it to 0.35 if it reached the speakers.
  EXPECT_NEAR(left.back(), (0.1f + 0.2f) * 0.5f, 1e-4f);
  AudioListener::SetVolume(2.0f);  // clamped
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioSystem, SpeakerFileHoldsExactlyWhatTheSpeakersGot) {
  testing::ScratchDir dir("speakers");
  const std::string path = dir.File("out.wav");
  std::vector<float> sent;
  {
    Engine engine;
    SpeakerRecorder speakers;
    std::string error;
    ASSERT_TRUE(AudioSystem::Get().WriteSpeakersTo(path, error)) << error;
    auto& s = CreateObject("s").AddComponent<AudioSource>();
    s.SetClip(testing::SineClip(700, 1, 44100, 0.3f));
    s.SetPitch(1.3f);
    s.Play();
    engine.StepFrames(40);
    // Copied out because the recorder and engine end with this block; the file is loaded only
    // after that.
    sent = speakers.samples;
  }
  std::string error;
  auto written = AudioClip::Load(path, error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->frequency(), 48000);
  EXPECT_EQ(written->channels(), 2);
  ASSERT_EQ(size_t(written->samples()) * 2, sent.size());
  std::vector<float> back(sent.size());
  written->GetData(back, 0);
  EXPECT_EQ(back, sent);
  // Two silent buffers would also compare equal, so the level is checked too.
  EXPECT_GT(testing::Rms(back), 0.1f);

  Engine engine;
  EXPECT_FALSE(AudioSystem::Get().WriteSpeakersTo(dir.File("no/such/dir/out.wav"), error));
  EXPECT_NE(error.find("no/such/dir/out.wav"), std::string::npos);
}

TEST(SpscFloatRing, HandsEveryValueAcrossThreadsInOrder) {
  SpscFloatRing ring(1000);
  constexpr int kCount = 300000;
  std::thread producer([&] {
    float chunk[97];
    for (int next = 0; next < kCount;) {
      const int n = std::min(97, kCount - next);
      for (int i = 0; i < n; ++i) chunk[i] = float(next + i);
      // Write may accept fewer than n values; the rest are generated again on the next turn.
      // Values stay below 2^24, so each int is exact as a float.
      next += static_cast<int>(ring.Write(chunk, n));
    }
  });
  std::vector<float> got;
  float buffer[61];
  while (got.size() < size_t(kCount)) {
    const size_t n = ring.Read(buffer, 61);
    got.insert(got.end(), buffer, buffer + n);
  }
  producer.join();
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[i], float(i)) << i;
  EXPECT_EQ(ring.size(), 0u);
  float full[1200] = {};
  EXPECT_EQ(ring.Write(full, 1200), 1000u);  // never more than it holds
}

}  // namespace
}  // namespace ep
