// Engine side of the microphone: the devices, the recordings, the virtual microphone and
// the scenario's `mic` probe. Polls every recording once per frame (AfterInput).
//
// A device stays open while a recording uses it: a new recording on it (the voice loop
// starts one every pass of 50 s, and whenever a pet or a room comes) takes over the
// running stream instead of closing and reopening the device, and begins with the first
// samples the device delivers after the call. What the device captured before never
// lands in a clip. End, a clip that fills without wrap-around, and quitting close it. So
// does dropping the clip: a recording whose clip no one holds any more (the room that
// listened is gone) ends at the next frame, and its device stays open one frame longer
// for a recording that may follow, as after the permission check.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/capture_stream.h"
#include "platform/audio/virtual_microphone.h"
#include "platform/core/engine_service.h"

namespace ep {

class MicrophoneService : public EngineService {
 public:
  static constexpr double kFirstSampleWaitSeconds = 0.5;
  static constexpr const char* kVirtualDevice = "echopet virtual microphone";

  MicrophoneService();
  ~MicrophoneService() override;
  static MicrophoneService& Get();

  int order() const override { return -100; }  // before UI and physics see the frame
  void AfterInput() override;
  void BeforeShutdown() override;

  // The virtual microphone hears this file from now on (and replaces the real one).
  // False and "cannot read sound file PATH: reason" when it is no readable sound.
  bool HearFile(const std::string& path, std::string& error);
  void HearSilence();
  bool usesVirtualMicrophone() const { return virtual_; }
  // Records from these devices from now on instead (tests script a device this way).
  void UseCaptureDevices(std::unique_ptr<CaptureDevices> devices);

  bool HasPermission();
  std::vector<std::string> Devices();
  void GetDeviceCaps(const std::string& device, int& minFreq, int& maxFreq);
  AudioClip Start(const std::string& device, bool loop, int lengthSec, int frequency);
  void End(const std::string& device);
  bool IsRecording(const std::string& device);
  int GetPosition(const std::string& device);
  bool WaitForFirstSample(const std::string& device);

 private:
  struct Recording {
    std::string device;
    AudioClip clip;
    bool loop = false;
    int rate = 0;
    std::unique_ptr<CaptureStream> stream;
  };
  // A device no recording uses, kept one frame for a recording that may follow: opened by
  // the permission check, or left by a recording whose clip was dropped.
  struct OpenDevice {
    std::string device;
    int rate = 0;
    std::unique_ptr<CaptureStream> stream;
  };
  std::optional<std::string> Resolve(const std::string& device);
  Recording* Find(const std::string& device);
  void UseVirtualMicrophone();
  // A stream for a new recording on a real device: the one running there at that rate,
  // emptied of what it captured so far, or a newly opened one (also when the running one
  // lost its device).
  std::unique_ptr<CaptureStream> TakeOrOpen(const std::string& name, const std::string& asked,
                                            int rate, std::string& error);
  std::unique_ptr<CaptureStream> OpenStream(const std::string& name, const std::string& asked,
                                            int rate, std::string& error);
  bool Poll(Recording& recording);  // false once the recording has ended
  // Ends a recording whose clip no one else holds, keeping its device for a frame.
  void Release(Recording& recording);
  void Finish(Recording& recording);
  void Remove(const Recording& recording);

  VirtualMicrophone microphone_;
  std::unique_ptr<CaptureDevices> devices_;  // the real microphone, window runs
  bool virtual_;
  std::optional<bool> permission_;
  std::optional<OpenDevice> checked_;
  std::vector<Recording> recordings_;
  std::vector<float> captured_;
};

}  // namespace ep
