#include "platform/backend/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace ep {
namespace {

// Room for a frame clamped at 1/3 s several times over.
constexpr int kRingSeconds = 2;

}  // namespace

SdlAudioOutput::SdlAudioOutput(int rate, int channels, int bufferFrames)
    : rate_(rate),
      channels_(channels),
      bufferFrames_(bufferFrames),
      ring_(size_t(rate) * channels * kRingSeconds) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate, int channels, int bufferFrames,
                                                     std::string& error) {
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
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // No format changes allowed: SDL converts to whatever the card wants behind the callback.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->device_ == 0) {
    error = std::string("no sound output device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->bufferFrames_ = have.samples;
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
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
  auto* out = reinterpret_cast<float*>(stream);
  const size_t wanted = size_t(bytes) / sizeof(float);
  const size_t got = self->ring_.Read(out, wanted);
  if (got < wanted) {
    std::fill(out + got, out + wanted, 0.0f);
    if (self->started_.load(std::memory_order_relaxed))
      self->underruns_.fetch_add(1, std::memory_order_relaxed);
  }
}

int SdlAudioOutput::FramesWanted(double frameSeconds) {
  const int queued = static_cast<int>(ring_.size() / channels_);
  // One device buffer ahead keeps the latency to one buffer; a frame longer than that
  // needs its whole length queued or the sources would fall behind real time.
  const int frameFrames = static_cast<int>(std::ceil(frameSeconds * rate_));
  const int target = std::max(bufferFrames_, frameFrames);
  const int room = static_cast<int>(ring_.capacity() / channels_) - queued;
  return std::clamp(target - queued, 0, room);
}

void SdlAudioOutput::Write(std::span<const float> interleaved) {
  ring_.Write(interleaved.data(), interleaved.size());
  started_.store(true, std::memory_order_relaxed);
}

}  // namespace ep
