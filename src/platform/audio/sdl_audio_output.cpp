/*
 * Opens the default device in 32-bit float and feeds it from a callback while another thread
 * decides how much to mix. Open unpauses the device before returning, so from then on SDL may run
 * Callback at any time to take frames from queue_. The mixing side asks FramesWanted for a count
 * and passes that many to Write, or checks CanAddToQueued before AddToQueued. queue_ is the one
 * member both sides touch.
 */
#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/sdl_audio_drivers.h"
#include "platform/core/log.h"

namespace ep {
namespace {

// Room for a frame clamped at 1/3 s several times over.
constexpr int kRingSeconds = 2;
constexpr double kFirstMarginSeconds = 0.002;
constexpr double kMarginStepSeconds = 0.002;
constexpr double kMaxMarginSeconds = 0.025;
// The longest queue a starting sound can join (longer ones follow a frame of 1/3 s).
constexpr int kAdditionMilliseconds = 400;

int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// At 44100 Hz the two sizes come to 88200 and 17640; dividing by 1000 first would cut the second
// to 17600.
SdlAudioOutput::SdlAudioOutput(int rate, int channels, int bufferFrames)
    : rate_(rate),
      channels_(channels),
      bufferFrames_(bufferFrames),
      queue_(channels, size_t(rate) * kRingSeconds, size_t(rate) * kAdditionMilliseconds / 1000),
      marginSeconds_(kFirstMarginSeconds) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate, int channels, int bufferFrames,
                                                     std::string& error) {
  PrepareSdlAudio();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(sampleRate, channels, bufferFrames));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
  // SDL keeps this raw pointer, so the object must stay at one address until the device closes;
  // moving the unique_ptr does not disturb it.
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // No format changes allowed: SDL converts to whatever the card wants behind the callback.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // With device_ still 0 the destructor skips its cleanup, so the subsystem started above is
  // released here.
  if (out->device_ == 0) {
    error = std::string("no sound output device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->bufferFrames_ = have.samples;
  char* deviceName = nullptr;
  SDL_AudioSpec defaultSpec{};
  std::string device = "default";
  if (SDL_GetDefaultAudioInfo(&deviceName, &defaultSpec, 0) == 0 && deviceName) {
    device = deviceName;
    SDL_free(deviceName);
  }
  LogDebug("sound output: driver " + out->driver() + ", device \"" + device + "\", " +
           std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels, " +
           std::to_string(have.samples) + "-frame buffer");
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // The device closes before queue_ is destroyed, because the callback reads it until then.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::string SdlAudioOutput::driver() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

void SdlAudioOutput::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioOutput*>(user);
  self->queue_.Take({reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float)}, NowNanos());
}

bool SdlAudioOutput::CanAddToQueued(size_t values) const {
  return queue_.CanAdd(values);
}

void SdlAudioOutput::AddToQueued(std::span<const float> interleaved) {
  queue_.Add(interleaved);
}

int SdlAudioOutput::FramesWanted(double frameSeconds) {
  const int queued = queue_.queuedFrames();
  const int room = queue_.roomFrames();
  const int64_t last = queue_.lastTakeNanos();
  const uint64_t shortfalls = underruns();
  // One step per call that sees a new count, however many shortfalls it covers. The margin never
  // shrinks: from 2 ms it reaches the 25 ms cap at the twelfth step.
  if (shortfalls != underrunsSeen_) {
    underrunsSeen_ = shortfalls;
    marginSeconds_ = std::min(marginSeconds_ + kMarginStepSeconds, kMaxMarginSeconds);
  }
  if (last == 0) return std::clamp(bufferFrames_ - queued, 0, room);  // before the first pull
  // The callbacks due after now and before the next frame's mix take a buffer each.
  const double period = double(bufferFrames_) / rate_;
  const double sinceLast = (NowNanos() - last) * 1e-9;
  const double horizon = sinceLast + frameSeconds + marginSeconds_;
  // Counts the period boundaries between now and the horizon, measured from the last pull. With
  // 480 frames at 48000 Hz (10 ms), 4 ms since the pull, a 16 ms frame and a 2 ms margin, the
  // horizon is 22 ms: 2 - 0 = 2 buffers, so 960 frames less those queued.
  const auto due = static_cast<long long>(std::floor(horizon / period)) -
                   static_cast<long long>(std::floor(sinceLast / period));
  const long long needed = due * bufferFrames_ - queued;
  return static_cast<int>(std::clamp<long long>(needed, 0, room));
}

void SdlAudioOutput::Write(std::span<const float> interleaved) {
  queue_.Write(interleaved);
}

}  // namespace ep
