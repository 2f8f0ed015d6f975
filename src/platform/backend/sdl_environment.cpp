/*
 * Decides from the environment whether SDL should go straight to its off-screen driver.
 * PrepareSdlVideo takes a snapshot of the variables, asks VideoDriversFor and passes a non-empty
 * answer to SDL as a hint, which has to happen before video starts.
 */
#include "platform/backend/sdl_environment.h"

#include <SDL.h>

#include <mutex>

#include "platform/core/environment.h"

namespace ep {

VideoDriverEnvironment VideoDriverEnvironment::Current() {
  VideoDriverEnvironment env;
  env.display = EnvironmentVariable("DISPLAY");
  env.waylandDisplay = EnvironmentVariable("WAYLAND_DISPLAY");
  env.runtimeDir = EnvironmentVariable("XDG_RUNTIME_DIR");
  env.exists = PathExists;
  return env;
}

std::vector<std::string> VideoDriversFor(const VideoDriverEnvironment& env) {
  if (!env.display.empty()) return {};
  // The Wayland client library complains on the terminal when it has no socket to try.
  const std::string socket = env.waylandDisplay.empty() ? "wayland-0" : env.waylandDisplay;
  // WAYLAND_DISPLAY may be an absolute path; otherwise it names a socket inside the runtime
  // directory. The default name keeps front() off an empty string.
  if (socket.front() == '/' && env.exists(socket)) return {};
  if (!env.runtimeDir.empty() && env.exists(env.runtimeDir + "/" + socket)) return {};
  return {"offscreen"};
}

void PrepareSdlVideo() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::string drivers;
    for (const auto& d : VideoDriversFor(VideoDriverEnvironment::Current()))
      drivers += (drivers.empty() ? "" : ",") + d;
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  });
}

}  // namespace ep
