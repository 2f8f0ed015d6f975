// The rules that hold after every frame of the game, whatever the player does (the
// monkey checks them): the coin balance is never negative and moves only by a purchase or
// a fairy-game reward; what was bought stays bought; one application-wide plugin object;
// each modal flag is set exactly while its panel shows; nothing of an unloaded scene, and
// no audio source of a gone object, is left.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace ep {
class Engine;
}

namespace echopet {

class InitializePlugins;

class GameInvariants {
 public:
  // The first rule the last frame broke, if any. Call once after every frame.
  std::optional<std::string> Check(ep::Engine& engine);

 private:
  std::optional<std::string> CheckCoins(const std::string& scene);
  std::optional<std::string> CheckModalFlags();
  std::optional<std::string> CheckScenes(ep::Engine& engine);

  bool first_ = true;
  std::optional<int> coins_;
  std::set<std::string> owned_;
  std::string scene_;
  int sceneId_ = -1;
  std::set<int> unloaded_;
  std::vector<ep::Ref<InitializePlugins>> duplicates_;
};

}  // namespace echopet
