// Which SDL drivers a start tries, given the environment: a driver whose server cannot be
// reached is left out so its client library has nothing to complain about.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl_environment.h"

namespace ep {
namespace {

// Paths that exist in the case at hand.
std::set<std::string>* existing = nullptr;
bool Exists(const std::string& path) {
  return existing->count(path) > 0;
}

struct DriverCase {
  const char* what;
  DriverEnvironment env;
  std::set<std::string> paths;
  std::vector<std::string> video, audio;
};

DriverEnvironment Env(std::string display, std::string wayland, std::string runtime,
                      std::string pulseServer = "", std::string pulseRuntime = "") {
  DriverEnvironment e;
  e.display = std::move(display);
  e.waylandDisplay = std::move(wayland);
  e.runtimeDir = std::move(runtime);
  e.pulseServer = std::move(pulseServer);
  e.pulseRuntimePath = std::move(pulseRuntime);
  e.exists = Exists;
  return e;
}

const std::vector<std::string> kSdlOrder = {};
const std::vector<std::string> kOffscreen = {"offscreen"};
const std::vector<std::string> kAlsa = {"alsa"};

TEST(SdlEnvironment, DriversFollowWhatCanBeReached) {
  const std::vector<DriverCase> cases = {
      {"nothing at all", Env("", "", ""), {}, kOffscreen, kAlsa},
      {"runtime dir without sockets", Env("", "", "/run/user/7"), {}, kOffscreen, kAlsa},
      {"X display", Env(":0", "", ""), {}, kSdlOrder, kAlsa},
      {"Wayland default socket",
       Env("", "", "/run/user/7"),
       {"/run/user/7/wayland-0"},
       kSdlOrder,
       kAlsa},
      {"Wayland named socket missing",
       Env("", "wayland-1", "/run/user/7"),
       {"/run/user/7/wayland-0"},
       kOffscreen,
       kAlsa},
      {"Wayland absolute socket", Env("", "/tmp/wl", ""), {"/tmp/wl"}, kSdlOrder, kAlsa},
      {"PulseAudio in the runtime dir",
       Env(":0", "", "/run/user/7"),
       {"/run/user/7/pulse/native"},
       kSdlOrder,
       {"pulseaudio", "alsa"}},
      {"PulseAudio named by PULSE_SERVER",
       Env(":0", "", "", "tcp:host"),
       {},
       kSdlOrder,
       {"pulseaudio", "alsa"}},
      {"PulseAudio runtime path",
       Env(":0", "", "", "", "/tmp/p"),
       {"/tmp/p/native"},
       kSdlOrder,
       {"pulseaudio", "alsa"}},
      {"PulseAudio system socket",
       Env(":0", "", ""),
       {"/run/pulse/native"},
       kSdlOrder,
       {"pulseaudio", "alsa"}},
      {"PipeWire and its PulseAudio socket",
       Env(":0", "", "/run/user/7"),
       {"/run/user/7/pulse/native", "/run/user/7/pipewire-0"},
       kSdlOrder,
       {"pulseaudio", "pipewire", "alsa"}},
      {"PipeWire alone",
       Env(":0", "", "/run/user/7"),
       {"/run/user/7/pipewire-0"},
       kSdlOrder,
       {"pipewire", "alsa"}},
  };
  for (auto c : cases) {
    existing = &c.paths;
    EXPECT_EQ(VideoDriversFor(c.env), c.video) << c.what;
    EXPECT_EQ(AudioDriversFor(c.env), c.audio) << c.what;
  }
  existing = nullptr;
}

}  // namespace
}  // namespace ep
