// The microphone on a capture device that stays open between recordings: a new recording
// takes over the running stream and hears only what the device delivers after it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <thread>

#include "platform/audio/microphone.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/scripted_capture_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ep {
namespace {

using testing::ScriptedCaptureDevice;
using testing::ScriptedCaptureDevices;

// A one-second clip therefore holds 8000 samples, which the case that fills the clip relies on.
constexpr int kRate = 8000;

std::vector<float> Constant(int frames, float value) {
  return std::vector<float>(size_t(frames), value);
}
// Starts at 0.1 so that no value looks like an unwritten zero, and each value differs from the
// next. The ramps used here stay below 0.4, clear of the 0.5 and 0.9 that mark other deliveries.
std::vector<float> Ramp(int frames) {
  std::vector<float> r(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) r[size_t(i)] = 0.1f + 0.001f * float(i);
  return r;
}
std::vector<float> ClipStart(const AudioClip& clip, int frames) {
  std::vector<float> data(static_cast<size_t>(frames));
  EXPECT_TRUE(clip.GetData(data, 0));
  return data;
}

// The device is shared with the capture devices handed to the service, so a test can deliver sound
// and count opens while the microphone uses it. The engine is declared after the device and so
// goes first, with the test's hold on the device still in place. The service is reached only in
// the constructor body, when the engine exists.
class RunningDevice : public ::testing::Test {
 public:  // the cases below reach the device and the engine
  RunningDevice() { UseDevice(kRate); }
  // A test may call this again, before it records, to change the rate the device prefers or to put
  // in a new device.
  void UseDevice(int preferredRate) {
    MicrophoneService::Get().UseCaptureDevices(
        std::make_unique<ScriptedCaptureDevices>(device, preferredRate));
  }

  std::shared_ptr<ScriptedCaptureDevice> device = std::make_shared<ScriptedCaptureDevice>();
  Engine engine;
  logging::Capture log;
};

// What happens to the first recording before the second starts on the same device.
struct Between {
  const char* what;
  // Gets the whole fixture, so a case can unplug the device, end the recording or step the engine.
  std::function<void(RunningDevice&)> run;
  int secondRate;
  // 1 means the second recording took over the running stream, 2 that the device was opened anew.
  int opens;  // of the device, over both recordings
};

std::ostream& operator<<(std::ostream& os, const Between& b) {
  return os << b.what;
}

class NextRecording : public RunningDevice, public ::testing::WithParamInterface<Between> {};

TEST_P(NextRecording, StartsAtZeroWithOnlyWhatTheDeviceDeliversAfterwards) {
  const Between& b = GetParam();
  AudioClip first = Microphone::Start("", false, 1, kRate);
  ASSERT_TRUE(first);
  device->Deliver(Constant(300, 0.5f));
  // The step moves the delivered samples into the clip, which is when the position advances.
  engine.Step();
  ASSERT_EQ(Microphone::GetPosition(""), 300);
  b.run(*this);
  // 0.9 is used for nothing else in this test, so a single stray sample can be recognised in
  // either clip.
  device->Deliver(Constant(200, 0.9f));  // captured before the next recording began

  AudioClip second = Microphone::Start("", false, 1, b.secondRate);
  ASSERT_TRUE(second);
  EXPECT_EQ(device->opens(), b.opens);
  // A reopened device must have given up its old stream; two at once would mean a leak.
  EXPECT_EQ(device->openStreams(), 1);
  EXPECT_EQ(device->lastRate(), b.secondRate);
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  const auto ramp = Ramp(100);
  device->Deliver(ramp);
  engine.Step();
  EXPECT_EQ(Microphone::GetPosition(""), 100);
  std::vector<float> wanted = ramp;
  // One sample past the ramp is read as well. It must still be zero, which shows that nothing was
  // written beyond the 100 delivered samples.
  wanted.push_back(0.0f);
  EXPECT_EQ(ClipStart(second, 101), wanted);
  // Nothing the device delivered between the two recordings landed in either clip.
  const auto firstData = ClipStart(first, first.samples());
  EXPECT_EQ(std::count(firstData.begin(), firstData.end(), 0.9f), 0);
  EXPECT_EQ(firstData[0], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Device, NextRecording,
    ::testing::Values(Between{"straight after, at the same rate: the running stream goes on",
                              [](auto&) {}, kRate, 1},
                      Between{"at another rate: the device reopens", [](auto&) {}, 2 * kRate, 2},
                      Between{"after the device was unplugged and plugged in again: it reopens",
                              [](RunningDevice& t) { t.device->Unplug(); }, kRate, 2},
                      Between{"after End, which releases the device",
                              [](RunningDevice& t) {
                                Microphone::End("");
                                EXPECT_EQ(t.device->openStreams(), 0);
                              },
                              kRate, 2},
                      Between{"after the clip filled, which releases the device",
                              [](RunningDevice& t) {
                                // 300 samples are in the clip already, so 7700 more reach its
                                // 8000. Without looping, the next step ends the recording.
                                t.device->Deliver(Constant(kRate - 300, 0.5f));
                                t.engine.Step();
                                EXPECT_FALSE(Microphone::IsRecording(""));
                                EXPECT_EQ(t.device->openStreams(), 0);
                              },
                              kRate, 2}));

TEST_F(RunningDevice, ThePermissionCheckOpensTheDeviceForTheRecordingThatFollows) {
  // The check opens the device at its preferred rate. The recording below asks for the same 48000
  // Hz, so it can take the stream over without a second open.
  UseDevice(48000);
  EXPECT_TRUE(Microphone::HasPermission());
  EXPECT_EQ(device->opens(), 1);
  EXPECT_EQ(device->lastRate(), 48000);
  // Heard between the check and the recording, so it must not appear in the clip.
  device->Deliver(Constant(50, 0.9f));
  EXPECT_TRUE(Microphone::HasPermission());
  AudioClip clip = Microphone::Start("", false, 5, 48000);
  EXPECT_EQ(device->opens(), 1);
  device->Deliver(Ramp(10));
  engine.Step();
  EXPECT_EQ(ClipStart(clip, 10), Ramp(10));
  EXPECT_EQ(device->openStreams(), 1);
  EXPECT_EQ(log.Count("microphone: \"scripted microphone\" at 48000 Hz"), 1);
}

TEST_F(RunningDevice, ThePermissionChecksDeviceClosesNextFrameWhenNoRecordingTakesIt) {
  UseDevice(0);  // a device that names no rate is checked at the voice loop's 44100 Hz
  EXPECT_TRUE(Microphone::HasPermission());
  EXPECT_EQ(device->lastRate(), 44100);
  EXPECT_EQ(device->openStreams(), 1);
  // No recording claimed the stream, so this step closes it and the Start below has to open the
  // device a second time.
  engine.Step();
  EXPECT_EQ(device->openStreams(), 0);
  EXPECT_FALSE(Microphone::IsRecording(""));
  Microphone::Start("", false, 5, 44100);
  EXPECT_EQ(device->opens(), 2);
}

TEST_F(RunningDevice, TheWaitEndsWithTheFirstDeliveryAfterStart) {
  AudioClip first = Microphone::Start("", false, 5, kRate);
  device->Deliver(Constant(256, 0.5f));
  engine.Step();
  // These must not end the wait: if they counted, the position below would be 356 instead of 256.
  device->Deliver(Constant(100, 0.9f));  // waiting in the stream when the next one starts
  AudioClip clip = Microphone::Start("", false, 5, kRate);
  // Delivers from another thread while the test thread blocks in the wait, as a real device
  // callback would. No engine step follows, so the wait itself has to bring the samples into the
  // clip.
  std::thread callback([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    device->Deliver(Ramp(256));
  });
  const bool arrived = Microphone::WaitForFirstSample("");
  // Joined before anything is checked; a std::thread destroyed while still joinable ends the
  // process.
  callback.join();
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Microphone::GetPosition(""), 256);
  EXPECT_EQ(ClipStart(clip, 256), Ramp(256));
  EXPECT_EQ(log.Count("microphone: first sample after"), 1);
}

TEST_F(RunningDevice, TheWaitGivesUpAfterHalfASecondWhenTheDeviceDeliversNothing) {
  AudioClip clip = Microphone::Start("", false, 5, kRate);
  EXPECT_FALSE(Microphone::WaitForFirstSample(""));
  EXPECT_EQ(log.Count("microphone: no sound within 0.5 s"), 1);
  EXPECT_EQ(Microphone::GetPosition(""), 0);
  // Giving up ends only the wait. The recording stays open, and the late samples land at the
  // clip's start.
  EXPECT_TRUE(Microphone::IsRecording(""));
  device->Deliver(Constant(10, 0.5f));  // what comes later still records
  engine.Step();
  EXPECT_EQ(Microphone::GetPosition(""), 10);
}

// What follows a recording whose clip was dropped (its room went), in the next frame.
struct AfterDrop {
  const char* what;
  int nextRate;  // 0: no recording follows
  int opens;     // of the device, over both recordings
};

TEST_F(RunningDevice, ARecordingWhoseClipNoOneHoldsEndsAndLeavesItsDeviceForOneFrame) {
  const AfterDrop cases[] = {
      {"nothing follows: the device closes", 0, 1},
      {"a recording at the same rate takes the device over", kRate, 1},
      {"a recording at another rate opens it again", 2 * kRate, 2},
  };
  for (const AfterDrop& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh device for each case starts the open count at zero.
    device = std::make_shared<ScriptedCaptureDevice>();
    UseDevice(kRate);
    {
      // Looping, and far from full with 10 of 40000 samples, so only the loss of the clip's last
      // handle at the end of this block can end the recording.
      AudioClip clip = Microphone::Start("", true, 5, kRate);
      device->Deliver(Constant(10, 0.5f));
      engine.Step();
      ASSERT_EQ(Microphone::GetPosition(""), 10);
    }
    // This step notices the dropped clip and ends the recording but keeps the stream. The step at
    // the end of the case closes it unless a new recording took it over.
    engine.Step();
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(device->openStreams(), 1) << "kept a frame for a recording that may follow";
    // Declared outside the if so the handle lives through the next step; otherwise the new
    // recording would itself count as dropped.
    AudioClip next;
    if (c.nextRate) {
      // Heard while no one listened: dropped by the recording that takes the stream over.
      // (The scripted device's streams share one buffer, so only then is it meaningful.)
      if (c.nextRate == kRate) device->Deliver(Constant(7, 0.9f));
      next = Microphone::Start("", false, 5, c.nextRate);
      device->Deliver(Ramp(20));
    }
    engine.Step();
    EXPECT_EQ(device->opens(), c.opens);
    // At another rate the kept stream must be closed as the new one opens, so one stream remains,
    // not two.
    EXPECT_EQ(device->openStreams(), c.nextRate ? 1 : 0);
    if (c.nextRate) {
      EXPECT_EQ(ClipStart(next, 20), Ramp(20));
    }
  }
}

TEST_F(RunningDevice, ARecordingGoesOnWhileAnyCopyOfItsClipIsHeld) {
  AudioClip copy;
  {
    AudioClip clip = Microphone::Start("", true, 5, kRate);
    // Both handles name one clip, so the recording must survive the end of the first. Three frames
    // of 10 samples then give position 30.
    copy = clip;
  }
  for (int frame = 0; frame < 3; ++frame) {
    device->Deliver(Constant(10, 0.5f));
    engine.Step();
  }
  EXPECT_TRUE(Microphone::IsRecording(""));
  EXPECT_EQ(Microphone::GetPosition(""), 30);
  EXPECT_EQ(device->openStreams(), 1);
}

TEST(MicrophoneDevice, QuittingTheGameClosesTheDevice) {
  auto device = std::make_shared<ScriptedCaptureDevice>();
  // Held by pointer so the engine can be destroyed in mid-test while the device lives on to be
  // asked about its streams.
  auto engine = std::make_unique<Engine>();
  MicrophoneService::Get().UseCaptureDevices(
      std::make_unique<ScriptedCaptureDevices>(device, kRate));
  // The handle is still held when the engine goes, so it is the shutdown that closes the device,
  // not a dropped clip.
  AudioClip clip = Microphone::Start("", true, 5, kRate);
  ASSERT_EQ(device->openStreams(), 1);
  engine.reset();
  EXPECT_EQ(device->openStreams(), 0);
}

}  // namespace
}  // namespace ep
