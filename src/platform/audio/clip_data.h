// Engine side of AudioClip: the shared sample store; for a clip the microphone is
// recording into, how far it has been written (sources must not read past that); and its
// copies converted to the device rate, made when first played at pitch 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/resampled_copy.h"
#include "platform/audio/sample_buffer.h"

namespace ep {

struct LiveWrite {
  bool recording = false;  // the microphone is writing this clip
  int writePosition = 0;   // next frame it writes
  bool wrapped = false;    // it has gone round the clip at least once
};

struct ClipData {
  std::string name;
  SampleBuffer values;  // frames * channels, interleaved
  int frames = 0;
  int channels = 1;
  int frequency = 0;
  LiveWrite live;
  uint64_t version = 0;  // counts writes to `values`: copies made before are stale
  ResampledCopy straightCopy;
  ResampledCopy circularCopy;

  // Frames a reader at `frame` may take in one contiguous run (up to the clip's end).
  int ReadableFrom(int frame) const {
    if (frame < 0 || frame >= frames) return 0;
    if (!live.recording) return frames - frame;
    if (frame < live.writePosition) return live.writePosition - frame;
    // At or past the writer: only data of the previous lap is there.
    return live.wrapped && frame > live.writePosition ? frames - frame : 0;
  }
};

struct ClipAccess {
  static ClipData* Data(const AudioClip& clip) { return clip.data_.get(); }
  // How many handles share the clip's samples.
  static long Holders(const AudioClip& clip) { return clip.data_.use_count(); }
};

}  // namespace ep
