// A sound that starts is heard in the device's next callback: on a virtual device whose
// callbacks the test runs, so the order of mixes, plays and callbacks is exact.
#include "platform/audio/device_queue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/virtual_audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace ep {
namespace {

constexpr int kBuffer = 1024;

VirtualAudioOutput& UseVirtualDevice() {
  auto device = std::make_unique<VirtualAudioOutput>(48000, 2, kBuffer);
  auto& ref = *device;
  EXPECT_TRUE(AudioSystem::Get().UseOutput(std::move(device)));
  return ref;
}

AudioSource& Source(AudioClip clip, float pitch = 1.0f) {
  auto& s = CreateObject("s").AddComponent<AudioSource>();
  s.SetClip(std::move(clip));
  s.SetPitch(pitch);
  return s;
}

std::vector<float> Left(const std::vector<float>& stereo, size_t from, size_t count) {
  std::vector<float> out;
  for (size_t i = from; i < from + count; ++i) out.push_back(stereo[2 * i]);
  return out;
}

struct StartCase {
  const char* what;
  int clipRate;
  float pitch;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c) {
  return os << c.what;
}

class FirstCallback : public ::testing::TestWithParam<StartCase> {};

// Frames are queued for the device when the sound starts: its first block joins them.
TEST_P(FirstCallback, ASoundStartedWhileFramesWaitIsInTheNextCallbackFromItsStart) {
  const auto c = GetParam();
  Engine engine;
  auto& device = UseVirtualDevice();
  auto& s = Source(testing::ConstantClip(0.5f, c.clipRate, c.clipRate), c.pitch);
  engine.Step();
  ASSERT_EQ(device.QueuedFrames(), kBuffer) << "a buffer waits for the device";
  s.Play();
  const auto first = device.Pull();
  // A converter starts from silence, so the first few samples rise to the level.
  EXPECT_GT(testing::MeanAbs(Left(first, 0, 32)), 0.2f) << "heard from the callback's start";
  EXPECT_NEAR(first[2 * 200], 0.5f, 1e-3f);
  if (c.clipRate == 48000 && c.pitch == 1.0f) {
    EXPECT_FLOAT_EQ(first[0], 0.5f);
  }
  // It goes on in the next mix without a gap or a repeat.
  engine.Step();
  const auto second = device.Pull();
  for (size_t i = 0; i < second.size(); ++i) ASSERT_NEAR(second[i], 0.5f, 1e-3f) << i;
  EXPECT_EQ(device.queue().additionsPlayed(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sounds, FirstCallback,
                         ::testing::Values(StartCase{"at the device rate", 48000, 1.0f},
                                           StartCase{"resampled once", 22050, 1.0f},
                                           StartCase{"pitched", 44100, 1.6f}));

TEST(FirstCallback, SeveralSoundsStartedInOneFrameAreAllInTheNextCallback) {
  Engine engine;
  auto& device = UseVirtualDevice();
  std::vector<AudioSource*> sources;
  for (float level : {0.1f, 0.2f, 0.4f})
    sources.push_back(&Source(testing::ConstantClip(level, 48000, 48000)));
  engine.Step();
  for (AudioSource* s : sources) s->Play();
  const auto first = device.Pull();
  for (size_t i = 0; i < first.size(); ++i) ASSERT_NEAR(first[i], 0.7f, 1e-5f) << i;
  EXPECT_EQ(device.queue().additionsPlayed(), 3u);
}

// Nothing queued: the sound is mixed in the frame's audio phase, before the next callback.
TEST(FirstCallback, ASoundStartedWithNothingQueuedStartsTheNextCallback) {
  Engine engine;
  auto& device = UseVirtualDevice();
  auto& s = Source(testing::ConstantClip(0.5f, 48000, 48000));
  engine.Step();
  device.Pull();
  ASSERT_EQ(device.QueuedFrames(), 0);
  s.Play();
  engine.Step();
  const auto first = device.Pull();
  EXPECT_FLOAT_EQ(first[0], 0.5f);
  EXPECT_FLOAT_EQ(first.back(), 0.5f);
  EXPECT_EQ(device.queue().additionsPlayed(), 0u);
}

// Nothing queued and the device asks before the frame's audio phase: the device buffer
// was mixed at the call.
TEST(FirstCallback, ACallbackBeforeTheFramesMixStillPlaysTheSoundStartedWithNothingQueued) {
  Engine engine;
  auto& device = UseVirtualDevice();
  auto& s = Source(testing::ConstantClip(0.5f, 48000, 48000));
  engine.Step();
  device.Pull();
  s.Play();
  const auto first = device.Pull();
  EXPECT_EQ(device.queue().underruns(), 0u);
  EXPECT_FLOAT_EQ(first[0], 0.5f);
  EXPECT_FLOAT_EQ(first.back(), 0.5f);
  engine.Step();
  const auto second = device.Pull();
  for (size_t i = 0; i < second.size(); ++i) ASSERT_FLOAT_EQ(second[i], 0.5f) << "no gap, " << i;
}

std::vector<float> Ramp(size_t values, float from) {
  std::vector<float> v(values);
  std::iota(v.begin(), v.end(), from);
  return v;
}

// The device thread's side, one callback at a time: an addition lands on the frames it
// was made for, or, made while the device took some of them, starts where the device is.
TEST(DeviceQueue, AdditionsLandOnTheQueuedFramesOrStartWhereTheDeviceIs) {
  DeviceQueue queue(1, 8192, 4096);
  queue.Write(std::vector<float>(2048, 0.0f));
  queue.Add(Ramp(2048, 1.0f));  // for the 2048 queued frames
  std::vector<float> out(1024);
  queue.Take(out, 1);
  EXPECT_EQ(out, Ramp(1024, 1.0f));
  queue.Take(out, 2);
  EXPECT_EQ(out, Ramp(1024, 1025.0f));
  EXPECT_EQ(queue.lastAdditionFrame(), 0u);

  // Made for 2048 queued frames, of which the device took 512 meanwhile.
  queue.Write(std::vector<float>(2048, 0.0f));
  const uint64_t written = queue.framesWritten();
  std::vector<float> some(512);
  queue.Take(some, 3);
  ASSERT_EQ(queue.framesWritten(), written);
  queue.Add(Ramp(2048, 1.0f));
  queue.Take(out, 4);
  EXPECT_EQ(out, Ramp(1024, 1.0f)) << "whole from its beginning";
  queue.Take(some, 5);
  EXPECT_EQ(some, Ramp(512, 1025.0f)) << "its last values dropped at the queue's end";
  EXPECT_EQ(queue.lastAdditionFrame(), 2048u + 512u);
  EXPECT_EQ(queue.additionsPlayed(), 2u);
  EXPECT_EQ(queue.lastAdditionTicket(), 2u);
  EXPECT_EQ(queue.AdditionStartFrame(1), 0u);
  EXPECT_EQ(queue.AdditionStartFrame(2), 2048u + 512u);
  EXPECT_FALSE(queue.AdditionStartFrame(3)) << "not added";
  EXPECT_TRUE(queue.CanAdd(4096)) << "played through: the slot is free again";
  EXPECT_FALSE(queue.CanAdd(4097)) << "longer than a slot";

  const auto taken = queue.log().Find(2048 + 512);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->nanos, 4);
  EXPECT_EQ(taken->begin, 2048u + 512u);
}

TEST(DeviceQueue, EverySlotHoldsASoundUntilTheDeviceHasPlayedIt) {
  DeviceQueue queue(1, 8192, 1024);
  queue.Write(std::vector<float>(1024, 0.0f));
  for (int i = 0; i < QueuedAdditions::kSlots; ++i) {
    ASSERT_TRUE(queue.CanAdd(1024)) << i;
    queue.Add(std::vector<float>(1024, 1.0f));
  }
  EXPECT_FALSE(queue.CanAdd(1024)) << "all taken";
  queue.Add(std::vector<float>(1024, 100.0f));  // refused, not mixed
  std::vector<float> out(1024);
  queue.Take(out, 1);
  for (float v : out) ASSERT_EQ(v, float(QueuedAdditions::kSlots));
  EXPECT_TRUE(queue.CanAdd(1024));
  queue.Take(out, 2);
  EXPECT_EQ(out, std::vector<float>(1024, 0.0f)) << "the short queue is silence";
  EXPECT_EQ(queue.underruns(), 1u);
}

}  // namespace
}  // namespace ep
