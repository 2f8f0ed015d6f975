// libFuzzer target: the sound-file loader over bytes in memory (libsndfile's virtual I/O).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto sound = ep::ReadSoundBytes(std::span(data, size), "fuzz", error);
  if (sound && (sound->frequency < ep::kMinSoundRate || sound->frequency > ep::kMaxSoundRate ||
                sound->channels < 1 || sound->channels > ep::kMaxSoundChannels ||
                sound->interleaved.size() % size_t(sound->channels) != 0 ||
                (long long)sound->interleaved.size() > ep::kMaxSoundSamples))
    __builtin_trap();  // a sound outside the limits got through
  return 0;
}
