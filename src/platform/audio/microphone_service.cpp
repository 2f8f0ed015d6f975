/*
 * Records samples into clips, from capture devices or from the virtual microphone. Start puts a
 * stream and its clip into recordings_, and AfterInput copies what each stream captured into its
 * clip once a frame. Finish closes the stream and marks the clip as no longer written, but the
 * entry must still be taken out of the list. checked_ holds at most one open device without a
 * recording, which the next Start may take over. The Microphone functions at the end just forward
 * to the service.
 */
#include "platform/audio/microphone_service.h"
#include "platform/core/probes.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/audio/clip_data.h"
#include "platform/audio/microphone.h"
#include "platform/audio/sdl_audio_capture.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ep {
namespace {

constexpr int kMaxRate = 192000;
constexpr int kMaxSeconds = 3600;
constexpr int kUnknownDeviceRate = 44100;  // what the voice loop records at then
constexpr auto kWaitPoll = std::chrono::microseconds(250);

}  // namespace

MicrophoneService::MicrophoneService()
    : microphone_(Engine::Get().headless()), virtual_(Engine::Get().headless()) {
  if (!virtual_) devices_ = std::make_unique<SdlCaptureDevices>();
  // The hook captures this, so the destructor clears it. An empty path means silence, not an
  // error.
  Engine::Get().probes().micFile = [this](const std::string& path, std::string& error) {
    if (path.empty()) {
      HearSilence();
      return true;
    }
    return HearFile(path, error);
  };
}

MicrophoneService& MicrophoneService::Get() {
  return Engine::Get().Service<MicrophoneService>();
}

MicrophoneService::~MicrophoneService() {
  recordings_.clear();
  if (Engine* e = Engine::TryGet()) e->probes().micFile = nullptr;
}

void MicrophoneService::BeforeShutdown() {
  // Clips may outlive the service: Finish clears their recording flag, so readers no longer stop
  // at the write position.
  for (auto& r : recordings_) Finish(r);
  recordings_.clear();
  checked_.reset();
}

// The reset comes before the recordings are visited, so a stream that Release puts into checked_
// in this pass lasts until the next frame's call.
void MicrophoneService::AfterInput() {
  checked_.reset();  // no recording took the device kept for it: close it
  Engine& engine = Engine::Get();
  microphone_.AdvanceFrame(engine.backend() ? Time::unscaledDeltaTime()
                                            : engine.options().headlessFrameSeconds);
  std::erase_if(recordings_, [this](Recording& r) {
    // The recording's own handle counts as one holder, so 1 means that no one else has the clip.
    // Poll only reports the end and leaves recordings_ alone, because erase_if is walking it.
    if (ClipAccess::Holders(r.clip) > 1) return !Poll(r);
    Release(r);
    return true;
  });
}

// Moves the stream out before Finish, which would otherwise close it. There is one slot: a second
// recording released in the same frame replaces the first one's stream.
void MicrophoneService::Release(Recording& recording) {
  if (!virtual_ && recording.stream && recording.stream->running())
    checked_ = OpenDevice{recording.device, recording.rate, std::move(recording.stream)};
  Finish(recording);
}

// Reads the file first, so an unreadable one changes neither the microphone nor the recordings.
bool MicrophoneService::HearFile(const std::string& path, std::string& error) {
  auto sound = ReadSoundFile(path, error);
  if (!sound) return false;
  UseVirtualMicrophone();
  microphone_.HearFile(std::move(*sound));
  if (!recordings_.empty()) microphone_.Listening();
  return true;
}

void MicrophoneService::HearSilence() {
  UseVirtualMicrophone();
  microphone_.HearSilence();
}

// Recordings end here rather than move over, and the permission answer is forgotten, since it was
// about the old devices.
void MicrophoneService::UseCaptureDevices(std::unique_ptr<CaptureDevices> devices) {
  for (auto& r : recordings_) Finish(r);
  recordings_.clear();
  checked_.reset();
  devices_ = std::move(devices);
  virtual_ = false;
  permission_.reset();
}

void MicrophoneService::UseVirtualMicrophone() {
  if (virtual_) return;
  // A file given in the window: recordings under way go on from the virtual microphone.
  virtual_ = true;
  permission_.reset();
  checked_.reset();
  // The clip, its write position and the rate stay; replacing the stream lets go of the real
  // device. The new name is needed for Find, because Resolve now knows just the virtual one.
  for (auto& r : recordings_) {
    r.device = kVirtualDevice;
    r.stream = std::make_unique<VirtualCaptureStream>(microphone_, r.rate);
  }
}

// Gives the name recordings are stored under, so "" and the default device's own name lead to the
// same recording. Null means an unknown device.
std::optional<std::string> MicrophoneService::Resolve(const std::string& device) {
  if (virtual_) {
    if (device.empty() || device == kVirtualDevice) return std::string(kVirtualDevice);
    return std::nullopt;
  }
  if (device.empty()) return devices_->DefaultName();
  const auto names = devices_->Names();
  if (std::find(names.begin(), names.end(), device) == names.end()) return std::nullopt;
  return device;
}

// The pointer goes into recordings_, so adding or removing a recording can make it invalid.
MicrophoneService::Recording* MicrophoneService::Find(const std::string& device) {
  const auto name = Resolve(device);
  if (!name) return nullptr;
  for (auto& r : recordings_)
    if (r.device == *name) return &r;
  return nullptr;
}

bool MicrophoneService::HasPermission() {
  if (virtual_) return true;
  if (!permission_) {
    // Opening the default device is the test. The voice loop records right after asking,
    // so the open device is kept for that recording (closed next frame if none comes).
    std::string error;
    const int preferred = devices_->PreferredRate("");
    const int rate = preferred > 0 ? preferred : kUnknownDeviceRate;
    const std::string name = Resolve("").value_or("");
    auto stream = OpenStream(name, "", rate, error);
    permission_ = stream != nullptr;
    if (stream)
      checked_ = OpenDevice{name, rate, std::move(stream)};
    else
      LogNotice("no microphone (" + error + "): the pet cannot hear you");
  }
  return *permission_;
}

std::vector<std::string> MicrophoneService::Devices() {
  if (virtual_) return {kVirtualDevice};
  return devices_->Names();
}

void MicrophoneService::GetDeviceCaps(const std::string& device, int& minFreq, int& maxFreq) {
  minFreq = maxFreq = 0;
  if (virtual_ || !Resolve(device)) return;  // the virtual microphone takes any rate
  minFreq = maxFreq = devices_->PreferredRate(device);
}

// Checks the request before touching anything, so an unknown device or a bad length or rate leaves
// a running recording alone. The returned clip shares its samples with the recording's own handle.
AudioClip MicrophoneService::Start(const std::string& device, bool loop, int lengthSec,
                                   int frequency) {
  const auto name = Resolve(device);
  if (!name) {
    Log("no microphone named \"" + device + "\"");
    return {};
  }
  if (lengthSec <= 0 || lengthSec > kMaxSeconds || frequency <= 0 || frequency > kMaxRate) {
    Log("microphone: cannot record " + std::to_string(lengthSec) + " s at " +
        std::to_string(frequency) + " Hz");
    return {};
  }
  Recording r;
  r.device = *name;
  r.loop = loop;
  r.rate = frequency;
  if (virtual_) {
    // The old recording must go before the new one is added, or Find would keep returning the old.
    if (Recording* old = Find(*name)) {
      Finish(*old);
      Remove(*old);
    }
    r.stream = std::make_unique<VirtualCaptureStream>(microphone_, frequency);
  } else {
    std::string error;
    r.stream = TakeOrOpen(*name, device, frequency, error);
    if (!r.stream) {
      LogNotice(error + ": the pet cannot hear you");
      return {};
    }
  }
  r.clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
  ClipData& data = *ClipAccess::Data(r.clip);
  data.live.recording = true;
  AudioClip clip = r.clip;
  recordings_.push_back(std::move(r));
  return clip;
}

// Tries the old recording's stream, then the one in checked_, then opens the device. The rate must
// match: if the old stream runs at 44100 Hz and 16000 is asked for, Finish closes it before a new
// one is opened.
std::unique_ptr<CaptureStream> MicrophoneService::TakeOrOpen(const std::string& name,
                                                             const std::string& asked, int rate,
                                                             std::string& error) {
  std::unique_ptr<CaptureStream> stream;
  if (Recording* old = Find(name)) {
    if (old->rate == rate && old->stream->running()) stream = std::move(old->stream);
    Finish(*old);
    Remove(*old);
  }
  if (!stream && checked_ && checked_->device == name && checked_->rate == rate &&
      checked_->stream->running()) {
    stream = std::move(checked_->stream);
    checked_.reset();
  }
  if (stream) {
    // Samples captured before this call belong to no one: drop them.
    captured_.clear();
    stream->Read(captured_);
    captured_.clear();
    return stream;
  }
  return OpenStream(name, asked, rate, error);
}

std::unique_ptr<CaptureStream> MicrophoneService::OpenStream(const std::string& name,
                                                             const std::string& asked, int rate,
                                                             std::string& error) {
  auto stream = devices_->Open(asked, rate, error);
  if (stream) LogDebug("microphone: \"" + name + "\" at " + std::to_string(rate) + " Hz");
  return stream;
}

// Clearing the flag makes the whole clip readable, also any part not yet written. The write
// position and the samples stay as they are.
void MicrophoneService::Finish(Recording& recording) {
  ClipAccess::Data(recording.clip)->live.recording = false;
  recording.stream.reset();
}

// Matches by address, so the argument must be the element in recordings_ itself, and it is gone
// afterwards.
void MicrophoneService::Remove(const Recording& recording) {
  std::erase_if(recordings_, [&](const Recording& r) { return &r == &recording; });
}

void MicrophoneService::End(const std::string& device) {
  if (Recording* r = Find(device)) {
    Finish(*r);
    Remove(*r);
  }
}

bool MicrophoneService::IsRecording(const std::string& device) {
  return Find(device) != nullptr;
}

int MicrophoneService::GetPosition(const std::string& device) {
  const Recording* r = Find(device);
  return r ? ClipAccess::Data(r->clip)->live.writePosition : 0;
}

// Copies new samples up to the clip's end, then wraps or stops. In a clip of 48000 frames at
// position 47900, 300 samples fill the last 100 frames; with loop the other 200 go to the start
// and the position becomes 200, without it they are dropped and the recording ends. On false the
// stream is gone and the caller must remove the recording.
bool MicrophoneService::Poll(Recording& recording) {
  captured_.clear();
  recording.stream->Read(captured_);
  ClipData& data = *ClipAccess::Data(recording.clip);
  LiveWrite& live = data.live;
  if (!captured_.empty()) ++data.version;
  for (size_t i = 0; i < captured_.size();) {
    const size_t n = std::min(captured_.size() - i, size_t(data.frames - live.writePosition));
    std::copy_n(captured_.begin() + i, n, data.values.begin() + live.writePosition);
    live.writePosition += static_cast<int>(n);
    i += n;
    if (live.writePosition < data.frames) continue;
    if (!recording.loop) {
      Finish(recording);  // full: the recording ends by itself
      return false;
    }
    live.writePosition = 0;
    live.wrapped = true;
  }
  return true;
}

bool MicrophoneService::WaitForFirstSample(const std::string& device) {
  Recording* r = Find(device);
  if (!r) return false;
  if (GetPosition(device) >= 1) return true;
  if (!r->stream->arrivesWhileWaiting()) return false;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration<double>(kFirstSampleWaitSeconds);
  auto arrived = [&] {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    LogDebug("microphone: first sample after " + std::to_string(ms) + " ms");
    return true;
  };
  // AfterInput cannot run while the game thread waits here, so the loop polls by itself, at 250
  // microseconds a pass about 2000 times at most.
  while (Clock::now() < deadline) {
    if (!Poll(*r)) {
      // r is invalid after this; arrived uses just the start time.
      Remove(*r);
      return arrived();  // filled its whole clip while we waited
    }
    if (ClipAccess::Data(r->clip)->live.writePosition >= 1) return arrived();
    std::this_thread::sleep_for(kWaitPoll);
  }
  Log("microphone: no sound within 0.5 s, going on without waiting");
  return false;
}

bool Microphone::HasPermission() {
  return MicrophoneService::Get().HasPermission();
}
std::vector<std::string> Microphone::devices() {
  return MicrophoneService::Get().Devices();
}
void Microphone::GetDeviceCaps(const std::string& device, int& minFreq, int& maxFreq) {
  MicrophoneService::Get().GetDeviceCaps(device, minFreq, maxFreq);
}
AudioClip Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
  return MicrophoneService::Get().Start(device, loop, lengthSec, frequency);
}
void Microphone::End(const std::string& device) {
  MicrophoneService::Get().End(device);
}
bool Microphone::IsRecording(const std::string& device) {
  return MicrophoneService::Get().IsRecording(device);
}
int Microphone::GetPosition(const std::string& device) {
  return MicrophoneService::Get().GetPosition(device);
}
bool Microphone::WaitForFirstSample(const std::string& device) {
  return MicrophoneService::Get().WaitForFirstSample(device);
}

}  // namespace ep
