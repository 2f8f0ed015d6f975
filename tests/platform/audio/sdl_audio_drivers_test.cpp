// Which SDL sound drivers a start tries, given the environment: a sound server is tried
// only when it runs, so its client library has nothing to complain about and starts none.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/sdl_audio_drivers.h"

namespace ep {
namespace {

std::set<std::string> existing;
bool Exists(const std::string& path) {
  return existing.count(path) > 0;
}

struct AudioCase {
  const char* what;
  std::string runtime, pulseServer, pulseRuntime;
  std::set<std::string> paths;
  std::vector<std::string> expected;
};

TEST(SdlAudioDrivers, ServersAreTriedOnlyWhenTheyRun) {
  const std::vector<AudioCase> cases = {
      {"nothing at all", "", "", "", {}, {"alsa"}},
      {"runtime dir without sockets", "/run/user/7", "", "", {}, {"alsa"}},
      {"PulseAudio in the runtime dir", "/run/user/7", "", "", {"/run/user/7/pulse/native"},
       {"pulseaudio", "alsa"}},
      {"PulseAudio named by PULSE_SERVER", "", "tcp:host", "", {}, {"pulseaudio", "alsa"}},
      {"PulseAudio runtime path", "", "", "/tmp/p", {"/tmp/p/native"}, {"pulseaudio", "alsa"}},
      {"PulseAudio runtime path without socket", "", "", "/tmp/p", {}, {"alsa"}},
      {"PulseAudio system socket", "", "", "", {"/run/pulse/native"}, {"pulseaudio", "alsa"}},
      {"PipeWire with its PulseAudio socket", "/run/user/7", "", "",
       {"/run/user/7/pulse/native", "/run/user/7/pipewire-0"},
       {"pulseaudio", "pipewire", "alsa"}},
      {"PipeWire alone", "/run/user/7", "", "", {"/run/user/7/pipewire-0"},
       {"pipewire", "alsa"}},
  };
  for (const auto& c : cases) {
    existing = c.paths;
    AudioDriverEnvironment env{c.runtime, c.pulseServer, c.pulseRuntime, Exists};
    EXPECT_EQ(AudioDriversFor(env), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace ep
