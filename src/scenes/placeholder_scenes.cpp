#include "scenes/placeholder_scenes.h"

#include <array>
#include <string>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace echopet {
namespace {

// The back key leaves a stand-in scene: to the menu, or out of the game from the menu.
class BackKeyExit : public ep::Component {
 public:
  explicit BackKeyExit(std::string target) : target_(std::move(target)) {}
  void OnUpdate() override {
    if (!ep::input::BackKeyDown()) return;
    if (target_.empty())
      ep::app::Quit();
    else
      ep::scenes::Load(target_);
  }

 private:
  std::string target_;
};

class SceneBanner : public ep::Component {
 public:
  void OnStart() override { ep::Log("scene " + ep::scenes::ActiveName() + " is up"); }
};

void Placeholder(ep::SceneManager& scenes, const std::string& name, int index, std::string backTo) {
  scenes.Register(name, index, [name, backTo](ep::SceneSteps& steps) {
    steps.Add([name, backTo] {
      ep::GameObject& root = ep::CreateObject(name + " placeholder");
      root.AddComponent<BackKeyExit>(backTo);
      root.AddComponent<SceneBanner>();
    });
  });
}

}  // namespace

void RegisterPlaceholderScenes(ep::SceneManager& scenes) {
  const std::array<const char*, 7> others = {"MainRoom",   "BathRoom",  "BedRoom",       "Gym",
                                             "PlayGround", "FairyGame", "VirtualReality"};
  for (size_t i = 0; i < others.size(); ++i)
    if (!scenes.Exists(others[i]))
      Placeholder(scenes, others[i], static_cast<int>(i) + 1, "MainScene");
}

}  // namespace echopet
