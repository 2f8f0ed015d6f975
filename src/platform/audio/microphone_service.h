// Engine side of the microphone: the devices, the recordings, the virtual microphone and
// the scenario's `mic` probe. Polls every recording once per frame (AfterInput).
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

class SdlCaptureDevices;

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
  std::optional<std::string> Resolve(const std::string& device);
  Recording* Find(const std::string& device);
  void UseVirtualMicrophone();
  bool Poll(Recording& recording);  // false once the recording has ended
  void Finish(Recording& recording);

  VirtualMicrophone microphone_;
  std::unique_ptr<SdlCaptureDevices> devices_;  // the real microphone, window runs
  bool virtual_;
  std::optional<bool> permission_;
  std::vector<Recording> recordings_;
  std::vector<float> captured_;
};

}  // namespace ep
