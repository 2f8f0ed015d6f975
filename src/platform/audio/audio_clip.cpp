/*
 * Builds clips from silence, raw samples or a sound file, and reads and writes their samples.
 * Create and FromSamples validate their input and fill a new ClipData; Load reads a file and hands
 * its samples to FromSamples. Handles share that data, and the accessors answer with zero or an
 * empty name when a handle has none.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/clip_data.h"
#include "platform/audio/sound_file.h"
#include "platform/core/log.h"

namespace ep {
namespace {

// name() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoName;

}  // namespace

AudioClip AudioClip::Create(std::string name, int samples, int channels, int frequency) {
  if (samples <= 0 || channels <= 0 || frequency <= 0) {
    Log("AudioClip " + name + ": cannot make a clip of " + std::to_string(samples) + " samples, " +
        std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz");
    return {};
  }
  auto data = std::make_shared<ClipData>();
  data->name = std::move(name);
  data->channels = channels;
  data->frequency = frequency;
  data->frames = samples;
  // The cast comes first so the product is computed in size_t and cannot overflow int.
  data->values = SampleBuffer::Zeros(size_t(samples) * channels);
  AudioClip clip;
  clip.data_ = std::move(data);
  return clip;
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                 int frequency) {
  // Requires at least one whole frame; the channel check comes before the size cast and the later
  // divisions.
  if (channels <= 0 || frequency <= 0 || interleaved.size() < size_t(channels)) {
    Log("AudioClip " + name + ": no samples, or a bad channel count or rate");
    return {};
  }
  auto data = std::make_shared<ClipData>();
  data->name = std::move(name);
  data->channels = channels;
  data->frequency = frequency;
  // Drops an incomplete last frame: 5 values in 2 channels make 2 frames, and the buffer is cut to
  // 4 values. GetData and SetData rely on the size being frames times channels.
  data->frames = static_cast<int>(interleaved.size() / channels);
  interleaved.resize(size_t(data->frames) * channels);
  data->values = SampleBuffer(std::move(interleaved));
  AudioClip clip;
  clip.data_ = std::move(data);
  return clip;
}

std::optional<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
  auto sound = ReadSoundFile(path, error);
  if (!sound) return std::nullopt;
  std::string name = path;
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  // Removes only the last extension, so "hit.one.wav" becomes "hit.one". A dot in first place is
  // kept, or the name would be empty.
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
    name = name.substr(0, dot);
  return FromSamples(std::move(name), std::move(sound->interleaved), sound->channels,
                     sound->frequency);
}

const std::string& AudioClip::name() const {
  return data_ ? data_->name : kNoName;
}
int AudioClip::samples() const {
  return data_ ? data_->frames : 0;
}
int AudioClip::channels() const {
  return data_ ? data_->channels : 0;
}
int AudioClip::frequency() const {
  return data_ ? data_->frequency : 0;
}
float AudioClip::length() const {
  return data_ ? static_cast<float>(double(data_->frames) / data_->frequency) : 0.0f;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  if (!data_ || offsetSamples < 0 || offsetSamples >= data_->frames) return false;
  const size_t total = data_->values.size();
  // Turns a frame offset into a value index. In a stereo clip of 4 frames, offset 3 starts at
  // value 6, and four values come from 6, 7, 0 and 1. The offset check keeps the index below the
  // total, and a longer span goes round again.
  size_t at = size_t(offsetSamples) * data_->channels;
  for (float& v : data) {
    v = data_->values[at];
    if (++at == total) at = 0;
  }
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (!data_ || offsetSamples < 0 || offsetSamples >= data_->frames) return false;
  const size_t total = data_->values.size();
  size_t at = size_t(offsetSamples) * data_->channels;
  // When the input is longer than the clip, the writing wraps and later values overwrite earlier
  // ones.
  for (float v : data) {
    data_->values[at] = v;
    if (++at == total) at = 0;
  }
  // The count lives in the shared data, so a write through one handle shows in every copy.
  ++data_->version;
  return true;
}

}  // namespace ep
