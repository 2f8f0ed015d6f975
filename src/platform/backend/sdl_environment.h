// Prepares SDL's driver choice so a start on a machine without a display or sound server
// is quiet: only drivers that can reach their server are tried, and ALSA's own messages
// go to the debug log instead of the terminal. The environment's SDL_VIDEODRIVER and
// SDL_AUDIODRIVER always win.
#pragma once

#include <string>
#include <vector>

namespace ep {

// What the choice looks at: the process environment and whether sockets exist.
struct DriverEnvironment {
  std::string display;           // DISPLAY
  std::string waylandDisplay;    // WAYLAND_DISPLAY
  std::string runtimeDir;        // XDG_RUNTIME_DIR
  std::string pulseServer;       // PULSE_SERVER
  std::string pulseRuntimePath;  // PULSE_RUNTIME_PATH
  bool (*exists)(const std::string& path) = nullptr;

  static DriverEnvironment Current();
};

// The video drivers worth trying, in order, or empty to leave SDL its own order.
std::vector<std::string> VideoDriversFor(const DriverEnvironment& env);
// The audio drivers worth trying, in order (ALSA is always among them).
std::vector<std::string> AudioDriversFor(const DriverEnvironment& env);

// Before the first SDL_Init of video: sets the video driver hint (once).
void PrepareSdlVideo();
// Before the first SDL_InitSubSystem of audio: sets the audio driver hint and routes
// ALSA's error messages to the debug log (once).
void PrepareSdlAudio();

}  // namespace ep
