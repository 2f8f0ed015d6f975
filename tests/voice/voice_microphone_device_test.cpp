// The voice loop on a capture device of the window kind (samples arrive while the game
// waits): a new pet or a new room takes over the microphone that is already running.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"
#include "platform/audio/microphone_service.h"
#include "platform/audio/scripted_capture_device.h"
#include "support/carousel_fixture.h"

namespace {

using ep::testing::ScriptedCaptureDevice;
using ep::testing::ScriptedCaptureDevices;

constexpr int kDogPage = 1;

class VoiceOnADevice : public eptest::CarouselTest {
 protected:
  // The device member's initializer has already run when this body starts, so the service and the
  // test share one device.
  VoiceOnADevice() {
    ep::MicrophoneService::Get().UseCaptureDevices(
        std::make_unique<ScriptedCaptureDevices>(device, 44100));
    device->DeliverContinuously(256, std::chrono::milliseconds(5));
  }
  // Runs before the members and the base fixture are destroyed, so delivery is told to stop while
  // both still exist.
  ~VoiceOnADevice() override { device->StopDelivering(); }

  // Asks for the current pet on each call, so after a swap it returns the new pet's clip; keep the
  // result to compare across swaps.
  ep::AudioClip Heard() { return Pet().GetComponent<ep::AudioSource>()->clip(); }

  std::shared_ptr<ScriptedCaptureDevice> device = std::make_shared<ScriptedCaptureDevice>();
};

TEST_F(VoiceOnADevice, APetSwapAndARoomChangeKeepTheDeviceOpen) {
  Enter("MainRoom", 3);
  StepSeconds(0.5f);  // the pet starts listening 0.3 s after it comes
  ASSERT_TRUE(ep::Microphone::IsRecording(""));
  EXPECT_EQ(device->opens(), 1);
  const ep::AudioClip cat = Heard();

  Open();
  GoToPage(kDogPage);
  ASSERT_TRUE(Click("Play"));
  StepSeconds(0.5f);
  ASSERT_EQ(Pet().name(), "Dog");
  const ep::AudioClip dog = Heard();
  EXPECT_FALSE(dog == cat) << "the dog records a clip of its own";
  // A position of at least 1 shows that samples reach the dog's recording, not just that it was
  // started.
  EXPECT_GE(ep::Microphone::GetPosition(""), 1);

  Load("BathRoom");
  StepSeconds(0.5f);
  EXPECT_FALSE(Heard() == dog);
  EXPECT_TRUE(ep::Microphone::IsRecording(""));
  // Cat, dog and bathroom pet each had a clip, yet the count is still 1; a close and reopen in
  // between would make it 2 or more.
  EXPECT_EQ(device->opens(), 1) << "one open for every recording";
  EXPECT_EQ(device->openStreams(), 1);
  EXPECT_EQ(log.Count("microphone: no sound within 0.5 s"), 0);
}

TEST_F(VoiceOnADevice, BackInTheMenuNoOneListensAndTheDeviceCloses) {
  Enter("MainRoom", 3);
  StepSeconds(0.5f);
  ASSERT_TRUE(ep::Microphone::IsRecording(""));
  Load("MainScene");
  StepSeconds(0.1f);
  EXPECT_FALSE(ep::Microphone::IsRecording(""));
  EXPECT_EQ(device->openStreams(), 0);

  Load("BathRoom");
  StepSeconds(0.5f);
  EXPECT_TRUE(ep::Microphone::IsRecording("")) << "the next room listens again";
  // One open for MainRoom, closed in the menu, and one more for BathRoom.
  EXPECT_EQ(device->opens(), 2);
}

}  // namespace
