// Which SDL video drivers a start tries, given the environment: with nothing to connect
// to, the off-screen driver at once (the Wayland client would complain on the terminal).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl_environment.h"

namespace ep {
namespace {

std::set<std::string> existing;
bool Exists(const std::string& path) {
  return existing.count(path) > 0;
}

struct VideoCase {
  const char* what;
  std::string display, wayland, runtime;
  std::set<std::string> paths;
  std::vector<std::string> expected;
};

TEST(SdlVideoDrivers, FollowWhatCanBeReached) {
  const std::vector<std::string> sdlOrder, offscreen = {"offscreen"};
  const std::vector<VideoCase> cases = {
      {"nothing at all", "", "", "", {}, offscreen},
      {"runtime dir without sockets", "", "", "/run/user/7", {}, offscreen},
      {"X display", ":0", "", "", {}, sdlOrder},
      {"Wayland default socket", "", "", "/run/user/7", {"/run/user/7/wayland-0"}, sdlOrder},
      {"Wayland named socket missing", "", "wayland-1", "/run/user/7",
       {"/run/user/7/wayland-0"}, offscreen},
      {"Wayland named socket", "", "wayland-1", "/run/user/7", {"/run/user/7/wayland-1"},
       sdlOrder},
      {"Wayland absolute socket", "", "/tmp/wl", "", {"/tmp/wl"}, sdlOrder},
  };
  for (const auto& c : cases) {
    existing = c.paths;
    VideoDriverEnvironment env{c.display, c.wayland, c.runtime, Exists};
    EXPECT_EQ(VideoDriversFor(env), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace ep
