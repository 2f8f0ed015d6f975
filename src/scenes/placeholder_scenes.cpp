/*
 * Makes a one-step recipe for a named scene: one root object carries the way back to the menu and
 * a component that logs the active scene's name on start, then an entry transition is placed.
 */
#include "scenes/placeholder_scenes.h"

#include <string>

#include "common/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/input/input.h"
#include "scenes/back_to_menu.h"
#include "scenes/effects/entry_transitions.h"

namespace echopet {
namespace {

class SceneBanner : public ep::Component {
 public:
  void OnStart() override { ep::Log("scene " + ep::scenes::ActiveName() + " is up"); }
};

}  // namespace

ep::SceneRecipe PlaceholderScene(std::string name) {
  // Both lambdas copy the name, as the parameter is gone once this function returns.
  return [name](ep::SceneSteps& steps) {
    steps.Add([name] {
      ep::GameObject& root = ep::CreateObject(name + " placeholder");
      root.AddComponent<BackToMenu>();
      root.AddComponent<SceneBanner>();
      entry_transitions::Place(name == scene_names::kFairyGame ? entry_transitions::Kind::Slide
                                                               : entry_transitions::Kind::Fade);
    });
  };
}

}  // namespace echopet
