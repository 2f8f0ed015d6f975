#include "scenes/nature/nature_scene.h"

#include <memory>

#include "common/scene_names.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "scenes/nature/nature_design.h"
#include "shop/banner_ad.h"
#include "shop/initialize_plugins.h"
#include "shop/push_notification.h"

namespace echopet {

void RegisterNatureScene(ep::SceneManager& scenes) {
  nature::RegisterNatureTemplates();
  scenes.Register(scene_names::kVirtualReality, 7, [](ep::SceneSteps& steps) {
    auto props = std::make_shared<nature::NatureProps>();
    steps.Add([props] {
      ep::CreateObject("InitializePlugins").AddComponent<InitializePlugins>();
      ep::GameObject& hooks = ep::CreateObject("BannerAD");
      hooks.AddComponent<BannerAD>();
      hooks.AddComponent<PushNotification>();
      nature::BuildStage(*props);
    });
    steps.Add([props] { nature::BuildLandscape(*props); });
    steps.Add([props] { nature::BuildWeather(*props); });
    steps.Add([props] {
      nature::BuildCreatures(*props);
      nature::BuildDino(*props);
    });
    steps.Add([props] { nature::BuildNatureUi(*props); });
  });
}

}  // namespace echopet
