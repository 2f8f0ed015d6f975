// Audio clips: float samples, interleaved by channel, at a sample rate. An AudioClip is
// a cheap-to-copy handle: copies share one set of samples, so a sound bank and several
// sources can hold the same clip, and data written through one copy plays in all.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ep {

struct ClipData;

class AudioClip {
 public:
  AudioClip() = default;  // no clip
  // A silent clip of `samples` frames. An empty handle (and one log line) when a
  // length, channel count or rate is not positive.
  static AudioClip Create(std::string name, int samples, int channels, int frequency);
  // A clip over synthesized samples (interleaved, a whole number of frames).
  static AudioClip FromSamples(std::string name, std::vector<float> interleaved, int channels,
                               int frequency);
  // Reads a sound file (WAV, FLAC, Ogg ... whatever libsndfile reads). On failure:
  // nullopt and one line naming the file and the reason.
  static std::optional<AudioClip> Load(const std::string& path, std::string& error);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  int samples() const;  // frames (samples per channel)
  int channels() const;
  int frequency() const;  // samples per second
  float length() const;   // seconds

  // Reads data.size() values, interleaved, starting at frame `offsetSamples` and
  // wrapping around the clip's end. False, with data untouched, when there is no clip
  // or the offset is outside the clip.
  bool GetData(std::span<float> data, int offsetSamples) const;
  // Writes the same way; sources playing the clip hear the new samples.
  bool SetData(std::span<const float> data, int offsetSamples);

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  friend struct ClipAccess;
  std::shared_ptr<ClipData> data_;
};

}  // namespace ep
