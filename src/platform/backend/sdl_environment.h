// Prepares SDL's video driver choice so a start on a machine without a display is quiet:
// with neither an X display nor a Wayland socket the off-screen driver is used at once,
// instead of letting the Wayland client complain on the terminal. The environment's
// SDL_VIDEODRIVER always wins.
#pragma once

#include <string>
#include <vector>

namespace ep {

// What the choice looks at: the process environment and whether sockets exist.
struct VideoDriverEnvironment {
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string runtimeDir;      // XDG_RUNTIME_DIR
  bool (*exists)(const std::string& path) = nullptr;

  static VideoDriverEnvironment Current();
};

// The video drivers worth trying, in order, or empty to leave SDL its own order.
std::vector<std::string> VideoDriversFor(const VideoDriverEnvironment& env);

// Before the first SDL_Init of video: sets the video driver hint (once).
void PrepareSdlVideo();

}  // namespace ep
