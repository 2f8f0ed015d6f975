// Sound files through libsndfile: reading any format it knows, writing float WAV.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ep {

struct SoundData {
  std::vector<float> interleaved;
  int channels = 0;
  int frequency = 0;
  int frames() const { return channels ? int(interleaved.size() / channels) : 0; }
};

// What a sound file may hold; a header that claims more (or an absurd rate) is refused
// before anything is allocated for it. Microphone phrases and game clips are short.
inline constexpr int kMinSoundRate = 1000;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr int kMaxSoundChannels = 8;
inline constexpr int kMaxSoundSeconds = 60;
inline constexpr long long kMaxSoundSamples = 60LL * 48000 * 2;  // all channels together

// On failure: nullopt and "cannot read sound file PATH: reason". Only regular files.
std::optional<SoundData> ReadSoundFile(const std::string& path, std::string& error);
// The same for a file's bytes in memory; `name` names it in messages.
std::optional<SoundData> ReadSoundBytes(std::span<const uint8_t> bytes, const std::string& name,
                                        std::string& error);

// A 32-bit float WAV written as it goes; the header is kept current after every write,
// so the file reads back even when the run is killed.
class WavWriter {
 public:
  static std::unique_ptr<WavWriter> Create(const std::string& path, int frequency, int channels,
                                           std::string& error);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  void Write(std::span<const float> interleaved);
  long long framesWritten() const { return frames_; }

 private:
  WavWriter() = default;
  void* file_ = nullptr;  // SNDFILE*
  int channels_ = 0;
  long long frames_ = 0;
  bool failed_ = false;
};

}  // namespace ep
