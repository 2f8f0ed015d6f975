#include "scenes/placeholder_scenes.h"

#include <string>

#include "common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/input/input.h"

namespace echopet {
namespace {

// The back key leaves a stand-in scene for the menu.
class BackToMenu : public ep::Component {
 public:
  void OnUpdate() override {
    if (ep::input::BackKeyDown()) ep::scenes::Load(scene_names::kMainScene);
  }
};

class SceneBanner : public ep::Component {
 public:
  void OnStart() override { ep::Log("scene " + ep::scenes::ActiveName() + " is up"); }
};

}  // namespace

ep::SceneRecipe PlaceholderScene(std::string name) {
  return [name](ep::SceneSteps& steps) {
    steps.Add([name] {
      ep::GameObject& root = ep::CreateObject(name + " placeholder");
      root.AddComponent<BackToMenu>();
      root.AddComponent<SceneBanner>();
    });
  };
}

}  // namespace echopet
