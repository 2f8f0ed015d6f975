/*
 * Mixes the playing sounds in blocks and hands each block first to the output, then to the taps.
 * Once a frame, Audio lets sounds that just started reach the device early, then mixes as many
 * frames as the output asks for. The output is never null here, because the constructor falls back
 * to a silent one and UseOutput refuses null.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/sound_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ep {
namespace {

constexpr int kBlockFrames = 1024;

}  // namespace

AudioSystem::AudioSystem() : mixer_(kSampleRate) {
  if (!Engine::Get().headless()) {
    std::string error;
    output_ = SdlAudioOutput::Open(kSampleRate, kChannels, kDeviceBufferFrames, error);
    if (!output_) LogNotice(error + ": the game plays silently");
  }
  if (!output_) output_ = std::make_unique<NullAudioOutput>(kSampleRate, kChannels);
  block_.resize(size_t(kBlockFrames) * kChannels);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
  return Engine::Get().Service<AudioSystem>();
}

float AudioListener::volume() {
  return AudioSystem::Get().listenerVolume();
}

void AudioListener::SetVolume(float volume) {
  AudioSystem::Get().SetListenerVolume(volume);
}

void AudioSystem::BeforeShutdown() {
  // Taps go first, since the speaker file's tap writes through speakerFile_.
  taps_.clear();
  speakerFile_.reset();
}

bool AudioSystem::UseOutput(std::unique_ptr<AudioOutput> output) {
  if (!output || output->sampleRate() != mixer_.sampleRate() || output->channels() != kChannels)
    return false;
  output_ = std::move(output);
  return true;
}

void AudioSystem::StartNewSoundsAtOnce() {
  const int deviceBuffer = output_->bufferFrames();
  if (deviceBuffer <= 0 || !mixer_.AnyJustStarted()) return;
  const int queued = output_->QueuedFrames();
  if (queued <= 0) {
    // Nothing waits for the device: its next buffer is mixed now, so that a callback that
    // comes before this frame's audio phase plays the sound already.
    MixAndSend(deviceBuffer);
    return;
  }
  // Taps have had the queued frames already; while any listens, sounds start after them.
  if (!taps_.empty()) return;
  const size_t values = size_t(queued) * kChannels;
  // Asked before mixing, so a refusal leaves the mixer untouched and the regular mix starts the
  // sounds.
  if (!output_->CanAddToQueued(values)) return;
  early_.resize(values);
  mixer_.MixJustStarted(early_, listenerVolume_);
  output_->AddToQueued(early_);
}

// Splits the request to fit block_: 2500 frames go out as 1024, 1024 and 452. A tap must not add
// or remove taps, as that would invalidate the loop over taps_.
void AudioSystem::MixAndSend(int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    const std::span<float> block(block_.data(), size_t(n) * kChannels);
    mixer_.Mix(block, listenerVolume_);
    output_->Write(block);
    for (auto& [id, tap] : taps_) tap(block);
    framesMixed_ += n;
    frames -= n;
  }
}

void AudioSystem::Audio() {
  Engine& engine = Engine::Get();
  // Headless frames last exactly the configured time; the float frame time would drift.
  const double frameSeconds =
      engine.backend() ? Time::unscaledDeltaTime() : engine.options().headlessFrameSeconds;
  // New sounds join the queued frames before more are mixed behind them.
  StartNewSoundsAtOnce();
  MixAndSend(output_->FramesWanted(frameSeconds));
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Ids count from 1, so 0 in speakerFileTap_ can mean that no file tap exists.
int AudioSystem::AddSpeakerTap(SpeakerTap tap) {
  taps_.emplace_back(nextTap_, std::move(tap));
  return nextTap_++;
}

void AudioSystem::RemoveSpeakerTap(int id) {
  std::erase_if(taps_, [id](const auto& t) { return t.first == id; });
}

bool AudioSystem::WriteSpeakersTo(const std::string& path, std::string& error) {
  // Created first, so a failure leaves the current writer and its tap in place.
  auto writer = WavWriter::Create(path, output_->sampleRate(), kChannels, error);
  if (!writer) return false;
  if (speakerFileTap_) RemoveSpeakerTap(speakerFileTap_);
  speakerFile_ = std::move(writer);
  speakerFileTap_ = AddSpeakerTap([this](std::span<const float> b) { speakerFile_->Write(b); });
  return true;
}

}  // namespace ep
