/*
 * Decides which sound drivers SDL should try, and sends ALSA's messages to the debug log.
 * PrepareSdlAudio does both once per process: it takes the environment from Current, has
 * AudioDriversFor turn it into an ordered list, and hands that to SDL as a hint. It must run
 * before SDL's audio starts to affect the choice.
 */
#include "platform/audio/sdl_audio_drivers.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/core/environment.h"
#include "platform/core/log.h"

namespace ep {
namespace {

// ALSA reports through this handler; the terminal stays for the game's own lines.
void AlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  // Longer messages are cut to 511 characters plus the terminator.
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string message = std::string("ALSA lib ") + (file ? file : "?") + ":" +
                        std::to_string(line) + ":(" + (function ? function : "?") + ") " + text;
  if (err) message += std::string(": ") + snd_strerror(err);
  LogDebug(message);
}

}  // namespace

AudioDriverEnvironment AudioDriverEnvironment::Current() {
  AudioDriverEnvironment env;
  env.runtimeDir = EnvironmentVariable("XDG_RUNTIME_DIR");
  env.pulseServer = EnvironmentVariable("PULSE_SERVER");
  env.pulseRuntimePath = EnvironmentVariable("PULSE_RUNTIME_PATH");
  // The path check is a member, so AudioDriversFor depends only on the environment it is given.
  env.exists = PathExists;
  return env;
}

std::vector<std::string> AudioDriversFor(const AudioDriverEnvironment& env) {
  std::vector<std::string> drivers;
  // Never let the PulseAudio client start a server of its own: only a running one counts.
  const bool pulse =
      !env.pulseServer.empty() ||
      (!env.pulseRuntimePath.empty() && env.exists(env.pulseRuntimePath + "/native")) ||
      (!env.runtimeDir.empty() && env.exists(env.runtimeDir + "/pulse/native")) ||
      env.exists("/run/pulse/native");
  // Order is preference, as SDL tries the names from left to right.
  if (pulse) drivers.push_back("pulseaudio");
  if (!env.runtimeDir.empty() && env.exists(env.runtimeDir + "/pipewire-0"))
    drivers.push_back("pipewire");
  // Added unconditionally, so the list is never empty.
  drivers.push_back("alsa");
  return drivers;
}

void PrepareSdlAudio() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(AlsaMessage);
    std::string drivers;
    // With both servers found this gives "pulseaudio,pipewire,alsa".
    for (const auto& d : AudioDriversFor(AudioDriverEnvironment::Current()))
      drivers += (drivers.empty() ? "" : ",") + d;
    // A hint loses to the SDL_AUDIODRIVER the player set.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    const std::string chosen = EnvironmentVariable("SDL_AUDIODRIVER");
    LogDebug("sound drivers to try: " + (chosen.empty() ? drivers : chosen + " (SDL_AUDIODRIVER)"));
  });
}

}  // namespace ep
