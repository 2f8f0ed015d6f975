// The window's sound devices, through SDL's dummy driver (a playback and a capture device
// that run in real time) and through a driver that does not exist (no sound at all).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/microphone.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

EngineOptions Windowed() {
  EngineOptions o;
  o.headless = false;
  return o;
}

void Frame(Engine& engine) {
  std::this_thread::sleep_for(std::chrono::milliseconds(16));
  engine.Step();
}

TEST(SdlAudioOutput, MixesJustAheadOfTheDeviceAndTheDeviceDrainsIt) {
  AudioDriver dummy("dummy");
  Engine engine(Windowed());
  auto* out = dynamic_cast<SdlAudioOutput*>(&AudioSystem::Get().output());
  ASSERT_NE(out, nullptr) << "the window plays through SDL";
  EXPECT_EQ(out->sampleRate(), 48000);
  EXPECT_GT(out->bufferFrames(), 0);
  testing::SpeakerRecorder speakers;
  for (int f = 0; f < 30; ++f) {
    Frame(engine);
    // Just in time: what the callbacks due before the next frame take, never a backlog.
    const auto queued = out->framesWritten() - out->framesConsumed();
    ASSERT_LE(queued, uint64_t(2 * out->bufferFrames())) << "frame " << f;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (out->framesConsumed() < 4800 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(out->framesConsumed(), 4800u) << "the device callback takes the mix";
  EXPECT_EQ(speakers.samples.size() / 2, out->framesWritten());
}

TEST(AudioSystem, WithoutASoundDeviceSaysSoOnceAndPlaysOnSilently) {
  AudioDriver none("no-such-driver");
  logging::Capture log;
  Engine engine(Windowed());
  auto& s = CreateObject("s").AddComponent<AudioSource>();
  s.SetClip(testing::SineClip(440, 2, 48000));
  s.Play();
  engine.StepFrames(10);
  EXPECT_EQ(log.Count("plays silently"), 1);
  EXPECT_EQ(s.timeSamples(), 8000);
}

TEST(Microphone, WindowRecordsFromTheCaptureDevice) {
  AudioDriver dummy("dummy");
  Engine engine(Windowed());
  EXPECT_FALSE(MicrophoneService::Get().usesVirtualMicrophone());
  EXPECT_TRUE(Microphone::HasPermission());
  ASSERT_FALSE(Microphone::devices().empty());
  int minFreq = -1, maxFreq = -1;
  Microphone::GetDeviceCaps("", minFreq, maxFreq);
  EXPECT_EQ(minFreq, maxFreq);
  AudioClip clip = Microphone::Start("", false, 5, 44100);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(Microphone::WaitForFirstSample(""));
  EXPECT_GE(Microphone::GetPosition(""), 1);
  AudioClip named = Microphone::Start(Microphone::devices().front(), true, 5, 44100);
  EXPECT_TRUE(named);
  EXPECT_TRUE(Microphone::IsRecording(""));
}

TEST(Microphone, WindowWithAFileHearsItInRealTime) {
  AudioDriver dummy("dummy");
  testing::ScratchDir dir("window-file");
  testing::WriteWav(dir.File("tone.wav"), testing::Sine(300, 44100, 44100, 0.5f), 44100, 1);
  Engine engine(Windowed());
  std::string error;
  ASSERT_TRUE(engine.Service<MicrophoneService>().HearFile(dir.File("tone.wav"), error));
  EXPECT_EQ(Microphone::devices(), std::vector<std::string>{MicrophoneService::kVirtualDevice});
  AudioClip clip = Microphone::Start("", false, 5, 44100);
  EXPECT_TRUE(Microphone::WaitForFirstSample(""));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  engine.Step();
  const int written = Microphone::GetPosition("");
  ASSERT_GE(written, 441);  // at least the 10 ms it surely had
  std::vector<float> heard(written);
  clip.GetData(heard, 0);
  EXPECT_GT(testing::Rms(heard), 0.2f);
}

TEST(Microphone, NoCaptureDeviceMeansNoPermissionAndTheGameGoesOn) {
  AudioDriver none("no-such-driver");
  Engine engine(Windowed());
  logging::Capture log;
  EXPECT_FALSE(Microphone::HasPermission());
  EXPECT_FALSE(Microphone::HasPermission());
  EXPECT_EQ(log.Count("no microphone"), 1);
  EXPECT_TRUE(Microphone::devices().empty());
  EXPECT_FALSE(Microphone::Start("", false, 5, 44100));
  EXPECT_FALSE(Microphone::IsRecording(""));
  engine.StepFrames(3);
}

}  // namespace
}  // namespace ep

namespace ep {
namespace {

// A sound started while mixed frames wait for the device is added to those frames, so
// the next callback plays it, instead of after everything already queued.
TEST(SdlAudioOutput, ASoundStartedNowJoinsTheFramesAlreadyQueued) {
  AudioDriver dummy("dummy");
  Engine engine(Windowed());
  auto* out = dynamic_cast<SdlAudioOutput*>(&AudioSystem::Get().output());
  ASSERT_NE(out, nullptr);
  auto& s = CreateObject("beep").AddComponent<AudioSource>();
  s.SetClip(testing::ConstantClip(0.5f, 48000, 48000));
  for (int f = 0; f < 20; ++f) Frame(engine);
  int added = 0;
  for (int trial = 0; trial < 5; ++trial) {
    s.Stop();
    Frame(engine);
    const uint64_t consumed = out->framesConsumed(), written = out->framesWritten();
    const uint64_t before = out->additionsPlayed();
    s.Play();
    Frame(engine);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (out->additionsPlayed() == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (written == consumed || out->additionsPlayed() == before) continue;  // nothing queued
    // Where the device was at the call, or (a callback ran meanwhile) where it went on.
    EXPECT_GE(out->lastAdditionFrame(), consumed);
    EXPECT_LE(out->lastAdditionFrame(), written);
    added += out->lastAdditionFrame() < written;
    // Its output since the call: the added stretch, then the usual mix, without a gap.
    std::vector<float> since(out->framesWritten() - out->lastAdditionFrame());
    s.GetOutputData(since, 0);
    for (float v : since) ASSERT_FLOAT_EQ(v, 0.5f) << "trial " << trial;
  }
  EXPECT_GT(added, 0) << "some sound was heard before the frames queued at its call";
}

}  // namespace
}  // namespace ep
