// The microphone, as game code uses it. Device "" is the default device. Recording
// writes a mono clip at the asked rate and keeps a write position: with wrap-around it
// goes round the clip for ever, without it the recording ends by itself when the clip is
// full. Capture runs in the background and is taken into the clip once per frame, before
// the game's per-frame steps.
//
// Headless runs record from the virtual microphone (a file given with --mic-file or the
// scenario's `mic` command, else silence), in step with the frame clock. In the window
// the real microphone is used, unless a file was given: then the virtual one, in real
// time. The virtual microphone hears a file once, as a person speaking would: from when
// a recording first listens after the file was given (at once if one already does).
//
// A source playing the clip being recorded never reads past the write position: it waits
// there, playing silence, until the samples arrive.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ep {

struct Microphone {
  // Whether a capture device can be opened (always true for the virtual microphone).
  static bool HasPermission();
  static std::vector<std::string> devices();
  // The rates a device records at; both 0 when it takes any rate (the virtual
  // microphone) or does not say.
  static void GetDeviceCaps(const std::string& device, int& minFreq, int& maxFreq);
  // Starts recording into a new clip of lengthSec * frequency samples, replacing any
  // recording on that device; the clip holds only what the device captures from now on.
  // An empty clip (and one log line) when the device does not exist or cannot be opened.
  static AudioClip Start(const std::string& device, bool loop, int lengthSec, int frequency);
  static void End(const std::string& device);
  static bool IsRecording(const std::string& device);
  // The next sample the recording writes; 0 when the device is not recording.
  static int GetPosition(const std::string& device);
  // Waits until the recording has its first sample, at most 0.5 s; true when it has.
  // Headless, samples come with the frame clock, so this returns at once: the clip fills
  // from the next frame on, and sources playing it wait for the samples.
  static bool WaitForFirstSample(const std::string& device);
};

}  // namespace ep
