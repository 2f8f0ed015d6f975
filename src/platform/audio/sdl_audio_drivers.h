// Prepares SDL's sound driver choice so a start on a machine without a sound server is
// quiet: only servers that are running are tried (the PulseAudio client would otherwise
// try, or start one of its own), and ALSA's own messages go to the debug log instead of
// the terminal. The environment's SDL_AUDIODRIVER always wins.
#pragma once

#include <string>
#include <vector>

namespace ep {

// What the choice looks at: the process environment and whether sockets exist.
struct AudioDriverEnvironment {
  std::string runtimeDir;        // XDG_RUNTIME_DIR
  std::string pulseServer;       // PULSE_SERVER
  std::string pulseRuntimePath;  // PULSE_RUNTIME_PATH
  bool (*exists)(const std::string& path) = nullptr;

  static AudioDriverEnvironment Current();
};

// The audio drivers worth trying, in order (ALSA is always among them).
std::vector<std::string> AudioDriversFor(const AudioDriverEnvironment& env);

// Before the first SDL_InitSubSystem of audio: sets the audio driver hint and routes
// ALSA's error messages to the debug log (once).
void PrepareSdlAudio();

}  // namespace ep
