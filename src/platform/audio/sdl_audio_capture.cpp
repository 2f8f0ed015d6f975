/*
 * Lists capture devices and opens recording streams through SDL. Each stream owns a ring that
 * SDL's audio thread fills from the device callback and Read empties on the caller's side.
 * SdlCaptureDevices holds the audio subsystem up; when that failed, its queries return empty
 * results and Open passes on the stored error.
 */
#include "platform/audio/sdl_audio_capture.h"

#include <SDL.h>

#include "platform/audio/sdl_audio_drivers.h"
#include "platform/audio/spsc_ring.h"

namespace ep {
namespace {

constexpr int kRingSeconds = 4;

class SdlCaptureStream : public CaptureStream {
 public:
  // Four seconds of mono samples: 176400 values at 44100 Hz.
  explicit SdlCaptureStream(int rate) : ring_(size_t(rate) * kRingSeconds) {}
  ~SdlCaptureStream() override {
    // Closing the device ends its callbacks before ring_, which they write to, is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
  }

  bool Open(const std::string& name, int rate, std::string& error) {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = SdlCaptureDevices::kPeriodFrames;
    want.callback = [](void* self, Uint8* stream, int bytes) {
      // The audio thread: copy into the ring, never wait; a full ring drops the newest.
      static_cast<SdlCaptureStream*>(self)->ring_.Write(reinterpret_cast<const float*>(stream),
                                                        size_t(bytes) / sizeof(float));
    };
    // The callback keeps this pointer, so the stream must stay at one address while the device is
    // open.
    want.userdata = this;
    SDL_AudioSpec have{};
    // The 1 asks for capture, and a null name for the default device. With 0 allowed changes SDL
    // converts to the requested format, so the callback can rely on mono floats at the given rate.
    device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &want, &have, 0);
    if (!device_) {
      error = std::string("cannot open the microphone (") + SDL_GetError() + ")";
      return false;
    }
    // SDL opens devices paused; nothing is recorded until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Read(std::vector<float>& out) override {
    const size_t at = out.size();
    out.resize(at + ring_.size());
    // Appends after what out already holds, then trims the room that the ring did not fill.
    out.resize(at + ring_.Read(out.data() + at, out.size() - at));
  }
  bool arrivesWhileWaiting() const override { return true; }
  bool running() const override { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

 private:
  SpscFloatRing ring_;
  SDL_AudioDeviceID device_ = 0;
};

int IndexOf(const std::string& name) {
  const int n = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < n; ++i)
    if (const char* d = SDL_GetAudioDeviceName(i, 1); d && name == d) return i;
  return -1;
}

}  // namespace

SdlCaptureDevices::SdlCaptureDevices() {
  // Must come before the subsystem starts, because SDL picks its driver then.
  PrepareSdlAudio();
  up_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!up_) error_ = std::string("no sound system (") + SDL_GetError() + ")";
}

SdlCaptureDevices::~SdlCaptureDevices() {
  // SDL counts subsystem starts, so only a successful one is paired with a quit.
  if (up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlCaptureDevices::Names() const {
  std::vector<std::string> names;
  if (!up_) return names;
  const int n = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < n; ++i)
    if (const char* d = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(d);
  return names;
}

std::string SdlCaptureDevices::DefaultName() const {
  if (!up_) return {};
  char* name = nullptr;
  SDL_AudioSpec spec{};
  if (SDL_GetDefaultAudioInfo(&name, &spec, 1) == 0 && name) {
    std::string n = name;
    SDL_free(name);
    // The reported default counts only if it is also in the device list; otherwise the first
    // listed device stands in.
    if (IndexOf(n) >= 0) return n;
  }
  const auto names = Names();
  return names.empty() ? std::string() : names.front();
}

int SdlCaptureDevices::PreferredRate(const std::string& name) const {
  if (!up_) return 0;
  const int index = IndexOf(name.empty() ? DefaultName() : name);
  SDL_AudioSpec spec{};
  // 0 tells the caller that no preferred rate is known.
  if (index < 0 || SDL_GetAudioDeviceSpec(index, 1, &spec) != 0) return 0;
  return spec.freq > 0 ? spec.freq : 0;
}

std::unique_ptr<CaptureStream> SdlCaptureDevices::Open(const std::string& name, int rate,
                                                       std::string& error) const {
  if (!up_) {
    error = error_;
    return nullptr;
  }
  if (SDL_GetNumAudioDevices(1) == 0) {  // negative: SDL cannot list, try anyway
    error = "no capture device";
    return nullptr;
  }
  auto stream = std::make_unique<SdlCaptureStream>(rate);
  if (!stream->Open(name, rate, error)) return nullptr;
  return stream;
}

}  // namespace ep
